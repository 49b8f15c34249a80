// The icon classes: rectangles in the 2D overlay that show an image (Icon2D and its kinds) and
// objects placed in the scene (Icon3D).
//
//   ResourceIcon2D home(7);                    // image id 7, "FThome"
//   home.SetCenter({40, 40});
//   home.SetSize(24, 24);
//   home.SetOpacityTween(Tween(0.0, 1.0, 0.25, kTweenSmooth));
//   renderer.DrawResourceIcon(&home);
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/Tween.h"
#include "core/Vector3.h"
#include "render/Material.h"
#include "render/Rect2.h"

namespace Navora {

class Icon2D {
public:
    Icon2D();  // flag false, rect (0, 0, 0, 0), opacity the constant 1.0
    virtual ~Icon2D();

    bool flag = false;  // kept for the owning widget

    const Rect2& GetRect() const { return rect_; }
    void SetRect(const Rect2& rect) { rect_ = rect; }
    void SetCenter(Point2 center) { rect_.center = center; }
    // centre += offset.
    void MoveBy(Point2 offset) { rect_.center = rect_.center + offset; }
    // Half size := (w / 2, h / 2).
    void SetSize(double width, double height) { rect_.halfSize = Point2(width / 2.0, height / 2.0); }
    double GetWidth() const { return 2.0 * rect_.halfSize.x; }
    double GetHeight() const { return 2.0 * rect_.halfSize.y; }
    // out := ((p.x − centre.x) / half width, (p.y − centre.y) / half height): −1..1 across the
    // icon. False with out unchanged when a half size is 0 or not finite.
    bool ToLocal(Point2 p, Point2& out) const;

    // The opacity tween's current value (advancing a running fade); 0 when it is negative.
    double GetOpacity();
    // The tween holds the constant.
    void SetOpacity(double opacity) { opacity_.SetValue(opacity); }
    void SetOpacityTween(const Tween& tween) { opacity_ = tween; }
    Tween& GetOpacityTween() { return opacity_; }

private:
    Rect2 rect_;
    Tween opacity_;
};

// A 2D icon showing an image of the resource module (image ids 0..170, ImageNames.h).
class ResourceIcon2D : public Icon2D {
public:
    explicit ResourceIcon2D(int imageId) : imageId_(imageId) {}
    ~ResourceIcon2D() override;
    int GetImageId() const { return imageId_; }

private:
    int32_t imageId_;
};

// A 2D icon of an image the renderer made at run time (text icons, tooltips, thumbnails).
class DynamicIcon2D : public Icon2D {
public:
    explicit DynamicIcon2D(int textureId) : textureId_(textureId) {}
    ~DynamicIcon2D() override;
    int GetTextureId() const { return textureId_; }
    // Set for scene thumbnails, whose rows run the other way; clear for text icons.
    bool IsFlipped() const { return flipped_; }
    void SetFlipped(bool flipped) { flipped_ = flipped; }

private:
    bool flipped_ = false;
    int32_t textureId_;
};

// A 2D icon whose decoded pixels stay in memory for hit tests on them.
class PixelIcon2D : public Icon2D {
public:
    // Copies width × height 32-bit pixels (4 bytes each, rows top down) when both sides are
    // positive and pixels is not null; otherwise the icon has no pixels. channelOrder 1 reads a
    // pixel's bytes as B, G, R; any other value as R, G, B.
    PixelIcon2D(int width, int height, const uint8_t* pixels, int channelOrder);
    // Takes over `pixels`, which holds width × height 32-bit pixels laid out as above (no copy);
    // the same rules for empty sizes and a null buffer.
    PixelIcon2D(int width, int height, std::unique_ptr<uint8_t[]> pixels, int channelOrder);
    // Shares `pixels` (never changed by anyone) with whoever else holds them: icons of one
    // resource image made by several engines read one buffer.
    PixelIcon2D(int width, int height, std::shared_ptr<const uint8_t[]> pixels, int channelOrder);
    ~PixelIcon2D() override;

    // The pixel grid's size (GetWidth / GetHeight stay the rectangle's).
    int GetPixelWidth() const { return width_; }
    int GetPixelHeight() const { return height_; }
    const uint8_t* GetPixels() const { return pixels_.get(); }  // null when there are none
    int GetChannelOrder() const { return channelOrder_; }

    // The colour (0..1 per channel) of the pixel under view position p, mapped through the
    // icon's rectangle; false outside the pixels, on a fully transparent pixel, without pixels
    // or when the rectangle has no area.
    bool GetPixelColor(Point2 p, Vector3& colour) const;

    // Keeps `source` (the decoded image the pixels were copied from) alive as long as the
    // icon, so that a shared decode stays shared while any icon made from it exists.
    void HoldSource(std::shared_ptr<const void> source) { source_ = std::move(source); }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::shared_ptr<const uint8_t[]> pixels_;  // may be null; never written after construction
    int32_t channelOrder_ = 0;
    std::shared_ptr<const void> source_;  // held, never read
};

// An object drawn in the scene.
class Icon3D {
public:
    Icon3D();  // flag true, position at the origin, size 0, the default material
    virtual ~Icon3D();

    bool flag = true;  // kept for the owner

    const Vector3& GetPosition() const { return position_; }
    void SetPosition(const Vector3& position) { position_ = position; }
    double GetSize() const { return size_; }
    void SetSize(double size) { size_ = size; }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

private:
    Vector3 position_;
    double size_ = 0.0;
    Material material_;
};

// Kinds of ResourceIcon3D.
inline constexpr int kIcon3DPivotSphere = 0;
inline constexpr int kIcon3DNothing = 1;

// A 3D icon of a kind the renderer knows: 0 the pivot sphere; 1 draws nothing.
class ResourceIcon3D : public Icon3D {
public:
    explicit ResourceIcon3D(int kind) : kind_(kind) {}
    ~ResourceIcon3D() override;
    int GetKind() const { return kind_; }

private:
    int32_t kind_;
};

}  // namespace Navora
