// The cube settings through the real engine and its real cube: every field written reads back
// unchanged, and indices outside their ranges read back as the settings they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cube/Facetor.h"
#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "support/ResourcesScope.h"
#include "support/TestHostView.h"

namespace Navora {
namespace {

namespace scene = navora::platform::scene;

// Writes cube settings into an attached engine, reads them back and compares them field by field.
// One fixture attaches in its constructor, so the cube exists before the first write; the other
// leaves Attach to a helper that writes the settings first. In both, the engine gets its scene
// database before Attach and is detached while the view and database still exist. Settings stay in
// the engine between round trips, so within a test the order of writes matters, above all for the
// label text.
class EngineFacetorSettings : public ::testing::Test {
protected:
    // Attach creates the renderer from the platform, so the database has to be set before it. The
    // view key comes from the same database, and the segment is closed again once its key is
    // known.
    EngineFacetorSettings() {
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        NavoraSetEnginePlatform(&engine, &db, nullptr);
        engine.Attach(&view, 0, viewKey, nullptr);
        engine.SetViewSize(800, 600);
    }
    // Runs before any member is destroyed, so the engine lets go of the view and the segments
    // while both are still there.
    ~EngineFacetorSettings() override { engine.Detach(); }

    // The result starts as a default record, so a field that GetFacetorParams left alone would
    // come back as its default. That is why the cases below move fields away from their defaults.
    FacetorParams RoundTrip(const FacetorParams& in) {
        engine.SetFacetorParams(in);
        FacetorParams out;
        engine.GetFacetorParams(out);
        return out;
    }

    // Members are built in this order and destroyed in reverse: the resources are there before the
    // engine is constructed, and the engine goes before the view and the database whose addresses
    // it was given.
    testing::ResourcesScope resources{true};
    scene::Database db;
    scene::Key viewKey = scene::kNoKey;
    testing::TestHostView view;
    NavoraInstance engine;
};

// One check per field, so a failure names the field. A field added to FacetorParams goes untested
// until it gets a line here.
void ExpectSame(const FacetorParams& a, const FacetorParams& b) {
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.corner, b.corner);
    EXPECT_EQ(a.sizeIndex, b.sizeIndex);
    EXPECT_EQ(a.inactiveOpacityIndex, b.inactiveOpacityIndex);
    EXPECT_EQ(a.dragOrbitOption, b.dragOrbitOption);
    EXPECT_EQ(a.fitAfterTransition, b.fitAfterTransition);
    EXPECT_EQ(a.animateTransitions, b.animateTransitions);
    EXPECT_EQ(a.keepUpright, b.keepUpright);
    EXPECT_EQ(a.compassShown, b.compassShown);
    EXPECT_EQ(a.focusLocked, b.focusLocked);
    EXPECT_EQ(a.labelShown, b.labelShown);
    EXPECT_EQ(a.labelStyle, b.labelStyle);
    EXPECT_EQ(a.label, b.label);
    // Compared without a tolerance, so test angles need values that survive a float unchanged,
    // such as 37.5 or -90.
    EXPECT_EQ(a.northAngle, b.northAngle);
}

// One edit applied to a default record; the name appears in the trace of a failing case.
struct Change {
    const char* name;
    std::function<void(FacetorParams&)> apply;
};

TEST_F(EngineFacetorSettings, EveryFieldReadsBackUnchanged) {
    ASSERT_TRUE(resources.loaded);
    ASSERT_NE(engine.GetFacetorWidget(), nullptr);
    // Each field away from its default, alone and all at once (the label text is taken while
    // the label is shown, so the label cases show it).
    const Change changes[] = {
        {"enabled", [](FacetorParams& p) { p.enabled = 0; }},
        {"corner", [](FacetorParams& p) { p.corner = 3; }},
        {"sizeIndex", [](FacetorParams& p) { p.sizeIndex = 0; }},
        {"inactiveOpacityIndex", [](FacetorParams& p) { p.inactiveOpacityIndex = 1; }},
        {"dragOrbitOption", [](FacetorParams& p) { p.dragOrbitOption = false; }},
        {"fitAfterTransition", [](FacetorParams& p) { p.fitAfterTransition = false; }},
        {"animateTransitions", [](FacetorParams& p) { p.animateTransitions = false; }},
        {"keepUpright", [](FacetorParams& p) { p.keepUpright = false; }},
        {"compassShown", [](FacetorParams& p) { p.compassShown = false; }},
        {"focusLocked", [](FacetorParams& p) { p.focusLocked = true; }},
        {"labelShown and label", [](FacetorParams& p) { p.labelShown = true; p.label = L"Werkhalle Süd"; }},
        {"labelStyle", [](FacetorParams& p) { p.labelShown = true; p.labelStyle = true; p.label = L"x"; }},
        {"northAngle", [](FacetorParams& p) { p.northAngle = 37.5; }},  // exact in a float
        {"all", [](FacetorParams& p) {
             p.enabled = 1; p.corner = 2; p.sizeIndex = 2; p.inactiveOpacityIndex = 3;
             p.dragOrbitOption = p.fitAfterTransition = p.animateTransitions = p.keepUpright = false;
             p.compassShown = false; p.focusLocked = true; p.labelShown = true; p.labelStyle = true;
             // The 300 characters would show a label that is cut short, and -90 would show an
             // angle wrapped to 270.
             p.label = std::wstring(300, L'q'); p.northAngle = -90.0;
         }},
    };
    // All cases share one engine, so each must undo its own changes before the next one starts.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        FacetorParams in;
        change.apply(in);
        ExpectSame(RoundTrip(in), in);
        // Back to the defaults, the label text emptied while it is shown.
        FacetorParams cleared;
        // A hidden label's text is not taken, so going straight to the defaults would leave
        // "Werkhalle Süd" from its case in place, and the comparison with the defaults would fail.
        cleared.labelShown = true;
        ExpectSame(RoundTrip(cleared), cleared);
        ExpectSame(RoundTrip(FacetorParams()), FacetorParams());
    }
}

TEST_F(EngineFacetorSettings, ALabelWrittenWhileHiddenIsNotTaken) {
    ASSERT_NE(engine.GetFacetorWidget(), nullptr);
    FacetorParams shown;
    shown.labelShown = true;
    shown.label = L"Kept";
    // Only the stored state counts here; the returned record is dropped.
    RoundTrip(shown);
    FacetorParams hidden;
    // labelShown stays at its default, off, so this write hides the label and offers a new text at
    // once. The text from the earlier write must remain.
    hidden.label = L"Ignored";
    EXPECT_EQ(RoundTrip(hidden).label, L"Kept");
}

// The cube settings a host writes before Attach, when the cube does not exist yet.
class EngineFacetorSettingsBeforeAttach : public ::testing::Test {
protected:
    EngineFacetorSettingsBeforeAttach() {
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        NavoraSetEnginePlatform(&engine, &db, nullptr);
    }
    ~EngineFacetorSettingsBeforeAttach() override { engine.Detach(); }

    // The write has to come before Attach; after it, this would test the same path as RoundTrip.
    FacetorParams SetAttachAndRead(const FacetorParams& in) {
        engine.SetFacetorParams(in);
        engine.Attach(&view, 0, viewKey, nullptr);
        engine.SetViewSize(800, 600);
        FacetorParams out;
        engine.GetFacetorParams(out);
        return out;
    }

    testing::ResourcesScope resources{true};
    scene::Database db;
    scene::Key viewKey = scene::kNoKey;
    testing::TestHostView view;
    NavoraInstance engine;
};

TEST_F(EngineFacetorSettingsBeforeAttach, TheHostsLabelSurvivesTheCubesResources) {
    ASSERT_TRUE(resources.loaded);
    FacetorParams in;
    in.labelShown = true;
    in.label = L"Werkhalle Süd";
    const FacetorParams out = SetAttachAndRead(in);
    // Checked only now because the widget does not exist until Attach has run.
    ASSERT_NE(engine.GetFacetorWidget(), nullptr);
    ExpectSame(out, in);
    // Asks the cube itself, since a matching record alone would not prove that the text reached
    // it.
    EXPECT_EQ(engine.GetFacetorWidget()->Cube().GetLabelText(), L"Werkhalle Süd");
}

TEST_F(EngineFacetorSettingsBeforeAttach, WithoutAHostLabelTheLabelIsTheCurrentViewText) {
    // The expected text comes from the string resources, so the test means nothing unless they
    // loaded.
    ASSERT_TRUE(resources.loaded);
    FacetorParams in;
    in.labelShown = true;
    // String 1901 of resources/en-US/NavoraRes.strings, the text of id 67.
    EXPECT_EQ(SetAttachAndRead(in).label, L"Current View");
}

// The member pointer lets one loop write and read different fields, as long as they are int32_t.
struct IndexCase {
    const char* name;
    int32_t FacetorParams::*field;
    int32_t written;
    int32_t readBack;
};

TEST_F(EngineFacetorSettings, OutOfRangeIndicesReadBackAsWhatTheyMean) {
    ASSERT_NE(engine.GetFacetorWidget(), nullptr);
    // The index table: corner 0..3, any other value counts as 1 (bottom right); size 0 small,
    // 1 normal, anything else large (2); opacity 0..3 -> 0, 0.25, 0.5, 0.75, anything else
    // 1.0 (read back as 4).
    const IndexCase cases[] = {
        {"corner 7", &FacetorParams::corner, 7, 1},           {"corner -1", &FacetorParams::corner, -1, 1},
        {"corner 4", &FacetorParams::corner, 4, 1},           {"corner 2", &FacetorParams::corner, 2, 2},
        {"size 5", &FacetorParams::sizeIndex, 5, 2},          {"size -1", &FacetorParams::sizeIndex, -1, 2},
        {"size 2", &FacetorParams::sizeIndex, 2, 2},          {"size 0", &FacetorParams::sizeIndex, 0, 0},
        {"opacity 4", &FacetorParams::inactiveOpacityIndex, 4, 4},
        {"opacity 9", &FacetorParams::inactiveOpacityIndex, 9, 4},
        {"opacity -1", &FacetorParams::inactiveOpacityIndex, -1, 4},
        {"opacity 0", &FacetorParams::inactiveOpacityIndex, 0, 0},
        {"opacity 3", &FacetorParams::inactiveOpacityIndex, 3, 3},
    };
    // Bad indices are not clamped to the nearest valid one: corner 4 reads back as 1, not 3, and
    // size -1 as 2, not 0. The valid indices in the table show that good values pass through
    // unchanged.
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        FacetorParams in;
        in.*c.field = c.written;
        const FacetorParams out = RoundTrip(in);
        EXPECT_EQ(out.*c.field, c.readBack);
    }
    // The corner in effect is the one read back.
    FacetorParams in;
    in.corner = 7;
    engine.SetFacetorParams(in);
    // Written as 7, the corner must be 1 in the cube as well as in the record that is read back.
    EXPECT_EQ(engine.GetFacetorWidget()->Cube().GetCorner(), 1);
}

TEST_F(EngineFacetorSettings, NonFiniteNorthAngleLeavesTheCubeDrawing) {
    ASSERT_NE(engine.GetFacetorWidget(), nullptr);
    FacetorParams in;
    // NaN never equals itself, so ExpectSame could not judge this value; the test looks at what
    // the cube computes after a frame instead.
    in.northAngle = std::nan("");
    engine.SetFacetorParams(in);
    engine.Update(2, false, 0);
    Facetor& cube = engine.GetFacetorWidget()->Cube();
    // The cursor is placed 60 pixels from the right edge of the 800-pixel view before the opacity
    // is read.
    cube.SetCursorPosition(740, 60);
    EXPECT_TRUE(std::isfinite(cube.GetOpacity()));
    EXPECT_GT(cube.GetSide(), 0);
}

}  // namespace
}  // namespace Navora
