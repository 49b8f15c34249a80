/*
 * Checks the icon classes on their own, without a renderer or a scene. The flat icons share a
 * rectangle, given as centre and half size, and an opacity that may follow a tween; the rectangle
 * also decides which point maps to which local coordinate or pixel. The pixel tests share one
 * small grid and work out by hand which column and row a point reaches. Calls that refuse a point
 * must leave their output untouched, so several tests fill it with a marker value first.
 */
#include "render/Icons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/system/Clock.h"

namespace {

using Navora::Point2;
using Navora::Rect2;
using Navora::Vector3;

TEST(Icon2D, StartsClearWithFullOpacity) {
    Navora::ResourceIcon2D icon(7);
    EXPECT_FALSE(icon.flag);
    EXPECT_EQ(icon.GetRect(), Rect2(0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(icon.GetOpacity(), 1.0);
    EXPECT_EQ(icon.GetImageId(), 7);
    Navora::DynamicIcon2D text(173);
    EXPECT_EQ(text.GetTextureId(), 173);
    EXPECT_FALSE(text.IsFlipped());
}

// SetSize takes full sizes while the rectangle keeps halves: 24 by 16 is stored as 12 and 8, and
// the getters double them again. MoveBy adds to the centre, 40 − 10 = 30 and 30 + 5 = 35, and
// leaves the size alone.
TEST(Icon2D, PlacementAndSize) {
    Navora::DynamicIcon2D icon(200);
    icon.SetCenter({40, 30});
    icon.SetSize(24, 16);
    EXPECT_EQ(icon.GetRect(), Rect2(40, 30, 12, 8));
    EXPECT_DOUBLE_EQ(icon.GetWidth(), 24.0);
    EXPECT_DOUBLE_EQ(icon.GetHeight(), 16.0);
    icon.MoveBy({-10, 5});
    EXPECT_EQ(icon.GetRect().center, Point2(30, 35));
}

// ToLocal maps the rectangle (centre (40, 30), half size (12, 8)) onto −1..1.
struct LocalCase {
    const char* name;
    Point2 p;
    Point2 expected;
};

class Icon2DToLocal : public ::testing::TestWithParam<LocalCase> {};

// Each coordinate is the distance from the centre divided by the half size: for (28, 22) that is
// (28 − 40) / 12 = −1 and (22 − 30) / 8 = −1. A point outside the rectangle is still mapped and
// gives a value beyond 1, so success does not mean a hit.
TEST_P(Icon2DToLocal, MapsThroughTheRectangle) {
    Navora::ResourceIcon2D icon(0);
    icon.SetRect(Rect2(40, 30, 12, 8));
    Point2 out;
    ASSERT_TRUE(icon.ToLocal(GetParam().p, out));
    EXPECT_DOUBLE_EQ(out.x, GetParam().expected.x);
    EXPECT_DOUBLE_EQ(out.y, GetParam().expected.y);
}

INSTANTIATE_TEST_SUITE_P(Points, Icon2DToLocal,
                         ::testing::Values(LocalCase{"Centre", {40, 30}, {0, 0}},
                                           LocalCase{"LowerLeft", {28, 22}, {-1, -1}},
                                           LocalCase{"UpperRight", {52, 38}, {1, 1}},
                                           LocalCase{"Outside", {64, 30}, {2, 0}}),  // (64 − 40) / 12
                         [](const auto& info) { return std::string(info.param.name); });

// With a half width of 0 the mapping would divide by zero, so even the centre itself is refused
// and the output keeps its earlier value.
TEST(Icon2D, ToLocalWithoutAreaLeavesTheOutput) {
    Navora::ResourceIcon2D icon(0);
    icon.SetRect(Rect2(10, 10, 0, 5));
    Point2 out(3, 4);
    EXPECT_FALSE(icon.ToLocal({10, 10}, out));
    EXPECT_EQ(out, Point2(3, 4));
}

// A negative opacity is accepted by the setter but never seen by a reader, who gets 0 instead. A
// value within the range comes back unchanged.
TEST(Icon2D, NegativeOpacityReadsZero) {
    Navora::ResourceIcon2D icon(0);
    icon.SetOpacity(-0.5);
    EXPECT_DOUBLE_EQ(icon.GetOpacity(), 0.0);
    icon.SetOpacity(0.25);
    EXPECT_DOUBLE_EQ(icon.GetOpacity(), 0.25);
}

TEST(Icon2D, OpacityFollowsItsTween) {
    navora::platform::system::ManualClock clock(10000);
    // The manual clock is installed before the tween starts, so that start and readings use the
    // same time. With the system's clock the values would depend on how fast the test runs.
    navora::platform::system::ScopedClock use(clock);
    Navora::ResourceIcon2D icon(0);
    Navora::Tween fade;
    fade.Animate(0.0, 1.0, 1.0, Navora::kTweenLinear);
    icon.SetOpacityTween(fade);
    clock.Advance(250);
    EXPECT_NEAR(icon.GetOpacity(), 0.25, 1e-9);  // linear: a quarter of the way after 0.25 s
    // The clock now stands 1250 ms after the start of a tween lasting one second.
    clock.Advance(1000);
    EXPECT_DOUBLE_EQ(icon.GetOpacity(), 1.0);  // past the duration it holds the end value
    EXPECT_FALSE(icon.GetOpacityTween().IsRunning());
}

// Unlike the flat icons, a 3D icon starts with its flag set. Its size starts at 0, so a caller has
// to set one before the icon has any extent.
TEST(Icon3D, Defaults) {
    Navora::ResourceIcon3D sphere(Navora::kIcon3DPivotSphere);
    EXPECT_TRUE(sphere.flag);
    EXPECT_EQ(sphere.GetPosition(), Vector3());
    EXPECT_EQ(sphere.GetSize(), 0.0);
    EXPECT_EQ(sphere.GetKind(), 0);
    const Navora::Material& m = sphere.GetMaterial();
    EXPECT_EQ(m.red, 1.0f);
    EXPECT_EQ(m.opacity, 1.0f);
    EXPECT_EQ(m.textureId, 172);
    EXPECT_EQ(m.style, 0);
    EXPECT_EQ(m.edgeWeight, 1.0f);
    sphere.SetPosition(Vector3(1.0, 2.0, 3.0));
    sphere.SetSize(0.5);
    EXPECT_EQ(sphere.GetPosition(), Vector3(1.0, 2.0, 3.0));
    EXPECT_EQ(sphere.GetSize(), 0.5);
}

// A 2 × 2 grid, rows top down: opaque (10, 20, 30), transparent, opaque (200, 100, 50) and
// half-transparent (1, 2, 3), each as bytes 0, 1, 2 then alpha.
constexpr std::array<uint8_t, 16> kGrid{10, 20, 30, 255, 9, 9, 9, 0, 200, 100, 50, 255, 1, 2, 3, 128};

// The rectangle is as large as the grid, 2 by 2 units from (0, 0), so one unit of the view is one
// pixel. The channel order is left to the caller, so that the same bytes can be read both ways.
std::unique_ptr<Navora::PixelIcon2D> GridIcon(int channelOrder) {
    auto icon = std::make_unique<Navora::PixelIcon2D>(2, 2, kGrid.data(), channelOrder);
    icon->SetRect(Rect2(1, 1, 1, 1));  // left 0, bottom 0, 2 × 2
    return icon;
}

TEST(PixelIcon2D, CopiesItsPixels) {
    std::array<uint8_t, 16> source = kGrid;
    Navora::PixelIcon2D icon(2, 2, source.data(), 0);
    // Clearing the source after construction shows that the icon holds its own copy: the first
    // byte still reads 10, and the caller may release its buffer.
    source.fill(0);
    ASSERT_NE(icon.GetPixels(), nullptr);
    EXPECT_EQ(icon.GetPixels()[0], 10);
    EXPECT_EQ(icon.GetPixelWidth(), 2);
    EXPECT_EQ(icon.GetPixelHeight(), 2);
}

// Column ceil(2u), row floor(2v) with u = x / 2 and v = 1 − y / 2 over the rectangle above.
struct PixelCase {
    const char* name;
    Point2 p;
    bool hit;
    Vector3 colourOrder0;  // bytes 0, 1, 2 / 255
};

class PixelIcon2DColour : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelIcon2DColour, ReadsTheMappedPixel) {
    const PixelCase& c = GetParam();
    // No colour read from bytes can be negative, so −1 marks an output that was not written.
    Vector3 colour(-1.0, -1.0, -1.0);
    EXPECT_EQ(GridIcon(0)->GetPixelColor(c.p, colour), c.hit);
    if (!c.hit) {
        EXPECT_EQ(colour, Vector3(-1.0, -1.0, -1.0));  // untouched on a miss
        return;
    }
    EXPECT_EQ(colour, c.colourOrder0);
    // Channel order 1 reads the same pixel's bytes the other way round.
    Vector3 swapped;
    // For the top-left pixel, order 0 gives (10, 20, 30) / 255 and order 1 gives (30, 20, 10) /
    // 255.
    ASSERT_TRUE(GridIcon(1)->GetPixelColor(c.p, swapped));
    EXPECT_EQ(swapped, Vector3(c.colourOrder0.z, c.colourOrder0.y, c.colourOrder0.x));
}

// The points have y upwards while rows count downwards, so a large y means row 0. A pixel with
// alpha 0 is a miss, and alpha 128 is a hit whose colour is not scaled by the alpha. The point at
// 1e300 gives a column far beyond the range of int, where a plain conversion would be undefined.
INSTANTIATE_TEST_SUITE_P(
    Points, PixelIcon2DColour,
    ::testing::Values(
        // (0, 2): u 0 → column 0; v 0 → row 0: the top-left pixel.
        PixelCase{"TopLeftEdge", {0.0, 2.0}, true, Vector3(10 / 255.0, 20 / 255.0, 30 / 255.0)},
        // (0.5, 1.5): u 0.25 → column ceil(0.5) = 1, row floor(0.5) = 0: the transparent pixel.
        PixelCase{"TransparentPixel", {0.5, 1.5}, false, {}},
        // (0, 0.5): column 0; v 0.75 → row 1: the lower-left pixel.
        PixelCase{"LowerLeft", {0.0, 0.5}, true, Vector3(200 / 255.0, 100 / 255.0, 50 / 255.0)},
        // (0.5, 0.5): column 1, row 1: the half-transparent pixel still counts.
        PixelCase{"HalfTransparent", {0.5, 0.5}, true, Vector3(1 / 255.0, 2 / 255.0, 3 / 255.0)},
        // (1.5, 0.5): u 0.75 → column ceil(1.5) = 2 = width: outside.
        PixelCase{"RightColumnLimit", {1.5, 0.5}, false, {}},
        // (−0.5, 0.5): u −0.25 → column ceil(−0.5) = 0: rounding up reaches half a pixel past the
        // left edge, so this still reads the lower-left pixel.
        PixelCase{"JustLeftOfIcon", {-0.5, 0.5}, true, Vector3(200 / 255.0, 100 / 255.0, 50 / 255.0)},
        // (−1.5, 0.5): u −0.75 → column ceil(−1.5) = −1.
        PixelCase{"LeftOfIcon", {-1.5, 0.5}, false, {}},
        // (0, 2.5): v −0.25 → row −1.
        PixelCase{"AboveIcon", {0.0, 2.5}, false, {}},
        PixelCase{"FarAway", {1e300, -1e300}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A null pointer, a width of 0 or a negative height leaves the icon without pixels, even when the
// buffer passed is valid. Each point must then miss instead of reading through a null pointer.
TEST(PixelIcon2D, WithoutPixelsNothingIsHit) {
    const std::array<uint8_t, 4> one{1, 2, 3, 255};
    const struct {
        int width, height;
        const uint8_t* pixels;
    } cases[] = {{2, 2, nullptr}, {0, 1, one.data()}, {1, -1, one.data()}};
    for (const auto& c : cases) {
        Navora::PixelIcon2D icon(c.width, c.height, c.pixels, 0);
        icon.SetRect(Rect2(1, 1, 1, 1));
        Vector3 colour;
        EXPECT_EQ(icon.GetPixels(), nullptr);
        for (Point2 p : {Point2(0, 2), Point2(1, 1), Point2(0.1, 0.1)}) EXPECT_FALSE(icon.GetPixelColor(p, colour));
    }
}

TEST(PixelIcon2D, RectangleWithoutAreaOrNaNIsNeverHit) {
    Navora::PixelIcon2D icon(2, 2, kGrid.data(), 0);
    Vector3 colour;
    // This must run before SetRect, while the rectangle still has no area and the point could not
    // be divided by its size.
    EXPECT_FALSE(icon.GetPixelColor({0, 0}, colour));  // the rectangle is still (0, 0, 0, 0)
    icon.SetRect(Rect2(1, 1, 1, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The area is valid now, so the NaN alone must cause the miss. It has no column, and
    // converting it to an integer would be undefined.
    EXPECT_FALSE(icon.GetPixelColor({nan, 1.0}, colour));
}

}  // namespace
