/*
 * Draws small shapes, bitmaps and gradients into in-memory bitmaps and checks the result by
 * reading single pixels back. Expected values are worked out by hand from pixel centres, which lie
 * at half coordinates, and from the blending formulas. Create and FromImage answer bad sizes with
 * null, so tests assert the pointer before drawing; the drawing calls report refusal through their
 * bool result. Exact comparison is used where a pixel is fully covered or untouched, and a
 * tolerance where blending or rounding comes in.
 */
#include "platform/canvas/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nc = navora::platform::canvas;

namespace navora::platform::canvas {

namespace {

// Channels are given as alpha, red, green, blue. Red is 200 rather than 255 so that a blended
// value is easy to tell from a saturated one.
constexpr nc::Color kOpaqueRed{255, 200, 0, 0};
constexpr nc::Color kHalfBlue{128, 0, 0, 255};

// Compares channel by channel, so that a failure shows which one is off; the text tells apart
// several checks in one test.
void ExpectNear(nc::Color actual, nc::Color expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

}  // namespace

TEST(Bitmap, SizesOutsideTheLimitsAreRefused) {
    EXPECT_EQ(nc::Bitmap::Create(0, 4), nullptr);
    EXPECT_EQ(nc::Bitmap::Create(4, -1), nullptr);
    EXPECT_EQ(nc::Bitmap::Create(nc::kMaxImageSide + 1, 1), nullptr);
    EXPECT_EQ(nc::Bitmap::FromImage(nc::ArgbImage{}), nullptr);
    auto bmp = nc::Bitmap::Create(3, 2);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), 3);
    EXPECT_EQ(bmp->Height(), 2);
    EXPECT_EQ(bmp->PixelAt(1, 1), nc::kTransparent);  // a new bitmap is transparent
    // Reading outside the bitmap gives transparent instead of failing, on the left as well as at x
    // = width.
    EXPECT_EQ(bmp->PixelAt(-1, 0), nc::kTransparent);
    EXPECT_EQ(bmp->PixelAt(3, 0), nc::kTransparent);
}

TEST(Bitmap, ImageRoundTripIsExactForOpaqueAndClosePartlyTransparent) {
    nc::ArgbImage image = nc::MakeImage(2, 1);
    image.Set(0, 0, nc::Color{255, 12, 34, 56});
    // With alpha 100, red 200 is stored as 200 * 100 / 255 = 78 and comes back as 78 * 255 / 100 =
    // 199; blue 50 is stored as 20 and comes back as 51. Hence the tolerance of 2 below.
    image.Set(1, 0, nc::Color{100, 200, 150, 50});
    auto bmp = nc::Bitmap::FromImage(image);
    ASSERT_NE(bmp, nullptr);
    const nc::ArgbImage back = bmp->ToImage();
    EXPECT_EQ(back.At(0, 0), image.At(0, 0));
    // Premultiplied storage rounds each colour channel to a multiple of 255 / alpha.
    ExpectNear(back.At(1, 0), image.At(1, 0), 2, "partly transparent pixel");
}

// Compositing a half-transparent blue square over opaque red, by pixel value. Source over:
// out = src·αs + dst·(1 − αs) with αs = 128/255, so red 200·(127/255) = 99.6, blue 255·(128/255)
// = 128, alpha 255. Source copy: the square's own pixel.
struct CompositeCase {
    const char* name;
    nc::Composite mode;
    nc::Color expected;
};

// Both tests share one expected pixel per mode, so filling a path and drawing a bitmap must blend
// alike.
class BitmapComposite : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(BitmapComposite, FillOverOpaqueRed) {
    auto bmp = nc::Bitmap::Create(4, 4);
    ASSERT_NE(bmp, nullptr);
    bmp->Clear(kOpaqueRed);
    // The rectangle spans x from 0 to 2: pixel 1 is fully inside, so no edge coverage mixes into
    // the expected colour, and pixel 3 is clear of it.
    ASSERT_TRUE(bmp->FillPath(nc::Path::Rectangle(0, 0, 2, 4), kHalfBlue, GetParam().mode));
    ExpectNear(bmp->PixelAt(1, 2), GetParam().expected, 1, "inside");
    EXPECT_EQ(bmp->PixelAt(3, 2), kOpaqueRed);  // outside the path nothing changes
}

TEST_P(BitmapComposite, BitmapOverOpaqueRed) {
    auto dst = nc::Bitmap::Create(4, 4);
    auto src = nc::Bitmap::Create(2, 2);
    ASSERT_NE(dst, nullptr);
    ASSERT_NE(src, nullptr);
    dst->Clear(kOpaqueRed);
    src->Clear(kHalfBlue);
    // A 2 x 2 source at (1, 1) covers pixels 1 and 2 each way, so (2, 2) is its last pixel and (3,
    // 3) the first beyond it.
    ASSERT_TRUE(dst->DrawBitmap(*src, 1, 1, GetParam().mode));
    ExpectNear(dst->PixelAt(2, 2), GetParam().expected, 1, "covered");
    EXPECT_EQ(dst->PixelAt(0, 0), kOpaqueRed);
    EXPECT_EQ(dst->PixelAt(3, 3), kOpaqueRed);  // source copy replaces only the source's area
}

INSTANTIATE_TEST_SUITE_P(Modes, BitmapComposite,
                         ::testing::Values(CompositeCase{"SourceOver", nc::Composite::SourceOver, {255, 100, 0, 128}},
                                           CompositeCase{"SourceCopy", nc::Composite::SourceCopy, kHalfBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, ClearReplacesEvenWithTransparent) {
    auto bmp = nc::Bitmap::Create(2, 2);
    ASSERT_NE(bmp, nullptr);
    bmp->Clear(kOpaqueRed);
    // Blending transparent over red would leave the red in place; Clear has to overwrite.
    bmp->Clear(nc::kTransparent);
    EXPECT_EQ(bmp->PixelAt(0, 0), nc::kTransparent);
}

TEST(Bitmap, HairlineOutlineCoversOnlyTheBorderPixels) {
    // A 1-pixel pen along pixel centres (0.5 .. W − 0.5) lights exactly the outer ring.
    auto bmp = nc::Bitmap::Create(6, 5);
    ASSERT_NE(bmp, nullptr);
    // The arguments are x, y, width and height: 0.5 + 5 = 5.5 and 0.5 + 4 = 4.5 are the centres of
    // the last column and row. The pen then covers whole pixels, which is why alpha can be checked
    // as exactly 255 or 0. Whole-number coordinates would spread the line over two half-covered
    // pixels.
    ASSERT_TRUE(bmp->StrokePath(nc::Path::Rectangle(0.5, 0.5, 5, 4), nc::Color{255, 0, 0, 0}));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool border = x == 0 || y == 0 || x == 5 || y == 4;
            EXPECT_EQ(bmp->PixelAt(x, y).a, border ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(Bitmap, CurvedEdgesAreAntiAliased) {
    auto bmp = nc::Bitmap::Create(20, 20);
    ASSERT_NE(bmp, nullptr);
    ASSERT_TRUE(bmp->FillPath(nc::Path::Circle(10, 10, 8), nc::Color{255, 255, 255, 255}));
    EXPECT_EQ(bmp->PixelAt(10, 10).a, 255);
    EXPECT_EQ(bmp->PixelAt(0, 0).a, 0);
    // Pixel (4, 4) has its centre at distance √(5.5² + 5.5²) ≈ 7.78 from the centre, straddling
    // the edge at radius 8: partly covered.
    const int edge = bmp->PixelAt(4, 4).a;
    // The pixel's corners (5, 5) and (4, 4) are about 7.07 and 8.49 from the centre, one on each
    // side of the radius.
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(Bitmap, RoundedRectCornersStayClear) {
    auto bmp = nc::Bitmap::Create(40, 20);
    ASSERT_NE(bmp, nullptr);
    ASSERT_TRUE(bmp->FillPath(nc::Path::RoundedRect(0, 0, 40, 20, 8), nc::Color{255, 0, 0, 0}));
    // The corner pixel lies outside the quarter circle of radius 8 centred at (8, 8).
    EXPECT_EQ(bmp->PixelAt(0, 0).a, 0);
    EXPECT_EQ(bmp->PixelAt(39, 19).a, 0);
    // Column 20 lies between the corner arcs, which end at x = 8 and x = 32; row 10 likewise lies
    // between 8 and 12.
    EXPECT_EQ(bmp->PixelAt(20, 0).a, 255);  // the straight edges reach the border
    EXPECT_EQ(bmp->PixelAt(0, 10).a, 255);
}

TEST(Bitmap, BadGeometryIsRefusedAndDrawsNothing) {
    auto bmp = nc::Bitmap::Create(8, 8);
    ASSERT_NE(bmp, nullptr);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    nc::Path bad;
    // One bad point among good ones is enough to refuse the whole path.
    bad.MoveTo(0, 0).LineTo(nan, 4).LineTo(4, 4).Close();
    EXPECT_FALSE(bmp->FillPath(bad, nc::Color{255, 0, 0, 0}));
    // The path is good here; the pen width of 0 is what gets refused.
    EXPECT_FALSE(bmp->StrokePath(nc::Path::Rectangle(1, 1, 4, 4), nc::Color{255, 0, 0, 0}, 0.0));
    nc::Path negativeArc;
    negativeArc.Arc(4, 4, -2, 0, 1);
    EXPECT_FALSE(bmp->FillPath(negativeArc, nc::Color{255, 0, 0, 0}));
    // A bitmap cannot be drawn onto itself.
    EXPECT_FALSE(bmp->DrawBitmap(*bmp, 0, 0));
    auto src = nc::Bitmap::Create(2, 2);
    ASSERT_NE(src, nullptr);
    EXPECT_FALSE(bmp->DrawBitmap(*src, std::numeric_limits<double>::infinity(), 0));
    // The target width is 0, so there is nothing to scale to.
    EXPECT_FALSE(bmp->DrawBitmapScaled(*src, 0, 0, 0, 4));
    // Checked after all the refused calls, so a call that returned false but had drawn part of its
    // shape would show here.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(bmp->PixelAt(x, y), nc::kTransparent);
    }
    // Fewer than three points make no polygon.
    const nc::PathPoint two[] = {{0, 0}, {4, 4}};
    EXPECT_TRUE(nc::Path::Polygon(two).IsEmpty());
}

TEST(Bitmap, ScaledDrawingFillsTheTargetRectangle) {
    auto src = nc::Bitmap::Create(2, 2);
    auto dst = nc::Bitmap::Create(8, 8);
    ASSERT_NE(src, nullptr);
    ASSERT_NE(dst, nullptr);
    src->Clear(kOpaqueRed);
    // The target spans 2 to 6, that is pixels 2 to 5. The exact match at (5, 5) also rules out an
    // edge faded by the scaling.
    ASSERT_TRUE(dst->DrawBitmapScaled(*src, 2, 2, 4, 4));
    EXPECT_EQ(dst->PixelAt(3, 3), kOpaqueRed);
    EXPECT_EQ(dst->PixelAt(5, 5), kOpaqueRed);
    EXPECT_EQ(dst->PixelAt(1, 1), nc::kTransparent);
    EXPECT_EQ(dst->PixelAt(6, 6), nc::kTransparent);
}

TEST(Bitmap, LinearGradientRampsBetweenItsStops) {
    auto bmp = nc::Bitmap::Create(11, 1);
    ASSERT_NE(bmp, nullptr);
    nc::Gradient ramp;
    ramp.x0 = 0.5;  // pixel centres 0.5 .. 10.5: pixel i sits at offset i / 10
    ramp.x1 = 10.5;
    ramp.stops = {{0.0, nc::Color{255, 0, 0, 0}}, {1.0, nc::Color{255, 200, 100, 0}}};
    ASSERT_TRUE(bmp->FillPathGradient(nc::Path::Rectangle(0, 0, 11, 1), ramp));
    // For example, pixel 5 sits at offset 0.5 and should be red 100, green 50.
    for (int i = 0; i <= 10; ++i) {
        const nc::Color c = bmp->PixelAt(i, 0);
        EXPECT_NEAR(c.r, 20 * i, 2) << i;  // 200 · i / 10
        EXPECT_NEAR(c.g, 10 * i, 2) << i;
        EXPECT_EQ(c.a, 255);
    }
}

TEST(Bitmap, RadialGradientAndBadGradients) {
    auto bmp = nc::Bitmap::Create(21, 21);
    ASSERT_NE(bmp, nullptr);
    nc::Gradient disc;
    disc.kind = nc::Gradient::Kind::Radial;
    // Both centres coincide in the middle of pixel 10, so the colour depends only on the distance
    // from there.
    disc.x0 = disc.x1 = disc.y0 = disc.y1 = 10.5;
    disc.r1 = 10.0;
    disc.stops = {{0.0, nc::Color{255, 255, 255, 255}}, {1.0, nc::Color{255, 0, 0, 0}}};
    ASSERT_TRUE(bmp->FillPathGradient(nc::Path::Rectangle(0, 0, 21, 21), disc));
    EXPECT_GT(bmp->PixelAt(10, 10).r, 240);  // the centre
    // The centre of pixel 15 is 15.5 - 10.5 = 5 away, offset 0.5, which gives 255 * 0.5 = 127.5.
    EXPECT_NEAR(bmp->PixelAt(15, 10).r, 128, 10);  // half the radius out: half way
    EXPECT_LT(bmp->PixelAt(0, 10).r, 10);  // the rim and beyond
    nc::Gradient empty;
    EXPECT_FALSE(bmp->FillPathGradient(nc::Path::Rectangle(0, 0, 2, 2), empty));
    // Copied from the gradient that was accepted above, so the one changed value is the reason for
    // the refusal: a stop offset beyond 1 here, a negative radius below.
    nc::Gradient badOffset = disc;
    badOffset.stops[1].offset = 1.5;
    EXPECT_FALSE(bmp->FillPathGradient(nc::Path::Rectangle(0, 0, 2, 2), badOffset));
    nc::Gradient negativeRadius = disc;
    negativeRadius.r1 = -1.0;
    EXPECT_FALSE(bmp->FillPathGradient(nc::Path::Rectangle(0, 0, 2, 2), negativeRadius));
}

}  // namespace navora::platform::canvas
