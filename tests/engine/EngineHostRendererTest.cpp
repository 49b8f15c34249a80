// The engine on the host renderer: the platform given through the exported setter reaches the
// renderer Attach creates, which builds its segments below the host's view segment and takes
// them away on Detach.
#include <gtest/gtest.h>

#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "render/RendererImpl.h"
#include "support/TestHostView.h"

namespace Navora {
namespace {

namespace scene = navora::platform::scene;

class EngineHostRenderer : public ::testing::Test {
protected:
    EngineHostRenderer() {
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        NavoraSetEnginePlatform(&engine, &db, nullptr);
    }
    scene::Database db;
    scene::Key viewKey = scene::kNoKey;
    testing::TestHostView view;
    NavoraInstance engine;
};

TEST_F(EngineHostRenderer, AttachBuildsTheWidgetSegmentsAndDetachRemovesThem) {
    engine.Attach(&view, 0, viewKey, nullptr);
    ASSERT_NE(dynamic_cast<RendererImpl*>(engine.GetRenderer()), nullptr);
    EXPECT_NE(db.FindSegment("/view/NAVORAWIDGETSEGMENT"), scene::kNoKey);
    EXPECT_NE(db.FindSegment("/view/NAVORATEXTURECACHE"), scene::kNoKey);
    engine.Detach();
    EXPECT_EQ(engine.GetRenderer(), nullptr);
    EXPECT_EQ(db.FindSegment("/view/NAVORAWIDGETSEGMENT"), scene::kNoKey);
}

TEST_F(EngineHostRenderer, AFullFrameRefreshesTheWidgetSegment) {
    engine.Attach(&view, 0, viewKey, nullptr);
    engine.SetViewSize(400, 300);
    engine.Update(0, false, 0);
    // A full redraw refreshes the segment in the normal (not quick) mode, which the host hears.
    EXPECT_EQ(view.quickMovesCalls, std::vector<bool>{false});
    EXPECT_EQ(view.endFrames, 1);
}

TEST_F(EngineHostRenderer, TheRendererReadsTheCubeLabelFromTheSettings) {
    FacetorParams p;
    p.label = L"Model";
    p.labelStyle = true;
    engine.SetFacetorParams(p);
    std::wstring label;
    bool style = false;
    engine.GetCubeLabel(label, style);
    EXPECT_EQ(label, L"Model");
    EXPECT_TRUE(style);
}

}  // namespace
}  // namespace Navora
