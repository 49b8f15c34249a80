// Recording stand-ins for operations and shots: they keep what CameraOperations did to them as
// plain data in a log the test owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CameraOperations.h"
#include "core/Operation.h"
#include "core/Shot.h"
#include "core/ShotObserver.h"

namespace Navora::testing {

// What happened, in order, across all stand-ins that share the log.
struct MotionLog {
    struct Entry {
        std::string what;  // "apply", "commit", "begin", "update", "deleted"
        int kind = -1;     // operation kind, or -1 for a shot
        double dt = 0.0;
    };
    std::vector<Entry> entries;

    std::vector<int> AppliedKinds() const {
        std::vector<int> kinds;
        for (const Entry& e : entries) {
            if (e.what == "apply") {
                kinds.push_back(e.kind);
            }
        }
        return kinds;
    }
};

// An operation that logs every Apply and moves the eye by `step` along x each time.
class RecordingOperation : public Operation {
public:
    RecordingOperation(MotionLog& log, int kind, double step) : log_(log), kind_(kind), step_(step) {}
    ~RecordingOperation() override { log_.entries.push_back({"deleted", kind_, 0.0}); }

    void Begin(int x, int y, CameraOperations* camera_) override {
        Operation::Begin(x, y, camera_);
        log_.entries.push_back({"begin", kind_, 0.0});
    }
    void Apply(double dt, CameraFrame& frame) override {
        log_.entries.push_back({"apply", kind_, dt});
        frame.eye.x += step_;
        frame.target.x += step_;
    }

private:
    MotionLog& log_;  // not owned
    int kind_;
    double step_;
};

// A shot of a chosen kind that runs for `updates` Updates (the last one returns false),
// moving the eye by `step` along y each time and logging the dt it was given.
class ScriptedShot : public Shot {
public:
    ScriptedShot(MotionLog& log, ShotKind kind, int updates, double step)
        : Shot(kind), log_(log), remaining_(updates), step_(step) {}
    ~ScriptedShot() override { log_.entries.push_back({"deleted", -1, 0.0}); }

    void Begin(CameraOperations* camera) override {
        if (camera != nullptr) {
            log_.entries.push_back({"begin", -1, 0.0});
        }
    }
    bool Update(double dt, CameraFrame& frame) override {
        log_.entries.push_back({"update", -1, dt});
        frame.eye.y += step_;
        frame.target.y += step_;
        elapsed += dt;
        return --remaining_ > 0;
    }

private:
    MotionLog& log_;  // not owned
    int remaining_;
    double step_;
};

// Installs RecordingOperation creators for every kind on `camera`.
inline void InstallRecordingOperations(CameraOperations& camera, MotionLog& log, double step) {
    for (int kind = 0; kind < kOperationSlotCount; ++kind) {
        camera.GetMotionFactory().operations[kind] = [&log, kind, step] {
            return std::make_unique<RecordingOperation>(log, kind, step);
        };
    }
}

// A shot observer that keeps what it was told.
class RecordingShotObserver : public ShotObserver {
public:
    void OnShotFinished(Shot* shot, CameraFrame& frame) override {
        shots.push_back(shot);
        frames.push_back(frame);
    }
    std::vector<Shot*> shots;  // not owned; compare only
    std::vector<CameraFrame> frames;
};

}  // namespace Navora::testing
