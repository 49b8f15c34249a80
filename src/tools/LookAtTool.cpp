/*
 * Turns a press and release on a surface into a camera flight that ends facing the picked point.
 * The press starts a surface pick and sets engaged; the release passes point and normal to FlyTo,
 * which opens a history change, moves the pivot and starts the shot with busy set. Update has to
 * keep running after that, since it notices the shot's end and closes both the history change and
 * the pick. A miss or the cancel key ends the pick without a shot.
 */
#include "tools/LookAtTool.h"

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/ShotParameters.h"
#include "render/Renderer.h"
#include "tools/PivotBall.h"

namespace Navora {

namespace {

constexpr double kObstacleShare = 0.9;  // of the free distance along the normal

}  // namespace

bool LookAtTool::OnButtonDown(int x, int y) {
    const bool handled = Tool::OnButtonDown(x, y);
    if (handled || !IsEquipped())
        return handled;
    if (renderer->BeginSurfacePick(highlightSurface)) {
        limitByObstacles = camera->GetParametersConst().lookAtOption;
        engaged = true;
    }
    return handled;
}

bool LookAtTool::OnMouseMove(int x, int y) {
    const bool handled = Tool::OnMouseMove(x, y);
    if (handled || !engaged || !IsEquipped())
        return handled;
    if (highlightSurface) {
        // Only for the renderer's highlight: the point and normal are not used here.
        Vector3 point;
        Vector3 normal;
        renderer->PickSurface(Point2(x, y), point, normal);
    }
    camera->UpdateView();
    return handled;
}

bool LookAtTool::OnButtonUp(int x, int y) {
    const bool handled = Tool::OnButtonUp(x, y);
    if (handled || !engaged)
        return handled;
    engaged = false;
    if (!IsEquipped())
        return true;
    CameraFrame frame;
    camera->GetCamera(frame);
    Vector3 point;
    Vector3 normal;
    if (renderer->PickSurface(Point2(x, y), point, normal)) {
        FlyTo(frame, point, normal);
    } else {
        renderer->EndSurfacePick();
    }
    return true;
}

void LookAtTool::FlyTo(const CameraFrame& start, Vector3 point, Vector3 normal) {
    // A positive product means the normal points away from the eye. With the eye at (0, 0, 10),
    // the point at the origin and normal (0, 0, -1) it is 10, so the normal becomes (0, 0, 1).
    if (faceViewer && Dot(point - start.eye, normal) > 0.0)
        normal = -normal;
    // The history's "before" is the view the click was made in.
    BeginHistoryChange();
    CameraFrame frame = start;
    frame.pivot = point;
    if (pivotBall != nullptr) {
        pivotBall->SetPosition(point);
        pivotBall->SetVisible(true);
        pivotBall->FitToView(camera->GetCameraFrame());
    }
    camera->SetCamera(frame);

    // The eye keeps its present distance unless something limits it. At distance 10 an obstacle 4
    // away gives 3.6, while one 12 away changes nothing; the scene radius caps the result last.
    double distance = Length(point - start.eye);
    if (limitByObstacles) {
        Vector3 hit;
        if (renderer->PickScene(point, normal, hit)) {
            const double free = Length(hit - point);
            if (distance > free)
                distance = kObstacleShare * free;
        }
    }
    const double sceneRadius = camera->GetParametersConst().sceneRadius;
    if (sceneRadius < distance)
        distance = sceneRadius;

    busy = true;
    LookAtShotParameters shot;
    shot.duration = kShotSeconds;
    shot.point = point;
    shot.normal = normal;
    shot.distance = distance;
    camera->PlayLookAtShot(shot);
}

bool LookAtTool::OnKeyDown(int key) {
    Tool::OnKeyDown(key);
    if (key == NavKey::kCancel && engaged) {
        engaged = false;
        if (renderer != nullptr)
            renderer->EndSurfacePick();
        if (camera != nullptr)
            camera->UpdateView();
    }
    return true;
}

void LookAtTool::Update() {
    Tool::Update();
    // A missing shot means the end of the flight only while busy is set; otherwise no flight was
    // started.
    if (busy && camera != nullptr && camera->GetShot() == nullptr) {
        EndHistoryChange();
        if (renderer != nullptr)
            renderer->EndSurfacePick();
        HidePivotBall();
        busy = false;
        camera->UpdateView();
    }
    if (pivotBall != nullptr)
        pivotBall->Draw();
}

}  // namespace Navora
