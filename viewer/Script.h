// Script: the headless viewer's script language, read into commands before anything runs.
//
//   std::vector<ScriptCommand> commands;
//   ScriptError error;
//   if (!ParseScript(text, commands, error)) {
//       // error.line (1-based) and error.message ("expected ...")
//   }
//
// One command a line; '#' starts a comment; words are separated by blanks. Coordinates are
// window pixels, origin top left:
//   size W H | move X Y | press X Y [BUTTON] | release X Y [BUTTON]
//   drag X0 Y0 X1 Y1 [STEPS] [BUTTON] (10 steps by default) | scroll NOTCHES
//   key down|up|tap NAME | wait MS | snap NAME | camera | camera set EX EY EZ TX TY TZ
//   call NAME ARGS...
//   tool orbit|pan|zoom|window|look|lookmove|lookat|walk|height|roll|none
//   menu [choose N|TEXT] | cube get|set|find ... | view [DX DY DZ [UX UY UZ]] (CubeCommands.h)
// BUTTON is left (the default), middle or right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/Session.h"

namespace navora::viewer {

enum class CommandKind { kSize, kMove, kPress, kRelease, kDrag, kScroll, kKeyDown, kKeyUp, kKeyTap, kWait, kSnap, kCamera, kCall, kTool, kMenu, kCube, kView };

struct ScriptCommand {
    CommandKind kind = CommandKind::kCamera;
    int line = 0;
    std::vector<double> numbers;  // the numeric arguments in order (drag: x0 y0 x1 y1 steps)
    MouseButton button = MouseButton::kLeft;
    int virtualKey = 0;           // key commands
    std::string name;             // snap: file name; call: operation name; tool: tool name;
                                  // menu, cube: the sub-command; camera: "set" or ""
    std::vector<std::string> args;  // call, menu, cube: the arguments as written
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Largest window side, coordinate magnitude, step count and wait the script accepts.
inline constexpr int kMaxScriptSide = 8192;
inline constexpr int kMaxScriptCoordinate = 1000000;
inline constexpr int kMaxDragSteps = 10000;
inline constexpr int kMaxWaitMs = 3600000;

// A whole number in [lo, hi] / a finite number of magnitude at most `limit`, the whole word.
bool ParseInt(const std::string& word, long long lo, long long hi, double& out);
bool ParseReal(const std::string& word, double limit, double& out);

// Reads every line; false at the first line that is not a command, with its number and what
// was expected. Call names and their arguments are checked against the call table.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error);

// One engine operation a script may call.
struct CallSpec {
    const char* name;
    const char* arguments;  // for --help and messages, e.g. "in|out"
};
const std::vector<CallSpec>& CallTable();
// Checks a call's arguments; "" when they fit, else what was expected.
std::string CheckCall(const std::string& name, const std::vector<std::string>& args);
// Runs a checked call on the session's engine (nothing without an engine).
void RunCall(Session& session, const std::string& name, const std::vector<std::string>& args);

}  // namespace navora::viewer
