// The per-frame upkeep of the host renderer — clearing the overlays and the sphere, refreshing
// the widget segment — and what shutting down leaves in the host's scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RendererImplFixture.h"
#include "support/CaseName.h"

namespace Navora::testing {
namespace {

TEST_F(RendererImplTest, ClearOverlayDeletesTheOverlaysAndTheSphere) {
    ResourceIcon3D sphere(0);
    sphere.SetSize(1.0);
    // Drawing creates the sphere's segments. The checks after it prove that they exist, so that
    // their absence after the clear means something.
    ASSERT_TRUE(renderer.DrawIcon3D(&sphere));
    EXPECT_NE(renderer.GetSceneLayer()->SphereKey(), scene::kNoKey);
    EXPECT_NE(db.FindSegment("/view/green sphere/shown"), scene::kNoKey);
    EXPECT_NE(db.FindSegment("/view/green sphere/transparency"), scene::kNoKey);
    renderer.ClearOverlay();
    EXPECT_EQ(db.FindSegment("/view/green sphere"), scene::kNoKey);
    EXPECT_EQ(db.FindSegment("/view/NAVORAWIDGETSEGMENT/2doverlay"), scene::kNoKey);
    EXPECT_EQ(db.FindSegment("/view/NAVORAWIDGETSEGMENT/3doverlay"), scene::kNoKey);
    // The stored key must be reset together with the segment, or later calls would work with the
    // key of something deleted.
    EXPECT_EQ(renderer.GetSceneLayer()->SphereKey(), scene::kNoKey);
    // A second clear finds nothing to delete and breaks nothing.
    renderer.ClearOverlay();
    EXPECT_EQ(db.OpenDepth(), 0);
}

// One refresh and the values the host must be told, in order. An empty list means that the host is
// not called at all, which differs from being told false.
struct RefreshCase {
    const char* name;
    int viewMode;
    bool quick;
    const char* markupQuickMoves;  // null: the host has no markup overlay
    std::vector<bool> told;
};

class RefreshWidget : public RendererImplTest, public ::testing::WithParamInterface<RefreshCase> {};

// The markup overlay's setting matters only for a quick refresh: "spriting" then silences the
// call, while a refresh that is not quick reports false regardless. View mode 1 reports nothing.
TEST_P(RefreshWidget, TellsTheHostAboutQuickMovesUnlessSpriting) {
    const RefreshCase& c = GetParam();
    host.viewMode = c.viewMode;
    if (c.markupQuickMoves != nullptr) {
        // The test plays the host here and plants the markup segment. Its close must match the
        // open, since the open depth is checked at the end.
        db.OpenSegment("/view/LONG_TERM_MARKUP_OVERLAY");
        db.SetHeuristics(std::string("quick moves = ") + c.markupQuickMoves);
        db.CloseSegment();
    }
    renderer.RefreshWidgetSegment(c.quick, false);
    EXPECT_EQ(host.quickMovesCalls, c.told);
    // The second argument of the refresh is false, so the redraw setting must stay as it was.
    EXPECT_FALSE(db.RedrawUnset());
    EXPECT_EQ(db.OpenDepth(), 0);
}

const RefreshCase kRefreshCases[] = {
    {"QuickTellsTrue", 0, true, nullptr, {true}},
    {"QuickWithSpritingTellsNothing", 0, true, "spriting", {}},
    {"QuickWithOtherMovesTellsTrue", 0, true, "off", {true}},
    {"NotQuickTellsFalse", 0, false, "spriting", {false}},
    {"ViewMode1TellsNothing", 1, true, nullptr, {}},
};
INSTANTIATE_TEST_SUITE_P(Renderer, RefreshWidget, ::testing::ValuesIn(kRefreshCases), CaseName());

TEST_F(RendererImplTest, RefreshUnsetsTheRedrawWhenAsked) {
    renderer.RefreshWidgetSegment(false, true);
    EXPECT_TRUE(db.RedrawUnset());
    // The update is sent exactly once and addressed to the root segment, not to the view.
    EXPECT_EQ(db.Log().Count("ControlUpdate", "/,unset redraw"), 1u);
}

TEST_F(RendererImplTest, ShutdownTakesTheLibrarysSegmentsAndTexturesOutOfTheHostScene) {
    DynamicIcon2D* icon = renderer.CreateTextIcon(L"Left");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(renderer.RetainTextIcon(5), nullptr);  // a shared text icon, released at shutdown
    // The name is read while the renderer is still running, because after the shutdown it is
    // needed to show that the texture has left the scene.
    const std::string name = renderer.GetSceneLayer()->TextureName(icon->GetTextureId());
    ResourceIcon3D sphere(0);
    sphere.SetSize(1.0);
    renderer.DrawIcon3D(&sphere);
    EXPECT_TRUE(renderer.Shutdown());
    // The segments of the widgets, both caches and the sphere all sit directly under the view, so
    // looking up these four paths covers their contents too.
    for (const char* path : {"/view/NAVORAWIDGETSEGMENT", "/view/NAVORATEXTURECACHE", "/view/NAVORAREWINDCACHE",
                             "/view/green sphere"}) {
        EXPECT_EQ(db.FindSegment(path), scene::kNoKey) << path;
    }
    EXPECT_EQ(db.FindTexture(name), nullptr);
    EXPECT_EQ(renderer.FindTextIcon(5), nullptr);
    EXPECT_NE(db.FindSegment("/view/model"), scene::kNoKey);  // the host's own stays
    EXPECT_EQ(db.OpenDepth(), 0);
    // The caller owns an icon from CreateTextIcon and must delete it even after the shutdown. The
    // one from RetainTextIcon is shared and released by the renderer, so it is not deleted here.
    delete icon;  // its texture went with the renderer
}

}  // namespace
}  // namespace Navora::testing
