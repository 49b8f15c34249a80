// minimal-host: the smallest host of the navigation library. A generated torus lies in the
// platform's scene database; the engine draws the orientation cube over it and moves the camera
// through the built-in tools: left drag orbits, middle drag pans, the wheel zooms toward the
// cursor.
//
//   minimal-host                      a window (SDL2), when there is a display
//   minimal-host --frames N           the window for N frames, with a left drag pushed through
//                                     SDL's event queue; fails (exit 2) if the camera stays put
//   minimal-host --headless [out.png] scripted frames on a virtual clock; prints the camera
//
// The headless form fails (exit 1) when the library cannot make an engine (its resource modules
// not found beside libNavoraBridge.so) and (exit 2) when the scripted events do not move the
// camera as each tool should.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "navora/IHostView.h"
#include "navora/INavoraEngine.h"
#include "navora/NavoraPlatform.h"
#include "navora/NavoraTools.h"
#include "navora/NavoraVersion.h"
#include "navora/Q3DCamera.h"
#include "platform/scene/Database.h"
#include "platform/scene/PngWriter.h"
#include "platform/scene/Target.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"

#if MINIMAL_HOST_SDL
#include <SDL.h>
#endif

namespace scene = navora::platform::scene;
namespace sys = navora::platform::system;

namespace {

// The view object: the scene, the view camera and the home camera.
class MinimalView final : public IHostView {
public:
    // Builds the segment tree /driver, view, model by nesting: "view" and "model" are opened while
    // their parent is still open, and three closes balance the three opens. The window is only
    // borrowed and must outlive the view.
    explicit MinimalView(sys::Window& window) : window_(window) {
        driverKey = db.OpenSegment("/driver");
        viewKey = db.OpenSegment("view");
        db.SetVisibility("faces = on, edges = off, lines = off, markers = off");
        db.OpenSegment("model");
        db.SetColor("faces = (diffuse = (R = 0.85 G = 0.55 B = 0.25))");
        // These sizes give 48 * 24 = 1152 points and as many quads. GetBounds repeats the two
        // radii as a constant, so change both together.
        InsertTorus(1.0f, 0.4f, 48, 24);
        db.CloseSegment();
        db.CloseSegment();
        db.CloseSegment();
        db.SetBackground({206, 216, 228, 255});
        camera.setPosition(2.5f, 2.0f, 3.5f);
        camera.setTarget(0.0f, 0.0f, 0.0f);
        camera.setUpVector(0.0f, 1.0f, 0.0f);
        // The field of 2.8 is twice the bounding radius of 1.4 that GetBounds reports, so the
        // torus just fits the view.
        camera.setField(2.8f, 2.8f);
        // Copied after the camera is fully set, so home keeps the starting view while the engine
        // moves the camera.
        home = camera;
    }

    scene::Database& Scene() { return db; }
    int32_t DriverKey() const { return driverKey; }
    int32_t ViewKey() const { return viewKey; }
    // Refers to the live camera, which changes as the engine runs; take a copy to compare one
    // moment with another.
    const Q3DCamera& Camera() const { return camera; }

    // The view camera into the view segment, then the view into the frame.
    void Render(scene::Target& frame) {
        float eye[3], at[3], up[3], field[2];
        camera.getPosition(eye);
        camera.getTarget(at);
        camera.getUpVector(up);
        camera.getField(field);
        // Until this point the scene holds the camera of the previous Render, because SetCamera
        // only stores the new one. The segment is closed again before the display is updated.
        db.OpenSegmentByKey(viewKey);
        db.SetCamera({eye[0], eye[1], eye[2]}, {at[0], at[1], at[2]}, {up[0], up[1], up[2]},
                     field[0], field[1],
                     camera.getProjection() == kQ3DOrthographic ? "orthographic" : "perspective");
        db.CloseSegment();
        db.UpdateDisplay(viewKey, frame);
    }

    // IHostView
    void GetCamera(Q3DCamera* out) override { *out = camera; }
    void SetCamera(const Q3DCamera* in) override {
        camera = *in;
        // Storing the camera draws nothing by itself; the window is marked for redrawing and the
        // next Render passes the camera to the scene.
        window_.Invalidate();
    }
    void EndFrame(bool, int) override {}
    // Hands out the borrowed window's address; ownership stays with the function that created the
    // window.
    int GetWindow(NavoraWindow** out) override {
        *out = &window_;
        return 0;
    }
    int32_t GetThumbnailSegment() override { return -1; }
    // The bounds are a fixed answer, not measured from the scene, and the flag makes no
    // difference. The parameter points to a whole array, hence the dereference before each index.
    int GetBounds(bool, float (*center)[3], float* radius, bool* found) override {
        (*center)[0] = (*center)[1] = (*center)[2] = 0.0f;
        *radius = 1.4f;  // the torus: ring radius 1 plus tube radius 0.4
        *found = true;
        return 0;
    }
    void GetHomeCamera(Q3DCamera* out) override { *out = home; }
    void SetHomeCamera(const Q3DCamera* in) override { home = *in; }
    void SetBusy(bool) override {}
    int GetViewMode() override { return 0; }
    void SetQuickMoves(bool) override {}
    void OnNearLimit(bool) override {}
    bool UsesLargeNearLimit() override { return false; }
    bool UsesBoundsForThumbnails() override { return false; }
    void OnHelmringKindChanged() override {}
    void OnHelmringClosed() override {}
    bool UsesScreenRange() override { return false; }
    void OnHelmringShown(bool) override {}

private:
    // A torus about the y axis as one shell of quads.
    void InsertTorus(float ring, float tube, int around, int across) {
        std::vector<float> points;
        std::vector<int> faces;
        const float pi = 3.14159265f;
        for (int i = 0; i < around; ++i) {
            // The angle stops one step short of the full circle, so no ring of points is doubled;
            // the faces close the seam by wrapping their indices.
            const float u = 2.0f * pi * static_cast<float>(i) / static_cast<float>(around);
            for (int j = 0; j < across; ++j) {
                const float v = 2.0f * pi * static_cast<float>(j) / static_cast<float>(across);
                // Distance from the y axis: with ring 1 and tube 0.4 it runs from 1.4 on the
                // outside (v = 0) to 0.6 on the inside (v = pi).
                const float r = ring + tube * std::cos(v);
                points.insert(points.end(), {r * std::cos(u), tube * std::sin(v), r * std::sin(u)});
                // Points are stored ring by ring, so point j of ring i has index i * across + j.
                // The remainders join the last ring and the last point back to the first: for i =
                // 47, j = 23 with 48 x 24, a = 1151, b = 23, c = 0 and d = 1128.
                const int a = i * across + j;
                const int b = ((i + 1) % around) * across + j;
                const int c = ((i + 1) % around) * across + (j + 1) % across;
                const int d = i * across + (j + 1) % across;
                // Each face is its corner count followed by its corners. The order a, d, c, b runs
                // counter-clockwise seen from outside: at u = v = 0 it goes along +y, then +z,
                // whose cross product points outward along +x. Swapping b and d would turn the
                // faces inward.
                faces.insert(faces.end(), {4, a, d, c, b});
            }
        }
        // The third argument is the length of the face list in integers, not the number of faces:
        // 1152 quads take 5 entries each, 5760 in all.
        db.InsertShell(around * across, points.data(), static_cast<int>(faces.size()),
                       faces.data());
    }

    sys::Window& window_;
    scene::Database db;
    int32_t driverKey = -1;
    int32_t viewKey = -1;
    Q3DCamera camera;
    Q3DCamera home;
};

// The engine's lifetime: create, give it the platform, attach, tools; detach and release.
class Engine {
public:
    // Sets the engine up in order: the platform before attaching, the size and scene after it, and
    // the tools registered before one is selected. Without an engine the pointer stays null, so
    // callers must test Get() before using Frame or the arrow.
    Engine(MinimalView& view, int width, int height) {
        NavoraEngine::CreateInstance(&engine);
        if (engine == nullptr)
            return;  // no resource modules: nothing to navigate with
        NavoraSetEnginePlatform(engine, &view.Scene(), nullptr);
        engine->Attach(&view, view.DriverKey(), view.ViewKey(), nullptr);
        engine->SetViewSize(width, height);
        engine->OnSceneChanged();
        NavoraRegisterTools(engine);
        NavoraSelectTool(engine, kNavoraToolOrbit);
    }
    ~Engine() {
        if (engine == nullptr)
            return;
        // Detaching comes first, while the view and its scene still exist. Both runners declare
        // the Engine after the view, so it is destroyed before it.
        engine->Detach();
        engine->Release();
    }
    // A copy would detach and release the same engine a second time.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Makes no null check; the runners test Get() once, before their first call through it.
    INavoraEngine* operator->() const { return engine; }
    INavoraEngine* Get() const { return engine; }

    // One displayed frame: the engine's timers, then its step.
    void Frame() {
        // Pumps the current timer service, so a runner installs its clock and timer service before
        // it creates the engine. Due timers run first and the update then sees their effects.
        sys::CurrentTimerService().Pump();
        engine->Update(0, false, 0);
    }

private:
    INavoraEngine* engine = nullptr;
};

// The label is padded to six characters, the length of "window", so the columns line up across the
// steps.
void PrintCamera(const char* label, const Q3DCamera& camera) {
    float eye[3], at[3], field[2];
    camera.getPosition(eye);
    camera.getTarget(at);
    camera.getField(field);
    std::printf("%-6s eye (%.4f, %.4f, %.4f) target (%.4f, %.4f, %.4f) field %.4f x %.4f\n", label,
                eye[0], eye[1], eye[2], at[0], at[1], at[2], field[0], field[1]);
}

// Also gives a vector's length when one argument is the zero vector, as the pan check uses it.
float Distance(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

constexpr int kWidth = 480;
constexpr int kHeight = 360;
// The virtual clock's step in the headless run and the pause between frames in the window run.
constexpr uint64_t kFrameMs = 16;

// Returns 0 when all three tools behave, 1 without an engine, 2 when a check fails and 3 when the
// picture cannot be written.
int RunHeadless(const char* pngPath) {
    // Time moves only when the frames helper advances it, so the scripted run does not depend on
    // the machine's speed.
    sys::ManualClock clock(1000);
    sys::ScopedClock useClock(clock);
    sys::TimerService timers;
    sys::ScopedTimerService useTimers(timers);
    sys::BasicWindow window(kWidth, kHeight);
    MinimalView view(window);
    Engine engine(view, kWidth, kHeight);
    if (engine.Get() == nullptr) {
        std::fprintf(
            stderr,
            "minimal-host: no engine (resource modules not found beside libNavoraBridge.so)\n");
        return 1;
    }
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame, so the timers and the update both see the new
            // time.
            clock.Advance(kFrameMs);
            engine.Frame();
        }
    };
    // A drag of the selected tool from (x0, y0) to (x1, y1) in `steps` moves, one per frame.
    auto drag = [&](int x0, int y0, int x1, int y1, int steps) {
        // The position goes to the window as well as to the engine, because the engine can reach
        // the window through GetWindow; the two should agree.
        window.SetCursorPosition({x0, y0});
        engine->OnMouseMove(x0, y0);
        engine->OnLButtonDown(x0, y0);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            // Multiplying before dividing keeps the integer steps even and lands the last move
            // exactly on the end point. For the pan from x 240 to 200 in 8 steps, the first move
            // is at 240 - 40 / 8 = 235 and the eighth at 200.
            const int x = x0 + (x1 - x0) * i / steps;
            const int y = y0 + (y1 - y0) * i / steps;
            window.SetCursorPosition({x, y});
            engine->OnMouseMove(x, y);
        }
        // A frame passes between the last move and the release, so that the move is handled while
        // the button is still down. Two more follow the release before the camera is read.
        frames(1);
        engine->OnLButtonUp(x1, y1);
        frames(2);
    };
    int failures = 0;
    // Five frames, 80 ms of virtual time, run before the reference camera is copied, so changes
    // made at start-up do not count as part of the orbit.
    frames(5);
    const Q3DCamera start = view.Camera();
    PrintCamera("start", start);

    // Orbit: the eye turns about the pivot, here the target (the centre of the bounds), and keeps
    // its distance to it.
    drag(200, 180, 300, 180, 10);
    const Q3DCamera orbited = view.Camera();
    PrintCamera("orbit", orbited);
    float e0[3], t0[3], e1[3], t1[3];
    start.getPosition(e0);
    start.getTarget(t0);
    orbited.getPosition(e1);
    orbited.getTarget(t1);
    // The first test is a negated comparison so that an eye position of NaN fails as well. The
    // second tolerance is relative: at the initial distance of about 4.74 it allows a drift of
    // about 0.0047.
    if (!(Distance(e0, e1) > 1e-3f) ||
        std::fabs(Distance(e0, t0) - Distance(e1, t1)) > 1e-3f * Distance(e0, t0)) {
        std::fprintf(stderr, "minimal-host: the orbit did not turn the eye about the target\n");
        // A failed check is counted instead of ending the run, so the later tools are still tried
        // and the picture is still drawn.
        ++failures;
    }

    // Pan: eye and target move by the same vector.
    NavoraSelectTool(engine.Get(), kNavoraToolPan);
    drag(240, 180, 200, 150, 8);
    const Q3DCamera panned = view.Camera();
    PrintCamera("pan", panned);
    float e2[3], t2[3];
    panned.getPosition(e2);
    panned.getTarget(t2);
    // Measured from the camera after the orbit, not from the start; each step is compared with the
    // one before it.
    const float eyeShift[3] = {e2[0] - e1[0], e2[1] - e1[1], e2[2] - e1[2]};
    const float targetShift[3] = {t2[0] - t1[0], t2[1] - t1[1], t2[2] - t1[2]};
    const float zero[3] = {0, 0, 0};
    // Two conditions: the target must really have moved, since two zero shifts would match, and
    // the eye's shift must equal it within 0.001.
    if (!(Distance(targetShift, zero) > 1e-3f) || Distance(eyeShift, targetShift) > 1e-3f) {
        std::fprintf(stderr, "minimal-host: the pan did not move eye and target together\n");
        ++failures;
    }

    // Wheel zoom: one notch toward the cursor brings the eye nearer the target.
    NavoraSelectTool(engine.Get(), kNavoraToolWheelZoom);
    NavoraToolMouseWheel(engine.Get(), kWidth / 2, kHeight / 2, 120);
    // The zoom runs over several frames, so the loop steps until the tool is no longer busy. The
    // limit of 200 frames, 3.2 s of virtual time, keeps a tool that stays busy from hanging the
    // run.
    for (int i = 0;
         i < 200 && (NavoraGetToolState(engine.Get(), kNavoraToolWheelZoom) & kNavoraToolBusy);
         ++i) {
        engine->Invalidate();
        frames(1);
    }
    frames(2);
    const Q3DCamera zoomed = view.Camera();
    PrintCamera("zoom", zoomed);
    float e3[3], t3[3], f2[2], f3[2];
    zoomed.getPosition(e3);
    zoomed.getTarget(t3);
    panned.getField(f2);
    zoomed.getField(f3);
    // A zoom may move the eye closer or narrow the field of view; either one passes.
    const bool nearer = Distance(e3, t3) < Distance(e2, t2) - 1e-4f;
    const bool narrower = f3[0] < f2[0] - 1e-4f;
    if (!nearer && !narrower) {
        std::fprintf(stderr, "minimal-host: the wheel did not zoom in\n");
        ++failures;
    }

    // The same order as in the window loop: the engine's frame, its Paint, then the view's Render.
    engine->Paint();
    scene::Target frame(kWidth, kHeight);
    view.Render(frame);
    // Without a path the frame is still rendered but not written. A failed write returns at once,
    // ahead of the summary line and of any failed checks.
    if (pngPath != nullptr && !scene::WritePng(pngPath, frame)) {
        std::fprintf(stderr, "minimal-host: cannot write %s\n", pngPath);
        return 3;
    }
    std::printf("library %s, %d failure(s)\n", NavoraVersionString(), failures);
    return failures == 0 ? 0 : 2;
}

#if MINIMAL_HOST_SDL
// Windows virtual-key codes of the keys the engine knows, from SDL's key codes.
int VirtualKey(SDL_Keycode key) {
    // SDL's letter codes are the lower-case ASCII letters, while the virtual keys use the
    // upper-case ones: SDLK_c becomes 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    switch (key) {
        // Left and right modifiers share one code, so the engine does not learn which side was
        // pressed.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        default:
            // Zero means that the key has no code here; the caller then sends nothing to the
            // engine.
            return 0;
    }
}

// A left drag across the window's middle as SDL events, for the scripted window run.
void PushDragEvent(int frame) {
    SDL_Event e{};
    // Frame 2 presses at x = 180 and each later frame adds 12, so the release in frame 12 is at x
    // = 300, a drag of 120 pixels centred on the window.
    const int x = kWidth / 2 - 60 + 12 * (frame - 2);
    const int y = kHeight / 2;
    if (frame == 2) {
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    } else if (frame > 2 && frame < 12) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
    } else if (frame == 12) {
        e.type = SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    } else {
        // Frames 0 and 1 push nothing, which gives the engine two frames before the press.
        return;
    }
    // Goes through SDL's own queue, so the scripted drag takes the same path through the event
    // switch as real input.
    SDL_PushEvent(&e);
}

// frameLimit 0 runs until the window closes.
int RunWindow(int frameLimit) {
    // A result of -1 tells main that there is no usable display, and main then runs headless. The
    // other results are exit codes.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return -1;
    SDL_Window* sdlWindow =
        SDL_CreateWindow("minimal-host", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_RESIZABLE);
    // A missing window also leaves the renderer null, so the one test below covers both failures.
    SDL_Renderer* renderer = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, 0) : nullptr;
    if (renderer == nullptr) {
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        SDL_Quit();
        return -1;
    }
    // Declared outside the inner block because it is returned after the block ends. The block
    // makes the engine, view, timers and clock go away before SDL is shut down.
    int status = 0;
    {
        sys::SteadyClock clock;
        sys::ScopedClock useClock(clock);
        sys::TimerService timers;
        sys::ScopedTimerService useTimers(timers);
        sys::BasicWindow window(kWidth, kHeight);
        MinimalView view(window);
        Engine engine(view, kWidth, kHeight);
        // With a status of 1 the loop is never entered, so the null engine is not used.
        if (engine.Get() == nullptr)
            status = 1;
        scene::Target frame(kWidth, kHeight);
        SDL_Texture* texture = nullptr;
        int middleTool = kNavoraToolOrbit;  // the tool to restore after a middle-button pan
        const Q3DCamera start = view.Camera();
        int frameCount = 0;
        for (bool running = status == 0; running;) {
            if (frameLimit > 0) {
                // Pushed before the limit is tested and handled by the polling below. The release
                // comes in frame 12, so a limit of at least 13 is needed for the whole drag to be
                // handled.
                PushDragEvent(frameCount);
                if (frameCount >= frameLimit)
                    break;
            }
            ++frameCount;
            SDL_Event e;
            // Empties the queue, so all input waiting at this point reaches the engine before its
            // single update for this frame.
            while (SDL_PollEvent(&e) != 0) {
                switch (e.type) {
                    case SDL_QUIT:
                        // The loop ends only at its next test; the current pass still updates and
                        // draws.
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            // Both the window and the engine must learn the new size. The pixel
                            // buffer and the texture follow further down, where the sizes are
                            // compared.
                            window.SetClientSize(e.window.data1, e.window.data2);
                            engine->SetViewSize(e.window.data1, e.window.data2);
                        }
                        break;
                    // SDL counts y down from the top of the client area, as the engine does; a host
                    // whose events count y up passes height - 1 - y.
                    case SDL_MOUSEMOTION:
                        window.SetCursorPosition({e.motion.x, e.motion.y});
                        engine->OnMouseMove(e.motion.x, e.motion.y);
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_MIDDLE) {
                            // The pan tool is selected before the press is passed on, so it is the
                            // tool that receives the drag; the former tool is kept for the
                            // release.
                            middleTool = NavoraGetSelectedTool(engine.Get());
                            NavoraSelectTool(engine.Get(), kNavoraToolPan);
                        }
                        // Every button except the right one is passed to the engine as its left
                        // button; the selected tool decides what the drag does.
                        if (e.button.button != SDL_BUTTON_RIGHT)
                            engine->OnLButtonDown(e.button.x, e.button.y);
                        break;
                    case SDL_MOUSEBUTTONUP:
                        // The release goes out before the former tool is restored, so that the pan
                        // tool sees the end of its own drag.
                        if (e.button.button != SDL_BUTTON_RIGHT)
                            engine->OnLButtonUp(e.button.x, e.button.y);
                        if (e.button.button == SDL_BUTTON_MIDDLE)
                            NavoraSelectTool(engine.Get(), middleTool);
                        break;
                    case SDL_MOUSEWHEEL: {
                        int x = 0, y = 0;
                        SDL_GetMouseState(&x, &y);
                        // The wheel tool is selected only for this call, so a roll of the wheel
                        // leaves the user's drag tool as it was.
                        const int previous = NavoraGetSelectedTool(engine.Get());
                        NavoraSelectTool(engine.Get(), kNavoraToolWheelZoom);
                        // SDL reverses the sign for a flipped wheel, and this turns it back: -2
                        // flipped gives 2 notches, passed on as 240.
                        const int notches =
                            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                        NavoraToolMouseWheel(engine.Get(), x, y, 120 * notches);
                        NavoraSelectTool(engine.Get(), previous);
                        break;
                    }
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        // Q ends the loop, but its key press still goes on to the engine like any
                        // other key with a code.
                        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q)
                            running = false;
                        const int vk = VirtualKey(e.key.keysym.sym);
                        const int flags = e.key.repeat ? 0x4000 : 0;  // bit 14: auto-repeat
                        if (vk != 0)
                            e.type == SDL_KEYDOWN ? engine->OnKeyDown(vk, 0, flags)
                                                  : engine->OnKeyUp(vk, 0, flags);
                        break;
                    }
                    default:
                        break;
                }
            }
            engine.Frame();
            engine->Paint();
            int w = 0, h = 0;
            SDL_GetWindowSize(sdlWindow, &w, &h);
            // True on the first pass, when there is no texture yet, and after each change of size.
            // Buffer and texture are resized together because the upload below copies whole rows
            // from one to the other.
            if (w != frame.Width() || h != frame.Height() || texture == nullptr) {
                frame.Resize(w, h);
                if (texture)
                    SDL_DestroyTexture(texture);
                texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STREAMING, w, h);
            }
            view.Render(frame);
            // The last argument is the row length in bytes, four for each pixel: 480 pixels give
            // 1920.
            SDL_UpdateTexture(texture, nullptr, frame.Pixels(), frame.Width() * 4);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            // The pause comes on top of the work of the frame, so a pass takes longer than 16 ms;
            // the engine's time comes from the steady clock, not from counting frames.
            SDL_Delay(kFrameMs);
        }
        // Must come before the renderer is destroyed; the pointer is still null if the loop drew
        // nothing.
        if (texture)
            SDL_DestroyTexture(texture);
        // Only a run with a frame limit is judged, because only that run has the scripted drag. An
        // interactive session that ends normally returns 0, whether or not the camera moved.
        if (frameLimit > 0 && status == 0) {
            PrintCamera("window", view.Camera());
            std::printf("%d window frames\n", frameCount);
            if (view.Camera() == start) {
                std::fprintf(stderr, "minimal-host: the drag did not move the camera\n");
                status = 2;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--headless") == 0)
        return RunHeadless(argc > 2 ? argv[2] : nullptr);
    // Needs both the option and its number. Text that is not a number gives 0, which runs without
    // a limit.
    const int frameLimit =
        argc > 2 && std::strcmp(argv[1], "--frames") == 0 ? std::atoi(argv[2]) : 0;
#if MINIMAL_HOST_SDL
    const int status = RunWindow(frameLimit);
    // Only a negative status, meaning no display, falls through to the headless run. That run
    // takes neither the frame limit nor a picture path.
    if (status >= 0)
        return status;
    std::fprintf(stderr, "minimal-host: no display; running headless\n");
#else
    (void)frameLimit;
#endif
    return RunHeadless(nullptr);
}
