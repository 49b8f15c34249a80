// The headless viewer's script language: any text is read into commands or refused with the
// line it failed on. A refused script names a line of the text; a read one gives commands in
// line order, each within the limits the parser promises.
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "viewer/Script.h"

namespace viewer = navora::viewer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<viewer::ScriptCommand> commands;
    viewer::ScriptError error;
    if (!viewer::ParseScript(text, commands, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    long long line = 0;
    for (const viewer::ScriptCommand& c : commands) {
        if (c.line < line) std::abort();
        line = c.line;
        for (double v : c.numbers) {
            if (!std::isfinite(v)) std::abort();
        }
        if (c.kind == viewer::CommandKind::kCall && !viewer::CheckCall(c.name, c.args).empty()) std::abort();
    }
    return 0;
}
