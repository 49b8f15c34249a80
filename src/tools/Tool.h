// Tool: the base of the interactive tools. A tool turns mouse and key events into camera
// operations and shots and draws its own feedback. The view manager owns the tools, hands each
// its collaborators and forwards events to the active one; Update runs once per drawn frame.
//
// Positions arrive in view pixels (origin bottom left, y up); a tool hands an operation
// (x, viewHeight - 1 - y). Every event handler returns whether it handled the event.
#pragma once

#include <cstdint>

#include "core/CameraFrame.h"
#include "core/Vector3.h"
#include "render/CursorTable.h"

namespace Navora {

class CameraOperations;
class Renderer;
class RewindHistory;
class PivotBall;
class DynamicIcon2D;

class Tool {
public:
    Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // Virtual operations, slot order.
    virtual ~Tool();                                              // 1
    virtual void SetCameraOperations(CameraOperations* ops);       // 2
    virtual void SetRenderer(Renderer* r);                         // 3
    virtual void SetHistory(RewindHistory* h);                     // 4
    // Draws the cursor and label icons while engaged and keeps the tool's cursor.
    virtual void Update();                                         // 5
    virtual bool OnMouseMove(int x, int y);                        // 6
    virtual bool OnMouseWheel(int x, int y, int delta);            // 7
    virtual bool OnButtonDown(int x, int y);                       // 8
    virtual bool OnButtonUp(int x, int y);                         // 9
    virtual bool OnKeyDown(int key);                               // 10
    virtual bool OnKeyUp(int key);                                 // 11

    // Non-virtual accessors.
    bool IsEngaged() const { return engaged; }
    bool IsBusy() const { return busy; }
    int GetCursorId() const { return cursorId; }
    void SetCursorId(int id) { cursorId = id; }
    void SetCursorIcon(DynamicIcon2D* icon) { cursorIcon = icon; }
    void SetLabelIcon(DynamicIcon2D* icon) { labelIcon = icon; }
    DynamicIcon2D* GetCursorIcon() const { return cursorIcon; }
    DynamicIcon2D* GetLabelIcon() const { return labelIcon; }
    void SetPivotBall(PivotBall* ball) { pivotBall = ball; }
    PivotBall* GetPivotBall() const { return pivotBall; }
    CameraOperations* GetCameraOperations() const { return camera; }
    Renderer* GetRenderer() const { return renderer; }
    RewindHistory* GetHistory() const { return history; }
    bool IsButtonDown() const { return buttonDown; }
    int GetPressX() const { return pressX; }
    int GetPressY() const { return pressY; }
    bool WasDragged() const { return dragged; }
    // The last cursor position the tool was given, in its own coordinates.
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    // Shift and Control as the key handlers last set them.
    bool IsShiftDown() const { return shiftDown; }
    bool IsControlDown() const { return controlDown; }

protected:
    // The view size the view manager keeps in the parameters; 0 without a camera.
    int ViewWidth() const;
    int ViewHeight() const;
    // y counted from the top edge, as operations want it: viewHeight - 1 - y, kept in range.
    int OperationY(int y) const;
    // Both collaborators are present.
    bool IsEquipped() const { return camera != nullptr && renderer != nullptr; }
    // The history (when attached) is told the cached frame before and after a navigation.
    void BeginHistoryChange();
    void EndHistoryChange();
    // The scene point under view pixel (x, y) of `frame`: the first hit of the cursor ray, or
    // the end of the ray when nothing (or nothing finite) is hit.
    Vector3 PickPointUnder(int x, int y, const CameraFrame& frame) const;
    // Reads the camera, makes the scene point under (x, y) its pivot and writes it back. Returns
    // the new pivot.
    Vector3 MovePivotUnder(int x, int y);
    // Shows the pivot ball (when set) and sizes it for the cached frame.
    void ShowPivotBall();
    void HidePivotBall();
    // The 2D overlay over the whole view; false when it did not open.
    bool BeginViewOverlay();
    void SetEngaged(bool on) { engaged = on; }

    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    RewindHistory* history = nullptr;    // not owned
    int32_t cursorId = kCursorKeep;
    DynamicIcon2D* cursorIcon = nullptr;  // not owned; drawn 64 pixels below the cursor
    DynamicIcon2D* labelIcon = nullptr;   // not owned; drawn centred at the bottom of the view
    PivotBall* pivotBall = nullptr;       // not owned
    int32_t cursorX = -1;
    int32_t cursorY = -1;
    int32_t pressX = 0;
    int32_t pressY = 0;
    bool buttonDown = false;
    bool dragged = false;
    bool shiftDown = false;
    bool controlDown = false;
    bool engaged = false;
    bool busy = false;  // waiting for a shot it started; base handlers then report "handled"
};

}  // namespace Navora
