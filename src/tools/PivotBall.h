// PivotBall: the small sphere that marks the point the camera orbits, zooms or centres about
// while a navigation runs, with a halo and an optional text label. The view manager owns one per
// view and hands it to the tools and the wheel's wedges, which move, size, show and hide it.
#pragma once

#include <cstdint>
#include <memory>

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

class CameraOperations;
class Renderer;
class DynamicIcon2D;
class ResourceIcon3D;

class PivotBall {
public:
    // Hidden; a green sphere and a dark green translucent halo.
    PivotBall();
    PivotBall(const PivotBall&) = delete;
    PivotBall& operator=(const PivotBall&) = delete;

    // Virtual operations, slot order.
    virtual ~PivotBall();                                          // 1
    // Retains the label text icon; false without a renderer.
    virtual bool RetainResources();                                // 2
    // Releases the label and syncs the renderer's icons; false without a renderer.
    virtual bool ReleaseResources();                               // 3
    virtual void SetPosition(Vector3 position);                    // 4
    virtual Vector3 GetPosition();                                 // 5
    virtual double GetSize();                                      // 6: world units
    virtual void SetVisible(bool visible);                         // 7
    // Sizes the ball to 2.5 % of the larger view dimension at its depth.
    virtual void FitToView(const CameraFrame& frame);              // 8
    // While visible: follows the cached frame's pivot, fades, and draws halo, ball and label.
    virtual void Draw();                                           // 9
    // Puts the label just above the ball's view position; off the view when the ball is
    // behind the camera.
    virtual void PlaceLabel(const CameraFrame& frame, int viewWidth, int viewHeight);  // 10
    // Opaque until the ball would look more than four times its fitted size, then fading out.
    virtual void UpdateFade(const CameraFrame& frame);             // 11

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    // Swaps the held label for the text icon of another id; nothing when the id is unchanged.
    void SetLabelTextId(int id);
    int GetLabelTextId() const { return labelTextId; }
    bool IsVisible() const;
    DynamicIcon2D* GetLabel() const { return label; }
    ResourceIcon3D* GetSphere() const { return sphere.get(); }
    ResourceIcon3D* GetHalo() const { return halo.get(); }

    // The larger of the view's width and height at the depth of point (world units).
    static double ViewExtentAt(const CameraFrame& frame, const Vector3& point);

protected:
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    std::unique_ptr<ResourceIcon3D> sphere;  // owned; its position, size and flag are the ball's
    std::unique_ptr<ResourceIcon3D> halo;    // owned; copies position and size when drawn
    int32_t labelTextId = 41;
    DynamicIcon2D* label = nullptr;  // retained from the renderer while resources are held
};

}  // namespace Navora
