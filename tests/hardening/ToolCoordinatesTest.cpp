// Every built-in tool driven to cursor positions across the whole int range, through the
// exported tool functions and the engine's mouse events as a host sends them: a press in the
// view, a drag to the extreme position (both axes, then each alone), a release there, and the
// wheel turned at it. After each step the host camera must be sound (finite, the eye off the
// target by at least the minimum distance, the up vector off the view), and afterwards the
// engine still zooms.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "navora/NavoraTools.h"
#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

struct ToolRow {
    const char* name;
    int id;
};
const ToolRow kTools[] = {{"Orbit", kNavoraToolOrbit},         {"Pan", kNavoraToolPan},
                          {"Zoom", kNavoraToolZoom},           {"RectZoom", kNavoraToolRectZoom},
                          {"WheelZoom", kNavoraToolWheelZoom}, {"Look", kNavoraToolLook},
                          {"LookMove", kNavoraToolLookMove},   {"LookAt", kNavoraToolLookAt},
                          {"Walk", kNavoraToolWalk},           {"Height", kNavoraToolHeight},
                          {"Roll", kNavoraToolRoll}};

struct Coordinate {
    const char* name;
    int value;
};
const Coordinate kCoordinates[] = {{"IntMin", INT_MIN},         {"IntMinPlusOne", INT_MIN + 1},
                                   {"MinusHundredMillion", -100000000}, {"MinusOne", -1},
                                   {"Zero", 0},                 {"One", 1},
                                   {"HundredMillion", 100000000}, {"IntMaxMinusOne", INT_MAX - 1},
                                   {"IntMax", INT_MAX}};

struct ToolCase {
    const ToolRow* tool;
    const Coordinate* coordinate;
};
void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.tool->name << " at " << c.coordinate->value; }

class ToolAtExtremeCursor : public ::testing::TestWithParam<ToolCase> {
protected:
    RealEngine rig;

    // The camera after `step` is sound; the step's name says where it went wrong.
    void ExpectSound(const std::string& step) {
        float eye[3], target[3];
        rig.view.camera.getPosition(eye);
        rig.view.camera.getTarget(target);
        EXPECT_EQ(rig.CameraFault(), "") << "after " << step << ": eye " << eye[0] << " " << eye[1] << " " << eye[2]
                                         << ", target " << target[0] << " " << target[1] << " " << target[2];
    }

    void Frames(const std::string& step) {
        for (int i = 0; i < 3; ++i) {
            rig.RunFrames(0.1);
            ExpectSound(step);
        }
    }
};

TEST_P(ToolAtExtremeCursor, KeepsTheCameraSound) {
    const int id = GetParam().tool->id;
    const int v = GetParam().coordinate->value;
    ASSERT_TRUE(NavoraRegisterTools(&rig.engine));
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, id));

    // A drag from the middle of the view to (v, v), then along each axis alone.
    rig.engine.OnMouseMove(200, 150);
    rig.engine.OnLButtonDown(200, 150);
    Frames("the press");
    const std::pair<int, int> path[] = {{v, v}, {v, 150}, {200, v}, {v, v}};
    for (const auto& [x, y] : path) {
        rig.engine.OnMouseMove(x, y);
        Frames("a move to " + std::to_string(x) + "," + std::to_string(y));
    }
    rig.engine.OnLButtonUp(v, v);
    Frames("the release");

    // A press at the extreme position itself, held while the cursor stays there.
    rig.engine.OnMouseMove(v, v);
    rig.engine.OnLButtonDown(v, v);
    Frames("a press at the position");
    rig.engine.OnMouseMove(200, 150);
    Frames("a move back");
    rig.engine.OnLButtonUp(200, 150);
    Frames("the second release");

    // The wheel at the position, both ways, and the walk's plus keys.
    for (const int delta : {120, -120, INT_MAX, INT_MIN}) {
        (void)NavoraToolMouseWheel(&rig.engine, v, v, delta);
        Frames("a wheel turn of " + std::to_string(delta));
    }
    (void)NavoraToolPlusKey(&rig.engine, true);
    Frames("a plus key down");
    (void)NavoraToolPlusKey(&rig.engine, false);

    rig.RunFrames(3.0);
    ExpectSound("the shots ran out");
    EXPECT_EQ(NavoraGetToolState(&rig.engine, id) & kNavoraToolEngaged, 0);
    ASSERT_TRUE(NavoraSelectTool(&rig.engine, kNavoraToolNone));
    EXPECT_TRUE(rig.StillZooms());
}

std::vector<ToolCase> ToolCases() {
    std::vector<ToolCase> cases;
    for (const ToolRow& tool : kTools)
        for (const Coordinate& coordinate : kCoordinates) cases.push_back({&tool, &coordinate});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hardening, ToolAtExtremeCursor, ::testing::ValuesIn(ToolCases()),
                         [](const ::testing::TestParamInfo<ToolCase>& info) {
                             return std::string(info.param.tool->name) + "_" + info.param.coordinate->name;
                         });

}  // namespace
}  // namespace Navora
