// Bad input for every tool: cursors far outside the int range's middle, a view without size,
// a scene pick that answers not-a-number, a focus sphere that is not a number, huge wheel
// deltas. The camera written must stay finite and nothing may crash.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>

#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/RectZoomTool.h"
#include "tools/ToolFixture.h"
#include "tools/ZoomTool.h"

namespace Navora::testing {
namespace {

// Drives eight tool setups through seven scenarios of extreme input, 56 cases in all, with one
// fixed script of press, move, wheel, frames and release. The scenario changes the view size, the
// scene pick or the focus sphere before the tool is made, so the tool meets the bad values from
// its first press. What counts at the end is the state left behind: finite numbers in both camera
// frames, a disengaged tool and closed overlays. A separate test replaces the shot factory with a
// counter and runs a window zoom in a view of height 0.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Scenario {
    const char* name;
    // From kMin to kMax the cursor travels 2^32 - 1 pixels, a distance that does not fit in an
    // int.
    int x0, y0, x1, y1;  // press, then move
    // Two deltas of kMax add up to 4294967294, also past the int range.
    int delta;           // wheel delta, given twice
    bool zeroView;
    bool nanHit;
    bool nanFocus;
};

const Scenario kScenarios[] = {
    {"HugePositive", kMax, kMax, kMax, kMax, kMax, false, false, false},
    {"HugeNegative", kMin, kMin, kMin, kMin, kMin, false, false, false},
    {"FromOneExtremeToTheOther", kMin, kMax, kMax, kMin, kMax, false, false, false},
    {"ZeroSizeView", 400, 300, 480, 350, 120, true, false, false},
    {"ZeroSizeViewHugeCursor", kMax, kMin, kMin, kMax, kMin, true, false, false},
    {"NaNScenePick", 400, 300, 480, 350, 120, false, true, false},
    {"NaNFocusSphere", 400, 300, 300, 200, -120, false, false, true},
};

enum class Kind { kOrbit, kTurntable, kPan, kZoom, kZoomAtPivot, kWheel, kRect, kRectCentred };

struct ToolCase {
    const char* name;
    Kind kind;
};

const ToolCase kTools[] = {
    {"Orbit", Kind::kOrbit},   {"Turntable", Kind::kTurntable}, {"Pan", Kind::kPan},
    {"Zoom", Kind::kZoom},     {"ZoomAtPivot", Kind::kZoomAtPivot}, {"Wheel", Kind::kWheel},
    {"Rect", Kind::kRect},     {"RectCentred", Kind::kRectCentred},
};

// The caller owns the tool. Both rectangle kinds give the same tool, because the centred mode is
// not an option set here but a key press that the test sends after Equip.
std::unique_ptr<Tool> MakeTool(Kind kind) {
    switch (kind) {
        case Kind::kOrbit: return std::make_unique<OrbitTool>();
        case Kind::kTurntable: {
            auto t = std::make_unique<OrbitTool>();
            t->SetTurntable(true);
            return t;
        }
        case Kind::kPan: return std::make_unique<PanTool>();
        case Kind::kZoom: {
            auto t = std::make_unique<ZoomTool>();
            t->SetLimitToFocus(true);
            return t;
        }
        case Kind::kZoomAtPivot: {
            auto t = std::make_unique<ZoomTool>();
            t->SetZoomAtPivot(true);
            return t;
        }
        case Kind::kWheel: return std::make_unique<MouseWheelZoomTool>();
        case Kind::kRect:
        case Kind::kRectCentred: return std::make_unique<RectZoomTool>();
    }
    return nullptr;
}

class ToolBadInput : public ToolTest, public ::testing::WithParamInterface<std::tuple<Scenario, ToolCase>> {};

TEST_P(ToolBadInput, KeepsTheCameraFinite) {
    const Scenario& s = std::get<0>(GetParam());
    const ToolCase& c = std::get<1>(GetParam());
    if (s.zeroView) {
        camera.GetParameters().viewWidth = 0;
        camera.GetParameters().viewHeight = 0;
    }
    if (s.nanHit) {
        renderer.sceneHit = true;
        renderer.sceneHitPoint = {kNaN, kNaN, kNaN};
    }
    if (s.nanFocus) {
        camera.GetParameters().focusRadius = kNaN;
        camera.GetParameters().focusCenter = {kNaN, 0.0, 0.0};
    }
    std::unique_ptr<Tool> tool = MakeTool(c.kind);
    Equip(*tool);
    DynamicIcon2D cursorIcon(200);
    tool->SetCursorIcon(&cursorIcon);
    // The key goes down before the press and is not released, so the whole drag runs in the
    // centred mode.
    if (c.kind == Kind::kRectCentred) tool->OnKeyDown(1);

    tool->OnButtonDown(s.x0, s.y0);
    tool->OnMouseMove(s.x1, s.y1);
    tool->OnMouseWheel(s.x1, s.y1, s.delta);
    Frame(16);
    tool->Update();
    tool->OnMouseWheel(s.x1, s.y1, s.delta);
    Frame(16);
    tool->OnButtonUp(s.x1, s.y1);
    tool->Update();
    // At the next update the second wheel event lies 16 + 600 = 616 ms back, past the half second
    // after which a wheel zoom ends.
    Frame(600);
    tool->Update();
    Frame(16);
    ball.SetVisible(true);
    ball.Draw();

    EXPECT_TRUE(IsFiniteFrame(camera.hostCamera));
    EXPECT_TRUE(IsFiniteFrame(camera.GetCameraFrame()));
    EXPECT_FALSE(tool->IsEngaged());
    EXPECT_EQ(renderer.openOverlays, 0);
    // A window zoom of 0.75 s can still be running here. The shot is ended while the tool, a local
    // that goes before the fixture's camera, still exists.
    camera.StopShot();
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolBadInput,
                         ::testing::Combine(::testing::ValuesIn(kScenarios), ::testing::ValuesIn(kTools)),
                         [](const ::testing::TestParamInfo<std::tuple<Scenario, ToolCase>>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, giving for example Orbit_HugePositive.
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    std::get<0>(info.param).name;
                         });

// A window zoom in a view without area plays no shot: its zoom factor would be 0 and the
// forward move infinite. The press itself is not clamped, so the rectangle still has area.
TEST_F(ToolTest, AWindowZoomInAViewWithoutAreaPlaysNoShot) {
    int played = 0;
    camera.GetMotionFactory().zoomRect = [&played](const PanZoomShotParameters&) {
        ++played;
        return std::unique_ptr<Shot>();
    };
    RectZoomTool tool;
    Equip(tool);
    // Only the height becomes 0. The width stays 800, so x is not cut and the rectangle keeps its
    // 40 pixels of width.
    camera.GetParameters().viewHeight = 0;
    tool.OnButtonDown(10, 50);
    tool.OnMouseMove(50, 40);  // clamped to (50, 0): a 40 × 50 rectangle
    tool.OnButtonUp(50, 40);
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(tool.IsBusy());
}

}  // namespace
}  // namespace Navora::testing
