// Sections: [names] [text] [parsing] [running] [files] [dialog] [rendering]
#include "viewer/StoryboardCommands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "navora/INavoraEngine.h"
#include "platform/canvas/Utf8.h"
#include "platform/scene/PngWriter.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "viewer/Model.h"
#include "viewer/Options.h"
#include "viewer/Script.h"
#include "viewer/Session.h"

namespace navora::viewer {

namespace {

namespace sys = navora::platform::system;

// [names]
constexpr const char* kMotions[] = {"track-left", "track-right", "zoom-in", "zoom-out", "crane-up", "crane-down",
                                    "look",       "orbit",       "pan-zoom", "static",  "keyframed"};
// A name's position in kMotions is the motion number handed to the engine and read back from it,
// so the order matters; the count follows the table by itself.
constexpr int kMotionCount = static_cast<int>(std::size(kMotions));
// Indexed by the engine's state number, 0 to 2; StoryboardJson checks the range before it looks
// here.
constexpr const char* kStates[] = {"stopped", "playing", "paused"};
// The dialog's controls, by id.
constexpr int kDialogControls[] = {1005, 1006, 1008, 1009, 1010, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019,
                                   1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1030, 1031, 1034, 1035, 1036,
                                   1037, 1038};

// [text]
std::string Utf8(const wchar_t* text) { return navora::platform::canvas::WideToUtf8(text); }

// UTF-8 to wide characters; a byte that starts no valid sequence stands for itself.
std::wstring Wide(const std::string& text) {
    // Worked case: C3 A9 has one following byte, so c starts as 3 and becomes (3 << 6) | 0x29 =
    // 0xE9, one wide character for two bytes.
    std::wstring out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. C0, C1 and stray continuation bytes 80 to BF
        // get 0 here and, not being below 0x80, fail the first ok test.
        const int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
        uint32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
        bool ok = b < 0x80 || extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            // The length is tested before the byte is read, so a sequence cut off by the end of
            // the text fails instead of reading past it.
            ok = i + static_cast<size_t>(k) < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (ok) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        // Just the lead byte is consumed, so the bytes after it get a fresh look: C3 41 yields
        // 0xC3 and then 'A'.
        if (!ok) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Builds a JSON string literal. Bytes from 0x20 up, including those of multi-byte UTF-8
// characters, pass through unchanged apart from the quote and the backslash.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // The unsigned copy keeps bytes above 0x7F out of the c < 0x20 branch where char is
        // signed.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// JSON has no form for infinity or NaN, so these become null. Other values keep six significant
// digits: 1234567.0 prints as 1.23457e+06.
std::string Number(double v) {
    if (!std::isfinite(v)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// A sequence and shot position as a JSON array, counted from 0 as the engine does, unlike the
// script's numbers from 1. When has is false, a and b are ignored.
std::string Pair(bool has, int a, int b) {
    return has ? "[" + std::to_string(a) + "," + std::to_string(b) + "]" : "null";
}

// The open sequence, or -1.
int Open(INavoraEngine* e) { return NavoraStoryboardOpenSequence(e); }

}  // namespace

// Has to stay in step with kMotions by hand: this text goes into the usage message, while the
// table decides what MotionFor accepts.
const char* const kMotionNames =
    "track-left, track-right, zoom-in, zoom-out, crane-up, crane-down, look, orbit, pan-zoom, static, keyframed";

// Numbers outside the table become "none", which is not a word MotionFor accepts.
const char* MotionName(int motion) { return motion >= 0 && motion < kMotionCount ? kMotions[motion] : "none"; }

// Compares the whole word, case included; the -1 lets the parser refuse the line before anything
// runs.
int MotionFor(const std::string& word) {
    for (int m = 0; m < kMotionCount; ++m) {
        if (word == kMotions[m]) return m;
    }
    return -1;
}

// [parsing]
std::string ParseStoryboardCommand(const std::vector<std::string>& w, ScriptCommand& c) {
    c.kind = CommandKind::kStoryboard;
    // n is both the number of words after the verb and the index of the last word. w must hold at
    // least the verb, or the subtraction wraps round.
    const size_t n = w.size() - 1;
    const std::string usage =
        "storyboard show|hide|record|pause|resume|stop|undo|redo|get, storyboard play [shot|sequence|all] [loop], "
        "storyboard select N, storyboard move A B, storyboard rename N TEXT, storyboard motion N NAME, "
        "storyboard save FILE, storyboard load FILE (N from 1; NAME one of " +
        std::string(kMotionNames) + ")";
    if (n < 1) return usage;
    c.name = w[1];
    const std::string& s = c.name;
    if (s == "show" || s == "hide" || s == "record" || s == "pause" || s == "resume" || s == "stop" || s == "undo" ||
        s == "redo" || s == "get") {
        return n == 1 ? "" : usage;
    }
    if (s == "play") {
        // What to play (all by default), then loop.
        c.args = {"all", ""};
        // i steps over the optional words as they are taken, and the line fits when i ends just
        // past the last word. "play loop" gives {"all", "loop"}, while "play loop shot" stops at i
        // = 3 = n and is refused.
        size_t i = 2;
        if (i <= n && (w[i] == "shot" || w[i] == "sequence" || w[i] == "all")) c.args[0] = w[i++];
        if (i <= n && w[i] == "loop") c.args[1] = w[i++];
        return i == n + 1 ? "" : usage;
    }
    // Appends to c.numbers, which has to arrive empty because RunStoryboardCommand reads it by
    // position. Whether the open sequence has such a shot is checked there, not here.
    auto shotNumber = [&](size_t i) {
        double v = 0;
        if (!ParseInt(w[i], 1, 1000000, v)) return false;
        c.numbers.push_back(v);
        return true;
    };
    if (s == "select") return n == 2 && shotNumber(2) ? "" : usage;
    // The && runs left to right, so A lands in numbers[0] and B in numbers[1].
    if (s == "move") return n == 3 && shotNumber(2) && shotNumber(3) ? "" : usage;
    if (s == "rename") {
        if (n < 3 || !shotNumber(2)) return usage;
        std::string text = w[3];
        // The name arrives split into words and is joined again with one space between them:
        // "rename 2 Front door" gives "Front door".
        for (size_t i = 4; i <= n; ++i) text += " " + w[i];
        c.args = {text};
        return "";
    }
    if (s == "motion") {
        // The name is checked before its number is stored, so numbers[1] holds a valid motion:
        // "motion 3 orbit" leaves {3, 7}.
        if (n != 3 || !shotNumber(2) || MotionFor(w[3]) < 0) return usage;
        c.numbers.push_back(MotionFor(w[3]));
        return "";
    }
    if (s == "save" || s == "load") {
        if (n != 2) return usage;
        c.args = {w[2]};
        return "";
    }
    return usage;
}

// [running]
void RunStoryboardCommand(Session& session, const ScriptCommand& c, std::ostream& out, std::ostream& err) {
    INavoraEngine* e = session.Engine();
    const std::string what = "line " + std::to_string(c.line) + ": storyboard " + c.name + ": ";
    if (e == nullptr) {
        err << what << "no engine\n";
        return;
    }
    const std::string& s = c.name;
    // Handled before the attach step further down. A "hide" that returns false stays quiet; a
    // refused "show" is reported.
    if (s == "show" || s == "hide") {
        if (!NavoraShowStoryboard(e, s == "show") && s == "show") err << what << "no storyboard\n";
        return;
    }
    // Reading attaches nothing, so "get" prints null when the engine has no storyboard. The endl
    // flushes the line at once.
    if (s == "get") {
        out << "storyboard: " << StoryboardJson(e) << std::endl;
        return;
    }
    // Both helpers fill why when they return false. Loading attaches a storyboard itself, after
    // the file has been read; saving attaches none.
    if (s == "save" || s == "load") {
        std::string why;
        if (!(s == "save" ? SaveStoryboardFile(e, c.args[0], why) : LoadStoryboardFile(e, c.args[0], why))) {
            err << what << why << "\n";
        }
        return;
    }
    // The commands from here on work on a storyboard, so one is attached before the open sequence
    // is asked for.
    if (!NavoraAttachStoryboard(e)) {
        err << what << "no storyboard\n";
        return;
    }
    const int open = Open(e);
    // Without an open sequence the count is 0, so the check below refuses any shot number.
    const int count = open >= 0 ? NavoraStoryboardShotCount(e, open) : 0;
    // Shot numbers count from 1 in the open sequence.
    auto shot = [&](size_t i, int& index) {
        // The parser lets through numbers from 1 up, so index cannot be negative and the upper end
        // is the one left to test.
        index = static_cast<int>(c.numbers[i]) - 1;
        if (index < count) return true;
        err << what << "the open sequence has no shot " << (index + 1) << " (it has " << count << ")\n";
        return false;
    };
    bool done = true;
    int a = 0, b = 0;
    if (s == "record") {
        done = NavoraStoryboardRecord(e, open);
    } else if (s == "play") {
        const bool loop = c.args[1] == "loop";
        int sequence = open, index = 0;
        // The selected shot may lie outside the open sequence, so the engine supplies both
        // sequence and index; with no selection index goes back to 0.
        if (c.args[0] == "shot" && !NavoraStoryboardGetSelected(e, &sequence, &index)) index = 0;
        const int kind = c.args[0] == "shot" ? kNavoraPlayShot : c.args[0] == "sequence" ? kNavoraPlaySequence : kNavoraPlayAll;
        done = NavoraStoryboardPlay(e, kind, sequence, index, loop);
    } else if (s == "pause") {
        done = NavoraStoryboardPause(e);
    } else if (s == "resume") {
        done = NavoraStoryboardResume(e);
    } else if (s == "stop") {
        done = NavoraStoryboardStop(e);
    } else if (s == "undo") {
        done = NavoraStoryboardUndo(e);
    } else if (s == "redo") {
        done = NavoraStoryboardRedo(e);
    } else if (s == "select") {
        if (!shot(0, a)) return;
        done = NavoraStoryboardSelectShot(e, open, a);
    } else if (s == "move") {
        if (!shot(0, a) || !shot(1, b)) return;
        // To place b: before the shot now there, or past it when moving later.
        const int before = b <= a ? b : (b + 1 < count ? b + 1 : -1);
        // With 5 shots, moving 2 to place 4 has a = 1, b = 3 and before = 4; moving 2 to place 5
        // has b = 4, no shot after it, and before = -1 for the end. Equal places count as done
        // without a call.
        done = a == b || NavoraStoryboardMoveShot(e, open, a, before);
    } else if (s == "rename") {
        if (!shot(0, a)) return;
        done = NavoraStoryboardRenameShot(e, open, a, Wide(c.args[0]).c_str());
    } else if (s == "motion") {
        if (!shot(0, a)) return;
        done = NavoraStoryboardSetShotMotion(e, open, a, static_cast<int>(c.numbers[1]));
    }
    // Covers any engine call above that returned false. The redraw is asked for either way; the
    // earlier returns skip it.
    if (!done) err << what << "nothing to do\n";
    e->Invalidate();
}

std::string StoryboardJson(INavoraEngine* e) {
    // A negative count means there is no storyboard. A count of 0 is an empty storyboard and still
    // gives a full object.
    const int sequences = NavoraStoryboardSequenceCount(e);
    if (sequences < 0) return "null";
    const int state = NavoraStoryboardGetState(e);
    int ss = 0, sh = 0, ps = 0, ph = 0;
    // The positions start at 0, and the returned flags decide whether Pair prints them or null.
    const bool selected = NavoraStoryboardGetSelected(e, &ss, &sh);
    const bool playing = NavoraStoryboardGetPlaying(e, &ps, &ph);
    std::ostringstream o;
    o << "{\"shown\":" << (NavoraIsStoryboardShown(e) ? "true" : "false") << ",\"state\":\""
      << (state >= 0 && state <= 2 ? kStates[state] : "none") << "\",\"open\":" << Open(e)
      << ",\"selected\":" << Pair(selected, ss, sh) << ",\"playing\":" << Pair(playing, ps, ph)
      << ",\"canUndo\":" << (NavoraStoryboardCanUndo(e) ? "true" : "false")
      << ",\"canRedo\":" << (NavoraStoryboardCanRedo(e) ? "true" : "false")
      << ",\"dialog\":" << (NavoraIsShotDialogShown(e) ? "true" : "false") << ",\"sequences\":[";
    for (int i = 0; i < sequences; ++i) {
        wchar_t name[256];
        NavoraStoryboardGetSequenceName(e, i, name, 256);
        o << (i > 0 ? "," : "") << "{\"name\":" << Quoted(Utf8(name)) << ",\"shots\":[";
        for (int j = 0; j < NavoraStoryboardShotCount(e, i); ++j) {
            NavoraStoryboardShot shot;
            NavoraStoryboardGetShot(e, i, j, &shot);
            // The comma goes before each element but the first, so an empty list stays valid as
            // [].
            o << (j > 0 ? "," : "") << "{\"name\":" << Quoted(Utf8(shot.name)) << ",\"motion\":\""
              << MotionName(shot.motion) << "\",\"duration\":" << Number(shot.duration) << ",\"eye\":["
              << Number(shot.eye[0]) << "," << Number(shot.eye[1]) << "," << Number(shot.eye[2]) << "]}";
        }
        o << "]}";
    }
    o << "]}";
    return o.str();
}

// [files]
bool LoadStoryboardFile(INavoraEngine* engine, const std::string& path, std::string& why) {
    std::error_code ec;
    // The error_code form reports failure by returning false instead of throwing; a missing path
    // and a directory both end here.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "cannot read the storyboard " + path + " (not a file)";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set and so is neither good nor at its end.
    if (!file.good() && !file.eof()) {
        why = "cannot read the storyboard " + path;
        return false;
    }
    // This limit also keeps the size within int for the cast in the load call; exactly 64 MB still
    // passes.
    if (text.size() > 64u * 1024u * 1024u) {
        why = "the storyboard " + path + " is larger than 64 MB";
        return false;
    }
    // Attached after the file checks, so an unreadable file does not bring a new storyboard into
    // being.
    if (!NavoraAttachStoryboard(engine)) {
        why = "no storyboard";
        return false;
    }
    // Zeroed so that it reads as an empty string if the loader writes no message.
    char problem[512] = {};
    if (!NavoraStoryboardLoad(engine, text.data(), static_cast<int>(text.size()), problem, sizeof problem)) {
        why = path + ": " + problem;
        return false;
    }
    return true;
}

bool SaveStoryboardFile(INavoraEngine* engine, const std::string& path, std::string& why) {
    // First of two calls: with a null buffer the engine gives the size it needs, or a negative
    // number without a storyboard. That test comes before the file is opened, so an existing file
    // is not truncated for nothing.
    const int size = NavoraStoryboardSave(engine, nullptr, 0);
    if (size < 0) {
        why = "no storyboard";
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    NavoraStoryboardSave(engine, text.data(), size);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so the test after it catches a full disk as well as a
    // failed open or write.
    file.close();
    if (!file) {
        why = "cannot write the storyboard " + path;
        return false;
    }
    return true;
}

// [dialog]
bool ReadShotDialog(INavoraEngine* engine, ShotDialogView& view) {
    // On failure view.controls keeps its earlier content, since it is cleared after both calls
    // have succeeded.
    if (!NavoraIsShotDialogShown(engine) || !NavoraGetShotDialog(engine, &view.values)) return false;
    view.controls.clear();
    for (const int id : kDialogControls) {
        ShotDialogControl c;
        c.id = id;
        wchar_t caption[256] = {};
        // A control the engine does not report is left out, so callers have to find controls by
        // id, not by position.
        if (!NavoraGetShotDialogControl(engine, id, &c.shown, &c.enabled, caption, 256)) continue;
        c.caption = caption;
        view.controls.push_back(std::move(c));
    }
    return true;
}

bool OpenShotDialog(INavoraEngine* engine, int sequence, int shot, ShotDialogView& view) {
    // The dialog is read after the selection has succeeded, because selecting is what opens it.
    return NavoraStoryboardSelectShot(engine, sequence, shot) && ReadShotDialog(engine, view);
}

bool EditShotDialog(INavoraEngine* engine, const NavoraShotDialog& values) {
    return NavoraSetShotDialog(engine, &values);
}

// [rendering]
int RunRenderStoryboard(const Options& options, const std::string& executablePath) {
    Model model;
    DocumentAxes axes;
    if (const int status = PrepareHeadlessRun(options, model, axes, std::cerr); status != 0) return status;
    std::string why;
    // Locals go away in reverse order, so the window, the timers and the manual clock declared
    // before the session outlive it.
    sys::BasicWindow window(options.width, options.height);
    sys::TimerService timers;
    sys::ScopedTimerService useTimers(timers);
    sys::ManualClock clock{1000};
    ChooseResources(executablePath, options.language);
    Session session(window);
    sys::ScopedClock useClock(clock);
    if (!session.Start(model, DocumentName(options), axes)) {
        std::cerr << "navora-viewer: no navigation engine; nothing to play\n";
        return kStatusUsage;
    }
    INavoraEngine* e = session.Engine();
    if (!LoadStoryboardFile(e, options.renderStoryboard, why)) {
        std::cerr << "navora-viewer: " << why << "\n";
        return kStatusStoryboard;
    }
    if (!NavoraStoryboardPlay(e, kNavoraPlayAll, 0, 0, false)) {
        std::cerr << "navora-viewer: the storyboard " << options.renderStoryboard << " has no shot to play\n";
        return kStatusStoryboard;
    }
    // Frame i shows the playback at i / fps seconds; the clock counts whole milliseconds, so
    // each step is the rounded difference and the error never adds up.
    const long long maxFrames = static_cast<long long>(options.fps) * 3600LL * 10LL;
    // maxFrames stands for ten hours of playback, 1,080,000 frames at 30 fps, and bounds the loop
    // if the engine keeps playing.
    long long frame = 0;
    uint64_t shown = 0;
    for (; frame < maxFrames; ++frame) {
        // Computed from the frame number, not summed up: at 30 fps frames 1, 2 and 3 fall at 33,
        // 67 and 100 ms, giving steps of 33, 34 and 33. Frame 0 advances by nothing.
        const auto at = static_cast<uint64_t>(std::llround(static_cast<double>(frame) * 1000.0 / options.fps));
        clock.Advance(at - shown);
        shown = at;
        // The clock has to move before Frame, which brings the session up to the new time, and
        // Draw then renders that state.
        session.Frame();
        const auto& image = session.Draw();
        char name[32];
        // Five digits is the minimum width; frame 100000 gets six, and the buffer has room for the
        // longest number.
        std::snprintf(name, sizeof name, "frame_%05lld.png", frame);
        const std::string path = (std::filesystem::path(options.out) / name).string();
        if (!navora::platform::scene::WritePng(path, image)) {
            std::cerr << "navora-viewer: cannot write " << path << "\n";
            return kStatusOutput;
        }
        // Tested after the write, so the frame on which playback ends is saved too. The break
        // skips the loop's increment, hence the one here to keep the reported count right.
        if (NavoraStoryboardGetState(e) != kNavoraStoryboardPlaying) {
            ++frame;
            break;
        }
    }
    std::cerr << "render: " << frame << " frames at " << options.fps << " fps in " << options.out << "\n";
    return 0;
}

}  // namespace navora::viewer
