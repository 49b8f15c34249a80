// The viewer's view object and session: the fitted home view, bounds, thumbnails, JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "navora/Q3DCamera.h"
#include "platform/system/Window.h"
#include "viewer/Session.h"
#include "viewer/ViewerHost.h"

namespace navora::viewer {
namespace {

using navora::platform::system::BasicWindow;

TEST(FittedView, ThreeQuarterAtTheDistanceThatHoldsTheSphere) {
    BoundingSphere sphere;
    sphere.centre = {1, 2, 3};
    sphere.radius = 2;
    sphere.found = true;
    const Q3DCamera c = ViewerHost::FittedView(sphere);
    float eye[3], target[3], field[2];
    c.getPosition(eye);
    c.getTarget(target);
    c.getField(field);
    EXPECT_FLOAT_EQ(target[0], 1);
    EXPECT_FLOAT_EQ(target[1], 2);
    EXPECT_FLOAT_EQ(target[2], 3);
    // A sphere of radius r seen under a half angle a fits at d = r / sin(a); with the 15 %
    // margin and a = 30 degrees, d = 1.15 * 2 / 0.5 = 4.6.
    const float d[3] = {eye[0] - target[0], eye[1] - target[1], eye[2] - target[2]};
    EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 4.6f, 1e-4f);
    // Right of, above and in front of the target in the document axes (front -z, up +y; the
    // right of a front view is -x).
    EXPECT_LT(d[0], 0);
    EXPECT_GT(d[1], 0);
    EXPECT_LT(d[2], 0);
    // The field at the target is 2 d tan(a) = 9.2 * 0.57735.
    EXPECT_NEAR(field[0], 9.2f * 0.5773503f, 1e-4f);
    EXPECT_FLOAT_EQ(field[0], field[1]);
    EXPECT_EQ(c.getProjection(), kQ3DPerspective);
    // Nothing to fit: the record's own default.
    EXPECT_EQ(ViewerHost::FittedView(BoundingSphere{}), Q3DCamera());
}

TEST(ViewerHostSlots, EmptySceneHasNoBoundsAndNoThumbnailSegment) {
    BasicWindow window(64, 48);
    ViewerHost host(window);
    float centre[3] = {7, 7, 7};
    float radius = 7;
    bool found = true;
    EXPECT_NE(host.GetBounds(false, &centre, &radius, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(host.GetThumbnailSegment(), -1);
    NavoraWindow* given = nullptr;
    EXPECT_EQ(host.GetWindow(&given), 0);
    EXPECT_EQ(given, &window);
}

TEST(ViewerHostSlots, BoundsHomeCameraAndARebuiltThumbnailSegment) {
    BasicWindow window(64, 48);
    ViewerHost host(window);
    host.LoadModel(SampleScene());
    float centre[3] = {0, 0, 0};
    float radius = 0;
    bool found = false;
    EXPECT_EQ(host.GetBounds(true, &centre, &radius, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(radius, host.Sphere().radius);

    Q3DCamera home;
    host.GetHomeCamera(&home);
    EXPECT_EQ(home, ViewerHost::FittedView(host.Sphere()));
    Q3DCamera stored;
    stored.setPosition(9, 9, 9);
    host.SetHomeCamera(&stored);
    host.GetHomeCamera(&home);
    EXPECT_EQ(home, stored);

    // The engine may delete the thumbnail segment; the next request gets a new one, outside
    // the view segment, holding the model again.
    const int32_t first = host.GetThumbnailSegment();
    ASSERT_NE(first, -1);
    host.Scene().DeleteByKey(first);
    const int32_t second = host.GetThumbnailSegment();
    const std::string path = host.Scene().ShowSegmentName(second);
    EXPECT_EQ(path.rfind("/thumbnail", 0), 0u) << path;
    const auto* segment = host.Scene().FindSegmentByKey(second);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->children.size(), SampleScene().parts.size());
}

TEST(ViewerHostSlots, CameraWritesRepaintAndStatusShowsInTheTitle) {
    BasicWindow window(64, 48);
    ViewerHost host(window);
    Q3DCamera c;
    c.setPosition(1, 2, 3);
    (void)window.TakeInvalidated();
    host.SetCamera(&c);
    EXPECT_TRUE(window.TakeInvalidated());
    EXPECT_EQ(host.Camera(), c);
    EXPECT_EQ(host.StatusText(), "");
    host.SetBusy(true);
    host.OnNearLimit(true);
    host.SetQuickMoves(true);
    EXPECT_EQ(host.StatusText(), " [busy] [near limit] [quick moves]");
}

TEST(SessionJson, CameraLineAndNonFiniteValuesAsNull) {
    BasicWindow window(64, 48);
    Session session(window);
    Q3DCamera c;
    c.setPosition(1.5f, -2, 0.25f);
    c.setTarget(0, 0, 0);
    c.setUpVector(0, 1, 0);
    c.setField(4, 3);
    c.setProjection(kQ3DOrthographic);
    session.Host().SetCamera(&c);
    EXPECT_EQ(session.CameraJson(),
              "{\"eye\":[1.5,-2,0.25],\"target\":[0,0,0],\"up\":[0,1,0],\"field\":[4,3],\"projection\":\"orthographic\"}");
    c.setPosition(std::numeric_limits<float>::quiet_NaN(), INFINITY, 0);
    session.Host().SetCamera(&c);
    EXPECT_EQ(session.CameraJson().rfind("{\"eye\":[null,null,0]", 0), 0u) << session.CameraJson();
}

TEST(SessionDraw, ZeroSizeWindowDrawsNothingAndResizesBack) {
    BasicWindow window(0, 0);
    Session session(window);
    session.Host().LoadModel(SampleScene());
    EXPECT_EQ(session.Draw().Width(), 0);
    window.SetClientSize(32, 16);
    const auto& frame = session.Draw();
    EXPECT_EQ(frame.Width(), 32);
    EXPECT_EQ(frame.Height(), 16);
}

}  // namespace
}  // namespace navora::viewer
