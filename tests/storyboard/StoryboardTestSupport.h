// Helpers for the storyboard tests: a shot editor that records what the storyboard asks of it,
// a snapshot of a root's whole content for exact comparison, and a fixture with a storyboard
// on a fake host and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CameraFrame.h"
#include "storyboard/ShotEditor.h"
#include "storyboard/Storyboard.h"
#include "storyboard/StoryboardModel.h"
#include "storyboard/UndoQueue.h"
#include "support/FakeCameraOperations.h"
#include "support/ManualClockFixture.h"

namespace Navora::testing {

// Holds the edited shot like any editor; its "dialog" is a visible flag, and Exchange changes
// nothing, so that the content compares as it was recorded.
class RecordingShotEditor : public ShotEditor {
public:
    explicit RecordingShotEditor(Storyboard* board) : ShotEditor(board) {}
    bool IsVisible() override { return visible; }
    void SetPreviewFlag(bool) override {}
    void SetRecordFlag(bool) override {}
    bool Show(bool show) override {
        const bool was = visible;
        visible = show;
        return was;
    }
    void Exchange(bool apply) override { (apply ? applied : loaded) += 1; }

    bool visible = false;
    int loaded = 0;
    int applied = 0;
};

// One sequence as it stands: its name and every shot, both by identity and by value.
struct SequenceSnapshot {
    const StoryboardSequence* identity = nullptr;
    std::wstring name;
    std::vector<const StoryboardShot*> shotIdentities;
    std::vector<StoryboardShot> shots;
    bool operator==(const SequenceSnapshot&) const = default;
};

inline std::vector<SequenceSnapshot> Snapshot(const StoryboardRoot& root) {
    std::vector<SequenceSnapshot> out;
    for (const auto& s : root.sequences) {
        SequenceSnapshot snap{s.get(), s->name, {}, {}};
        for (const auto& shot : s->shots) {
            snap.shotIdentities.push_back(shot.get());
            snap.shots.push_back(*shot);
        }
        out.push_back(std::move(snap));
    }
    return out;
}

// The shots' names in order, for readable failures.
inline std::vector<std::wstring> ShotNames(const StoryboardSequence& s) {
    std::vector<std::wstring> names;
    for (const auto& shot : s.shots) names.push_back(shot->name);
    return names;
}
inline std::vector<std::wstring> SequenceNames(const StoryboardRoot& r) {
    std::vector<std::wstring> names;
    for (const auto& s : r.sequences) names.push_back(s->name);
    return names;
}

// A perspective view down -z from (0, 0, 10) onto the origin, up +y, half angles 30 degrees,
// field 1 x 1, pivot off the target at (1, 0, 0).
inline CameraFrame StoryStartView() {
    CameraFrame f;
    f.eye = {0.0, 0.0, 10.0};
    f.target = {0.0, 0.0, 0.0};
    f.up = {0.0, 1.0, 0.0};
    f.pivot = {1.0, 0.0, 0.0};
    f.halfAngleX = 30.0;
    f.halfAngleY = 30.0;
    f.fieldWidth = 1.0;
    f.fieldHeight = 1.0;
    return f;
}

// A storyboard wired to a fake host, a recording editor and (optionally) an undo queue.
class StoryboardTest : public ManualClockTest {
protected:
    StoryboardTest() {
        board.SetCameraOperations(&camera);
        board.SetShotEditor(&editor);
        board.Initialize();
    }
    ~StoryboardTest() override { board.Shutdown(); }

    void UseQueue() { board.SetUndoQueue(&queue); }
    StoryboardRoot& Root() { return *board.GetRoot(); }

    // A new sequence with `count` recorded shots.
    StoryboardSequence& SequenceWith(int count) {
        StoryboardSequence* s = board.NewSequence();
        EXPECT_NE(s, nullptr);
        for (int i = 0; i < count; ++i) EXPECT_NE(board.AddShot(s), nullptr);
        return *s;
    }

    // A shot appended directly (no recording), with its name and motion.
    StoryboardShot& Put(StoryboardSequence& s, const std::wstring& name, int32_t motion = kMotionStatic,
                        double duration = 1.0) {
        auto shot = std::make_unique<StoryboardShot>(StoryStartView());
        shot->name = name;
        shot->motion = motion;
        shot->duration = duration;
        return s.Append(std::move(shot));
    }

    // One frame at clock time `ms` after `t0`: the host camera ticks, then the storyboard draws
    // (and so advances its playback).
    void Frame(uint64_t t0, uint64_t ms) {
        clock.Set(t0 + ms);
        camera.Tick();
        board.Draw();
    }

    UndoQueue queue;  // declared before the board: it outlives the content it points into
    FakeCameraOperations camera;
    Storyboard board;
    RecordingShotEditor editor{&board};
};

}  // namespace Navora::testing
