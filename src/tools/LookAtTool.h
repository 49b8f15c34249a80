// LookAtTool: a click on a surface flies the camera to face it (look-at shot). While the button
// is held the renderer may highlight the surface under the cursor; at release the pivot moves
// to the picked point and the eye flies out along the surface normal (toward the viewer with
// `faceViewer`), stopping short of obstacles with `limitByObstacles` and within the scene
// radius. The tool is busy until the shot has ended. Without surface picking in the renderer
// the tool never engages.
#pragma once

#include "tools/Tool.h"

namespace Navora {

class LookAtTool : public Tool {
public:
    static constexpr double kShotSeconds = 0.75;

    LookAtTool() { cursorId = kCursorLookAt; }

    // Ends the shot's history entry and the surface pick once the shot is over; draws the
    // pivot ball.
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    // The cancel key ends a held pick without a shot.
    bool OnKeyDown(int key) override;

    // Virtual operations after the Tool slots, in slot order.
    virtual void HighlightOn() { highlightSurface = true; }
    virtual void HighlightOff() { highlightSurface = false; }
    virtual void ObstacleLimitOn() { limitByObstacles = true; }
    virtual void ObstacleLimitOff() { limitByObstacles = false; }
    virtual void FaceViewerOn() { faceViewer = true; }
    virtual void FaceViewerOff() { faceViewer = false; }

    bool GetHighlightSurface() const { return highlightSurface; }
    bool GetLimitByObstacles() const { return limitByObstacles; }
    bool GetFaceViewer() const { return faceViewer; }

protected:
    // Plays the look-at shot for a picked point and normal.
    void FlyTo(const CameraFrame& camera, Vector3 point, Vector3 normal);

    bool highlightSurface = true;
    bool limitByObstacles = false;  // taken from the parameters' lookAtOption at each press
    bool faceViewer = true;
};

}  // namespace Navora
