// CamerasEqual of the host binding: single-precision values within 0.00001.
#include "core/CameraOperationsImpl.h"

#include <functional>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace Navora {
namespace {

using Change = std::function<void(CameraFrame&)>;

// One row of the table: two edits, each applied to its own copy of the same base frame, and the
// verdict expected when the copies are compared in either order.
struct EqualCase {
    const char* name;
    Change changeA;
    Change changeB;
    bool equal;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EqualCase; without it a failure would print the row as raw bytes.
void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << c.name;
}

// Fields not set here keep the defaults of CameraFrame. The eye is zero, so an edit of eye.x is
// itself the difference, while halfAngleY near 20 has float steps of 2^-19: 20.000005 rounds to 3
// steps, about 0.0000057, still within tolerance.
CameraFrame BaseFrame() {
    CameraFrame f;
    f.eye = {0.0, 0.0, 0.0};
    f.target = {0.0, 0.0, -5.0};
    f.up = {0.0, 1.0, 0.0};
    f.pivot = {1.0, 2.0, 3.0};
    f.halfAngleX = 30.0;
    f.halfAngleY = 20.0;
    f.fieldWidth = 2.0;
    f.fieldHeight = 1.5;
    return f;
}

// Leaves the frame as it is. It must be defined before the table, whose rows copy it during
// initialisation.
const Change kSame = [](CameraFrame&) {};

// The tolerance is 0.00001 in single precision (9.999999747e-06), compared strictly. The
// float spacing near 1000 is 2^-14 = 6.103515625e-05, so 1000.00001 rounds to 1000 and the
// next float up is 1000 + 2^-14.
const EqualCase kEqualCases[] = {
    {"Identical", kSame, kSame, true},
    {"EyeWithinTolerance", kSame, [](CameraFrame& f) { f.eye.x = 0.000009; }, true},
    {"EyeAtTolerance", kSame, [](CameraFrame& f) { f.eye.x = 0.00001; }, false},
    {"TargetBeyondTolerance", kSame, [](CameraFrame& f) { f.target.y = -0.00002; }, false},
    {"UpWithinTolerance", kSame, [](CameraFrame& f) { f.up.z = 0.000005; }, true},
    {"PivotBeyondTolerance", kSame, [](CameraFrame& f) { f.pivot.z = 3.00003; }, false},
    {"HalfAngleXBeyondTolerance", kSame, [](CameraFrame& f) { f.halfAngleX = 30.00003; }, false},
    {"HalfAngleYWithinTolerance", kSame, [](CameraFrame& f) { f.halfAngleY = 20.000005; }, true},
    {"FieldWidthBeyondTolerance", kSame, [](CameraFrame& f) { f.fieldWidth = 2.00003; }, false},
    {"FieldHeightWithinTolerance", kSame, [](CameraFrame& f) { f.fieldHeight = 1.500005; }, true},
    {"LargeValuesRoundToTheSameFloat", [](CameraFrame& f) { f.eye.x = 1000.0; },
     [](CameraFrame& f) { f.eye.x = 1000.00001; }, true},
    {"LargeValuesOneFloatApart", [](CameraFrame& f) { f.eye.x = 1000.0; },
     [](CameraFrame& f) { f.eye.x = 1000.0 + 6.103515625e-05; }, false},
    {"ProjectionDiffers", kSame, [](CameraFrame& f) { f.projection = kOrthographic; }, false},
    {"BlendDiffersAtAll", kSame, [](CameraFrame& f) { f.projectionBlend = 1e-12; }, false},
    {"OrthoOnAlignedIgnored", kSame, [](CameraFrame& f) { f.orthoOnAligned = true; }, true},
    {"NotANumberNeverEqual",
     [](CameraFrame& f) { f.eye.y = std::numeric_limits<double>::quiet_NaN(); },
     [](CameraFrame& f) { f.eye.y = std::numeric_limits<double>::quiet_NaN(); }, false},
};

class HostCamerasEqual : public ::testing::TestWithParam<EqualCase> {};

// Both frames start identical, so only the row's edits can decide the result.
TEST_P(HostCamerasEqual, BothWays) {
    const EqualCase& c = GetParam();
    CameraOperationsImpl binding(nullptr);
    CameraFrame a = BaseFrame();
    CameraFrame b = BaseFrame();
    c.changeA(a);
    c.changeB(b);
    EXPECT_EQ(binding.CamerasEqual(a, b), c.equal);
    // The swapped order catches a lost absolute value: for target.y 0 against -0.00002 the signed
    // difference is +0.00002 one way, but -0.00002 here, which would pass as below the tolerance.
    EXPECT_EQ(binding.CamerasEqual(b, a), c.equal);
}

// Each row runs as a test of its own, so a new row needs no further code.
INSTANTIATE_TEST_SUITE_P(Binding, HostCamerasEqual, ::testing::ValuesIn(kEqualCases),
                         testing::CaseName());

}  // namespace
}  // namespace Navora
