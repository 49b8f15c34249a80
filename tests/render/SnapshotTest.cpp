// A small lit model with a frame of overlays drawn through RendererImpl: a translucent panel,
// an outlined box, a text label, the pivot sphere and a 3D overlay quad. With
// NAVORA_RENDERER_SNAPSHOT set to a file path the frame is also written as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RendererImplFixture.h"
#include "platform/scene/PngWriter.h"
#include "scene/SceneTestSupport.h"

namespace Navora::testing {
namespace {

using scene::testing::Near;

constexpr int kSide = 256;

// A unit cube centred at the origin, each side its own colour, faces wound outwards.
void Cube(scene::Database& db) {
    db.OpenSegment("/view/model");
    db.SetVisibility("faces = on, edges = off, lights = on");
    struct Side {
        float p[12];
        const char* colour;
    };
    const Side sides[] = {
        {{-1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1}, "faces = (diffuse = (R = 0.9 G = 0.2 B = 0.2))"},      // +z
        {{1, -1, 1, 1, -1, -1, 1, 1, -1, 1, 1, 1}, "faces = (diffuse = (R = 0.2 G = 0.8 B = 0.2))"},      // +x
        {{-1, 1, 1, 1, 1, 1, 1, 1, -1, -1, 1, -1}, "faces = (diffuse = (R = 0.2 G = 0.3 B = 0.9))"},      // +y
        {{-1, -1, -1, -1, 1, -1, 1, 1, -1, 1, -1, -1}, "faces = (diffuse = (R = 0.7 G = 0.7 B = 0.2))"},  // -z
        {{-1, -1, -1, -1, -1, 1, -1, 1, 1, -1, 1, -1}, "faces = (diffuse = (R = 0.7 G = 0.2 B = 0.7))"},  // -x
        {{-1, -1, -1, 1, -1, -1, 1, -1, 1, -1, -1, 1}, "faces = (diffuse = (R = 0.2 G = 0.7 B = 0.7))"},  // -y
    };
    const int faces[5] = {4, 0, 1, 2, 3};
    for (const Side& s : sides) {
        db.OpenSegment("");
        db.InsertShell(4, s.p, 5, faces);
        db.SetColor(s.colour);
        db.CloseSegment();
    }
    db.CloseSegment();
}

TEST(RendererSnapshot, ModelWithOverlays) {
    scene::Database db;
    const scene::Key view = db.OpenSegment("/view");
    db.SetCamera(SV(4, 3, 5), SV(0, 0, 0), SV(0, 1, 0), 3.2, 3.2, "perspective");
    db.SetHeuristics("backplane cull");
    db.CloseSegment();
    Cube(db);
    TestHostView host;
    host.window.SetClientSize(kSide, kSide);
    RendererImpl renderer(RendererServices{&db, nullptr, nullptr, nullptr});
    ASSERT_TRUE(renderer.Initialize());
    renderer.AttachScene(0, view, &host);
    renderer.SetViewSize(kSide, kSide);
    DynamicIcon2D* label = renderer.CreateTextIcon1(L"Front");
    ASSERT_NE(label, nullptr);

    renderer.ClearOverlay();
    // The pivot sphere at a cube corner, and a 3D overlay quad seen with the view's camera.
    ResourceIcon3D pivot(0);
    pivot.SetPosition(V(1, 1, 1));
    pivot.SetSize(0.5);
    renderer.DrawIcon3D(&pivot);
    CameraFrame camera;
    camera.eye = V(4, 3, 5);
    camera.up = V(0, 1, 0);
    camera.halfAngleY = 17.0;
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(kSide - 40, kSide - 40, 40, 40), camera, kOverlay3D));
    const float marker[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    Material orange;
    orange.red = 1.0f;
    orange.green = 0.6f;
    orange.blue = 0.1f;
    renderer.DrawQuads(4, marker, nullptr, orange);
    renderer.EndOverlay();
    // The 2D overlay: a translucent panel along the bottom, its outline, and the label.
    ASSERT_TRUE(renderer.BeginOverlay(Rect2(kSide / 2.0, kSide / 2.0, kSide / 2.0, kSide / 2.0), camera, kOverlay2D));
    const float panel[12] = {8, 8, 0, 248, 8, 0, 248, 48, 0, 8, 48, 0};
    Material glass;
    glass.red = 0.1f;
    glass.green = 0.1f;
    glass.blue = 0.1f;
    glass.opacity = 0.5f;
    glass.style = 5;
    renderer.DrawQuads(4, panel, nullptr, glass);
    Material outline;
    outline.red = outline.green = outline.blue = 0.0f;
    outline.style = 1;
    outline.edgeWeight = 2.0f;
    renderer.DrawQuads(4, panel, nullptr, outline);
    label->SetCenter(Point2(128, 28));
    renderer.DrawDynamicIcon(label);
    renderer.EndOverlay();
    renderer.ResetDepthRange();
    renderer.RefreshWidgetSegment(false, false);

    scene::Target target(kSide, kSide);
    db.UpdateDisplay(view, target);
    if (const char* path = std::getenv("NAVORA_RENDERER_SNAPSHOT")) {
        EXPECT_TRUE(scene::WritePng(path, target));
    }
    // The cube fills the middle; the panel darkens the white background at its right end; the
    // 3D marker square shows in its own viewport at the top right; white corners stay white.
    const scene::Rgba8 middle = target.AtView(128, 140);
    EXPECT_FALSE(Near(middle, 255, 255, 255, 20));
    EXPECT_TRUE(Near(target.AtView(244, 12), 140, 140, 140, 6));  // 0.5 · 25.5 + 0.5 · 255
    EXPECT_TRUE(Near(target.AtView(kSide - 40, kSide - 40), 255, 153, 26, 6));
    EXPECT_TRUE(Near(target.AtView(2, kSide - 2), 255, 255, 255));
    renderer.ReleaseDynamicIcon(&label);
    // Every option string the frame used is one the scene layer knows.
    EXPECT_TRUE(db.UnknownOptions().empty()) << db.UnknownOptions().front();
}

}  // namespace
}  // namespace Navora::testing
