/*
 * Wraps one ImGui context together with its style, its single font and the renderer that holds the
 * font's texture. The input methods only store state in the context; Pass lets ImGui see it, runs
 * the caller's widgets and leaves draw data behind, which Draw hands to the renderer as often as
 * asked until the next Pass. ImGui works on a global current context, so the methods that use it
 * first make their own current, which lets several layers live side by side on one thread.
 */
#include "viewer/ui/UiLayer.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "platform/canvas/Font.h"
#include "viewer/ui/UiRenderer.h"

namespace navora::viewer::ui {

namespace {

// The file of the family the cube's and the bar's texts are set in; "" when not installed.
std::string FamilyFile(const std::string& family) {
    // Stays empty unless a match passes the tests below, and the caller then takes ImGui's
    // built-in font.
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // fontconfig wants both substitutions made before a match. It answers with the closest font it
    // has, so a match does not mean that the family is installed.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        FcChar8* path = nullptr;
        // Only the family asked for: another one would set the dialogs in a different type.
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
            family == reinterpret_cast<const char*>(name) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // The path belongs to the match, so it is copied before the pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // TrueType files only: the atlas builder reads nothing else.
    const std::string ext = std::filesystem::path(file).extension().string();
    // With no match the extension is empty too, and the result is "". A collection such as .ttc is
    // turned away as well.
    return ext == ".ttf" || ext == ".otf" ? file : std::string();
}

ImVec4 Rgb(float r, float g, float b, float a = 1.0f) { return ImVec4(r, g, b, a); }

// Light panels with the widgets' ink, accent and lit cube sides; 1.6 px strokes as theirs.
void ApplyStyle(ImGuiStyle& style) {
    // Fills the whole colour table first, so entries not named below keep the light theme's value;
    // called later it would overwrite them.
    ImGui::StyleColorsLight(&style);
    const ImVec4 ink = Rgb(0.26f, 0.28f, 0.31f);
    const ImVec4 softInk = Rgb(0.26f, 0.28f, 0.31f, 0.6f);
    const ImVec4 accent = Rgb(0.0f, 0.38f, 0.75f);
    const ImVec4 paper = Rgb(0.98f, 0.98f, 0.98f);
    const ImVec4 cubeTop = Rgb(0.93f, 0.95f, 0.97f);
    const ImVec4 cubeRight = Rgb(0.78f, 0.82f, 0.87f);
    const ImVec4 cubeLeft = Rgb(0.64f, 0.69f, 0.75f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = ink;
    c[ImGuiCol_TextDisabled] = softInk;
    c[ImGuiCol_WindowBg] = paper;
    c[ImGuiCol_PopupBg] = paper;
    c[ImGuiCol_Border] = softInk;
    c[ImGuiCol_BorderShadow] = Rgb(0, 0, 0, 0);
    c[ImGuiCol_FrameBg] = Rgb(1, 1, 1);
    c[ImGuiCol_FrameBgHovered] = cubeTop;
    c[ImGuiCol_FrameBgActive] = cubeRight;
    c[ImGuiCol_TitleBg] = cubeTop;
    // The same as the inactive title, so focus does not change the bar's colour.
    c[ImGuiCol_TitleBgActive] = cubeTop;
    c[ImGuiCol_TitleBgCollapsed] = cubeTop;
    c[ImGuiCol_CheckMark] = accent;
    c[ImGuiCol_SliderGrab] = accent;
    c[ImGuiCol_SliderGrabActive] = accent;
    c[ImGuiCol_Button] = cubeTop;
    c[ImGuiCol_ButtonHovered] = cubeRight;
    c[ImGuiCol_ButtonActive] = cubeLeft;
    c[ImGuiCol_Header] = cubeTop;
    c[ImGuiCol_HeaderHovered] = accent;
    c[ImGuiCol_HeaderActive] = accent;
    c[ImGuiCol_Separator] = softInk;
    // The accent at 0.3 opacity, so the selected text stays readable through it.
    c[ImGuiCol_TextSelectedBg] = Rgb(0.0f, 0.38f, 0.75f, 0.3f);
    c[ImGuiCol_NavHighlight] = accent;
    style.WindowBorderSize = 1.6f;
    style.PopupBorderSize = 1.6f;
    style.FrameBorderSize = 1.0f;
    style.WindowRounding = 4.0f;
    style.PopupRounding = 4.0f;
    style.FrameRounding = 3.0f;
    style.GrabRounding = 3.0f;
    style.WindowPadding = ImVec2(10, 8);
    style.FramePadding = ImVec2(6, 3);
    style.ItemSpacing = ImVec2(8, 5);
    style.WindowTitleAlign = ImVec2(0.0f, 0.5f);
    style.AntiAliasedLines = true;
    style.AntiAliasedFill = true;
}

}  // namespace

UiLayer::UiLayer() : renderer(std::make_unique<UiRenderer>()) {
    // Remembered and made current again at the end, so that creating a layer does not disturb a
    // caller's own context. When there was none, the new one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of a run is carried into the next
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;  // a snapshot does not depend on when it is taken
    // Time moves by a fixed step per pass, not by the clock. ImGui's default double-click time of
    // 0.30 s is therefore 18 passes.
    io.DeltaTime = 1.0f / 60.0f;
    // A valid size to start from until SetViewSize gives the real one.
    io.DisplaySize = ImVec2(1, 1);
    static constexpr int kVkTab = 0x09, kVkBack = 0x08, kVkReturn = 0x0D, kVkEscape = 0x1B, kVkSpace = 0x20,
                         kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26,
                         kVkRight = 0x27, kVkDown = 0x28, kVkInsert = 0x2D, kVkDelete = 0x2E;
    // KeyMap tells ImGui at which index of KeysDown to look for a key. Key stores under the
    // virtual-key code, so the two must use the same numbers.
    io.KeyMap[ImGuiKey_Tab] = kVkTab;
    io.KeyMap[ImGuiKey_LeftArrow] = kVkLeft;
    io.KeyMap[ImGuiKey_RightArrow] = kVkRight;
    io.KeyMap[ImGuiKey_UpArrow] = kVkUp;
    io.KeyMap[ImGuiKey_DownArrow] = kVkDown;
    io.KeyMap[ImGuiKey_PageUp] = kVkPrior;
    io.KeyMap[ImGuiKey_PageDown] = kVkNext;
    io.KeyMap[ImGuiKey_Home] = kVkHome;
    io.KeyMap[ImGuiKey_End] = kVkEnd;
    io.KeyMap[ImGuiKey_Insert] = kVkInsert;
    io.KeyMap[ImGuiKey_Delete] = kVkDelete;
    io.KeyMap[ImGuiKey_Backspace] = kVkBack;
    io.KeyMap[ImGuiKey_Space] = kVkSpace;
    io.KeyMap[ImGuiKey_Enter] = kVkReturn;
    io.KeyMap[ImGuiKey_Escape] = kVkEscape;
    // The virtual-key code of a letter is its capital in ASCII. Text fields use these with Ctrl
    // for select all, copy, paste, cut, redo and undo.
    io.KeyMap[ImGuiKey_A] = 'A';
    io.KeyMap[ImGuiKey_C] = 'C';
    io.KeyMap[ImGuiKey_V] = 'V';
    io.KeyMap[ImGuiKey_X] = 'X';
    io.KeyMap[ImGuiKey_Y] = 'Y';
    io.KeyMap[ImGuiKey_Z] = 'Z';
    ApplyStyle(ImGui::GetStyle());

    fontFile = FamilyFile(navora::platform::canvas::ResolveFontFamily("MS Shell Dlg 2"));
    ImFontConfig config;
    config.OversampleH = 3;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    if (fontFile.empty() || io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels, &config) == nullptr) {
        // Cleared when loading failed as well, so FontFile tells truly which font is in use.
        fontFile.clear();
        io.Fonts->AddFontDefault();
    }
    unsigned char* rgba = nullptr;
    int width = 0, height = 0;
    // Builds the atlas, so the font has to be added before this.
    io.Fonts->GetTexDataAsRGBA32(&rgba, &width, &height);
    renderer->SetTexture(rgba, width, height, io.Fonts->TexUvWhitePixel.x, io.Fonts->TexUvWhitePixel.y);
    // The draw commands will carry this id. It is the renderer's own address, which stays the same
    // for the layer's life.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(renderer.get()));
    // Frees the pixels rgba points at, so it has to come after they are handed to the renderer.
    io.Fonts->ClearTexData();
    ImGui::SetCurrentContext(previous != nullptr ? previous : context);
}

UiLayer::~UiLayer() {
    // Frees the font atlas too, as the context made its own. The renderer goes afterwards, with
    // the members.
    ImGui::DestroyContext(context);
}

void UiLayer::SetViewSize(int width, int height) {
    ImGui::SetCurrentContext(context);
    // At least one pixel each way, so a window shrunk to 0 by 0 still gives a usable size.
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
}

void UiLayer::MouseMove(int x, int y) {
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
}

void UiLayer::MouseButton(int button, bool down) {
    ImGui::SetCurrentContext(context);
    // Holds just the latest state: a press and its release with no Pass between them leave the
    // button up, and the click is never seen. Other button numbers are ignored.
    if (button >= 0 && button < 3) ImGui::GetIO().MouseDown[button] = down;
}

void UiLayer::Key(int virtualKey, bool down) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // The codes of Shift, Ctrl and Alt set their flag and, further down, their place in KeysDown
    // like any other key.
    if (virtualKey == 0x10) io.KeyShift = down;
    if (virtualKey == 0x11) io.KeyCtrl = down;
    if (virtualKey == 0x12) io.KeyAlt = down;
    if (virtualKey >= 0 && virtualKey < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[virtualKey] = down;
}

void UiLayer::Text(const std::string& utf8) {
    ImGui::SetCurrentContext(context);
    ImGui::GetIO().AddInputCharactersUTF8(utf8.c_str());
}

// NewFrame and Render must pair up, so build may not call Pass itself and has to end each window
// it begins.
void UiLayer::Pass(const std::function<void()>& build) {
    ImGui::SetCurrentContext(context);
    ImGui::NewFrame();
    build();
    ImGui::Render();
}

void UiLayer::Draw(navora::platform::scene::Target& frame) const {
    ImGui::SetCurrentContext(context);
    // Before the first Pass there is no draw data, and the frame is left as it is.
    if (const ImDrawData* data = ImGui::GetDrawData(); data != nullptr && data->Valid) renderer->Draw(*data, frame);
}

bool UiLayer::PointerOverWindow() const {
    ImGui::SetCurrentContext(context);
    // Worked out at the start of a pass, so a move since then does not count yet. ImGui also sets
    // it while a popup is open, wherever the pointer is.
    return ImGui::GetIO().WantCaptureMouse;
}

bool UiLayer::TypingInText() const {
    ImGui::SetCurrentContext(context);
    // Set at the start of a pass from what the fields asked for in the one before, so it turns
    // true one pass after a field takes the focus.
    return ImGui::GetIO().WantTextInput;
}

}  // namespace navora::viewer::ui
