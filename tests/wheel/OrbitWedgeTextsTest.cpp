// The orbit wedges' two texts: the pivot ball is labelled "Pivot" (text 41, the label the view
// manager gives the ball for its own orbits), and the hint under the cursor is the roll hint
// (text 35) on the wheels whose orbit Shift can turn into roll, none (id 100) on the view
// object wheel, whose orbit is constrained. A hint and a label swapped put "Pivot" under the
// cursor, on top of the wedge's own hint, and a sentence on the ball.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "tools/OrbitTool.h"
#include "tools/PivotBall.h"
#include "wheel/ToolWedges.h"
#include "wheel/WheelFixture.h"

namespace Navora::testing {
namespace {

constexpr int kPivotLabel = 41;
constexpr int kRollHint = 35;
constexpr int kNoText = 100;

struct OrbitTextCase {
    const char* name;
    int kind;
    unsigned region;
    int hint;
};

constexpr OrbitTextCase kOrbitTextCases[] = {
    {"ViewObject", 0, 4, kNoText},
    {"FullNavigation", 2, 3, kRollHint},
    {"MiniViewObject", 4, 2, kRollHint},
    {"MiniFullNavigation", 6, 2, kRollHint},
};

class OrbitWedgeTexts : public WheelTest, public ::testing::WithParamInterface<OrbitTextCase> {};

TEST_P(OrbitWedgeTexts, LabelTheBallPivotAndHintBelowTheCursor) {
    const OrbitTextCase& c = GetParam();
    Open(c.kind);
    auto* orbit = dynamic_cast<OrbitRegionListener*>(Menu().GetRegion(c.region)->listener);
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->GetPivotLabelTextId(), kPivotLabel);
    EXPECT_EQ(orbit->GetHintTextId(), c.hint);
    // Held, the tool's ball carries the label.
    const Vector3 key = Menu().GetRegion(c.region)->keyColour;
    Hover(key);
    const Point2 p = PointOf(key);
    wheel.OnButtonDown(static_cast<int>(p.x), static_cast<int>(p.y));
    Frame();
    ASSERT_NE(orbit->Orbit()->GetPivotBall(), nullptr);
    EXPECT_EQ(orbit->Orbit()->GetPivotBall()->GetLabelTextId(), kPivotLabel);
    wheel.OnButtonUp(static_cast<int>(p.x), static_cast<int>(p.y));
}

INSTANTIATE_TEST_SUITE_P(Wheel, OrbitWedgeTexts, ::testing::ValuesIn(kOrbitTextCases), CaseName());

}  // namespace
}  // namespace Navora::testing
