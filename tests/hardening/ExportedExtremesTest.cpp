// The exported C functions (NavoraCube.h, NavoraTools.h) on an engine whose view has extreme
// sizes, with positions at both ends of the int range: each gives its result without undefined
// behaviour (the sanitizer build checks every conversion), and the host camera stays sound
// (finite, the eye off the target, the up off the view) through the frames that follow.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "navora/NavoraCube.h"
#include "navora/NavoraTools.h"
#include "support/RealEngine.h"

namespace Navora {
namespace {

using testing::RealEngine;

// A view size handed to the engine as it stands. Sides may be zero or negative; only the test
// window gets them raised to 0.
struct ViewSize {
    const char* name;
    int width, height;
};
const ViewSize kSizes[] = {{"Empty", 0, 0},           {"OnePixel", 1, 1},          {"Negative", INT_MIN, -1},
                           {"IntMax", INT_MAX, INT_MAX}, {"WideAndFlat", INT_MAX, 1}, {"TallAndThin", 1, INT_MAX},
                           {"Ordinary", 400, 300}};

// The call runs once the view has its size and has had a hover and 0.2 seconds of frames. A
// failing ASSERT inside it leaves only the lambda, so the camera and zoom checks of the test body
// still run.
struct ExportRow {
    const char* name;
    std::function<void(RealEngine&, const ViewSize&)> call;  // makes the calls and checks results
};

const ExportRow kExports[] = {
    {"CubeState",
     [](RealEngine& r, const ViewSize&) {
         NavoraCubeState state;
         ASSERT_TRUE(NavoraGetCubeState(&r.engine, &state));
         // Zero is accepted here, since a view without any area leaves no room for a cube.
         EXPECT_GE(state.side, 0);
         EXPECT_GE(state.viewportWidth, 0.0);
         EXPECT_GE(state.currentRegion, -1);
         EXPECT_LT(state.currentRegion, kNavoraCubeRegionCount);
     }},
    {"CubeButtons",
     [](RealEngine& r, const ViewSize&) {
         // Runs from one below zero to the count itself, so ids beyond both ends are asked for
         // too. The rectangle has no values of its own set here and is read only when the call
         // reports success.
         for (int button = -1; button <= kNavoraCubeButtonCount; ++button) {
             NavoraCubeRect rect;
             const bool given = NavoraGetCubeButton(&r.engine, button, &rect);
             EXPECT_EQ(given, button >= kNavoraCubeHome && button <= kNavoraCubeLabel) << button;
             if (given) {
                 EXPECT_TRUE(std::isfinite(rect.centerX) && std::isfinite(rect.centerY)) << button;
                 EXPECT_GE(rect.width, 0.0) << button;
             }
         }
     }},
    {"FindEveryIndex",  // a found pixel is one the mouse hovers the index at
     [](RealEngine& r, const ViewSize&) {
         // The first and last entries lie just outside the index range; a hit for either would
         // fail the bounds checks below. Finding no pixel is accepted at every size, as a tiny
         // view may not show the index.
         for (int index : {-1, 0, 6, 18, kNavoraCubeFirstLetter, kNavoraCubeFirstRing, kNavoraCubeIndexCount - 1,
                           kNavoraCubeIndexCount}) {
             int x = 0, y = 0;
             if (!NavoraFindCubeRegion(&r.engine, index, &x, &y)) continue;
             EXPECT_GE(index, 0);
             EXPECT_LT(index, kNavoraCubeIndexCount);
             // The hovered index follows from mouse movement, so the move has to come before the
             // state is read.
             r.engine.OnMouseMove(x, y);
             NavoraCubeState state;
             ASSERT_TRUE(NavoraGetCubeState(&r.engine, &state));
             EXPECT_EQ(state.hoveredIndex, index) << "at " << x << "," << y;
         }
     }},
    {"GoHome",
     [](RealEngine& r, const ViewSize&) {
         // The call must succeed at every size, the empty view included; the frames after it give
         // the camera time to travel.
         EXPECT_TRUE(NavoraCubeGoHome(&r.engine));
         r.RunFrames(3.0);
     }},
    {"ToolsAtTheEnds",  // every tool, pressed and dragged between the corners of the int range
     [](RealEngine& r, const ViewSize&) {
         ASSERT_TRUE(NavoraRegisterTools(&r.engine));
         for (int id = kNavoraToolNone; id < kNavoraToolCount; ++id) {
             ASSERT_TRUE(NavoraSelectTool(&r.engine, id)) << id;
             EXPECT_EQ(NavoraGetSelectedTool(&r.engine), id);
             // The drag spans INT_MAX - INT_MIN = 4294967295 pixels on each axis, more than an int
             // holds, so a tool that subtracts positions as ints would overflow.
             r.engine.OnLButtonDown(INT_MIN, INT_MAX);
             r.engine.OnMouseMove(INT_MAX, INT_MIN);
             r.RunFrames(0.3);
             r.engine.OnLButtonUp(INT_MAX, INT_MIN);
             (void)NavoraToolMouseWheel(&r.engine, INT_MAX, INT_MIN, INT_MIN);
             (void)NavoraToolMouseWheel(&r.engine, INT_MIN, INT_MAX, INT_MAX);
             (void)NavoraToolPlusKey(&r.engine, true);
             r.RunFrames(0.3);
             (void)NavoraToolPlusKey(&r.engine, false);
             // Lets motion left over from the drag, wheel and key run out before the engaged bit
             // is tested. The state is masked because it also carries other bits, such as the
             // registered one.
             r.RunFrames(3.0);
             EXPECT_EQ(NavoraGetToolState(&r.engine, id) & kNavoraToolEngaged, 0) << id;
             EXPECT_EQ(r.CameraFault(), "") << "tool " << id;
         }
         EXPECT_EQ(NavoraGetToolState(&r.engine, INT_MIN), 0);
         EXPECT_EQ(NavoraGetToolState(&r.engine, INT_MAX), 0);
         EXPECT_FALSE(NavoraSelectTool(&r.engine, INT_MAX));
         EXPECT_TRUE(NavoraSelectTool(&r.engine, kNavoraToolNone));
     }},
};

// Points into the two static tables above, which outlive all the tests.
struct ExportCase {
    const ExportRow* row;
    const ViewSize* size;
};
// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// ExportCase; failures then show names instead of raw bytes.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.row->name << " in " << c.size->name; }

class ExportedCallAtExtremeSize : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportedCallAtExtremeSize, GivesItsResultAndASoundCamera) {
    RealEngine rig;
    const ViewSize& size = *GetParam().size;
    // The window gets sides clamped to 0 while the engine gets the raw ones: for Negative the
    // window is 0 by 0 and the engine is told INT_MIN by -1.
    rig.view.window.SetClientSize(size.width < 0 ? 0 : size.width, size.height < 0 ? 0 : size.height);
    (void)rig.engine.SetViewSize(size.width, size.height);
    rig.engine.OnMouseMove(size.width / 2, size.height / 2);
    rig.RunFrames(0.2);
    GetParam().row->call(rig, size);
    rig.RunFrames(3.0);
    // Checked before the size goes back to 400 by 300, so a fault seen here arose at the extreme
    // size. The zoom check then runs in an ordinary view.
    EXPECT_EQ(rig.CameraFault(), "");
    rig.engine.SetViewSize(400, 300);
    EXPECT_TRUE(rig.StillZooms());
}

// Pairs each row with each size: 5 rows and 7 sizes give 35 cases.
std::vector<ExportCase> ExportCases() {
    std::vector<ExportCase> cases;
    for (const ExportRow& row : kExports)
        for (const ViewSize& size : kSizes) cases.push_back({&row, &size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Hardening, ExportedCallAtExtremeSize, ::testing::ValuesIn(ExportCases()),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                             // Joins the two names, as in GoHome_IntMax. GoogleTest needs them
                             // unique and made of letters, digits and underscores, which binds the
                             // names in both tables.
                             return std::string(info.param.row->name) + "_" + info.param.size->name;
                         });

}  // namespace
}  // namespace Navora
