// The host's observer of the camera history: an appended view reaches the host's hook, the
// timeline opening and closing asks the engine for a redraw, and nothing else is passed on.
#include "engine/CRewindHistoryObserverImpl.h"
#include "engine/NavoraInstance.h"
#include "history/RewindHistoryFixture.h"
#include "navora/INavoraHistoryNotify.h"

namespace Navora::testing {
namespace {

// A counter is enough to tell one append from two. The test holds it as a local, since the
// interface cannot be destroyed through its own type.
class CountingNotify : public INavoraHistoryNotify {
public:
    void OnHistoryAppended() override { ++appended; }
    int appended = 0;
};

TEST(RewindHistoryObserverImpl, TellsTheHostOfEveryAppendedViewOnly) {
    FakeCameraOperations ops;
    RewindHistory history;
    history.SetCameraOperations(&ops);
    CountingNotify notify;
    CRewindHistoryObserverImpl observer(&history, &notify, nullptr);
    history.AddObserver(&observer);
    EXPECT_FALSE(observer.HasChanged());
    // BeginChange records the starting view only because the history is empty, and EndChange adds
    // the resulting view, so the hook counts 1 + 1 = 2.
    history.BeginChange(OrbitView(0));  // the first view of an empty history is appended
    history.EndChange(OrbitView(20));
    EXPECT_EQ(notify.appended, 2);
    EXPECT_TRUE(observer.HasChanged());
    // Entry 1 is the view EndChange added, so this has to run before the removals; the count must
    // stay at 2 through all four calls.
    history.ReplaceEntry(1, OrbitView(30));
    history.StepBack();
    history.RemoveOldest(1);
    history.Clear();
    EXPECT_EQ(notify.appended, 2) << "replacing, stepping and removing are not appends";
    history.RemoveObserver(&observer);
}

TEST(RewindHistoryObserverImpl, TimelineOpeningAndClosingRedrawTheWidgets) {
    FakeCameraOperations ops;
    RewindHistory history;
    history.SetCameraOperations(&ops);
    history.Append(OrbitView(0), nullptr);
    // Two engines, because the redraw flag raised by opening stays set on the first and would hide
    // whether closing raises it too.
    NavoraInstance opened;
    NavoraInstance closed;
    CRewindHistoryObserverImpl showing(&history, nullptr, &opened);
    history.AddObserver(&showing);
    history.Scrub(Point2(10, 10));  // the timeline is not open: nothing
    EXPECT_EQ(opened.GetRedrawFlags() & kRedrawWidgets, 0);
    history.ShowTimeline(Point2(100, 100), OrbitView(0));
    EXPECT_NE(opened.GetRedrawFlags() & kRedrawWidgets, 0);
    history.RemoveObserver(&showing);

    // Registered after the timeline has opened, so its engine starts without the widgets flag and
    // only scrubbing or closing can set it.
    CRewindHistoryObserverImpl hiding(&history, nullptr, &closed);
    history.AddObserver(&hiding);
    history.Scrub(Point2(120, 100));
    EXPECT_EQ(closed.GetRedrawFlags() & kRedrawWidgets, 0) << "scrubbing itself redraws nothing";
    history.HideTimeline(Point2(120, 100));
    EXPECT_NE(closed.GetRedrawFlags() & kRedrawWidgets, 0);
    history.RemoveObserver(&hiding);
}

TEST(RewindHistoryObserverImpl, WithoutHostOrEngineNothingIsTold) {
    RewindHistory history;
    CRewindHistoryObserverImpl observer(&history, nullptr, nullptr);
    EXPECT_EQ(observer.GetHistory(), &history);
    history.AddObserver(&observer);
    // The append would go to the hook and the timeline calls to the engine; with both null the
    // observer must skip them, yet still mark itself changed.
    history.Append(OrbitView(0), nullptr);
    history.ShowTimeline(Point2(1, 1), OrbitView(0));
    history.HideTimeline(Point2(1, 1));
    EXPECT_TRUE(observer.HasChanged());
}

}  // namespace
}  // namespace Navora::testing
