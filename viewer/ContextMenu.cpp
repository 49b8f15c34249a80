#include "viewer/ContextMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Path.h"
#include "viewer/Axes.h"

namespace navora::viewer {

namespace canvas = navora::platform::canvas;

std::vector<MenuItem> ContextMenu::ItemsFor(const MenuState& s) {
    static const char* const kCornerNames[] = {"top right", "bottom right", "top left", "bottom left"};
    static const char* const kSizeNames[] = {"small", "normal", "large"};
    return {
        {MenuAction::kHome, "Home"},
        {MenuAction::kFit, "Fit view"},
        {MenuAction::kStoreHome, "Set current view as home"},
        {MenuAction::kProjection, "Orthographic", true, s.orthographic},
        {MenuAction::kCorner, std::string("Cube to the ") + kCornerNames[NextCorner(s.corner)]},
        {MenuAction::kSize, std::string("Cube size ") + kSizeNames[NextSize(s.sizeIndex)]},
        {MenuAction::kCompass, "Show compass", true, s.compassShown},
        {MenuAction::kLabel, "Show label", true, s.labelShown},
        {MenuAction::kUpAxis, "Up axis to " + AxisName(NextAxis(s.upAxis, s.frontAxis))},
        {MenuAction::kFrontAxis, "Front axis to " + AxisName(NextAxis(s.frontAxis, s.upAxis))},
    };
}

void ContextMenu::Open(int x, int y, std::vector<MenuItem> items, int viewWidth, int viewHeight) {
    menuItems = std::move(items);
    // Kept inside the view where it fits; a view smaller than the menu shows its top left.
    left = std::max(0, std::min(x, viewWidth - kWidth));
    top = std::max(0, std::min(y, viewHeight - Height()));
    hovered = -1;
    open = true;
}

int ContextMenu::Find(const std::string& text) const {
    for (int i = 0; i < Count(); ++i) {
        if (menuItems[static_cast<size_t>(i)].text == text) return i;
    }
    return -1;
}

int ContextMenu::ItemAt(int x, int y) const {
    if (!open || x < left || x >= left + kWidth || y < top + kPadding) return -1;
    const int index = (y - top - kPadding) / kItemHeight;
    return index < Count() ? index : -1;
}

std::string ContextMenu::Line() const {
    std::string line;
    for (const MenuItem& item : menuItems) {
        const char* check = !item.toggle ? "" : item.checked ? "[x] " : "[ ] ";
        line += (line.empty() ? "" : " | ") + std::string(check) + item.text;
    }
    return line;
}

void ContextMenu::Draw(navora::platform::scene::Target& frame) const {
    if (!open) return;
    const int h = Height();
    std::unique_ptr<canvas::Bitmap> bitmap = canvas::Bitmap::Create(kWidth, h);
    static const std::optional<canvas::Font> font = canvas::Font::Create("MS Shell Dlg 2", 13, canvas::FontWeight::Regular);
    if (bitmap == nullptr || !font) return;
    bitmap->Clear(canvas::Color{0, 0, 0, 0});
    bitmap->FillPath(canvas::Path::RoundedRect(0, 0, kWidth, h, 4), canvas::Color{240, 250, 250, 250});
    bitmap->StrokePath(canvas::Path::RoundedRect(0.5, 0.5, kWidth - 1, h - 1, 4), canvas::Color{255, 120, 120, 120});
    for (int i = 0; i < Count(); ++i) {
        const double itemTop = kPadding + i * kItemHeight;
        if (i == hovered) {
            bitmap->FillPath(canvas::Path::Rectangle(2, itemTop, kWidth - 4, kItemHeight), canvas::Color{255, 0, 120, 215});
        }
        const canvas::Color ink = i == hovered ? canvas::Color{255, 255, 255, 255} : canvas::Color{255, 20, 20, 20};
        const MenuItem& item = menuItems[static_cast<size_t>(i)];
        if (item.toggle && item.checked) {
            // A tick in the check column, centred on the item.
            const double cx = kCheckColumn / 2.0, cy = itemTop + kItemHeight / 2.0;
            canvas::Path tick;
            tick.MoveTo(cx - 4.5, cy).LineTo(cx - 1.5, cy + 3.5).LineTo(cx + 4.5, cy - 4.0);
            bitmap->StrokePath(tick, ink, 1.6);
        }
        // Left aligned after the check column: laid out in a box exactly as wide as the text.
        const double textTop = itemTop + (kItemHeight - font->LineHeight()) / 2;
        const double textWidth = std::min<double>(font->Measure(item.text, kWidth - kCheckColumn, kItemHeight).width,
                                                  kWidth - kCheckColumn - kPadding);
        bitmap->DrawText(item.text, *font, ink, kCheckColumn, textTop, std::ceil(textWidth), kItemHeight);
    }
    const canvas::ArgbImage image = bitmap->ToImage();
    uint32_t* pixels = frame.Pixels();
    for (int row = 0; row < h; ++row) {
        const int fy = top + row;
        if (fy < 0 || fy >= frame.Height()) continue;
        for (int col = 0; col < kWidth; ++col) {
            const int fx = left + col;
            if (fx < 0 || fx >= frame.Width()) continue;
            const canvas::Color c = image.At(col, row);
            if (c.a == 0) continue;
            uint32_t& p = pixels[static_cast<size_t>(fy) * static_cast<size_t>(frame.Width()) + static_cast<size_t>(fx)];
            const navora::platform::scene::Rgba8 under = navora::platform::scene::UnpackRgba(p);
            auto mix = [&](uint8_t top, uint8_t bottom) {
                return static_cast<uint8_t>((top * c.a + bottom * (255 - c.a) + 127) / 255);
            };
            p = navora::platform::scene::PackRgba({mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255});
        }
    }
}

}  // namespace navora::viewer
