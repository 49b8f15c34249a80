// The window mode: an SDL2 window, the frame shown as a streaming texture.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "navora/INavoraEngine.h"
#include "platform/system/TimerService.h"
#include "viewer/Options.h"
#include "viewer/SdlPlatform.h"
#include "viewer/Session.h"

namespace navora::viewer {

namespace {

struct Counts {
    int frames = 0;
    int mouse = 0;
    int keys = 0;
};

class WindowLoop {
public:
    WindowLoop(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer), cursors_(window_), session_(window_, &cursors_) {
        window_.SetMouseMoveHandler([this](navora::platform::system::WindowPoint p) { session_.MouseMove(p.x, p.y); });
    }
    ~WindowLoop() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    }

    bool Start(const Model& model, const std::string& name) {
        name_ = name;
        return session_.Start(model, name);
    }

    Counts Run() {
        bool running = true;
        while (running) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 10) != 0) {
                running = Handle(event);
                while (running && SDL_PollEvent(&event) != 0) running = Handle(event);
            }
            session_.Frame();
            if (window_.TakeInvalidated()) Present();
            UpdateTitle();
        }
        return counts_;
    }

private:
    bool Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                session_.Resize(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                window_.Invalidate();
            }
            break;
        case SDL_MOUSEMOTION:
            ++counts_.mouse;
            session_.MouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            ++counts_.mouse;
            const MouseButton button = e.button.button == SDL_BUTTON_RIGHT    ? MouseButton::kRight
                                       : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::kMiddle
                                                                              : MouseButton::kLeft;
            session_.Button(button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            buttonsDown_ += e.type == SDL_MOUSEBUTTONDOWN ? 1 : -1;
            if (buttonsDown_ < 0) buttonsDown_ = 0;
            break;
        }
        case SDL_MOUSEWHEEL:
            ++counts_.mouse;
            session_.Wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return Key(e.key);
        default: break;
        }
        return true;
    }

    bool Key(const SDL_KeyboardEvent& k) {
        ++counts_.keys;
        const bool down = k.type == SDL_KEYDOWN;
        const int vk = VirtualKeyForSdl(k.keysym.sym);
        // While the viewer's menu is open its keys are the menu's (Escape closes it).
        const bool menuOpen = session_.Menu().IsOpen();
        if (vk != 0) session_.Key(vk, down, k.repeat != 0);
        if (!down || k.repeat != 0 || menuOpen) return true;
        INavoraEngine* engine = session_.Engine();
        auto* adapter = dynamic_cast<INavoraEngineAdapter*>(engine);
        switch (k.keysym.sym) {
        case SDLK_q: return false;
        case SDLK_ESCAPE: return buttonsDown_ > 0;  // Escape during a drag is the engine's cancel
        case SDLK_f: if (adapter != nullptr) adapter->FitView(); break;
        case SDLK_l: if (engine != nullptr) engine->LevelView(); break;
        case SDLK_h: if (engine != nullptr) engine->StoreHomeView(); break;
        default: break;
        }
        return true;
    }

    void Present() {
        const auto& frame = session_.Draw();
        if (frame.Width() <= 0 || frame.Height() <= 0) return;
        if (texture_ == nullptr || textureWidth_ != frame.Width() || textureHeight_ != frame.Height()) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                         frame.Height());
            textureWidth_ = frame.Width();
            textureHeight_ = frame.Height();
        }
        if (texture_ == nullptr) return;
        SDL_UpdateTexture(texture_, nullptr, frame.Pixels(), frame.Width() * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        if (counts_.frames++ == 0) std::cerr << "navora-viewer: first frame drawn\n";
    }

    void UpdateTitle() {
        const std::string title = "Navora viewer - " + name_ + session_.Host().StatusText();
        if (title != title_) {
            SDL_SetWindowTitle(window_.Native(), title.c_str());
            title_ = title;
        }
    }

    SdlWindow window_;
    SDL_Renderer* renderer_;  // not owned
    // The engine's cursors, as SDL colour cursors.
    SdlCursorSink cursors_;
    Session session_;
    SDL_Texture* texture_ = nullptr;  // owned
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int buttonsDown_ = 0;
    std::string name_;
    std::string title_;
    Counts counts_;
};

}  // namespace

int RunWindow(const Options& options, const std::string& executablePath) {
    Model model;
    std::string why;
    if (!LoadOptionsModel(options, model, why)) {
        std::cerr << "navora-viewer: " << why << "\n";
        return kStatusModel;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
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
        std::cerr << "navora-viewer: cannot open a window (" << SDL_GetError()
                  << "); run without one: navora-viewer --headless --script FILE --out DIR [MODEL]\n";
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        return kStatusNoDisplay;
    }
    Counts counts;
    {
        ChooseResources(executablePath, options.language);
        WindowLoop loop(window, renderer);
        const std::string name = options.model.empty() ? "sample scene" : options.model;
        if (!loop.Start(model, name)) std::cerr << "navora-viewer: no navigation engine; the scene is shown as it is\n";
        counts = loop.Run();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::cerr << "navora-viewer: " << counts.frames << " frames drawn, " << counts.mouse << " mouse events, "
              << counts.keys << " key events\n";
    return 0;
}

}  // namespace navora::viewer
