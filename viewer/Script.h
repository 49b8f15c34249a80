// Script: the headless viewer's script language, read one line at a time.
//
//   std::ifstream file(path, std::ios::binary);
//   ScriptReader reader(file);
//   ScriptCommand command;
//   ScriptError error;
//   while (reader.Next(command, error)) { /* run it */ }
//   if (!error.message.empty()) {
//       // error.line (1-based) and error.message ("expected ...")
//   }
//
// The reader keeps one line in memory, never more than kMaxScriptLine bytes of it, so a script
// of any length (or an input that never ends) is read in bounded memory.
//
// One command a line; '#' starts a comment; words are separated by blanks. Coordinates are
// window pixels, origin top left:
//   size W H | move X Y | press X Y [BUTTON] | release X Y [BUTTON]
//   drag X0 Y0 X1 Y1 [STEPS] [BUTTON] (10 steps by default) | scroll NOTCHES
//   key down|up|tap NAME | wait MS | snap NAME | camera | camera set EX EY EZ TX TY TZ
//   call NAME ARGS...
//   tool orbit|pan|zoom|window|look|lookmove|lookat|walk|height|roll|none
//   trigger pan|orbit|zoom|turntable|none | history back|count | history scrub X
//   menu [choose N|TEXT] | cube get|set|find ... | view [DX DY DZ [UX UY UZ]] (CubeCommands.h)
//   dialog [open|values|model|controls|set NAME VALUE|press BUTTON|where NAME] (ui/DialogCommands.h)
//   wheel open|close|drag|get ... | navbar click|dock|get ... (WheelCommands.h)
//   storyboard record|play|select|move|rename|motion|undo|save|load|get ... (StoryboardCommands.h)
// BUTTON is left (the default), middle or right.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/Session.h"

namespace navora::viewer {

enum class CommandKind { kSize, kMove, kPress, kRelease, kDrag, kScroll, kKeyDown, kKeyUp, kKeyTap, kWait, kSnap, kCamera, kCall, kTool, kMenu, kCube, kView, kTrigger, kHistory, kWheel, kNavbar, kStoryboard, kDialog };

struct ScriptCommand {
    CommandKind kind = CommandKind::kCamera;
    long long line = 0;
    std::vector<double> numbers;  // the numeric arguments in order (drag: x0 y0 x1 y1 steps)
    MouseButton button = MouseButton::kLeft;
    int virtualKey = 0;           // key commands
    std::string name;             // snap: file name; call: operation name; tool, trigger: the
                                  // name; menu, cube, history: the sub-command; camera: "set" or ""
    std::vector<std::string> args;  // call, menu, cube: the arguments as written
};

struct ScriptError {
    long long line = 0;
    std::string message;
};

// Largest window side, coordinate magnitude, step count and wait the script accepts.
inline constexpr int kMaxScriptSide = 8192;
inline constexpr int kMaxScriptCoordinate = 1000000;
inline constexpr int kMaxDragSteps = 10000;
inline constexpr int kMaxWaitMs = 3600000;
// Longest line the reader takes, in bytes without its line end (a cube label of ten thousand
// characters fits).
inline constexpr size_t kMaxScriptLine = 65536;
// Most characters of a refused word a message quotes.
inline constexpr size_t kMaxQuotedWord = 40;

// A whole number in [lo, hi] / a finite number of magnitude at most `limit`, the whole word.
bool ParseInt(const std::string& word, long long lo, long long hi, double& out);
bool ParseReal(const std::string& word, double limit, double& out);

// A word for a message, in single quotes: at most kMaxQuotedWord characters of it followed by
// "..." when it is longer, bytes outside printable ASCII written as \xNN.
std::string QuoteWord(std::string_view word);

// Reads commands from a stream, one line at a time.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : input(in) {}
    // The next command: true with `command` filled in; false at the end of the input (with
    // `error.message` empty) or at the first line that is not a command or is longer than
    // kMaxScriptLine (with its number and what was expected). Call names and their arguments
    // are checked against the call table. Once false, false for good.
    bool Next(ScriptCommand& command, ScriptError& error);
    // The number of the last line read.
    long long LineNumber() const { return lineNumber; }

private:
    std::istream& input;
    std::string line;
    long long lineNumber = 0;
    bool stopped = false;
};

// Every command of `text`, read as ScriptReader reads a stream; false at the first bad line.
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
