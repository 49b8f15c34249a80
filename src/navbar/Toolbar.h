// Toolbar: a generic button bar drawn as a 2D overlay along a view edge or in a corner. This
// header holds its virtual interface and the placement state the view manager sets. It has no
// items: it draws nothing, and its pointer handlers report nothing handled.
#pragma once

#include <cstdint>

#include "render/Rect2.h"

namespace Navora {

class CameraOperations;
class Renderer;

// ToolbarPosition.
inline constexpr int kToolbarLeftEdge = 0;
inline constexpr int kToolbarTopEdge = 1;
inline constexpr int kToolbarRightEdge = 2;
inline constexpr int kToolbarBottomEdge = 3;
inline constexpr int kToolbarTopLeftCorner = 4;
inline constexpr int kToolbarTopRightCorner = 5;
inline constexpr int kToolbarBottomRightCorner = 6;
inline constexpr int kToolbarBottomLeftCorner = 7;

class Toolbar {
public:
    Toolbar() = default;
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Virtual operations, slot order (slots 11..18, the item notifications, are not declared:
    // the toolbar has no items).
    virtual ~Toolbar();                                // 0
    virtual void Reload();                             // 1
    virtual bool Initialize();                         // 2: the initialized flag
    virtual bool Shutdown();                           // 3: true when it was initialized
    virtual void Layout();                             // 4
    virtual void Draw();                               // 5
    virtual bool OnMouseMove(int x, int y);            // 6
    virtual bool OnButtonDown(int x, int y);           // 7
    virtual bool OnButtonUp(int x, int y);             // 8
    virtual bool OnRightButtonDown(int x, int y);      // 9
    virtual bool OnRightButtonUp(int x, int y);        // 10

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    // Ignored when unchanged or above 7.
    void SetPosition(int position);
    int GetPosition() const { return position; }
    bool IsHorizontal() const { return horizontal; }
    void SetMaxLengths(int horizontalLength, int verticalLength);
    int GetMaxHorizontalLength() const { return maxHorizontalLength; }
    int GetMaxVerticalLength() const { return maxVerticalLength; }
    void SetReservedCorner(int width, int height);
    int GetReservedCornerWidth() const { return reservedWidth; }
    int GetReservedCornerHeight() const { return reservedHeight; }
    void SetCubeRect(Rect2 rect) { cubeRect = rect; }
    Rect2 GetCubeRect() const { return cubeRect; }
    void SetCubeCorner(int corner) { cubeCorner = corner; }
    int GetCubeCorner() const { return cubeCorner; }
    void SetViewSize(int width, int height);
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }
    void SetCornerOffset(Point2 offset) { cornerOffset = offset; }
    Point2 GetCornerOffset() const { return cornerOffset; }
    void SetEdgeOffset(Point2 offset) { edgeOffset = offset; }
    Point2 GetEdgeOffset() const { return edgeOffset; }
    void Show(bool shown);
    bool IsShown() const { return shown; }
    // An item is pressed.
    bool IsPressed() const { return pressed; }
    bool IsPointerNear() const { return pointerNear; }
    // The bar's current rectangle in view pixels.
    Rect2 GetGeometry() const { return geometry; }
    double GetWidth() const { return geometry.Width(); }
    double GetHeight() const { return geometry.Height(); }
    // Marks a layout and redraw as due.
    void Invalidate();

protected:
    // For subclasses that lay their items out themselves.
    void SetGeometry(Rect2 r) { geometry = r; }

private:
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    int32_t position = kToolbarRightEdge;
    bool horizontal = false;
    Point2 cornerOffset;
    Point2 edgeOffset;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t reservedWidth = 0;
    int32_t reservedHeight = 0;
    int32_t maxHorizontalLength = -1;  // -1: unlimited
    int32_t maxVerticalLength = -1;
    Rect2 cubeRect;
    int32_t cubeCorner = 0;
    bool initialized = false;
    bool shown = false;
    bool invalid = false;
    bool pressed = false;
    bool pointerNear = false;
    Rect2 geometry;
};

}  // namespace Navora
