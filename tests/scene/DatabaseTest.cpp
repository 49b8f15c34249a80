/*
 * Exercises the segment tree and its stack of open segments, the inheritance of attributes, the
 * bounded call log and the reading of an image key from driver text. The segment and attribute
 * tests each build their own Database, so anonymous keys and log counts start afresh. Opening a
 * segment makes it the target of the calls that follow, so the order of opens and closes decides
 * which segment an attribute or a relative path belongs to. Calls without effect are checked
 * through the log's no-op counts.
 */
#include "platform/scene/Database.h"

#include <gtest/gtest.h>

#include "platform/scene/NetAttributes.h"

namespace navora::platform::scene {
namespace {

TEST(SegmentStack, PathsRelativeAbsoluteAndQuestionMark) {
    Database db;
    const Key view = db.OpenSegment("/view");
    const Key widget = db.OpenSegment("NAVORAWIDGETSEGMENT");  // relative to /view
    EXPECT_EQ(db.ShowSegmentName(widget), "/view/NAVORAWIDGETSEGMENT");
    db.CloseSegment();
    // "?" is absolute too, and names match without regard to case.
    EXPECT_EQ(db.OpenSegment("?VIEW/navorawidgetsegment"), widget);
    // The absolute open pushed one more entry above /view. Without this close, "a/b/c" would be
    // created below the widget instead.
    db.CloseSegment();
    const Key deep = db.OpenSegment("a/b/c");  // created level by level below /view
    EXPECT_EQ(db.ShowSegmentName(deep), "/view/a/b/c");
    // A path pushes one entry however many levels it creates, so this close leaves a/b/c as a
    // whole and the next one leaves /view.
    db.CloseSegment();
    db.CloseSegment();
    EXPECT_EQ(db.OpenDepth(), 0);
    EXPECT_EQ(db.FindSegment("/view"), view);
    EXPECT_EQ(db.FindSegment("/view/missing"), kNoKey);
    EXPECT_EQ(db.ShowSegmentName(db.RootKey()), "/");
}

TEST(SegmentStack, AnonymousKeysCountDownFromMinus16777216) {
    Database db;
    db.OpenSegment("/view/RandomTextureID");
    // An empty name makes a new segment on each call, so a and b differ although they share a
    // parent.
    const Key a = db.OpenSegment("");
    db.CloseSegment();
    const Key b = db.OpenSegment("");
    db.CloseSegment();
    EXPECT_EQ(a, -16777216);
    EXPECT_EQ(b, -16777217);
    // Their negations are texture ids above every image id (0..170) and dynamic id range.
    EXPECT_GT(-b, 173 + 1000000);
    // An anonymous segment is shown as "@" and its key, and the same spelling finds it again.
    EXPECT_EQ(db.ShowSegmentName(a), "/view/RandomTextureID/@-16777216");
    EXPECT_EQ(db.FindSegment("/view/RandomTextureID/@-16777217"), b);
}

TEST(SegmentStack, DeletingMissingSegmentsAndOverClosingAreRecordedNoOps) {
    Database db;
    db.OpenSegment("/view");
    db.DeleteSegment("NAVORAREWINDCACHE");
    db.DeleteByKey(123456);
    db.CloseSegment();
    // The first close matched the open; this one and the next meet an empty stack. That gives
    // three logged calls, two of them no-ops, and a depth that stays at 0 instead of going
    // negative.
    db.CloseSegment();
    db.CloseSegment();
    EXPECT_EQ(db.Log().NoOpCount("DeleteSegment"), 1u);
    EXPECT_EQ(db.Log().NoOpCount("DeleteByKey"), 1u);
    EXPECT_EQ(db.Log().NoOpCount("CloseSegment"), 2u);
    EXPECT_EQ(db.Log().Count("CloseSegment"), 3u);
    EXPECT_EQ(db.OpenDepth(), 0);
    EXPECT_NE(db.FindSegment("/view"), kNoKey);
}

TEST(SegmentStack, DeletingAnOpenSegmentTakesItOffTheStack) {
    Database db;
    db.OpenSegment("/view");
    const Key child = db.OpenSegment("child");
    const float c[3] = {0, 0, 0};
    const Key sphere = db.InsertSphere(c, 1.0f);
    // Pushes /view a second time, so that the segment about to be deleted lies in the middle of
    // the stack, not on top.
    db.OpenSegmentByKey(db.FindSegment("/view"));
    db.DeleteSegment("child");  // relative to the open /view
    EXPECT_EQ(db.FindSegmentByKey(child), nullptr);
    EXPECT_EQ(db.FindGeometry(sphere), nullptr);
    // The stack was /view, child, /view: child left it, so two remain.
    EXPECT_EQ(db.OpenDepth(), 2);
    EXPECT_EQ(db.ShowOpenSegment(), db.FindSegment("/view"));
}

TEST(SegmentStack, DeleteByKeyRemovesGeometryAndImageNames) {
    Database db;
    db.OpenSegment("/cache");
    const uint8_t px[4] = {1, 2, 3, 4};
    const Key img = db.InsertImage(0, 0, 0, "RGBA, name=HRE1texture5", 1, 1, px);
    ASSERT_NE(db.FindImage("hre1texture5"), nullptr);
    db.DeleteByKey(img);
    EXPECT_EQ(db.FindImage("HRE1texture5"), nullptr);
    db.UnDefineTexture("HRE1texture5");  // never defined: a recorded no-op
    EXPECT_EQ(db.Log().NoOpCount("UnDefineTexture"), 1u);
}

TEST(Attributes, CameraComponentsInheritOneByOne) {
    Database db;
    db.OpenSegment("/w");
    db.SetCameraProjection("perspective");
    // The parent gives projection and field, the child gives position, target, up vector and a
    // field of its own. The net camera therefore has to be put together from both.
    db.SetCameraField(7, 7);
    const Key overlay = db.OpenSegment("3doverlay");
    db.SetCameraPosition(0, 0, 10);
    db.SetCameraTarget(0, 0, 0);
    db.SetCameraUpVector(0, 1, 0);
    db.SetCameraField(3, 4);
    const CameraComponents net = db.NetCamera(overlay);
    EXPECT_FALSE(*net.orthographic);  // taken from the parent
    EXPECT_EQ(net.field->x, 3.0);     // its own field wins
    EXPECT_EQ(net.position->z, 10.0);
}

TEST(Attributes, NetHeuristicInheritsAndDefaultsToEmpty) {
    Database db;
    db.OpenSegment("/view/LONG_TERM_MARKUP_OVERLAY");
    EXPECT_EQ(db.ShowOneNetHeuristic("quick moves"), "");
    db.CloseSegment();
    db.OpenSegment("/view");
    db.SetHeuristics("quick moves = spriting");
    db.CloseSegment();
    // The value was set on /view after this child had been created, so inheritance has to follow
    // later changes in the parent.
    db.OpenSegment("/view/LONG_TERM_MARKUP_OVERLAY");
    EXPECT_EQ(db.ShowOneNetHeuristic("quick moves"), "spriting");
}

TEST(Attributes, UnknownOptionsAreRecordedNotErrors) {
    Database db;
    db.OpenSegment("/s");
    // The known option beside the unknown one must not be recorded, and only the name "frobnicate"
    // is kept, without its value.
    db.SetRenderingOptions("no force gray scale, frobnicate = 3");
    db.SetVisibility("faces = on, sparkles = off");
    ASSERT_EQ(db.UnknownOptions().size(), 2u);
    EXPECT_EQ(db.UnknownOptions()[0], "frobnicate");
    EXPECT_EQ(db.UnknownOptions()[1], "sparkles");
    EXPECT_EQ(db.Log().Count("SetVisibility", "faces = on, sparkles = off"), 1u);
}

struct DriverKeyCase {
    const char* label;
    const char* text;
    Key key;  // low 32 bits of the hexadecimal text, read as signed
};

class DriverWindowId : public ::testing::TestWithParam<DriverKeyCase> {};

TEST_P(DriverWindowId, TakesTheLow32BitsAsASignedKey) {
    SegmentAttributes a;
    ApplyDriverOptions(GetParam().text, a);
    EXPECT_EQ(DriverImageKey(a), GetParam().key);
}

// As a signed 32-bit number 0xFEFFFFFF is 4278190079 - 4294967296 = -16777217, so the 32-bit and
// the sign-extended 64-bit spelling give the same key. Digits that do not parse and a missing
// option both give kNoKey.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverWindowId,
    ::testing::Values(DriverKeyCase{"Positive", "isolated, use window id = 0x1a,debug=1048576", 26},
                      // -16777217 = 0xFEFFFFFF, sign-extended to 64 bits.
                      DriverKeyCase{"SignExtended", "use window id = 0xFFFFFFFFFEFFFFFF",
                                    -16777217},
                      DriverKeyCase{"ThirtyTwoBitPointer", "use window id = 0xFEFFFFFF", -16777217},
                      DriverKeyCase{"Garbage", "use window id = 0xZZ", kNoKey},
                      DriverKeyCase{"Absent", "isolated", kNoKey}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace navora::platform::scene

namespace navora::platform::scene {
namespace {

TEST(CallLogLimit, DropsTheOlderHalfWhenFull) {
    CallLog log(8);
    for (int i = 0; i < 9; ++i) log.Add("Call", std::to_string(i));
    // Full at 8: records 0..3 dropped before record 8 was added, leaving 4..8.
    ASSERT_EQ(log.Records().size(), 5u);
    EXPECT_EQ(log.Records().front().arguments, "4");
    EXPECT_EQ(log.Records().back().arguments, "8");
    // A disabled log drops what is added, so "x" leaves no record to count.
    log.SetEnabled(false);
    log.Add("Call", "x");
    EXPECT_EQ(log.Count("Call", "x"), 0u);
}

}  // namespace
}  // namespace navora::platform::scene
