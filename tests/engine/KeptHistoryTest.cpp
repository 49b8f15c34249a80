// The camera history of the engine a host gets, carried from one engine to the next as the
// saved views' bytes: every recorded view comes back bit for bit after the views the second
// engine already had, and the view the host starts in can follow them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/RewindHistory.h"
#include "navora/NavoraHistory.h"
#include "support/RealEngine.h"

namespace Navora::testing {
namespace {

// View i of a history: an orbit at distance 5 about the scene at the origin, its numbers with
// all the bits a double holds (thirds and sevenths), so that a rounding anywhere shows.
CameraFrame Awkward(int i) {
    const double a = i * 3.7 * kDegToRad;
    CameraFrame f;
    f.eye = {5.0 * std::sin(a) + 1.0 / 3.0, 0.1 * i / 7.0, 5.0 * std::cos(a)};
    f.target = {1.0 / 3.0, 0.0, 1.0 / 7.0};
    f.up = {0.0, 1.0, 0.0};
    f.pivot = {i / 3.0e3, 0.0, 0.0};
    f.halfAngleX = 30.0 + 1.0 / 3.0;
    f.halfAngleY = 20.0 + i / 7.0e3;
    f.fieldWidth = 4.0 + 1.0 / 7.0;
    f.fieldHeight = 3.0;
    return f;
}

void ExpectSameBits(const CameraFrame& a, const CameraFrame& b) {
    EXPECT_EQ(a.eye, b.eye);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.up, b.up);
    EXPECT_EQ(a.pivot, b.pivot);
    EXPECT_EQ(a.halfAngleX, b.halfAngleX);
    EXPECT_EQ(a.halfAngleY, b.halfAngleY);
    EXPECT_EQ(a.fieldWidth, b.fieldWidth);
    EXPECT_EQ(a.fieldHeight, b.fieldHeight);
    EXPECT_EQ(a.projection, b.projection);
}

std::vector<unsigned char> SavedBytes(NavoraInstance& engine) {
    engine.SaveRewindHistory();
    std::vector<unsigned char> bytes(static_cast<size_t>(NavoraHistorySavedSize(&engine)));
    EXPECT_TRUE(NavoraHistoryGetSaved(&engine, bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
}

TEST(KeptHistory, AFullHistoryComesBackBitForBitAfterTheViewsAlreadyThere) {
    RealEngine first;
    RewindHistory* kept = first.engine.GetHistory();
    ASSERT_NE(kept, nullptr) << "the wheel (and its history) comes with Attach";
    for (int i = 0; i < 100; ++i) kept->Append(Awkward(i), nullptr);
    ASSERT_EQ(NavoraHistoryCount(&first.engine), 100);
    const std::vector<unsigned char> bytes = SavedBytes(first.engine);

    RealEngine second;
    RewindHistory* history = second.engine.GetHistory();
    ASSERT_NE(history, nullptr);
    history->SetCapacity(0);  // keep all, so that the running views stay in front
    history->Append(Awkward(500), nullptr);
    history->Append(Awkward(501), nullptr);
    ASSERT_TRUE(NavoraHistorySetSaved(&second.engine, bytes.data(), static_cast<int>(bytes.size())));
    second.engine.RestoreRewindHistory();
    ASSERT_EQ(history->GetCount(), 102);
    CameraFrame f;
    ASSERT_TRUE(history->GetEntry(1, f));
    ExpectSameBits(f, Awkward(501));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(history->GetEntry(2 + i, f));
        ExpectSameBits(f, Awkward(i));
    }
    EXPECT_EQ(history->GetCurrentIndex(), 101) << "the newest restored view is current";
}

TEST(KeptHistory, RefusedBytesLeaveTheRunningViewsAlone) {
    RealEngine first;
    for (int i = 0; i < 3; ++i) first.engine.GetHistory()->Append(Awkward(i), nullptr);
    std::vector<unsigned char> bytes = SavedBytes(first.engine);

    RealEngine second;
    second.engine.GetHistory()->Append(Awkward(9), nullptr);
    bytes[bytes.size() / 2] ^= 0x40;
    EXPECT_FALSE(NavoraHistorySetSaved(&second.engine, bytes.data(), static_cast<int>(bytes.size())));
    second.engine.RestoreRewindHistory();  // nothing was taken: nothing to restore
    ASSERT_EQ(NavoraHistoryCount(&second.engine), 1);
    CameraFrame f;
    ASSERT_TRUE(second.engine.GetHistory()->GetEntry(0, f));
    ExpectSameBits(f, Awkward(9));
}

TEST(KeptHistory, TheStartingViewFollowsTheRestoredOnesOnce) {
    RealEngine first;
    for (int i = 0; i < 3; ++i) first.engine.GetHistory()->Append(Awkward(i), nullptr);
    const std::vector<unsigned char> bytes = SavedBytes(first.engine);

    RealEngine second;
    ASSERT_TRUE(NavoraHistorySetSaved(&second.engine, bytes.data(), static_cast<int>(bytes.size())));
    second.engine.RestoreRewindHistory();
    ASSERT_TRUE(NavoraHistoryRecordView(&second.engine));
    EXPECT_EQ(NavoraHistoryCount(&second.engine), 4);
    EXPECT_EQ(NavoraHistoryCurrent(&second.engine), 3);
    CameraFrame f;
    ASSERT_TRUE(second.engine.GetHistory()->GetEntry(3, f));
    EXPECT_EQ(f.eye, (Vector3{0.0, 0.0, 5.0})) << "the host's camera";
    EXPECT_FALSE(NavoraHistoryRecordView(&second.engine)) << "it is the current view already";
    EXPECT_EQ(NavoraHistoryCount(&second.engine), 4);
    // One step back reaches the newest restored view.
    ASSERT_TRUE(NavoraHistoryStepBack(&second.engine));
    EXPECT_EQ(NavoraHistoryCurrent(&second.engine), 2);
}

TEST(KeptHistory, RecordingNeedsAHistoryAndAViewOfTheScene) {
    EXPECT_FALSE(NavoraHistoryRecordView(nullptr));
    NavoraInstance bare;  // never attached: no wheel, no history
    EXPECT_FALSE(NavoraHistoryRecordView(&bare));
    RealEngine rig;
    // Looking away from the scene at the origin: nothing of it in view.
    rig.view.camera.setPosition(0.0f, 0.0f, 5.0f);
    rig.view.camera.setTarget(0.0f, 0.0f, 10.0f);
    EXPECT_FALSE(NavoraHistoryRecordView(&rig.engine));
    EXPECT_EQ(NavoraHistoryCount(&rig.engine), 0);
}

}  // namespace
}  // namespace Navora::testing
