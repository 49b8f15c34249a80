// The viewer under a comma-decimal locale (de_DE.UTF-8, for C and for C++ streams): its JSON
// lines, the colour option strings of the model and the model file checks read and write '.'
// decimals as they do in the C locale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "navora/Q3DCamera.h"
#include "platform/system/Clock.h"
#include "platform/system/TimerService.h"
#include "platform/system/Window.h"
#include "tests/support/CommaDecimalLocale.h"
#include "tests/support/ScratchFolder.h"
#include "viewer/CubeCommands.h"
#include "viewer/Model.h"
#include "viewer/ModelFile.h"
#include "viewer/NumberText.h"
#include "viewer/Script.h"
#include "viewer/Session.h"
#include "viewer/ViewerHost.h"

namespace navora::viewer {
namespace {

using navora::platform::system::BasicWindow;
using Navora::testing::CommaDecimalLocale;

#define NAVORA_NEED_COMMA_LOCALE(comma) \
    if (!(comma).Available()) GTEST_SKIP() << (comma).Missing()

TEST(ViewerInACommaLocale, NumberTextIsTheCLocalesPrintf) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    // As printf's "%.9g" and "%.4f" write them in the C locale (C standard, 7.21.6.1).
    EXPECT_EQ(GeneralText(0.25, 9), "0.25");
    EXPECT_EQ(GeneralText(-1234.5, 9), "-1234.5");
    EXPECT_EQ(GeneralText(1e-10, 9), "1e-10");
    EXPECT_EQ(GeneralText(0.1f, 9), "0.100000001");
    EXPECT_EQ(FixedText(0.8f, 4), "0.8000");
    EXPECT_EQ(FixedText(2.5, 1), "2.5");
    EXPECT_EQ(FixedText(1234567.0, 0), "1234567");  // no digit grouping
}

TEST(ViewerInACommaLocale, CameraJsonKeepsPointDecimals) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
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
}

// `cube get` prints the cube settings, the north angle among them, as a JSON line.
TEST(ViewerInACommaLocale, CubeSettingsJsonKeepsPointDecimals) {
    ChooseResources("/proc/self/exe", "en-US");  // the modules beside this program
    navora::platform::system::ManualClock clock{1000};
    navora::platform::system::ScopedClock useClock{clock};
    navora::platform::system::TimerService timers;
    navora::platform::system::ScopedTimerService useTimers{timers};
    BasicWindow window{320, 240};
    Session session{window};
    ASSERT_TRUE(session.Start(SampleScene(), "sample"));
    session.Frame();
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript("cube set northAngle 12.5\ncube get\n", commands, error)) << error.message;
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    std::ostringstream out, err;
    for (const ScriptCommand& c : commands) RunCubeCommand(session, c, out, err);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("\"northAngle\":12.5,"), std::string::npos) << out.str();
}

TEST(ViewerInACommaLocale, ModelColoursReachTheScene) {
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    ModelPart part;
    part.colour = {0.25f, 0.5f, 0.75f};
    part.AddQuad(part.AddPoint(0, 0, 0), part.AddPoint(1, 0, 0), part.AddPoint(1, 1, 0), part.AddPoint(0, 1, 0));
    Model model;
    model.parts = {part};
    BasicWindow window(64, 48);
    ViewerHost host(window);
    host.LoadModel(model);
    const auto* thumbnail = host.Scene().FindSegmentByKey(host.GetThumbnailSegment());
    ASSERT_TRUE(thumbnail && thumbnail->children.size() == 1u);
    const auto& diffuse = thumbnail->children[0]->attributes.faceDiffuse;
    ASSERT_TRUE(diffuse);
    EXPECT_EQ(diffuse->colour.r, 0.25f);
    EXPECT_EQ(diffuse->colour.g, 0.5f);
    EXPECT_EQ(diffuse->colour.b, 0.75f);
}

TEST(ViewerInACommaLocale, AnOffFileWithDecimalPointsPassesTheChecks) {
    navora::platform::system::testing::ScratchFolder folder;
    const auto path = folder.Write("square.off", "OFF\n4 2 0\n0.5 0 0\n1.5 0 0\n1.5 1.25 0\n0.5 1.25 0\n3 0 1 2\n3 0 2 3\n");
    std::string why;
    ASSERT_TRUE(ModelFilePassesChecks(path.string(), why)) << why;  // in the C locale
    CommaDecimalLocale comma;
    NAVORA_NEED_COMMA_LOCALE(comma);
    EXPECT_TRUE(ModelFilePassesChecks(path.string(), why)) << why;
}

}  // namespace
}  // namespace navora::viewer
