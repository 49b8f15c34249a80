// The platform an engine draws and points through: the host's scene database, in which the
// keys given to INavoraEngine::Attach live, and the system cursor.
//
//   INavoraEngine* engine = nullptr;
//   NavoraEngine::CreateInstance(&engine);
//   NavoraSetEnginePlatform(engine, &sceneDatabase, &cursorSink);   // before Attach
//   engine->Attach(&view, driverKey, viewKey, &historyHook);
//
// Without it the engine's renderer draws nothing and leaves the cursor alone.
#pragma once

#include "navora/Export.h"

class INavoraEngine;

namespace navora::platform::scene {
class Database;
}
namespace navora::platform::system {
class CursorSink;
}

// Both services are not owned and must outlive the engine's attachment; either may be null.
// Takes effect at the next Attach; nothing happens for a null engine.
NAVORA_API void NavoraSetEnginePlatform(INavoraEngine* engine, navora::platform::scene::Database* scene,
                                        navora::platform::system::CursorSink* cursors);
