// Text icons: the seven label styles drawn into bitmaps, padded to powers of two, and the
// height of the cube's label for placing the context menu.
//
//   auto image = TextIconImage(kTextStyleTooltip, L"Front", /*highlighted=*/false);
//   if (image) DefineTexture(id, ToTexturePixels(*image), image->width, image->height);
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/canvas/ArgbImage.h"
#include "platform/canvas/Bitmap.h"

namespace Navora {

// Text icon styles.
inline constexpr int kTextStyleNote = 0;          // "MS Shell Dlg" 10: light rounded box, black text
inline constexpr int kTextStyleBanner = 1;        // "MS Shell Dlg 2" 14 bold on grey, wrapped at 256
inline constexpr int kTextStyleCaption = 2;       // "MS Shell Dlg 2" 13 bold on grey, one box
inline constexpr int kTextStyleGreen = 3;         // "MS Shell Dlg 2" 11 bold, light green, wrapped at 128
inline constexpr int kTextStyleHalo = 4;          // "MS Shell Dlg 2" 10 bold, haloed, in a 128 × 128 square
inline constexpr int kTextStyleDropDown = 5;      // "MS Shell Dlg" 10: label with a drop-down arrow
inline constexpr int kTextStyleTitledLabel = 6;   // a style-5 label with an 8-pixel title under it

// The bitmap of a text in a style (0..6) before padding; null for another style or when a font
// or a bitmap cannot be made. Style 6 shows `title` under the label `text`; the other styles
// ignore it. Only styles 5 and 6 have a highlighted look.
std::unique_ptr<navora::platform::canvas::Bitmap> DrawTextIcon(int style, std::wstring_view text, bool highlighted,
                                                                std::wstring_view title = {});

// DrawTextIcon padded to powers of two (TextIcons::PowerOfTwo) and read back as 32-bit pixels,
// rows top down; the icon's size is this image's size. std::nullopt when drawing fails.
std::optional<navora::platform::canvas::ArgbImage> TextIconImage(int style, std::wstring_view text,
                                                                 bool highlighted, std::wstring_view title = {});

// The height of the cube's label line: the text truncated to 19 characters, measured in
// "MS Shell Dlg" 8, enlarged by 1 on every side, truncated to whole pixels, plus 2; 14 when the
// font is missing.
int MeasureLabelHeight(std::wstring_view text);

}  // namespace Navora
