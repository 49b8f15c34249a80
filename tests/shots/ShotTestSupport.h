// Helpers for the shot tests: a start view, a shot begun on a fake host, its frames at the
// start, middle, end and past the end, and vector comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/CameraFrame.h"
#include "core/Shot.h"
#include "core/Vector3.h"
#include "support/FakeCameraOperations.h"

namespace Navora::testing {

// A perspective view down -z from (0, 0, 10) onto the origin (target and pivot), up +y, half
// angles 30 degrees, field 1 x 1.
inline CameraFrame FrontOnView() {
    CameraFrame f;
    f.eye = {0.0, 0.0, 10.0};
    f.target = {0.0, 0.0, 0.0};
    f.up = {0.0, 1.0, 0.0};
    f.pivot = {0.0, 0.0, 0.0};
    f.halfAngleX = 30.0;
    f.halfAngleY = 30.0;
    f.fieldWidth = 1.0;
    f.fieldHeight = 1.0;
    return f;
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool IsFinite(const CameraFrame& f) {
    return IsFinite(f.eye) && IsFinite(f.target) && IsFinite(f.up) && IsFinite(f.pivot) &&
           std::isfinite(f.halfAngleX) && std::isfinite(f.halfAngleY) && std::isfinite(f.fieldWidth) &&
           std::isfinite(f.fieldHeight) && std::isfinite(f.projectionBlend);
}

inline ::testing::AssertionResult VectorsNear(const char* ae, const char* be, const char*, const Vector3& a,
                                              const Vector3& b, double tolerance) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ae << " = (" << a.x << ", " << a.y << ", " << a.z << ") but " << be
                                         << " = (" << b.x << ", " << b.y << ", " << b.z << ")";
}

#define EXPECT_VEC_NEAR(a, b, tol) EXPECT_PRED_FORMAT3(::Navora::testing::VectorsNear, a, b, tol)

// Frames compared field by field (vectors and doubles within `tol`, projection exactly).
inline void ExpectFramesNear(const CameraFrame& a, const CameraFrame& b, double tol) {
    EXPECT_VEC_NEAR(a.eye, b.eye, tol);
    EXPECT_VEC_NEAR(a.target, b.target, tol);
    EXPECT_VEC_NEAR(a.up, b.up, tol);
    EXPECT_VEC_NEAR(a.pivot, b.pivot, tol);
    EXPECT_NEAR(a.halfAngleX, b.halfAngleX, tol);
    EXPECT_NEAR(a.halfAngleY, b.halfAngleY, tol);
    EXPECT_NEAR(a.fieldWidth, b.fieldWidth, tol);
    EXPECT_NEAR(a.fieldHeight, b.fieldHeight, tol);
    EXPECT_EQ(a.projection, b.projection);
    EXPECT_NEAR(a.projectionBlend, b.projectionBlend, tol);
}

// A frame and what Update returned with it.
struct ShotStep {
    CameraFrame frame;
    bool running = false;
};

// The four Updates of a shot of duration 2 s stepped by 1 s: progress 0, 0.5 (the sine ease is
// exactly half way at half time), 1 and 1 again.
struct ShotSamples {
    ShotStep start;
    ShotStep middle;
    ShotStep end;
    ShotStep pastEnd;
};

// Begins shots on a fake host holding `FrontOnView` (or another start view).
class ShotTest : public ::testing::Test {
protected:
    static constexpr double kDuration = 2.0;  // seconds; the samples step it by halves

    void SetStart(const CameraFrame& frame) { camera.hostCamera = frame; }

    // Constructs the shot from its record and begins it on the camera as StartShot does (the
    // host camera read into the cached frame first).
    template <class S, class Record>
    std::unique_ptr<S> Begin(const Record& record) {
        auto shot = std::make_unique<S>(record);
        camera.GetCamera(camera.GetCameraFrame());
        shot->Begin(&camera);
        return shot;
    }

    // One Update on a copy of `frame` (the host camera unless given).
    ShotStep Step(Shot& shot, double dt, const CameraFrame* frame = nullptr) {
        ShotStep step{frame != nullptr ? *frame : camera.hostCamera, false};
        step.running = shot.Update(dt, step.frame);
        return step;
    }

    // Updates by 1 s four times, each on the frame the previous Update wrote (as Tick does).
    ShotSamples Samples(Shot& shot) {
        ShotSamples s;
        s.start = Step(shot, 1.0);
        s.middle = Step(shot, 1.0, &s.start.frame);
        s.end = Step(shot, 1.0, &s.middle.frame);
        s.pastEnd = Step(shot, 1.0, &s.end.frame);
        return s;
    }

    // The timing every shot shares: running at the start and the middle, ended at the end and
    // past it, and the last two frames equal.
    static void ExpectEndsOnTime(const ShotSamples& s) {
        EXPECT_TRUE(s.start.running);
        EXPECT_TRUE(s.middle.running);
        EXPECT_FALSE(s.end.running);
        EXPECT_FALSE(s.pastEnd.running);
        ExpectFramesNear(s.pastEnd.frame, s.end.frame, 0.0);
    }

    FakeCameraOperations camera;
};

// sqrt(1/2), the cosine and sine of 45 degrees.
inline constexpr double kHalfSqrt2 = 0.70710678118654752;

}  // namespace Navora::testing
