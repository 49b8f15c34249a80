// The exported history functions: counting and stepping back through the wheel's history with
// a levelled transition, and the saved views as a file's bytes.
#include "core/RewindHistory.h"
#include "engine/RewindHistoryFile.h"
#include "navora/NavoraHistory.h"
#include "support/EngineStandIns.h"

namespace Navora::testing {
namespace {

CameraFrame Tilted(double x) {
    CameraFrame f;
    f.eye = {x, -2.0, 10.0};
    f.target = {x, 0.0, 0.0};
    f.up = {0.3, 1.0, 0.0};  // rolled a little about the view
    f.halfAngleX = f.halfAngleY = 30.0;
    f.fieldWidth = f.fieldHeight = 4.0;
    return f;
}

TEST(HistoryExport, StepsBackWithATransition) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    rig.engine->ShowHelmring(true, 0);
    RewindHistory* history = rig.engine->GetHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(NavoraHistoryCount(rig.engine.get()), 0);
    EXPECT_FALSE(NavoraHistoryStepBack(rig.engine.get())) << "nothing to go back to";
    EXPECT_EQ(NavoraHistoryCurrent(rig.engine.get()), -1);
    history->Append(Tilted(0.0), nullptr);
    history->Append(Tilted(1.0), nullptr);
    EXPECT_EQ(NavoraHistoryCount(rig.engine.get()), 2);
    // Appending makes the newest view current, so two views give index 1 and leave exactly one
    // step back.
    EXPECT_EQ(NavoraHistoryCurrent(rig.engine.get()), 1);

    ASSERT_TRUE(NavoraHistoryStepBack(rig.engine.get()));
    EXPECT_EQ(NavoraHistoryCurrent(rig.engine.get()), 0);
    CameraOperationsImpl& ops = rig.engine->GetCameraOperations();
    // The step moves the index at once, while the camera gets there by a shot that is still
    // running here.
    EXPECT_TRUE(ops.IsShotRunning());
    EXPECT_FALSE(NavoraHistoryStepBack(rig.engine.get())) << "at the oldest view";
    EXPECT_EQ(NavoraHistoryCount(rig.engine.get()), 2) << "stepping records nothing";
}

TEST(HistoryExport, SavedViewsTravelAsBytes) {
    EngineRig rig;
    rig.AttachAndSize(300, 200);
    rig.engine->ShowHelmring(true, 0);
    ASSERT_NE(rig.wheel, nullptr);
    EXPECT_EQ(NavoraHistorySavedSize(rig.engine.get()), 0);
    rig.wheel->frames = {Tilted(0.0), Tilted(2.0)};
    rig.engine->SaveRewindHistory();
    const int size = NavoraHistorySavedSize(rig.engine.get());
    // An assertion, since the buffer below is allocated from this size.
    ASSERT_EQ(size, static_cast<int>(EncodeSavedHistory(rig.wheel->frames).size()));
    std::vector<unsigned char> file(static_cast<size_t>(size));
    EXPECT_FALSE(NavoraHistoryGetSaved(rig.engine.get(), file.data(), size - 1)) << "too small";
    ASSERT_TRUE(NavoraHistoryGetSaved(rig.engine.get(), file.data(), size));

    EngineRig other;
    other.AttachAndSize(300, 200);
    other.engine->ShowHelmring(true, 0);
    std::vector<unsigned char> damaged = file;
    // Flipping one bit in a copy keeps the good bytes for the call that must succeed.
    damaged[40] ^= 1;
    EXPECT_FALSE(NavoraHistorySetSaved(other.engine.get(), damaged.data(), size));
    ASSERT_TRUE(NavoraHistorySetSaved(other.engine.get(), file.data(), size));
    // Setting the bytes only hands them over; the restore is what fills the wheel's frames.
    other.engine->RestoreRewindHistory();
    ASSERT_EQ(other.wheel->frames.size(), 2u);
    EXPECT_EQ(other.wheel->frames[1].eye, Tilted(2.0).eye);
}

TEST(HistoryExport, NullAndForeignEnginesGetNeutralAnswers) {
    NavoraInstance bare;  // never attached: no wheel, no history
    // A missing history counts as -1, which keeps it apart from an empty one, counted as 0.
    EXPECT_EQ(NavoraHistoryCount(&bare), -1);
    EXPECT_FALSE(NavoraHistoryStepBack(&bare));
    EXPECT_EQ(NavoraHistoryCount(nullptr), -1);
    EXPECT_EQ(NavoraHistoryCurrent(nullptr), -1);
    EXPECT_FALSE(NavoraHistoryStepBack(nullptr));
    EXPECT_EQ(NavoraHistorySavedSize(nullptr), 0);
    unsigned char byte = 0;
    EXPECT_FALSE(NavoraHistoryGetSaved(nullptr, &byte, 1));
    EXPECT_FALSE(NavoraHistorySetSaved(nullptr, &byte, 1));
    EngineRig rig;
    EXPECT_FALSE(NavoraHistorySetSaved(rig.engine.get(), nullptr, 4));
    EXPECT_FALSE(NavoraHistorySetSaved(rig.engine.get(), &byte, -1));
}

}  // namespace
}  // namespace Navora::testing
