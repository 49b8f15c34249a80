// The window mode: an SDL2 window, the frame shown as a streaming texture.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "navora/INavoraEngine.h"
#include "platform/system/TimerService.h"
#include "viewer/StoryboardCommands.h"
#include "viewer/Axes.h"
#include "viewer/HistoryStore.h"
#include "viewer/Options.h"
#include "viewer/SdlPlatform.h"
#include "viewer/Session.h"

namespace navora::viewer {

namespace {

// Totals for the closing message. Mouse covers motion, button and wheel events; keys covers
// presses, repeats and releases, so one tapped key adds two.
struct Counts {
    int frames = 0;
    int mouse = 0;
    int keys = 0;
};

// Ties one SDL window to one Session: events go in, Frame moves the session on, and a drawn frame
// comes out when the window has been invalidated. RunWindow creates and destroys the SDL window
// and renderer, so this object must be gone before they are.
class WindowLoop {
public:
    WindowLoop(SDL_Window* window, SDL_Renderer* renderer)
        : viewWindow(window), sdlRenderer(renderer), cursors(viewWindow), session(viewWindow, &cursors) {
        // Moves reported by the window object take the same path into the session as SDL motion
        // events, but are not counted.
        viewWindow.SetMouseMoveHandler([this](navora::platform::system::WindowPoint p) { session.MouseMove(p.x, p.y); });
    }
    ~WindowLoop() {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }

    bool Start(const Model& model, const std::string& name, const DocumentAxes& axes) {
        modelName = name;
        return session.Start(model, name, axes);
    }
    INavoraEngine* Engine() { return session.Engine(); }

    Counts Run() {
        bool running = true;
        while (running) {
            SDL_Event event;
            // Waits at most 10 ms, then drains the queue before a single Frame, so a burst of
            // mouse moves costs at most one draw. A timeout still reaches Frame, which lets the
            // session advance without input. After a quit the current pass is completed before the
            // loop ends.
            if (SDL_WaitEventTimeout(&event, 10) != 0) {
                running = Handle(event);
                while (running && SDL_PollEvent(&event) != 0) running = Handle(event);
            }
            session.Frame();
            if (viewWindow.TakeInvalidated()) Present();
            UpdateTitle();
        }
        return eventCounts;
    }

private:
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                session.Resize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The window's content has to be shown again although the scene is unchanged; the
                // flag makes Run call Present in this pass.
                viewWindow.Invalidate();
            }
            break;
        case SDL_MOUSEMOTION:
            ++eventCounts.mouse;
            session.MouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            ++eventCounts.mouse;
            // Buttons other than right and middle, side buttons included, count as left.
            const MouseButton button = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::kRight
                                       : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::kMiddle
                                                                              : MouseButton::kLeft;
            session.Button(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        }
        case SDL_MOUSEWHEEL:
            ++eventCounts.mouse;
            // With flipped scrolling SDL reports the opposite sign, so -1 is turned back into 1
            // before the session sees it.
            session.Wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return Key(e.key);
        case SDL_TEXTINPUT: session.Text(e.text.text); break;
        default: break;
        }
        return true;
    }

    bool Key(const SDL_KeyboardEvent& k) {
        ++eventCounts.keys;
        // The session has the viewer's keys as the headless script has them; Control+Q quits.
        const int vk = VirtualKeyForSdl(k.keysym.sym);
        // Zero means the key has no virtual key code: it is counted, but the session is not told.
        if (vk != 0) session.Key(vk, k.type == SDL_KEYDOWN, k.repeat != 0);
        return !session.QuitRequested();
    }

    void Present() {
        const auto& frame = session.Draw();
        if (frame.Width() <= 0 || frame.Height() <= 0) return;
        // A streaming texture has a fixed size, so it is replaced whenever the frame's size
        // differs, and kept otherwise. If creation fails, the null texture makes the next Present
        // try again.
        if (texture == nullptr || textureWidth != frame.Width() || textureHeight != frame.Height()) {
            if (texture != nullptr) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                         frame.Height());
            textureWidth = frame.Width();
            textureHeight = frame.Height();
        }
        if (texture == nullptr) return;
        // The pitch is in bytes, four per RGBA pixel with no padding between rows: a frame 800
        // wide has 3200.
        SDL_UpdateTexture(texture, nullptr, frame.Pixels(), frame.Width() * 4);
        SDL_RenderClear(sdlRenderer);
        SDL_RenderCopy(sdlRenderer, texture, nullptr, nullptr);
        SDL_RenderPresent(sdlRenderer);
        if (eventCounts.frames++ == 0) std::cerr << "navora-viewer: first frame drawn\n";
    }

    void UpdateTitle() {
        const std::string title = "Navora viewer - " + modelName + session.Host().StatusText();
        // Run calls this on each pass, so the window system is only bothered when the text has
        // changed.
        if (title != shownTitle) {
            SDL_SetWindowTitle(viewWindow.Native(), title.c_str());
            shownTitle = title;
        }
    }

    // Members are built in the order declared and destroyed in reverse: cursors needs viewWindow,
    // and session needs both, so session must stay after them.
    SdlWindow viewWindow;
    SDL_Renderer* sdlRenderer;  // not owned
    // The engine's cursors, as SDL colour cursors.
    SdlCursorSink cursors;
    Session session;
    SDL_Texture* texture = nullptr;  // owned
    int textureWidth = 0;
    int textureHeight = 0;
    std::string modelName;
    std::string shownTitle;
    Counts eventCounts;
};

}  // namespace

int RunWindow(const Options& options, const std::string& executablePath) {
    // Model and axes are settled before SDL is touched, so a bad file or axis gets its own status
    // even on a machine without a display.
    Model model;
    std::string why;
    if (!LoadOptionsModel(options, model, why)) {
        std::cerr << "navora-viewer: " << why << "\n";
        return kStatusModel;
    }
    DocumentAxes axes;
    if (!ResolveAxes(options, model, axes, why)) {
        std::cerr << "navora-viewer: " << why << "\n";
        return kStatusUsage;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing. With neither variable named, SDL_Init is
    // skipped and the message carries no SDL error text.
    const bool named = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    if (!named || SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "navora-viewer: no display available" << (named ? std::string(" (") + SDL_GetError() + ")" : "")
                  << "; run without a window: navora-viewer --headless --script FILE --out DIR [MODEL]\n";
        return kStatusNoDisplay;
    }
    SDL_Window* window = SDL_CreateWindow("Navora viewer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        // The error text is read before the cleanup calls, which could replace it.
        std::cerr << "navora-viewer: cannot open a window (" << SDL_GetError()
                  << "); run without one: navora-viewer --headless --script FILE --out DIR [MODEL]\n";
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        return kStatusNoDisplay;
    }
    Counts counts;
    {
        // The enclosing block ends the WindowLoop, and with it the texture, before the renderer,
        // the window and SDL are shut down below; counts is declared outside so that it survives.
        // Resources are chosen before the loop starts its engine.
        ChooseResources(executablePath, options.language);
        WindowLoop loop(window, renderer);
        // A failed start is only a warning: the window still runs, and the exit status stays 0.
        if (!loop.Start(model, DocumentName(options), axes)) std::cerr << "navora-viewer: no navigation engine; the scene is shown as it is\n";
        KeptHistory kept(HistoryKeyFor(options.model), HistoryFolder());
        if (options.keepHistory) kept.Restore(loop.Engine(), std::cerr);
        // A storyboard that cannot be read leaves the window with an empty one.
        if (std::string problem; !options.storyboard.empty() && !LoadStoryboardFile(loop.Engine(), options.storyboard, problem)) {
            std::cerr << "navora-viewer: " << problem << "\n";
        }
        counts = loop.Run();
        // Saving has to happen inside the block, while the loop still holds its engine.
        if (options.keepHistory) kept.Save(loop.Engine(), std::cerr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::cerr << "navora-viewer: " << counts.frames << " frames drawn, " << counts.mouse << " mouse events, "
              << counts.keys << " key events\n";
    return 0;
}

}  // namespace navora::viewer
