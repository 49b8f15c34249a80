// FacetorFixture: a cube attached to a fake camera, a recording renderer and a history, with
// recording view-align and transition shots, and helpers that look at the cube from a
// direction and put the cursor on the projection of a cube point.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/RewindHistory.h"
#include "cube/Facetor.h"
#include "support/FakeCameraOperations.h"
#include "support/RecordingMotion.h"
#include "support/RecordingRenderer.h"

namespace Navora::testing {

// Observer that keeps what the cube told it.
class RecordingFacetorObserver : public FacetorObserver {
public:
    explicit RecordingFacetorObserver(Facetor* cube) : FacetorObserver(cube) {}
    void OnClicked(int code) override { clicks.push_back(code); }
    void OnDragStarted(int code) override { dragsStarted.push_back(code); }
    void OnDragEnded() override { ++dragsEnded; }
    void OnCornerChanged(int corner) override { corners.push_back(corner); }
    std::vector<int> clicks;
    std::vector<int> dragsStarted;
    int dragsEnded = 0;
    std::vector<int> corners;
};

class FacetorFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        cube.GetParameters().sizeMode = kFacetorSizeNormal;  // 120 px
        cube.SetCameraOperations(&camera)->SetRenderer(&renderer)->SetHistory(&history);
        cube.AddObserver(&observer);
        cube.LoadResources();
        cube.SetViewSize(kWidth, kHeight);
        camera.GetMotionFactory().viewAlign = [this](const ViewAlignShotParameters& p) {
            aligns.push_back(p);
            return std::make_unique<ScriptedShot>(motion, ShotKind::kViewAlign, 3, 0.0);
        };
        camera.GetMotionFactory().transition = [this](const TransitionShotParameters& p) {
            transitions.push_back(p);
            return std::make_unique<ScriptedShot>(motion, ShotKind::kTransition, 3, 0.0);
        };
    }

    // The host camera at distance 10 on the side of `towardEye`, looking at the origin.
    void Look(Vector3 towardEye, Vector3 up = {0.0, 1.0, 0.0}) {
        camera.hostCamera.eye = Normalized(towardEye) * 10.0;
        camera.hostCamera.target = {0.0, 0.0, 0.0};
        camera.hostCamera.up = up;
        camera.GetCamera(camera.GetCameraFrame());
    }

    // The cursor at view pixel (x, y), origin bottom left, as the view manager passes it.
    void MoveTo(Point2 p) {
        cursor = {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
        cube.OnMouseMove(cursor.first, cursor.second);
        cube.SetCursorPosition(cursor.first, kHeight - cursor.second - 1);
    }
    void Press() { cube.OnButtonDown(cursor.first, cursor.second); }
    void Release() { cube.OnButtonUp(cursor.first, cursor.second); }
    void Click(Point2 p) {
        MoveTo(p);
        Press();
        Release();
    }

    // The pinhole projection of cube point q for the cube camera of the current host view
    // (eye on the reversed view direction at 0.9, or 1.35 with the compass; 15 degree half
    // angle), into the cube's viewport.
    Point2 Project(const Vector3& q) const {
        const CameraFrame& host = camera.hostCamera;
        const Vector3 forward = Normalized(host.target - host.eye);
        const double distance = cube.GetParameters().compassShown ? 0.9 * 1.5 : 0.9;
        const Vector3 eye = forward * -distance;
        const Vector3 right = Normalized(Cross(forward, host.up));
        const Vector3 up = Cross(right, forward);
        const Vector3 w = q - eye;
        const double t = std::tan(15.0 * kDegToRad);
        const Rect2 vp = cube.GetCubeViewport();
        return {vp.center.x + Dot(w, right) / Dot(w, forward) / t * vp.halfSize.x,
                vp.center.y + Dot(w, up) / Dot(w, forward) / t * vp.halfSize.y};
    }

    // A point inside region i's patch on the cube surface: on the outer face of its first
    // non-zero axis, halfway across the bevel on the others.
    static Vector3 RegionPoint(int i) {
        const Vector3 d = FacetorDirections()[i];
        const double h = 0.095;
        const double mid = (0.06 + 0.095) / 2.0;
        bool first = true;
        Vector3 q;
        for (int k = 0; k < 3; ++k) {
            const double c = k == 0 ? d.x : k == 1 ? d.y : d.z;
            if (c == 0.0) continue;
            (k == 0 ? q.x : k == 1 ? q.y : q.z) = c * (first ? h : mid);
            first = false;
        }
        return q;
    }

    // An up vector that is not along d.
    static Vector3 UpFor(const Vector3& d) {
        return std::fabs(d.x) < 0.5 && std::fabs(d.z) < 0.5 ? Vector3{-1.0, 0.0, 0.0} : Vector3{0.0, 1.0, 0.0};
    }

    // Declared so that the camera, which deletes the running shot and may tell the cube's
    // shot observer, goes first, and the log the shots write into goes last.
    MotionLog motion;
    std::vector<ViewAlignShotParameters> aligns;
    std::vector<TransitionShotParameters> transitions;
    RecordingRenderer renderer;
    RewindHistory history;
    Facetor cube;
    RecordingFacetorObserver observer{&cube};
    FakeCameraOperations camera;
    std::pair<int, int> cursor{0, 0};
};

}  // namespace Navora::testing
