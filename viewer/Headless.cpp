// The headless mode: a script of events on a virtual clock, snapshots as PNG files.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "navora/INavoraEngine.h"
#include "navora/NavoraWheel.h"
#include "platform/scene/PngWriter.h"
#include "platform/system/Clock.h"
#include "platform/system/CursorSink.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "viewer/Axes.h"
#include "viewer/CubeCommands.h"
#include "viewer/HistoryStore.h"
#include "viewer/ui/DialogCommands.h"
#include "viewer/Options.h"
#include "viewer/WheelCommands.h"
#include "viewer/Script.h"
#include "viewer/Session.h"
#include "viewer/StoryboardCommands.h"

namespace navora::viewer {

namespace {

namespace sys = navora::platform::system;

constexpr uint64_t kFrameMs = 16;
// How long `history scrub` holds the rewind wedge before dragging (the timeline opens after a
// quarter second), and in how many frames it drags.
constexpr uint64_t kScrubHoldMs = 320;
constexpr int kScrubSteps = 10;

// The headless pointer: where the script last put it, or where the engine moved it. A move by
// the engine changes only the position (as a warp of the system pointer would), so that the
// script's next position is seen against it; there are no cursor pictures to show.
class HeadlessCursorSink final : public sys::CursorSink {
public:
    explicit HeadlessCursorSink(sys::BasicWindow& window) : viewWindow(window) {}
    void SetCursorImage(const sys::CursorPicture&) override {}
    void SetArrowCursor() override {}
    void HideCursor() override {}
    bool GetCursorPosition(sys::WindowPoint& screen) const override {
        screen = viewWindow.ClientToScreen(viewWindow.CursorPosition());
        return true;
    }
    bool SetCursorPosition(sys::WindowPoint screen) override {
        viewWindow.SetCursorPosition(viewWindow.ScreenToClient(screen));
        ++warps;
        return true;
    }
    const sys::Window* WindowAtCursor() const override {
        const sys::WindowPoint p = viewWindow.CursorPosition();
        const auto rect = viewWindow.ClientRect();
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < rect.Width() && p.y < rect.Height();
        return inside ? &viewWindow : nullptr;
    }
    int Warps() const { return warps; }

private:
    sys::BasicWindow& viewWindow;  // not owned
    int warps = 0;
};

class ScriptRun {
public:
    ScriptRun(const Options& runOptions, sys::BasicWindow& runWindow, Session& runSession)
        : options(runOptions), window(runWindow), session(runSession) {}

    // One frame: the clock moves on by a frame, timers are pumped, the engine updates; a view
    // that asked to be repainted is painted, as a window's message loop would (the widgets'
    // animations ask for their next frame while they draw).
    void Frame() {
        clock.Advance(kFrameMs);
        session.Frame();
        if (window.TakeInvalidated()) session.Paint();
    }

    void Wait(uint64_t ms) {
        uint64_t done = 0;
        while (done + kFrameMs <= ms) {
            Frame();
            done += kFrameMs;
        }
        // The rest of the time passes without a frame; timers due in it still fire.
        clock.Advance(ms - done);
        sys::CurrentTimerService().Pump();
    }

    void Cursor(int x, int y) { window.SetCursorPosition({x, y}); }

    int Run(const ScriptCommand& c) {
        const auto& v = c.numbers;
        const int x = v.size() > 1 ? static_cast<int>(v[0]) : 0;
        const int y = v.size() > 1 ? static_cast<int>(v[1]) : 0;
        switch (c.kind) {
        case CommandKind::kSize:
            window.SetClientSize(x, y);
            session.Resize(x, y);
            break;
        case CommandKind::kMove:
            Cursor(x, y);
            session.MouseMove(x, y);
            break;
        case CommandKind::kPress:
        case CommandKind::kRelease:
            Cursor(x, y);
            session.Button(c.button, c.kind == CommandKind::kPress, x, y);
            break;
        case CommandKind::kDrag: Drag(c); break;
        case CommandKind::kScroll: session.Wheel(static_cast<float>(v[0])); break;
        case CommandKind::kKeyDown: session.Key(c.virtualKey, true, false); break;
        case CommandKind::kKeyUp: session.Key(c.virtualKey, false, false); break;
        case CommandKind::kKeyTap:
            session.Key(c.virtualKey, true, false);
            session.Key(c.virtualKey, false, false);
            break;
        case CommandKind::kWait: Wait(static_cast<uint64_t>(v[0])); break;
        case CommandKind::kSnap: return Snap(c);
        case CommandKind::kCamera:
            if (c.name == "set") {
                session.PlaceCamera({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])},
                                    {static_cast<float>(v[3]), static_cast<float>(v[4]), static_cast<float>(v[5])});
            } else {
                std::cout << session.CameraJson() << std::endl;
            }
            break;
        case CommandKind::kCall: RunCall(session, c.name, c.args); break;
        case CommandKind::kMenu:
        case CommandKind::kCube:
        case CommandKind::kView: RunCubeCommand(session, c, std::cout, std::cerr); break;
        case CommandKind::kTrigger:
            if (!session.ChooseTrigger(c.name)) {
                std::cerr << options.script << ":" << c.line << ": trigger " << c.name
                          << " not chosen: no engine, or the current trigger's drag runs\n";
            }
            break;
        case CommandKind::kHistory:
            if (c.name == "scrub") {
                ScrubHistory(c);
            } else if (c.name == "count") {
                std::cout << "history " << session.HistoryCount() << std::endl;
            } else if (!session.HistoryBack()) {
                std::cerr << options.script << ":" << c.line << ": history back: no earlier view\n";
            }
            break;
        case CommandKind::kWheel:
        case CommandKind::kNavbar:
            if (const auto drag = RunWheelCommand(session, c, std::cout, std::cerr)) {
                ScriptCommand d;
                d.kind = CommandKind::kDrag;
                d.line = c.line;
                d.numbers = {static_cast<double>(drag->x0), static_cast<double>(drag->y0),
                             static_cast<double>(drag->x1), static_cast<double>(drag->y1), 10.0};
                Drag(d);
            }
            break;
        case CommandKind::kStoryboard: RunStoryboardCommand(session, c, std::cout, std::cerr); break;
        case CommandKind::kDialog: RunDialogCommand(session, c, std::cout, std::cerr); break;
        case CommandKind::kTool:
            if (!session.SelectTool(c.name)) {
                std::cerr << options.script << ":" << c.line << ": tool " << c.name
                          << " not selected: no engine, or a drag or wheel zoom runs\n";
            }
            break;
        }
        return 0;
    }

    sys::ManualClock clock{1000};

private:
    void Drag(const ScriptCommand& c) {
        const auto& v = c.numbers;
        const int steps = static_cast<int>(v[4]);
        const int x0 = static_cast<int>(v[0]);
        const int y0 = static_cast<int>(v[1]);
        Cursor(x0, y0);
        session.MouseMove(x0, y0);
        session.Button(c.button, true, x0, y0);
        int x = x0, y = y0;
        for (int i = 1; i <= steps; ++i) {
            Frame();
            x = static_cast<int>(std::lround(v[0] + (v[2] - v[0]) * i / steps));
            y = static_cast<int>(std::lround(v[1] + (v[3] - v[1]) * i / steps));
            Cursor(x, y);
            session.MouseMove(x, y);
        }
        Frame();
        session.Button(c.button, false, x, y);
    }

    // history scrub X: presses the open wheel's rewind wedge, holds it until the timeline
    // shows, drags to window x = X in kScrubSteps frames and releases there.
    void ScrubHistory(const ScriptCommand& c) {
        INavoraEngine* engine = session.Engine();
        int x0 = 0, y0 = 0;
        if (engine == nullptr || !NavoraFindWheelWedge(engine, kNavoraWedgeRewind, &x0, &y0)) {
            std::cerr << options.script << ":" << c.line
                      << ": history scrub: no rewind wedge on screen (open a wheel first)\n";
            return;
        }
        Cursor(x0, y0);
        session.MouseMove(x0, y0);
        Frame();
        session.Button(MouseButton::kLeft, true, x0, y0);
        Wait(kScrubHoldMs);
        const int x1 = static_cast<int>(c.numbers[0]);
        int x = x0;
        for (int i = 1; i <= kScrubSteps; ++i) {
            x = static_cast<int>(std::lround(x0 + static_cast<double>(x1 - x0) * i / kScrubSteps));
            Cursor(x, y0);
            session.MouseMove(x, y0);
            Frame();
        }
        session.Button(MouseButton::kLeft, false, x, y0);
        Frame();
    }

    int Snap(const ScriptCommand& c) {
        const auto& frame = session.Draw();
        const std::string path = (std::filesystem::path(options.out) / (c.name + ".png")).string();
        if (frame.Width() <= 0 || frame.Height() <= 0) {
            std::cerr << options.script << ":" << c.line << ": snap " << c.name
                      << " skipped: the window has no pixels\n";
            return 0;
        }
        if (!navora::platform::scene::WritePng(path, frame)) {
            std::cerr << options.script << ":" << c.line << ": cannot write " << path << "\n";
            return kStatusOutput;
        }
        std::cerr << "snap: " << path << " (" << frame.Width() << "x" << frame.Height() << ")\n";
        return 0;
    }

    const Options& options;
    sys::BasicWindow& window;
    Session& session;
};

// The script must be a regular file: a folder has no lines to read, and a device, pipe or
// socket may never end or cannot be read twice. "" when it is one, else why not.
std::string ScriptFileProblem(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "cannot read the script " + path;
    if (std::filesystem::is_directory(status)) return "the script " + path + " is a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) {
        return "the script " + path + " is not a regular file (a device, pipe or socket)";
    }
    return "";
}

// Reads the whole script once without running it, so that a bad line stops the viewer before
// any command has run; one line at a time, as the run reads it again. False after the message.
bool CheckScript(const Options& options) {
    std::ifstream file(options.script, std::ios::binary);
    if (!file) {
        std::cerr << "navora-viewer: cannot read the script " << options.script << "\n";
        return false;
    }
    ScriptReader reader(file);
    ScriptCommand command;
    ScriptError error;
    while (reader.Next(command, error)) {
    }
    if (!error.message.empty()) {
        std::cerr << options.script << ":" << error.line << ": " << error.message << "\n";
        return false;
    }
    return true;
}

}  // namespace

int RunHeadless(const Options& options, const std::string& executablePath) {
    if (const std::string problem = ScriptFileProblem(options.script); !problem.empty()) {
        std::cerr << "navora-viewer: " << problem << "\n";
        return kStatusUsage;
    }
    if (!CheckScript(options)) return kStatusUsage;
    Model model;
    DocumentAxes axes;
    if (const int status = PrepareHeadlessRun(options, model, axes, std::cerr); status != 0) return status;
    std::string why;

    sys::BasicWindow window(options.width, options.height);
    sys::TimerService timers;
    sys::ScopedTimerService useTimers(timers);
    int status = 0;
    {
        ChooseResources(executablePath, options.language);
        HeadlessCursorSink cursors(window);
        Session session(window, &cursors);
        // A mouse move the engine sends to the window is handled at once, like the user's.
        window.SetMouseMoveHandler([&session](sys::WindowPoint p) { session.MouseMove(p.x, p.y); });
        ScriptRun run(options, window, session);
        sys::ScopedClock useClock(run.clock);
        if (!session.Start(model, DocumentName(options), axes)) {
            std::cerr << "navora-viewer: no navigation engine; the scene is shown as it is\n";
        }
        if (model.parts.empty()) std::cerr << "navora-viewer: the scene has no triangles, lines or points\n";
        KeptHistory kept(HistoryKeyFor(options.model), HistoryFolder());
        if (options.keepHistory) kept.Restore(session.Engine(), std::cerr);
        if (!options.storyboard.empty() && !LoadStoryboardFile(session.Engine(), options.storyboard, why)) {
            std::cerr << "navora-viewer: " << why << "\n";
            return kStatusStoryboard;
        }
        // The commands are read as they run: the script is never held whole.
        std::ifstream file(options.script, std::ios::binary);
        ScriptReader reader(file);
        ScriptCommand command;
        ScriptError error;
        bool quit = false;
        while (status == 0 && reader.Next(command, error)) {
            status = run.Run(command);
            if (status == 0 && session.QuitRequested()) {
                std::cerr << options.script << ":" << command.line << ": quit (Control+Q); the rest is not run\n";
                quit = true;
                break;
            }
        }
        if (quit) {
            // Stopped as asked: what was not read is not checked either.
        } else if (status == 0 && !file.is_open()) {
            std::cerr << "navora-viewer: cannot read the script " << options.script << "\n";
            status = kStatusUsage;
        } else if (status == 0 && !error.message.empty()) {
            // The file changed since it was checked.
            std::cerr << options.script << ":" << error.line << ": " << error.message << "\n";
            status = kStatusUsage;
        }
        if (options.keepHistory) kept.Save(session.Engine(), std::cerr);
        window.SetMouseMoveHandler(nullptr);
    }
    return status;
}

}  // namespace navora::viewer
