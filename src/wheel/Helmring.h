// Helmring: the navigation wheel, a circular menu at the cursor in seven kinds (0..6) or closed
// (8). It owns the camera history and a pivot ball. This header holds its virtual interface and
// the state and queries the view manager uses. It builds no kind menus, wedges, balloon or
// timers: it draws nothing and its event handlers report nothing handled.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "core/Vector3.h"
#include "wheel/HelmringObserver.h"
#include "wheel/HelmringParameters.h"

namespace Navora {

class CameraOperations;
class Renderer;
class RewindHistory;
class PivotBall;
class DynamicIcon2D;

inline constexpr int kHelmringClosed = 8;

class Helmring {
public:
    Helmring();
    Helmring(const Helmring&) = delete;
    Helmring& operator=(const Helmring&) = delete;

    // Virtual operations, slot order.
    virtual ~Helmring();                                      // 0
    virtual void SetCameraOperations(CameraOperations* ops);  // 1
    virtual CameraOperations* GetCameraOperations();          // 2
    virtual void SetRenderer(Renderer* r);                    // 3
    virtual bool Initialize();                                // 4
    virtual bool Release();                                   // 5
    // Opens kind 0..6 or closes with 8; other values change nothing.
    virtual void SetKind(int kind);                           // 6
    virtual int GetKind();                                    // 7: 0..6, 8 when closed
    virtual void Tick();                                      // 8: per frame
    virtual void ShowHostMenu();                              // 9
    virtual bool OnMouseMove(int x, int y);                   // 10
    virtual bool OnButtonDown(int x, int y);                  // 11
    virtual bool OnButtonUp(int x, int y);                    // 12
    virtual bool OnKeyDown(int key);                          // 13
    virtual bool OnKeyUp(int key);                            // 14
    virtual PivotBall* CreatePivotBall();                     // 15: caller owns the ball
    virtual bool BuildKind(int kind);                         // 16
    virtual bool BuildBalloon();                              // 17

    void SetViewSize(int width, int height);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible; }
    void SetInteractive(bool on) { interactive = on; }
    // A kind is current and its menu is shown.
    bool IsOpen() const { return currentKind != kHelmringClosed; }
    RewindHistory* GetHistory() const { return history.get(); }
    HelmringParameters& GetParameters() { return parameters; }
    // Passes the parameters on: the walk speed to the camera's ApplicationParameters.
    void ApplyParameters();
    bool AddObserver(HelmringObserver* observer);
    void RemoveObserver(HelmringObserver* observer);

    // What the view manager reads and tells while it routes events and lays out.
    // The cursor of the current menu; 26 when closed.
    int GetCursorId() const;
    // The first-contact balloon is on screen.
    bool IsShowingMenu() const { return balloonShown; }
    // Centre of the current menu in view pixels, and moving it there.
    Point2 GetCenter() const { return center; }
    void MoveTo(Point2 c) { center = c; }
    void SetMayShow(bool may) { mayShow = may; }
    void SetMayUse(bool may) { mayUse = may; }
    bool GetMayShow() const { return mayShow; }
    bool GetMayUse() const { return mayUse; }
    // Whether the cube is idle and whether it is not being dragged.
    void SetCubeState(bool cubeIdle, bool cubeNotDragging);
    bool IsCubeIdle() const { return cubeIdle; }
    bool IsCubeNotDragging() const { return cubeNotDragging; }
    // A right button release that nobody in the chain handled.
    virtual void NotifyRightButtonUp() {}
    // Pixels at the bottom of the view the wheel keeps clear of.
    void SetBottomMargin(int pixels) { bottomMargin = pixels; }
    int GetBottomMargin() const { return bottomMargin; }

protected:
    HelmringParameters parameters;
    std::unique_ptr<RewindHistory> history;  // owned
    std::unique_ptr<PivotBall> pivotBall;    // owned
    CameraOperations* camera = nullptr;      // not owned
    Renderer* renderer = nullptr;            // not owned
    int32_t lastKind = 2;
    int32_t currentKind = kHelmringClosed;
    bool visible = true;
    bool interactive = true;
    bool balloonShown = false;
    bool wedgeUsed = false;
    DynamicIcon2D* closeMessage = nullptr;  // text icon 32, retained from the renderer
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    Point2 center;
    bool mayShow = true;
    bool mayUse = true;
    bool cubeIdle = true;
    bool cubeNotDragging = true;
    int32_t bottomMargin = 0;
    std::set<HelmringObserver*> observers;  // not owned
};

}  // namespace Navora
