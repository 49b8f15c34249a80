// Sections: [words and numbers] [commands] [calls]
#include "viewer/StoryboardCommands.h"
#include "viewer/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

#include "navora/INavoraEngine.h"
#include "viewer/CubeCommands.h"
#include "viewer/Keys.h"
#include "viewer/Navigation.h"
#include "viewer/ui/DialogCommands.h"
#include "viewer/WheelCommands.h"

namespace navora::viewer {

// The word must be used up whole, so "12px" and an empty word are refused, as is "+5", since
// from_chars takes no plus sign. A failed parse leaves out untouched; the drag command relies on
// that for its default step count.
bool ParseInt(const std::string& word, long long lo, long long hi, double& out) {
    long long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lo || value > hi) return false;
    out = static_cast<double>(value);
    return true;
}

// from_chars accepts a minus but no plus, so a leading plus is stepped over: "+2.5" gives 2.5. A
// lone "+" keeps its sign and fails to parse.
bool ParseReal(const std::string& word, double limit, double& out) {
    double value = 0.0;
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars also reads "inf" and "nan". The finite test is what stops NaN, because a
    // comparison of NaN with the limit is false.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > limit) return false;
    out = value;
    return true;
}

namespace {

// [words and numbers]
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end of the line; without this test they would
        // add an empty word.
        if (j > i) words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Matches lower-case names only and writes out just on a match, so a caller may try a word as a
// button and keep its default when it isn't one.
bool ParseButton(const std::string& word, MouseButton& out) {
    if (word == "left") out = MouseButton::kLeft;
    else if (word == "middle") out = MouseButton::kMiddle;
    else if (word == "right") out = MouseButton::kRight;
    else return false;
    return true;
}

bool ValidSnapName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the character list below has no slash or
    // backslash, so a name can't lead into another directory. Dots further in are allowed, as in
    // "front.v2".
    if (name.empty() || name[0] == '.' || name.size() > 200) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// [commands]
const std::string kCoordinate = "a whole number of pixels";

// Parses one non-empty line; "" on success, else what was expected.
std::string ParseCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    // Needs at least one word; ScriptReader::Next skips blank and comment-only lines before
    // calling.
    const std::string& verb = w[0];
    // Arguments are w[1] to w[n], so n is also the index of the last one.
    const size_t n = w.size() - 1;  // arguments
    // Appends to c.numbers and indexes w without a bounds check. Callers therefore test n first
    // and rely on || stopping there. A failure can leave some numbers already added, but the
    // command is then refused as a whole.
    auto coordinates = [&](size_t first, size_t count) -> bool {
        for (size_t i = 0; i < count; ++i) {
            double v = 0;
            if (!ParseInt(w[first + i], -kMaxScriptCoordinate, kMaxScriptCoordinate, v)) return false;
            c.numbers.push_back(v);
        }
        return true;
    };
    if (verb == "size") {
        c.kind = CommandKind::kSize;
        double width = 0, height = 0;
        if (n != 2 || !ParseInt(w[1], 0, kMaxScriptSide, width) || !ParseInt(w[2], 0, kMaxScriptSide, height)) {
            return "size W H with W and H whole numbers from 0 to " + std::to_string(kMaxScriptSide);
        }
        c.numbers = {width, height};
        return "";
    }
    if (verb == "move") {
        c.kind = CommandKind::kMove;
        if (n != 2 || !coordinates(1, 2)) return "move X Y with X and Y " + kCoordinate;
        return "";
    }
    if (verb == "press" || verb == "release") {
        c.kind = verb == "press" ? CommandKind::kPress : CommandKind::kRelease;
        // Without a third argument, the button stays at the left default of a fresh ScriptCommand.
        if (n < 2 || n > 3 || !coordinates(1, 2) || (n == 3 && !ParseButton(w[3], c.button))) {
            return verb + " X Y [left|middle|right] with X and Y " + kCoordinate;
        }
        return "";
    }
    if (verb == "drag") {
        c.kind = CommandKind::kDrag;
        const std::string usage = "drag X0 Y0 X1 Y1 [STEPS] [left|middle|right] with coordinates " + kCoordinate +
                                  " and STEPS from 1 to " + std::to_string(kMaxDragSteps);
        if (n < 4 || n > 6 || !coordinates(1, 4)) return usage;
        double steps = 10;
        // next is the first word not yet used. In "drag 0 0 50 0 right", n is 5: "right" is no
        // number, so steps stays 10, then it matches as a button and next becomes 6.
        size_t next = 5;
        if (next <= n && ParseInt(w[next], 1, kMaxDragSteps, steps)) ++next;
        if (next <= n && ParseButton(w[next], c.button)) ++next;
        // Words left over mean a wrong order or a bad value. "drag 0 0 50 0 right 20" has n = 6
        // but next stops at 6, not 7, so it is refused.
        if (next != n + 1) return usage;
        // Steps go in last, as numbers[4], after the four coordinates.
        c.numbers.push_back(steps);
        return "";
    }
    if (verb == "scroll") {
        c.kind = CommandKind::kScroll;
        double notches = 0;
        if (n != 1 || !ParseReal(w[1], 1000.0, notches)) return "scroll NOTCHES with a number from -1000 to 1000";
        c.numbers = {notches};
        return "";
    }
    if (verb == "key") {
        const std::string usage = std::string("key down|up|tap NAME with NAME one of ") + kKeyNames;
        if (n != 2) return usage;
        if (w[1] == "down") c.kind = CommandKind::kKeyDown;
        else if (w[1] == "up") c.kind = CommandKind::kKeyUp;
        else if (w[1] == "tap") c.kind = CommandKind::kKeyTap;
        else return usage;
        const auto key = VirtualKeyForName(w[2]);
        if (!key) return usage;
        c.virtualKey = *key;
        return "";
    }
    if (verb == "wait") {
        c.kind = CommandKind::kWait;
        double ms = 0;
        if (n != 1 || !ParseInt(w[1], 0, kMaxWaitMs, ms)) {
            return "wait MS with MS whole milliseconds from 0 to " + std::to_string(kMaxWaitMs);
        }
        c.numbers = {ms};
        return "";
    }
    if (verb == "snap") {
        c.kind = CommandKind::kSnap;
        if (n != 1 || !ValidSnapName(w[1])) return "snap NAME with NAME made of letters, digits, '_', '-' and '.'";
        c.name = w[1];
        return "";
    }
    if (verb == "camera") {
        c.kind = CommandKind::kCamera;
        // A bare "camera" leaves name and numbers empty; the name "set" tells the two forms apart.
        if (n == 0) return "";
        const std::string usage = "camera, or camera set EX EY EZ TX TY TZ with finite numbers and the eye apart from the target";
        if (n != 7 || w[1] != "set") return usage;
        // Starts at 2 because w[1] is "set". The eye lands in numbers[0] to [2] and the target in
        // [3] to [5].
        for (size_t i = 2; i <= n; ++i) {
            double v = 0;
            if (!ParseReal(w[i], 1e30, v)) return usage;
            c.numbers.push_back(v);
        }
        // Exact comparison: only identical points are refused, since they give no viewing
        // direction.
        if (c.numbers[0] == c.numbers[3] && c.numbers[1] == c.numbers[4] && c.numbers[2] == c.numbers[5]) return usage;
        c.name = "set";
        return "";
    }
    if (verb == "tool") {
        c.kind = CommandKind::kTool;
        if (n != 1 || ToolIdForName(w[1]) < 0) return std::string("tool NAME with NAME one of ") + kToolNames;
        c.name = w[1];
        return "";
    }
    if (verb == "trigger") {
        c.kind = CommandKind::kTrigger;
        // Only results below kHostTriggerNone count as unknown, so that value itself is accepted
        // as a trigger.
        if (n != 1 || HostTriggerForName(w[1]) < kHostTriggerNone) {
            return std::string("trigger NAME with NAME one of ") + kHostTriggerNames;
        }
        c.name = w[1];
        return "";
    }
    if (verb == "history") {
        c.kind = CommandKind::kHistory;
        const std::string usage = "history back|count, or history scrub X with X " + kCoordinate;
        // A "history scrub" without its X fails this test and then the one below, because "scrub"
        // alone is neither "back" nor "count".
        if (n == 2 && w[1] == "scrub") {
            double x = 0;
            if (!ParseInt(w[2], -kMaxScriptCoordinate, kMaxScriptCoordinate, x)) return usage;
            c.numbers = {x};
        } else if (n != 1 || (w[1] != "back" && w[1] != "count")) {
            return usage;
        }
        c.name = w[1];
        return "";
    }
    // The helpers for these verbs get the full word list, verb included, and return text under the
    // same rule: empty for success, else what was expected.
    if (verb == "menu" || verb == "cube" || verb == "view") return ParseCubeCommand(w, c);
    if (verb == "wheel" || verb == "navbar") return ParseWheelCommand(w, c);
    if (verb == "storyboard") return ParseStoryboardCommand(w, c);
    if (verb == "dialog") return ParseDialogCommand(w, c);
    if (verb == "call") {
        c.kind = CommandKind::kCall;
        if (n < 1) return "call NAME ARGS...";
        c.name = w[1];
        // n is at least 1 here, so w has two words or more and begin() + 2 is at most end(); a
        // call without arguments gets an empty list.
        c.args.assign(w.begin() + 2, w.end());
        // Checking while reading makes a bad call stop the script at its own line rather than when
        // it is run.
        return CheckCall(c.name, c.args);
    }
    // Next puts "expected " in front, so this text has to read on from that word.
    return "a command (size, move, press, release, drag, scroll, key, wait, snap, camera, call, tool, trigger, history, menu, cube, view, wheel, navbar, storyboard, dialog), not " + QuoteWord(verb);
}

// [calls]
// Argument kinds: 'b' 0|1|true|false, 'i' a whole number, 'f' a number, 'z' in|out.
struct CallEntry {
    CallSpec signature;
    // One letter per argument, in the order of signature.arguments: "W H" goes with "ii". The two
    // strings must be changed together, since one is shown to users and the other drives the
    // conversion.
    const char* kinds;
    // Indexes its values without checking the count, so it may only be given what ConvertArgs
    // produced for the same entry.
    std::function<void(INavoraEngine&, const std::vector<double>&)> run;
};

// Null when the engine doesn't implement INavoraEngineAdapter; FitView then does nothing.
INavoraEngineAdapter* Adapter(INavoraEngine& engine) { return dynamic_cast<INavoraEngineAdapter*>(&engine); }

const std::vector<CallEntry>& Entries() {
    using V = const std::vector<double>&;
    // The one source for call names, usage texts, checking and running. It is built on first use
    // and not changed afterwards, so the pointers FindEntry returns stay valid.
    static const std::vector<CallEntry> entries = {
        {{"FitView", ""}, "", [](INavoraEngine& e, V) { if (auto* a = Adapter(e)) a->FitView(); }},
        {{"ZoomStep", "in|out"}, "z", [](INavoraEngine& e, V v) { e.ZoomStep(v[0] != 0); }},
        {{"LevelView", ""}, "", [](INavoraEngine& e, V) { e.LevelView(); }},
        {{"StoreHomeView", ""}, "", [](INavoraEngine& e, V) { e.StoreHomeView(); }},
        {{"ShowHelmring", "SHOW(0|1) KIND"}, "bi", [](INavoraEngine& e, V v) { e.ShowHelmring(v[0] != 0, static_cast<int>(v[1])); }},
        {{"SetViewSize", "W H"}, "ii", [](INavoraEngine& e, V v) { e.SetViewSize(static_cast<int>(v[0]), static_cast<int>(v[1])); }},
        {{"OnSceneChanged", ""}, "", [](INavoraEngine& e, V) { e.OnSceneChanged(); }},
        {{"ResetAxes", ""}, "", [](INavoraEngine& e, V) { e.ResetAxes(); }},
        {{"TakeAxesFromView", ""}, "", [](INavoraEngine& e, V) { e.TakeAxesFromView(); }},
        {{"LookAtPoint", "X Y Z"}, "fff", [](INavoraEngine& e, V v) {
             // ConvertArgs limits these numbers to a magnitude of 1e30, which is within the range
             // of a float, so the narrowing loses precision but can't overflow.
             const float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
             e.LookAtPoint(p);
         }},
        {{"SetPivotPoint", "X Y Z"}, "fff", [](INavoraEngine& e, V v) {
             const float p[3] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
             e.SetPivotPoint(p);
         }},
        {{"SetInvertZoom", "0|1"}, "b", [](INavoraEngine& e, V v) { e.SetInvertZoom(v[0] != 0); }},
        {{"Invalidate", ""}, "", [](INavoraEngine& e, V) { e.Invalidate(); }},
    };
    return entries;
}

const CallEntry* FindEntry(const std::string& name) {
    for (const CallEntry& entry : Entries()) {
        if (name == entry.signature.name) return &entry;
    }
    return nullptr;
}

// Appends to out, so callers pass an empty vector; on failure it may hold the arguments converted
// so far.
bool ConvertArgs(const CallEntry& entry, const std::vector<std::string>& args, std::vector<double>& out) {
    const std::string kinds = entry.kinds;
    if (args.size() != kinds.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        double v = 0;
        const std::string& a = args[i];
        switch (kinds[i]) {
        case 'b':
            if (a == "1" || a == "true") v = 1;
            else if (a == "0" || a == "false") v = 0;
            else return false;
            break;
        case 'z':
            // "in" becomes 1, which ZoomStep's entry turns into true.
            if (a == "in") v = 1;
            else if (a == "out") v = 0;
            else return false;
            break;
        case 'i':
            if (!ParseInt(a, -kMaxScriptCoordinate, kMaxScriptCoordinate, v)) return false;
            break;
        // Takes 'f', and would take any letter without a case of its own as a number too.
        default:
            if (!ParseReal(a, 1e30, v)) return false;
            break;
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

std::string QuoteWord(std::string_view word) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "'";
    // The limit counts bytes of the word, not of the result: 40 escaped bytes make 160 characters.
    const size_t shown = std::min(word.size(), kMaxQuotedWord);
    for (size_t i = 0; i < shown; ++i) {
        // Where char is signed, a byte such as 0xe9 would be negative and the shift below would
        // index before kHex. As unsigned it gives 14 and 9, written \xe9.
        const auto c = static_cast<unsigned char>(word[i]);
        // The backslash is escaped as well, so a "\x" in the result can only come from an escaped
        // byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (shown < word.size()) out += "...";
    return out + "'";
}

bool ScriptReader::Next(ScriptCommand& command, ScriptError& error) {
    error = {};
    // Bytes are taken straight from the buffer, so the stream's own state flags are neither
    // consulted nor set. A stream without a buffer reads as empty input.
    std::streambuf* buffer = input.rdbuf();
    while (!stopped) {
        // One line, or enough of it to know it is too long (a '\r' before the line end does
        // not count).
        line.clear();
        // Tells an empty line, which has a line end, from the end of the input, which has nothing.
        bool any = false;  // a byte or a line end was read
        // A line of exactly 65536 bytes plus '\r' holds 65537, and the loop must still run once
        // more to take its '\n'. At 65538 bytes the line is too long even after a '\r' is dropped,
        // so reading stops.
        while (buffer != nullptr && line.size() <= kMaxScriptLine + 1) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) break;
            any = true;
            if (c == '\n') break;
            line += static_cast<char>(c);
        }
        if (!any) {
            stopped = true;
            return false;
        }
        // Counted before blank and comment lines are skipped, so the number matches the one an
        // editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the comment is cut off, so an overlong comment is refused too. The rest of
        // the line is still unread, and going on would take it for a new line; hence the stop.
        if (line.size() > kMaxScriptLine) {
            stopped = true;
            error = {lineNumber, "expected a line of at most " + std::to_string(kMaxScriptLine) + " bytes, not one starting " +
                                     QuoteWord(line)};
            return false;
        }
        std::string_view text = line;
        // The first '#' cuts the line wherever it stands, even inside a word: "snap a#b" is read
        // as "snap a".
        const size_t hash = text.find('#');
        if (hash != std::string_view::npos) text = text.substr(0, hash);
        const std::vector<std::string> words = Words(text);
        if (words.empty()) continue;
        // ParseCommand appends to numbers and relies on defaults, so values from the previous
        // command must go first. This also makes a moved-from command usable again in ParseScript.
        command = ScriptCommand{};
        command.line = lineNumber;
        const std::string expected = ParseCommand(words, command);
        if (!expected.empty()) {
            stopped = true;
            error = {lineNumber, "expected " + expected};
            return false;
        }
        return true;
    }
    return false;
}

bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error) {
    commands.clear();
    std::istringstream stream{std::string(text)};
    ScriptReader reader(stream);
    ScriptCommand command;
    while (reader.Next(command, error)) commands.push_back(std::move(command));
    // Next returns false both at the end and at a bad line; only the message tells them apart.
    // After a bad line, commands keeps those read before it.
    return error.message.empty();
}

const std::vector<CallSpec>& CallTable() {
    static const std::vector<CallSpec> table = [] {
        std::vector<CallSpec> specs;
        // Copies name and usage only, in table order; the conversion letters and functions stay
        // private to this file.
        for (const CallEntry& entry : Entries()) specs.push_back(entry.signature);
        return specs;
    }();
    return table;
}

std::string CheckCall(const std::string& name, const std::vector<std::string>& args) {
    const CallEntry* entry = FindEntry(name);
    if (entry == nullptr) {
        std::string names;
        for (const CallSpec& signature : CallTable()) names += (names.empty() ? "" : ", ") + std::string(signature.name);
        return "an operation name (" + names + "), not " + QuoteWord(name);
    }
    std::vector<double> values;
    // The converted values are dropped; this only asks whether conversion works.
    if (!ConvertArgs(*entry, args, values)) {
        // The space is added only when there are arguments: "call ZoomStep in|out", but "call
        // LevelView".
        return "call " + name + (entry->signature.arguments[0] != '\0' ? " " : "") + entry->signature.arguments;
    }
    return "";
}

void RunCall(Session& session, const std::string& name, const std::vector<std::string>& args) {
    const CallEntry* entry = FindEntry(name);
    std::vector<double> values;
    // Converts the text again, since a command stores its arguments as written. An unknown name, a
    // missing engine or unfit arguments end the call silently, so errors have to be caught earlier
    // by CheckCall.
    if (entry == nullptr || session.Engine() == nullptr || !ConvertArgs(*entry, args, values)) return;
    entry->run(*session.Engine(), values);
}

}  // namespace navora::viewer
