// Facetor: the orientation cube in a corner of the view. This header holds its virtual
// interface, its settings and the queries the view manager uses for layout, cursor and event
// routing. Hit testing, drawing and the click and drag actions arrive with the cube itself;
// until then its event handlers report nothing handled and it draws nothing.
#pragma once

#include <cstdint>
#include <set>

#include "cube/FacetorObserver.h"
#include "cube/FacetorParameters.h"

namespace Navora {

class CameraOperations;
class Renderer;
class RewindHistory;

class Facetor {
public:
    Facetor();
    Facetor(const Facetor&) = delete;
    Facetor& operator=(const Facetor&) = delete;

    // Virtual operations, slot order.
    virtual ~Facetor();                                         // 0
    virtual Facetor* SetCameraOperations(CameraOperations* ops);  // 1
    virtual Facetor* SetRenderer(Renderer* r);                  // 2
    virtual Facetor* SetHistory(RewindHistory* h);              // 3
    virtual bool LoadResources();                               // 4: false without a renderer
    virtual bool UnloadResources();                             // 5: false without a renderer
    virtual void Draw();                                        // 6
    virtual bool OnMouseMove(int x, int y);                     // 7: → dragging
    virtual bool OnButtonDown(int x, int y);                    // 8: → handled
    virtual bool OnButtonUp(int x, int y);                      // 9: → handled
    virtual void OnRightButtonUp();                             // 10
    virtual bool ShowLabelMenu();                               // 11
    virtual void GoHome();                                      // 12
    virtual void UpdateHover(bool redraw);                      // 13
    virtual void RecordViewBefore();                            // 14
    virtual void RecordViewAfter();                             // 15

    // Stores the view size, recomputes corner and side, and asks for a redraw when attached
    // and enabled. Negative sizes count as 0.
    void SetViewSize(int width, int height);
    // The cursor, y counted from the top as the view manager passes it; updates the hover.
    void SetCursorPosition(int x, int y);
    bool IsCursorNear() const { return near; }
    bool IsDragging() const { return dragging; }
    // No press is in progress on the cube.
    bool IsIdle() const { return !pressed; }
    // The hovered region: -1 none, 0..25 cube regions, 26..29 compass letters, 30..57 the ring.
    int GetHoveredIndex() const { return hoveredIndex; }
    int GetHoveredButton() const { return hoveredButton; }
    // The cube's side in pixels (without the compass scale).
    int GetSide() const { return side; }
    int GetCorner() const { return parameters.corner; }
    // Pixels the cube is moved along y from its corner (negative: down).
    void SetVerticalOffset(int v) { parameters.offsetY = v; }
    int GetVerticalOffset() const { return parameters.offsetY; }
    FacetorParameters& GetParameters() { return parameters; }
    const FacetorParameters& GetParameters() const { return parameters; }
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }

    bool AddObserver(FacetorObserver* observer);
    void RemoveObserver(FacetorObserver* observer);

    // Side from the size mode: fixed sizes for modes 1..4, else 0.17 of the smaller view
    // dimension, truncated and clamped to tiny..normal.
    static int ComputeSide(const FacetorParameters& p, int viewWidth, int viewHeight);

protected:
    // Tells observers when the corner differs from the one last reported.
    void UpdateCorner();

    FacetorParameters parameters;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    RewindHistory* history = nullptr;    // not owned
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t side = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;  // counted from the opposite edge, as delivered
    int32_t hoveredIndex = -1;
    int32_t hoveredButton = -1;
    bool near = false;
    bool dragging = false;
    bool pressed = false;
    int32_t reportedCorner = -1;
    std::set<FacetorObserver*> observers;  // not owned
};

}  // namespace Navora
