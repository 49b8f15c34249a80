// The timeline drawn by the real renderer with the built images: thumbnails rendered off-screen
// from the host's thumbnail segment appear at their places in the strip, under their borders
// and the bracket, and the strip reopens with the chosen view under the anchor.
#include <gtest/gtest.h>

#include <memory>

#include "RendererImplFixture.h"
#include "core/RewindHistory.h"
#include "render/ImageNames.h"
#include "platform/system/ResourceModule.h"
#include "scene/SceneTestSupport.h"
#include "support/BuiltModules.h"

namespace Navora::testing {
namespace {

using navora::platform::system::ResourceModule;
using scene::testing::Near;

class TimelinePixels : public RendererImplTest {
protected:
    static void SetUpTestSuite() { resources = ResourceModule::Open(BuiltModule("en-US", "NavoraRes")).release(); }
    static void TearDownTestSuite() { delete resources; }

    void SetUp() override {
        if (BuiltLibraryDir().empty()) GTEST_SKIP() << "no resource modules in this build";
        ASSERT_NE(resources, nullptr);
        // The host's thumbnail segment: left half blue, right half red, unlit, at z = 0.
        const scene::Key key = db.OpenSegment("/thumbs");
        db.SetVisibility("faces = on, edges = off, lights = off");
        Half(-2.0, 0.0, "(R = 0 G = 0 B = 1)");
        Half(0.0, 2.0, "(R = 1 G = 0 B = 0)");
        db.CloseSegment();
        host.thumbnailSegment = key;
        withImages = std::make_unique<RendererImpl>(RendererServices{&db, nullptr, resources, nullptr});
        withImages->Initialize();
        withImages->AttachScene(0, viewKey, &host);
        withImages->SetViewSize(kViewSide, kViewSide);
        // The rewind wedge keeps the timeline's images loaded while it may show the strip.
        for (const char* name : {"HRbracket", "HRbracketS", "HRborderI", "HRborderA", "HRrewind"}) {
            withImages->RetainResourceIcon(ImageIdOfName(name));
        }
        ASSERT_TRUE(withImages->SyncResourceIcons());
        history.SetRenderer(withImages.get());
        history.SetViewSize(kViewSide, kViewSide);
        history.SetThumbnailSize(16.0f);
        history.SetThumbnailGap(4.0f);
    }
    void TearDown() override {
        history.SetRenderer(nullptr);  // the thumbnails go back before their renderer
        withImages.reset();
    }

    void Half(double x0, double x1, const char* diffuse) {
        db.OpenSegment("");
        const float p[12] = {float(x0), -2, 0, float(x1), -2, 0, float(x1), 2, 0, float(x0), 2, 0};
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        db.SetColor(std::string("faces = (diffuse = ") + diffuse + ")");
        db.CloseSegment();
    }
    // An orthographic view of one unit square centred at x.
    static CameraFrame Looking(double x) {
        CameraFrame f;
        f.eye = V(x, 0, 5);
        f.target = V(x, 0, 0);
        f.up = V(0, 1, 0);
        f.fieldWidth = f.fieldHeight = 1.0;
        f.projection = kOrthographic;
        return f;
    }
    scene::Target Frame() {
        withImages->ClearOverlay();
        history.DrawTimeline(Looking(0.0));
        return Render();
    }

    static ResourceModule* resources;  // owned by the suite
    std::unique_ptr<RendererImpl> withImages;
    RewindHistory history;
};
ResourceModule* TimelinePixels::resources = nullptr;

TEST_F(TimelinePixels, EachThumbnailShowsItsViewAtItsPlace) {
    history.Append(Looking(-1.0), nullptr);  // sees blue
    history.Append(Looking(1.0), nullptr);   // sees red; the current view
    ASSERT_NE(history.GetEntries()[0].thumbnail, nullptr);
    ASSERT_NE(history.GetEntries()[1].thumbnail, nullptr);
    // The current view under the anchor at x = 40, the older one a pitch (20) to the left;
    // the bracket's middle and the borders' middles are clear.
    history.ShowTimeline(Point2(40, 32), Looking(1.0));
    scene::Target t = Frame();
    EXPECT_TRUE(Near(t.AtView(40, 32), 255, 0, 0, 40));
    EXPECT_TRUE(Near(t.AtView(20, 32), 0, 0, 255, 40));
    EXPECT_TRUE(Near(t.AtView(58, 40), 255, 255, 255, 8)) << "nothing right of the newest";

    // Scrubbing onto the older view and closing makes it current; reopened, it lies under the
    // anchor and the newer one a pitch to the right.
    history.Scrub(Point2(20, 32));
    history.HideTimeline(Point2(20, 32));
    history.ShowTimeline(Point2(40, 32), Looking(-1.0));
    t = Frame();
    EXPECT_TRUE(Near(t.AtView(40, 32), 0, 0, 255, 40));
    EXPECT_TRUE(Near(t.AtView(60, 32), 255, 0, 0, 40));
}

}  // namespace
}  // namespace Navora::testing
