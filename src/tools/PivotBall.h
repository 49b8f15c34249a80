// PivotBall: the small sphere that marks the point the camera orbits, zooms or centres about
// while a navigation runs, with a halo and an optional text label. The view manager owns one per
// view and hands it to the tools and the wheel's wedges, which move, size, show and hide it.
#pragma once

#include <cstdint>

#include "core/CameraFrame.h"
#include "core/Vector3.h"

namespace Navora {

class CameraOperations;
class Renderer;
class DynamicIcon2D;

class PivotBall {
public:
    PivotBall() = default;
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
    virtual void Draw();                                           // 9
    virtual void PlaceLabel(const CameraFrame& frame, int viewWidth, int viewHeight);  // 10
    virtual void UpdateFade(const CameraFrame& frame);             // 11

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    // Swaps the held label for the text icon of another id; nothing when the id is unchanged.
    void SetLabelTextId(int id);
    int GetLabelTextId() const { return labelTextId; }
    bool IsVisible() const { return visible; }
    DynamicIcon2D* GetLabel() const { return label; }

    // The larger of the view's width and height at the depth of point (world units).
    static double ViewExtentAt(const CameraFrame& frame, const Vector3& point);

protected:
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    // The sphere's position, size and visibility (the 3D icons that draw it arrive with them).
    Vector3 position;
    double size = 0.0;
    bool visible = false;
    int32_t labelTextId = 41;
    DynamicIcon2D* label = nullptr;  // retained from the renderer while resources are held
};

}  // namespace Navora
