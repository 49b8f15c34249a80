// OperationDrag: drives one camera operation through CameraOperations the way a tool does:
// BeginOperation, then per frame SetOperationCursor and Tick, and EndOperation at the end.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "core/CameraFrame.h"
#include "platform/system/Clock.h"
#include "support/FakeCameraOperations.h"

namespace Navora::testing {

// The fake host, writing every change: the library's own comparison takes eyes within 0.01 of
// each other for the same view, which would hide the small turns these tests measure.
class ExactFakeCameraOperations : public FakeCameraOperations {
public:
    bool CamerasEqual(const CameraFrame& a, const CameraFrame& b) const override {
        return a.eye == b.eye && a.target == b.target && a.up == b.up && a.pivot == b.pivot &&
               a.halfAngleX == b.halfAngleX && a.halfAngleY == b.halfAngleY &&
               a.fieldWidth == b.fieldWidth && a.fieldHeight == b.fieldHeight &&
               a.projection == b.projection && a.orthoOnAligned == b.orthoOnAligned &&
               a.projectionBlend == b.projectionBlend;
    }
};

// A fake host on a manual clock (no operation of this family reads the time, but nothing here
// should depend on the wall clock either).
class OperationDragTest : public ::testing::Test {
protected:
    // Frames one frame per call: moves the cursor of `kind` to (x, y), then ticks.
    void MoveTo(int kind, int x, int y) {
        ASSERT_TRUE(camera.SetOperationCursor(x, y, kind));
        camera.Tick();
    }
    // Moves in `steps` equal frames from the current cursor by (dx, dy) pixels in total.
    void DragBy(int kind, int dx, int dy, int steps = 1) {
        const CursorPosition from = camera.GetOperation(kind)->Cursor();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(kind, from.x + dx * i / steps, from.y + dy * i / steps);
        }
    }
    CameraFrame& Host() { return camera.hostCamera; }
    ApplicationParameters& Parameters() { return camera.GetParameters(); }

    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
    ExactFakeCameraOperations camera;
};

inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every number of the frame is finite.
inline bool IsFinite(const CameraFrame& f) {
    return IsFinite(f.eye) && IsFinite(f.target) && IsFinite(f.up) && IsFinite(f.pivot) &&
           std::isfinite(f.halfAngleX) && std::isfinite(f.halfAngleY) && std::isfinite(f.fieldWidth) &&
           std::isfinite(f.fieldHeight) && std::isfinite(f.projectionBlend);
}

inline double Distance(const Vector3& a, const Vector3& b) { return Length(a - b); }

// The angle between two directions in radians (0 for a zero vector); atan2 keeps small
// angles accurate where acos of a dot product would not.
inline double AngleBetween(const Vector3& a, const Vector3& b) {
    const Vector3 na = Normalized(a);
    const Vector3 nb = Normalized(b);
    return std::atan2(Length(Cross(na, nb)), Dot(na, nb));
}

#define EXPECT_VEC_NEAR(expected, actual, tolerance)        \
    do {                                                    \
        const ::Navora::Vector3 e_ = (expected);            \
        const ::Navora::Vector3 a_ = (actual);              \
        EXPECT_NEAR(e_.x, a_.x, tolerance) << "x";          \
        EXPECT_NEAR(e_.y, a_.y, tolerance) << "y";          \
        EXPECT_NEAR(e_.z, a_.z, tolerance) << "z";          \
    } while (0)

}  // namespace Navora::testing
