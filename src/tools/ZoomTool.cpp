#include "tools/ZoomTool.h"

namespace Navora {

// Nothing engages the tool yet, so each slot reports "not engaged".
bool ZoomTool::BeginZoom(int, int) { return false; }
bool ZoomTool::DragZoom(int, int) { return false; }
bool ZoomTool::EndZoom() { return false; }

}  // namespace Navora
