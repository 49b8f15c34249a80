// Writing the host camera: SetCamera, its minimum distance and the round trip back.
#include "core/CameraOperationsImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "support/BindingHarness.h"

namespace Navora {
namespace {

using testing::BindingHarness;
using testing::HostPosition;
using testing::HostTarget;
using testing::HostUp;

// focusRadius 100 gives the minimum distance m = 100 * 0.0025 = 0.25.
constexpr double kFocusRadius = 100.0;
constexpr double kMinimum = 0.25;

CameraFrame FrameLookingDownZ(double distance, uint32_t projection) {
    CameraFrame f;
    f.eye = {1.0, 2.0, 3.0};
    f.target = {1.0, 2.0, 3.0 - distance};
    f.up = {0.0, 1.0, 0.0};
    f.pivot = {4.0, 5.0, 6.0};
    f.halfAngleX = 45.0;  // tan 45 = 1: the written field is 2d x 2d
    f.halfAngleY = 45.0;
    f.fieldWidth = f.fieldHeight = 2.0 * distance;
    f.projection = projection;
    return f;
}

struct NearCase {
    const char* name;
    double distance;  // eye to target, in minimum distances
    bool orthographic;
    bool shot;
    bool largeNearLimit;
    int viewMode;
    bool written;
    double writtenDistance;       // in minimum distances, when written
    std::vector<bool> nearLimit;  // what the host hears
};
void PrintTo(const NearCase& c, std::ostream* os) {
    *os << c.name;
}

// The rules by hand: k = 1, or with the large limit 20 for view mode 2 and 10 otherwise;
// during a shot k * m >= L drops the write; otherwise m >= L moves the target out to m.
const NearCase kNearCases[] = {
    {"FarEnoughWritten", 2.0, false, false, false, 0, true, 2.0, {false}},
    // 0.4 m is 0.001 x the focus radius: moved out to 0.0025 x the focus radius.
    {"TooCloseMovedOut", 0.4, false, false, false, 0, true, 1.0, {true}},
    {"TooCloseDuringShotDropped", 0.4, false, true, false, 0, false, 0.0, {true}},
    {"FarEnoughDuringShotWritten", 2.0, false, true, false, 0, true, 2.0, {false}},
    {"LargeLimitModeTwoShotInsideDropped", 19.0, false, true, true, 2, false, 0.0, {true}},
    {"LargeLimitModeTwoShotOutsideWritten", 21.0, false, true, true, 2, true, 21.0, {false}},
    {"LargeLimitOtherModeShotInsideDropped", 9.0, false, true, true, 1, false, 0.0, {true}},
    {"LargeLimitOtherModeShotOutsideWritten", 11.0, false, true, true, 1, true, 11.0, {false}},
    {"LargeLimitWithoutShotWritten", 5.0, false, false, true, 2, true, 5.0, {false}},
    {"LargeLimitWithoutShotMovedOut", 0.4, false, false, true, 2, true, 1.0, {true}},
    // Eye on the target (below 0.0001): dropped before the near limit is looked at.
    {"EyeOnTargetDropped", 0.0002, false, false, false, 0, false, 0.0, {}},
    // Orthographic writes keep their target and always report no near limit.
    {"OrthographicCloseKeepsTarget", 0.4, true, false, false, 0, true, 0.4, {false}},
    {"OrthographicCloseDuringShotWritten", 0.4, true, true, true, 2, true, 0.4, {false}},
    {"OrthographicEyeOnTargetDropped", 0.0002, true, false, false, 0, false, 0.0, {false}},
};

class HostCameraNearLimit : public ::testing::TestWithParam<NearCase>, protected BindingHarness {};

TEST_P(HostCameraNearLimit, WrittenMovedOrDropped) {
    const NearCase& c = GetParam();
    binding.GetParameters().focusRadius = kFocusRadius;
    view.largeNearLimit = c.largeNearLimit;
    view.viewMode = c.viewMode;
    if (c.shot) {
        ASSERT_TRUE(StartEndlessShot());
    }
    const Q3DCamera before = view.camera;
    const CameraFrame frame =
        FrameLookingDownZ(c.distance * kMinimum, c.orthographic ? kOrthographic : kPerspective);

    binding.SetCamera(frame);

    EXPECT_EQ(view.nearLimitCalls, c.nearLimit);
    EXPECT_EQ(binding.WasCameraWritten(), c.written);
    if (!c.written) {
        EXPECT_EQ(view.cameraWrites, 0);
        EXPECT_EQ(view.camera, before);
        return;
    }
    ASSERT_EQ(view.cameraWrites, 1);
    const double d = c.writtenDistance * kMinimum;
    EXPECT_EQ(HostPosition(view.camera), Vector3(1.0f, 2.0f, 3.0f));
    const Vector3 target = HostTarget(view.camera);
    EXPECT_FLOAT_EQ(target.x, 1.0f);
    EXPECT_FLOAT_EQ(target.y, 2.0f);
    EXPECT_FLOAT_EQ(target.z, static_cast<float>(3.0 - d));
    EXPECT_EQ(HostUp(view.camera), Vector3(0.0f, 1.0f, 0.0f));
    float field[2];
    view.camera.getField(field);
    EXPECT_NEAR(field[0], 2.0 * d, 1e-6 * (1.0 + d));
    EXPECT_NEAR(field[1], 2.0 * d, 1e-6 * (1.0 + d));
    EXPECT_EQ(view.camera.getProjection(), c.orthographic ? kQ3DOrthographic : kQ3DPerspective);
}

INSTANTIATE_TEST_SUITE_P(Binding, HostCameraNearLimit, ::testing::ValuesIn(kNearCases),
                         testing::CaseName());

class HostCameraWrite : public ::testing::Test, protected BindingHarness {};

TEST_F(HostCameraWrite, FlagsPivotAndInvalidation) {
    bool settingDuringWrite = false;
    view.onSetCamera = [&] { settingDuringWrite = binding.IsSettingHostCamera(); };
    binding.SetCamera(FrameLookingDownZ(2.0, kPerspective));

    EXPECT_TRUE(settingDuringWrite);
    EXPECT_FALSE(binding.IsSettingHostCamera());
    EXPECT_TRUE(binding.WasCameraWritten());
    EXPECT_EQ(binding.GetStoredPivot(), Vector3(4.0, 5.0, 6.0));
    EXPECT_EQ(engine.invalidates, 1);

    // A dropped write still invalidates, and leaves the stored pivot alone.
    binding.ClearFrameFlags();
    CameraFrame onTarget = FrameLookingDownZ(0.0, kPerspective);
    onTarget.pivot = {9.0, 9.0, 9.0};
    binding.SetCamera(onTarget);
    EXPECT_EQ(engine.invalidates, 2);
    EXPECT_FALSE(binding.WasCameraWritten());
    EXPECT_EQ(binding.GetStoredPivot(), Vector3(4.0, 5.0, 6.0));
}

TEST_F(HostCameraWrite, WithoutHostNothingHappens) {
    binding.SetHost(nullptr);
    binding.SetCamera(FrameLookingDownZ(2.0, kPerspective));
    EXPECT_EQ(engine.invalidates, 0);
    EXPECT_FALSE(binding.WasCameraWritten());
    EXPECT_EQ(view.cameraWrites, 0);
}

TEST_F(HostCameraWrite, BrokenFramesAreDropped) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<CameraFrame> broken(5, FrameLookingDownZ(2.0, kPerspective));
    broken[0].eye.x = kNaN;
    broken[1].target.z = std::numeric_limits<double>::infinity();
    broken[2].pivot.y = kNaN;
    broken[3].halfAngleY = kNaN;
    broken[4].eye.y = 1e39;  // beyond single precision
    for (const CameraFrame& f : broken) {
        binding.SetCamera(f);
    }
    EXPECT_EQ(view.cameraWrites, 0);
    EXPECT_FALSE(binding.WasCameraWritten());
    EXPECT_EQ(binding.GetStoredPivot(), Vector3());
}

// An up along the view (here within a millionth of it) would give the host no roll to show.
TEST_F(HostCameraWrite, UpAlongTheViewIsWrittenAcrossIt) {
    for (const Vector3 up : {Vector3{0.0, 0.0, -1.0}, Vector3{1e-8, 0.0, 3.0}, Vector3{}}) {
        CameraFrame f = FrameLookingDownZ(2.0, kPerspective);
        f.up = up;
        binding.SetCamera(f);
        const Vector3 written = HostUp(view.camera);
        const Vector3 direction = Normalized(HostTarget(view.camera) - HostPosition(view.camera));
        EXPECT_NEAR(Length(written), 1.0, 1e-6);
        EXPECT_NEAR(Dot(written, direction), 0.0, 1e-6);
    }
    EXPECT_EQ(view.cameraWrites, 3);
}

// ---- round trips frame -> host camera -> frame ----

struct RoundTripCase {
    const char* name;
    CameraFrame frame;
    int windowWidth;
    int windowHeight;
    Q3DProjection record;  // the projection the host camera gets
};
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

CameraFrame MakeFrame(Vector3 eye, Vector3 target, Vector3 up, Vector3 pivot, double hx, double hy,
                      double fw, double fh, uint32_t projection) {
    CameraFrame f;
    f.eye = eye;
    f.target = target;
    f.up = up;
    f.pivot = pivot;
    f.halfAngleX = hx;
    f.halfAngleY = hy;
    f.fieldWidth = fw;
    f.fieldHeight = fh;
    f.projection = projection;
    return f;
}

// Frames whose fields agree with their angles and the window, so that they come back:
// distance 4 and 45 degrees give a width of tan 45 * 8 = 8; atan(3/4) gives 6; a 400 x 300
// window keeps 8 x 6. Distance 5 and atan(1/2) give 5 x 5 in a square window.
const RoundTripCase kRoundTrips[] = {
    {"Perspective",
     MakeFrame({1.0, 2.0, 3.0}, {1.0, 2.0, -1.0}, {0.0, 1.0, 0.0}, {0.5, 0.5, 0.5}, 45.0,
               36.86989764584402, 8.0, 6.0, kPerspective),
     400, 300, kQ3DPerspective},
    {"Orthographic",
     MakeFrame({0.0, 5.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {0.0, 0.0, 0.0},
               26.56505117707799, 26.56505117707799, 5.0, 5.0, kOrthographic),
     400, 400, kQ3DOrthographic},
    // The up vector is kept as given, not made orthogonal or unit length.
    {"SlantedUpKept",
     MakeFrame({1.0, 2.0, 3.0}, {1.0, 2.0, -1.0}, {0.0, 2.0, 1.0}, {-3.0, 0.0, 1.0}, 45.0,
               36.86989764584402, 8.0, 6.0, kPerspective),
     800, 600, kQ3DPerspective},
};

class HostCameraRoundTrip : public ::testing::TestWithParam<RoundTripCase>,
                            protected BindingHarness {};

TEST_P(HostCameraRoundTrip, FrameComesBack) {
    const RoundTripCase& c = GetParam();
    view.window.SetClientSize(c.windowWidth, c.windowHeight);
    binding.SetCamera(c.frame);
    ASSERT_EQ(view.cameraWrites, 1);
    EXPECT_EQ(view.camera.getProjection(), c.record);

    CameraFrame back;
    binding.GetCamera(back);
    EXPECT_EQ(back.projection, c.frame.projection);
    EXPECT_EQ(back.pivot, c.frame.pivot);
    // Single precision in the host record: agreement to float rounding.
    constexpr double kTolerance = 1e-5;
    for (int i = 0; i < 3; ++i) {
        const auto component = [i](const Vector3& v) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
        EXPECT_NEAR(component(back.eye), component(c.frame.eye), kTolerance);
        EXPECT_NEAR(component(back.target), component(c.frame.target), kTolerance);
        EXPECT_NEAR(component(back.up), component(c.frame.up), kTolerance);
    }
    EXPECT_NEAR(back.halfAngleX, c.frame.halfAngleX, kTolerance);
    EXPECT_NEAR(back.halfAngleY, c.frame.halfAngleY, kTolerance);
    EXPECT_NEAR(back.fieldWidth, c.frame.fieldWidth, kTolerance);
    EXPECT_NEAR(back.fieldHeight, c.frame.fieldHeight, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Binding, HostCameraRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         testing::CaseName());

// ---- through CameraOperations: a frame is written only when it changed ----

struct StepCase {
    const char* name;
    double dx;  // the shot's step
    bool written;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

// The comparison tolerance is 0.00001 in single precision.
const StepCase kStepCases[] = {
    {"NoMoveNotWritten", 0.0, false},
    {"MoveBelowToleranceNotWritten", 0.000005, false},
    {"MoveBeyondToleranceWritten", 0.00002, true},
    {"LargeMoveWritten", 1.0, true},
};

class HostCameraStep : public ::testing::TestWithParam<StepCase>, protected BindingHarness {};

TEST_P(HostCameraStep, WrittenOnlyWhenChanged) {
    const StepCase& c = GetParam();
    view.camera = testing::MakeHostCamera({0, 0, 5}, {0, 0, 0}, {0, 1, 0}, 4, 3, kQ3DPerspective);
    ASSERT_TRUE(StartEndlessShot(c.dx));
    binding.ClearFrameFlags();

    ASSERT_TRUE(binding.StepShot(0.1));

    EXPECT_EQ(view.cameraWrites, c.written ? 1 : 0);
    EXPECT_EQ(binding.WasCameraWritten(), c.written);
    EXPECT_EQ(binding.WasRedrawRequested(), c.written);
    if (c.written) {
        EXPECT_FLOAT_EQ(HostPosition(view.camera).y, static_cast<float>(c.dx));
    }
}

INSTANTIATE_TEST_SUITE_P(Binding, HostCameraStep, ::testing::ValuesIn(kStepCases),
                         testing::CaseName());

}  // namespace
}  // namespace Navora
