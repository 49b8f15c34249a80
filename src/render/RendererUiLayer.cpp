/*
 * Supplies the renderer's user interface needs: texts and bitmaps from resource modules, cursor
 * pictures, the cursor position, replayed mouse clicks and the context menu. LoadResources fills
 * the tables that the text and cursor methods read later; cursor pictures are decoded only when
 * first applied. Positions read or set for the cursor are measured from the view window's lower
 * left corner with y up, while the screen's y runs down. SendMouseEvent raises a pending flag that
 * keeps ApplyCursor from changing the cursor until TakeReplayPending clears it.
 */
#include "render/RendererUiLayer.h"

#include "navora/IHostUi.h"
#include "platform/canvas/Png.h"
#include "platform/system/ResourceModule.h"
#include "platform/system/Window.h"
#include "render/CursorTable.h"
#include "render/RendererLinks.h"
#include "render/TextIcons.h"

namespace Navora {

namespace {

using navora::platform::system::CursorPicture;
using navora::platform::system::CursorResource;
using navora::platform::system::WindowPoint;

// Text ids in runs, each run mapped onto consecutive string resource ids.
struct TextRun {
    int firstText;
    int lastText;
    int firstString;
};
// The runs cover text ids 0 to 98 without gaps or overlaps, so the order of the search does not
// affect the result.
constexpr TextRun kTextRuns[] = {
    {0, 12, 1001},  {13, 19, 1101}, {20, 27, 1201}, {28, 38, 1301}, {39, 42, 1401},
    {43, 44, 1501}, {45, 46, 1601}, {47, 57, 1701}, {58, 66, 1801}, {67, 67, 1901},
    {68, 72, 1951}, {73, 74, 2001}, {75, 85, 2101}, {86, 98, 2201},
};
constexpr int kBitmapIds[kRendererBitmapCount] = {120, 121, 122};
constexpr size_t kStringChars = 1024;

// A cursor resource decoded into the sink's picture; invalid when it cannot be decoded.
CursorPicture DecodeCursor(const CursorResource& resource) {
    CursorPicture picture;
    const auto image = navora::platform::canvas::DecodePng(resource.png.data(), resource.png.size());
    // An undecodable resource gives the default picture, which ApplyCursor answers by hiding the
    // cursor.
    if (!image || !image->IsValid()) return picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.hotSpotX = resource.hotSpotX;
    picture.hotSpotY = resource.hotSpotY;
    picture.rgba.resize(image->bytes.size());
    // ARGB pixels hold the bytes B, G, R, A; the sink takes R, G, B, A.
    for (size_t i = 0; i + 3 < image->bytes.size(); i += 4) {
        picture.rgba[i] = image->bytes[i + 2];
        picture.rgba[i + 1] = image->bytes[i + 1];
        picture.rgba[i + 2] = image->bytes[i];
        picture.rgba[i + 3] = image->bytes[i + 3];
    }
    return picture;
}

}  // namespace

// Text id 15 falls in the run 13 to 19, which starts at 1101, so it gives 1101 + (15 - 13) = 1103.
// An id outside the runs gives -1.
int StringResourceId(int textId) {
    for (const TextRun& run : kTextRuns) {
        if (textId >= run.firstText && textId <= run.lastText) return run.firstString + (textId - run.firstText);
    }
    return -1;
}

RendererUiLayer::RendererUiLayer(navora::platform::system::CursorSink* cursorSink) : cursors(cursorSink) {}

// Either module may be null, and what it would have supplied then keeps its earlier contents. With
// a new module, the decoded flags are reset together with the sources and pictures; otherwise
// ApplyCursor would go on showing pictures from the previous one.
void RendererUiLayer::LoadResources(const navora::platform::system::ResourceModule* module,
                                    const navora::platform::system::ResourceModule* bridge) {
    if (module != nullptr) {
        cursorSources = {};
        cursorPictures = {};
        cursorDecoded = {};
        for (int id = 0; id < kCursorResourceCount; ++id) {
            CursorResource resource;
            const char* name = CursorResourceName(id);
            if (name != nullptr && module->FindCursor(name, resource)) cursorSources[id] = resource;
        }
        for (int t = 0; t < kTextCount; ++t) module->LoadString(StringResourceId(t), resources.strings[t], kStringChars);
    }
    if (bridge != nullptr) {
        for (int i = 0; i < kRendererBitmapCount; ++i) resources.bitmaps[i] = bridge->FindBitmap(kBitmapIds[i]);
    }
}

// Reading the flag also clears it, so one replay is reported once, and ApplyCursor may work again
// afterwards.
bool RendererUiLayer::TakeReplayPending() {
    const bool pending = replayPending;
    replayPending = false;
    return pending;
}

// The empty string is static so that the returned reference stays valid for an id out of range.
const std::wstring& RendererUiLayer::GetString(int textId) const {
    static const std::wstring kEmpty;
    return textId >= 0 && textId < kTextCount ? resources.strings[textId] : kEmpty;
}

std::wstring RendererUiLayer::TitleText() const {
    return hostUi != nullptr ? hostUi->GetTitleText() : GetString(kTitleTextId);
}

bool RendererUiLayer::SetCursorPosition(int x, int y) {
    if (cursors == nullptr || viewWindow == nullptr) return false;
    const auto rect = viewWindow->ScreenRect();
    // Flips y against the window's bottom edge: with bottom at 600, a y of 100 becomes screen y
    // 500. GetCursorPosition applies the inverse.
    return cursors->SetCursorPosition(WindowPoint{x + rect.left, rect.bottom - y});
}

bool RendererUiLayer::GetCursorPosition(int& x, int& y) const {
    WindowPoint screen;
    if (cursors == nullptr || viewWindow == nullptr || !cursors->GetCursorPosition(screen)) return false;
    const auto rect = viewWindow->ScreenRect();
    x = screen.x - rect.left;
    y = rect.bottom - screen.y;
    // By this point x and y are already written, even if the result is false; the earlier return
    // leaves them untouched.
    return viewWindow->IsValid();
}

// Kinds 0 and 1 both replay the left button, 2 the middle and 4 the right. Any other kind is
// refused before the pending flag is raised.
bool RendererUiLayer::SendMouseEvent(int kind) {
    if (hostUi == nullptr) return false;
    int button = 0;
    switch (kind) {
    case 0:
    case 1: button = kHostUiLeftButton; break;
    case 2: button = kHostUiMiddleButton; break;
    case 4: button = kHostUiRightButton; break;
    default: return false;
    }
    // Raised before the host is called, so ApplyCursor already refuses changes while the event is
    // being replayed.
    replayPending = true;
    WindowPoint screen;
    if (cursors != nullptr) cursors->GetCursorPosition(screen);
    return hostUi->ReplayMouseEvent(button, screen.x, screen.y);
}

bool RendererUiLayer::ShowContextMenu(int x, int y) {
    if (hostUi == nullptr) return false;
    std::unique_ptr<IHostContextMenu> menu = hostUi->CreateContextMenu();
    int offset = 6;
    if (engine != nullptr) {
        std::wstring label;
        bool labelStyle = false;
        engine->GetCubeLabel(label, labelStyle);
        const std::wstring title = TitleText();
        // The menu opens below the cube label: a measured height of 20 gives an offset of 26. It
        // stays at 6 when labelStyle is set or the label equals the title.
        if (!labelStyle) offset = MeasureLabelHeight(label) + 6;
        if (title == label) offset = 6;
    }
    if (menu == nullptr) return false;
    WindowPoint screen{x, y};
    if (viewWindow != nullptr) screen = viewWindow->ClientToScreen(screen);
    return menu->Show(screen.x, screen.y + offset);
}

bool RendererUiLayer::ApplyCursor(int cursorId) {
    if (!cursorOwned || cursors == nullptr || viewWindow == nullptr) return false;
    // The cursor is changed only while it is over the view window, so other windows keep their
    // own.
    if (cursors->WindowAtCursor() != viewWindow || replayPending) return false;
    // Id 27 keeps the cursor and ids past the table name nothing.
    if (cursorId < 0 || cursorId > kCursorArrow) return false;
    if (cursorId == kCursorArrow) {
        cursors->SetArrowCursor();
        return true;
    }
    if (!cursorDecoded[cursorId]) {
        // Marked before decoding, so a missing or undecodable picture is tried once, not on every
        // call.
        cursorDecoded[cursorId] = true;
        if (!cursorSources[cursorId].png.empty()) cursorPictures[cursorId] = DecodeCursor(cursorSources[cursorId]);
    }
    if (cursorPictures[cursorId].IsValid()) {
        cursors->SetCursorImage(cursorPictures[cursorId]);
    } else {
        cursors->HideCursor();
    }
    return true;
}

}  // namespace Navora
