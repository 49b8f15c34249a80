// Reading the host camera: ToFrame and GetCamera.
#include "core/CameraOperationsImpl.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "support/BindingHarness.h"

namespace Navora {
namespace {

using testing::BindingHarness;
using testing::MakeHostCamera;

// atan(3/4) and atan(2) in degrees: the angles of the 3-4-5 and 1-2-sqrt(5) right triangles.
constexpr double kAtanThreeQuarters = 36.86989764584402;
constexpr double kAtanTwo = 63.43494882292201;

struct ReadCase {
    const char* name;
    int windowWidth;  // client size; 0 x 0 with hasWindow false means no window
    int windowHeight;
    bool hasWindow;
    float fieldWidth;
    float fieldHeight;
    double halfAngleX;  // expected
    double halfAngleY;
    double frameWidth;
    double frameHeight;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Eye (3, -1, 2) looking at (3, -1, 0): distance 2, so D = 4 and a field of 4 is seen under
// atan(4 / 4) = 45 degrees. Window fitting by hand: aspect a = height / width; if a < fh / fw
// the width grows to fh / a, else the height becomes fw * a.
const ReadCase kReadCases[] = {
    // a = 1 >= 3/4: height := 4 * 1 = 4.
    {"FieldFittedToSquareWindow", 400, 400, true, 4.0f, 3.0f, 45.0, 45.0, 4.0, 4.0},
    // a = 0.5 < 3/4: width := 3 / 0.5 = 6; halfAngleX still from the host's width 4.
    {"WidthGrowsInWideWindow", 800, 400, true, 4.0f, 3.0f, 45.0, kAtanThreeQuarters, 6.0, 3.0},
    // a = 2 >= 3/4: height := 4 * 2 = 8, seen under atan(8 / 4).
    {"HeightGrowsInTallWindow", 300, 600, true, 4.0f, 3.0f, 45.0, kAtanTwo, 4.0, 8.0},
    {"NoWindowKeepsHostField", 0, 0, false, 4.0f, 3.0f, 45.0, kAtanThreeQuarters, 4.0, 3.0},
    {"EmptyWindowKeepsHostField", 0, 300, true, 4.0f, 3.0f, 45.0, kAtanThreeQuarters, 4.0, 3.0},
    // atan(1e6) is above 89.991 degrees: held at 89.999. The vertical angle is not held:
    // atan(750000) = 90 - (1 / 750000) rad, to well below 1e-9 degrees.
    {"WideFieldHeldBelowRightAngle", 0, 0, false, 4.0e6f, 3.0e6f, 89.999,
     90.0 - 57.29577951308232 / 750000.0, 4.0e6, 3.0e6},
};

class HostCameraRead : public ::testing::TestWithParam<ReadCase>, protected BindingHarness {};

TEST_P(HostCameraRead, AnglesFromFieldAndFieldFittedToWindow) {
    const ReadCase& c = GetParam();
    view.hasWindow = c.hasWindow;
    view.window.SetClientSize(c.windowWidth, c.windowHeight);
    view.camera = MakeHostCamera({3, -1, 2}, {3, -1, 0}, {0, 1, 0}, c.fieldWidth, c.fieldHeight,
                                 kQ3DPerspective);

    CameraFrame frame;
    binding.GetCamera(frame);

    EXPECT_EQ(frame.eye, Vector3(3.0, -1.0, 2.0));
    EXPECT_EQ(frame.target, Vector3(3.0, -1.0, 0.0));
    EXPECT_EQ(frame.up, Vector3(0.0, 1.0, 0.0));
    EXPECT_NEAR(frame.halfAngleX, c.halfAngleX, 1e-9);
    EXPECT_NEAR(frame.halfAngleY, c.halfAngleY, 1e-9);
    EXPECT_DOUBLE_EQ(frame.fieldWidth, c.frameWidth);
    EXPECT_DOUBLE_EQ(frame.fieldHeight, c.frameHeight);
}

INSTANTIATE_TEST_SUITE_P(Binding, HostCameraRead, ::testing::ValuesIn(kReadCases),
                         testing::CaseName());

struct ProjectionCase {
    const char* name;
    Q3DProjection record;
    uint32_t frame;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) {
    *os << c.name;
}

// The two records number the projections the other way round; every record value but 0
// reads as perspective.
const ProjectionCase kProjectionCases[] = {
    {"RecordOrthographicIsFrameOrthographic", kQ3DOrthographic, kOrthographic},
    {"RecordPerspectiveIsFramePerspective", kQ3DPerspective, kPerspective},
    {"OtherRecordValueIsPerspective", static_cast<Q3DProjection>(5), kPerspective},
};

class HostProjectionRead : public ::testing::TestWithParam<ProjectionCase>,
                           protected BindingHarness {};

TEST_P(HostProjectionRead, NumberingSwapped) {
    view.camera.setProjection(GetParam().record);
    CameraFrame frame;
    frame.orthoOnAligned = true;
    binding.GetCamera(frame);
    EXPECT_EQ(frame.projection, GetParam().frame);
    EXPECT_FALSE(frame.orthoOnAligned);
}

INSTANTIATE_TEST_SUITE_P(Binding, HostProjectionRead, ::testing::ValuesIn(kProjectionCases),
                         testing::CaseName());

class HostCameraReadDetails : public ::testing::Test, protected BindingHarness {};

TEST_F(HostCameraReadDetails, FrameCarriesStoredPivotAndKeepsItsBlend) {
    binding.SetStoredPivot({7.0, 8.0, 9.0});
    CameraFrame frame;
    frame.pivot = {1.0, 1.0, 1.0};
    frame.projectionBlend = 0.25;
    binding.GetCamera(frame);
    EXPECT_EQ(frame.pivot, Vector3(7.0, 8.0, 9.0));
    EXPECT_EQ(frame.projectionBlend, 0.25);
}

TEST_F(HostCameraReadDetails, FlyOperationReadsPerspectiveWithoutChangingTheHost) {
    view.camera.setProjection(kQ3DOrthographic);
    BeginStillOperation(kFlyOperation);
    CameraFrame frame;
    binding.GetCamera(frame);
    EXPECT_EQ(frame.projection, kPerspective);
    EXPECT_EQ(view.camera.getProjection(), kQ3DOrthographic);
    EXPECT_EQ(view.cameraWrites, 0);

    binding.EndOperation(kFlyOperation);
    binding.GetCamera(frame);
    EXPECT_EQ(frame.projection, kOrthographic);
}

TEST_F(HostCameraReadDetails, WithoutHostNothingIsRead) {
    binding.SetHost(nullptr);
    CameraFrame frame;
    frame.eye = {1.0, 2.0, 3.0};
    binding.GetCamera(frame);
    EXPECT_EQ(frame.eye, Vector3(1.0, 2.0, 3.0));
    EXPECT_EQ(view.cameraReads, 0);
}

// ---- bad host cameras ----

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool IsFiniteFrame(const CameraFrame& f) {
    for (const Vector3& v : {f.eye, f.target, f.up, f.pivot}) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return false;
        }
    }
    return std::isfinite(f.halfAngleX) && std::isfinite(f.halfAngleY) &&
           std::isfinite(f.fieldWidth) && std::isfinite(f.fieldHeight);
}

struct BadCase {
    const char* name;
    Q3DCamera camera;
    bool taken;         // whether ToFrame takes the record
    double halfAngleX;  // expected when taken
    double halfAngleY;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Window 400 x 400 (aspect 1). Records with values that are not finite are refused; the
// others give finite frames.
const BadCase kBadCases[] = {
    {"NaNPosition", MakeHostCamera({kNaN, 0, 5}, {0, 0, 0}, {0, 1, 0}, 1, 1, kQ3DPerspective),
     false, 0, 0},
    {"InfiniteTarget", MakeHostCamera({0, 0, 5}, {0, -kInf, 0}, {0, 1, 0}, 1, 1, kQ3DPerspective),
     false, 0, 0},
    {"NaNUp", MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, kNaN, 0}, 1, 1, kQ3DPerspective), false, 0,
     0},
    {"InfiniteField", MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, 1, 0}, kInf, 1, kQ3DPerspective),
     false, 0, 0},
    // A zero field is seen under no angle; 0 / 0 in the fitting keeps the height 0 * 1.
    {"ZeroField", MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, 1, 0}, 0, 0, kQ3DPerspective), true, 0.0,
     0.0},
    // Eye on the target: a field of 4 at distance 0 is seen under atan(inf) = 90 degrees,
    // held at 89.999 horizontally; the fitted height 4 gives exactly 90 vertically.
    {"EyeOnTarget", MakeHostCamera({1, 1, 1}, {1, 1, 1}, {0, 1, 0}, 4, 3, kQ3DPerspective), true,
     89.999, 90.0},
    // Both at once would be 0 / 0; no field at no distance counts as no angle.
    {"ZeroFieldEyeOnTarget", MakeHostCamera({1, 1, 1}, {1, 1, 1}, {0, 1, 0}, 0, 0, kQ3DPerspective),
     true, 0.0, 0.0},
    // The up vector is read as it is, also along the view or zero (the axes taken from such a
    // view stay; a write replaces it): D = 10, atan(1 / 10).
    {"UpParallelToView", MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, 0, -1}, 1, 1, kQ3DPerspective),
     true, 5.710593137499643, 5.710593137499643},
    {"ZeroUp", MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, 0, 0}, 1, 1, kQ3DPerspective), true,
     5.710593137499643, 5.710593137499643},
};

class HostCameraBadInput : public ::testing::TestWithParam<BadCase>, protected BindingHarness {};

TEST_P(HostCameraBadInput, FrameStaysFinite) {
    const BadCase& c = GetParam();
    view.window.SetClientSize(400, 400);
    CameraFrame previous;
    previous.eye = {0.0, 0.0, 10.0};
    previous.up = {0.0, 1.0, 0.0};
    previous.halfAngleX = previous.halfAngleY = 30.0;
    previous.fieldWidth = previous.fieldHeight = 2.0;
    CameraFrame frame = previous;

    EXPECT_EQ(binding.ToFrame(c.camera, frame), c.taken);

    EXPECT_TRUE(IsFiniteFrame(frame));
    if (c.taken) {
        EXPECT_NEAR(frame.halfAngleX, c.halfAngleX, 1e-9);
        EXPECT_NEAR(frame.halfAngleY, c.halfAngleY, 1e-9);
        float up[3];
        c.camera.getUpVector(up);
        EXPECT_EQ(frame.up, Vector3(up[0], up[1], up[2]));
    } else {
        EXPECT_EQ(frame.eye, previous.eye);
        EXPECT_EQ(frame.target, previous.target);
        EXPECT_EQ(frame.up, previous.up);
        EXPECT_EQ(frame.halfAngleX, previous.halfAngleX);
        EXPECT_EQ(frame.fieldWidth, previous.fieldWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Binding, HostCameraBadInput, ::testing::ValuesIn(kBadCases),
                         testing::CaseName());

TEST_F(HostCameraReadDetails, BrokenHostCameraLeavesTheCachedFrameAlone) {
    view.camera = MakeHostCamera({0, 0, 4}, {0, 0, 0}, {0, 1, 0}, 2, 2, kQ3DPerspective);
    binding.Tick();
    const CameraFrame good = binding.GetCameraFrame();
    view.camera.setPosition(kNaN, 0.0f, 4.0f);
    binding.Tick();
    EXPECT_EQ(binding.GetCameraFrame().eye, good.eye);
    EXPECT_TRUE(IsFiniteFrame(binding.GetCameraFrame()));
}

}  // namespace
}  // namespace Navora
