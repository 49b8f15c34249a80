// UiLayer: the viewer's Dear ImGui context. The session feeds it the pointer, buttons, keys
// and typed text in window pixels, runs a pass whenever something may have changed (each
// pass lays out the open menus and dialogs and reacts to the input seen since the last
// one), and draws the last pass over the frame through UiRenderer, in the window and
// headless alike.
//
//   UiLayer ui;
//   ui.SetViewSize(800, 600);
//   ui.MouseMove(120, 40);  ui.MouseButton(0, true);
//   ui.Pass([&] { chosen = menuView.Draw(menu); });
//   ui.Draw(frame);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Target.h"

struct ImGuiContext;
struct ImFont;

namespace navora::viewer::ui {

class UiRenderer;

class UiLayer {
public:
    // The pixel size of the dialogs' and menus' type, that of the widgets' labels.
    static constexpr float kFontPixels = 13.0f;

    UiLayer();
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    void SetViewSize(int width, int height);
    void MouseMove(int x, int y);
    // Buttons 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down);
    // A Windows virtual-key code (the keys a text field edits with, and the modifiers).
    void Key(int virtualKey, bool down);
    // Characters typed (UTF-8).
    void Text(const std::string& utf8);

    // One frame of the UI: the input given since the last pass is seen, `build` lays out the
    // widgets (ImGui calls), and what they drew is kept for Draw.
    void Pass(const std::function<void()>& build);
    // The last pass over the frame.
    void Draw(navora::platform::scene::Target& frame) const;

    // The last pass had the pointer over one of its windows, or a text field had the keys.
    bool PointerOverWindow() const;
    bool TypingInText() const;

    // The font file the type was loaded from ("" when ImGui's own font stands in).
    const std::string& FontFile() const { return fontFile; }

private:
    ImGuiContext* context = nullptr;  // owned
    std::unique_ptr<UiRenderer> renderer;
    std::string fontFile;
};

}  // namespace navora::viewer::ui
