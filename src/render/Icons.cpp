/*
 * Implements the geometry and pixel reads behind icon hit tests, along with icon opacity. A view
 * point is mapped through the icon's rectangle, either to local coordinates or to one stored
 * pixel. The pixel constructors leave the buffer null on unusable input, and the colour lookup
 * relies on that null.
 */
#include "render/Icons.h"

#include <cmath>
#include <cstring>

namespace Navora {

Icon2D::Icon2D() { opacity_.SetValue(1.0); }

Icon2D::~Icon2D() = default;

bool Icon2D::ToLocal(Point2 p, Point2& out) const {
    const Point2 h = rect_.halfSize;
    // A zero half size would divide by zero; a negative one passes and mirrors its axis. With
    // centre (40, 40) and half size (12, 12), the point (52, 34) gives (1, -0.5).
    if (h.x == 0.0 || h.y == 0.0 || !std::isfinite(h.x) || !std::isfinite(h.y)) return false;
    out = Point2((p.x - rect_.center.x) / h.x, (p.y - rect_.center.y) / h.y);
    return true;
}

double Icon2D::GetOpacity() {
    // Reading the value also advances a running fade. Only the lower end is clamped, so a tween
    // value above 1 passes through.
    const double value = opacity_.Update();
    return value < 0.0 ? 0.0 : value;
}

ResourceIcon2D::~ResourceIcon2D() = default;

DynamicIcon2D::~DynamicIcon2D() = default;

PixelIcon2D::PixelIcon2D(int width, int height, const uint8_t* pixels, int channelOrder)
    : width_(width), height_(height), channelOrder_(channelOrder) {
    // The early return keeps the given width and height, so test GetPixels for null rather than
    // the size.
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    // Widened before multiplying, so the product is not computed in int.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(bytes);
    std::memcpy(copy.get(), pixels, bytes);
    pixels_ = std::move(copy);
}

PixelIcon2D::PixelIcon2D(int width, int height, std::unique_ptr<uint8_t[]> pixels, int channelOrder)
    : width_(width), height_(height), channelOrder_(channelOrder) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    pixels_ = std::move(pixels);
}

PixelIcon2D::PixelIcon2D(int width, int height, std::shared_ptr<const uint8_t[]> pixels, int channelOrder)
    : width_(width), height_(height), channelOrder_(channelOrder) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return;
    pixels_ = std::move(pixels);
}

PixelIcon2D::~PixelIcon2D() = default;

bool PixelIcon2D::GetPixelColor(Point2 p, Vector3& colour) const {
    if (pixels_ == nullptr) return false;
    const Rect2& r = GetRect();
    if (!(r.Width() > 0.0) || !(r.Height() > 0.0)) return false;
    const double u = (p.x - r.Left()) / r.Width();
    // View y grows upwards while rows run top down, hence the flip: the top edge gives v = 0, the
    // bottom edge v = 1.
    const double v = 1.0 - (p.y - r.Bottom()) / r.Height();
    const double column = std::ceil(width_ * u);
    const double row = std::floor(height_ * v);
    // Compared as doubles first so that a far-off point cannot overflow the integer conversion.
    if (!(column >= 0.0) || !(row >= 0.0) || column >= width_ || row >= height_) return false;
    const size_t index =
        (static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(width_)) * 4u;
    const uint8_t* px = pixels_.get() + index;
    // Byte 3 is alpha in both channel orders; colour stays unchanged here.
    if (px[3] == 0) return false;
    if (channelOrder_ == 1) {
        colour = Vector3(px[2] / 255.0, px[1] / 255.0, px[0] / 255.0);
    } else {
        colour = Vector3(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0);
    }
    return true;
}

Icon3D::Icon3D() = default;

Icon3D::~Icon3D() = default;

ResourceIcon3D::~ResourceIcon3D() = default;

}  // namespace Navora
