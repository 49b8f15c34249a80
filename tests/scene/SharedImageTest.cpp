// Images whose pixels a scene shares instead of copying (decoded resource images shown by
// several engines): the scene refers to the pixels, draws them as it draws a copy, logs the
// insertion the same way, lets go of them with the image, and renders into a copy of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/scene/Database.h"
#include "platform/scene/Target.h"

namespace navora::platform::scene::testing {
namespace {

using Pixels = std::shared_ptr<const std::vector<uint8_t>>;

constexpr const char* kFormat = "RGBA, name=HRE1texture5,texture options = (parameterization source = uv)";

// Four texels, red, green, blue and white, row 0 first.
Pixels Quadrants() {
    return std::make_shared<const std::vector<uint8_t>>(
        std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

// The 2 x 2 texture put into "/cache" shared or copied, and a 64 x 64 quad that shows it.
Target DrawTexturedQuad(Database& db, const Pixels& pixels, bool shared) {
    db.OpenSegment("/cache");
    const Key image = shared ? db.InsertSharedImage(0, 0, 0, kFormat, 2, 2, pixels)
                             : db.InsertImage(0, 0, 0, kFormat, 2, 2, pixels->data());
    EXPECT_NE(image, kNoKey);
    db.DefineTexture("HRE1texture5", "source =HRE1texture5, parameterization source = uv, tiling = repeat");
    db.SetVisibility("off");
    db.CloseSegment();
    Open2D(db, 64, 64);
    db.OpenSegment("");
    const float p[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key shell = db.InsertShell(4, p, 5, faces);
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    db.SetVertexParameters(shell, 0, 4, 2, uv);
    db.SetColor("faces = (diffuse =(R = 1 G = 1 B = 1) HRE1texture5, transmission = (R = 0 G = 0 B = 0))");
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
    db.CloseSegment();
    Target target(64, 64);
    db.UpdateDisplay(db.FindSegment("/view/2d"), target);
    return target;
}

TEST(SharedImage, ScenesReferToThePixelsAndDrawThemAsTheyDrawACopy) {
    const Pixels pixels = Quadrants();
    Database first;
    Database second;
    Database copied;
    const Target a = DrawTexturedQuad(first, pixels, true);
    const Target b = DrawTexturedQuad(second, pixels, true);
    const Target c = DrawTexturedQuad(copied, pixels, false);
    // Both scenes hold the one vector; the copying scene holds its own.
    EXPECT_EQ(pixels.use_count(), 3);
    ASSERT_NE(first.FindImage("HRE1texture5"), nullptr);
    EXPECT_EQ(first.FindImage("HRE1texture5")->Pixels(), pixels->data());
    EXPECT_EQ(second.FindImage("HRE1texture5")->Pixels(), pixels->data());
    EXPECT_NE(copied.FindImage("HRE1texture5")->Pixels(), pixels->data());
    // Every pixel of the three frames agrees.
    const std::vector<uint32_t> reference(c.Pixels(), c.Pixels() + 64 * 64);
    EXPECT_EQ(std::vector<uint32_t>(a.Pixels(), a.Pixels() + 64 * 64), reference);
    EXPECT_EQ(std::vector<uint32_t>(b.Pixels(), b.Pixels() + 64 * 64), reference);
    // The quadrant centres show single texels (row 0 at the bottom).
    EXPECT_TRUE(Near(a.AtView(16, 16), 255, 0, 0, 12));
    EXPECT_TRUE(Near(a.AtView(48, 48), 255, 255, 255, 12));
    // The host's log cannot tell the two insertions apart.
    const auto& shared = first.Log().Records();
    const auto& own = copied.Log().Records();
    ASSERT_EQ(shared.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(shared[i].call, own[i].call) << i;
        EXPECT_EQ(shared[i].arguments, own[i].arguments) << i;
    }
}

TEST(SharedImage, TheSceneLetsGoOfThePixelsWithTheImage) {
    const Pixels pixels = Quadrants();
    Database db;
    db.OpenSegment("/cache");
    const Key byKey = db.InsertSharedImage(0, 0, 0, "rgba, name = one", 2, 2, pixels);
    db.OpenSegment("inner");
    db.InsertSharedImage(0, 0, 0, "rgba, name = two", 2, 2, pixels);
    db.CloseSegment();
    db.CloseSegment();
    EXPECT_EQ(pixels.use_count(), 3);
    db.DeleteByKey(byKey);
    EXPECT_EQ(pixels.use_count(), 2);
    EXPECT_EQ(db.FindImage("one"), nullptr);
    db.DeleteSegment("/cache");
    EXPECT_EQ(pixels.use_count(), 1);
    EXPECT_EQ(db.FindImage("two"), nullptr);
}

TEST(SharedImage, RenderingIntoASharedImageWritesACopyOfItsOwn) {
    // A 2 x 2 shared image used as an off-screen target: the scene's image takes the rendered
    // picture, the shared pixels stay as they were.
    const Pixels pixels = Quadrants();
    const std::vector<uint8_t> before = *pixels;
    Database db;
    db.OpenSegment("/model");
    Quad(db, -10, -10, 10, 10, 0, FaceColour(0, 0, 0));
    db.CloseSegment();
    db.OpenSegment("?driver/null/1");
    const Key image = db.InsertSharedImage(0, 0, 0, "rgba", 2, 2, pixels);
    db.CloseSegment();
    ASSERT_NE(image, kNoKey);
    db.OpenSegment("/model");
    char options[128];
    std::snprintf(options, sizeof options, "isolated, use window id = 0x%llx,debug=%ld",
                  static_cast<unsigned long long>(static_cast<int64_t>(image)), 0x1100000L);
    db.SetDriverOptions(options);
    db.SetCamera(V(0, 0, 5), V(0, 0, 0), V(0, 1, 0), 2, 2, "Orthographic");
    db.UpdateOneDisplay(".");
    db.CloseSegment();
    EXPECT_EQ(*pixels, before);
    EXPECT_EQ(pixels.use_count(), 1);
    std::vector<uint8_t> shown(16);
    ASSERT_TRUE(db.ShowPartialImage(image, 0, 0, 2, 2, shown.data()));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i * 4], 0) << i;  // the black quad covers the whole field
        EXPECT_EQ(shown[i * 4 + 3], 255) << i;
    }
}

// Insertions that fail: nothing enters the scene, and the failure is logged as one.
struct RejectCase {
    const char* name;
    const char* format;
    int width;
    int height;
    size_t bytes;  // size of the pixel vector; 0 with `null` for none at all
    bool null;
};

class SharedImageReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(SharedImageReject, GivesNoKey) {
    const RejectCase& c = GetParam();
    Database db;
    const Pixels pixels = c.null ? nullptr : std::make_shared<const std::vector<uint8_t>>(c.bytes, 7);
    EXPECT_EQ(db.InsertSharedImage(0, 0, 0, c.format, c.width, c.height, pixels), kNoKey);
    EXPECT_EQ(db.FindImage("picture"), nullptr);
    EXPECT_EQ(db.Log().NoOpCount("InsertImage"), 1u);
    if (pixels) {
        EXPECT_EQ(pixels.use_count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedImageReject,
    ::testing::Values(RejectCase{"ThreeChannels", "rgb, name = picture", 2, 2, 12, false},
                      RejectCase{"NoChannelWord", "name = picture", 2, 2, 16, false},
                      RejectCase{"NullPixels", "rgba, name = picture", 2, 2, 0, true},
                      RejectCase{"TooFewBytes", "rgba, name = picture", 2, 2, 15, false},
                      RejectCase{"TooManyBytes", "rgba, name = picture", 2, 2, 17, false},
                      RejectCase{"ZeroWidth", "rgba, name = picture", 0, 2, 0, false},
                      RejectCase{"NegativeHeight", "rgba, name = picture", 2, -1, 16, false},
                      RejectCase{"TooWide", "rgba, name = picture", 16385, 1, 16385 * 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace navora::platform::scene::testing
