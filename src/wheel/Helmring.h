// Helmring: the navigation wheel, a circular menu at the cursor in seven kinds (0..6) or closed
// (8). Each kind is a TrackMenu filled with its wedges (regions with a RegionListener each);
// only one is in use at a time. The wheel owns the camera history, a pivot ball, the
// first-contact balloon, the close message and its timers.
//
//   Helmring wheel;
//   wheel.SetCameraOperations(&camera);
//   wheel.SetRenderer(&renderer);
//   wheel.AddObserver(&observer);
//   wheel.Initialize();                 // builds the seven kinds from their hit images
//   wheel.SetViewSize(800, 600);
//   wheel.SetKind(2);                   // the full navigation wheel, at the cursor
//   wheel.OnMouseMove(x, y); wheel.OnButtonDown(x, y); ...   // view pixels, origin bottom left
//   wheel.Tick();                       // every frame
//   wheel.Release();                    // before the renderer goes away
//
// Sections: [kinds and codes] [timers] [virtual operations, slot order] [non-virtual] [state]
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/Vector3.h"
#include "motion/IntervalTimer.h"
#include "wheel/HelmringObserver.h"
#include "wheel/HelmringParameters.h"

namespace Navora {

class CameraOperations;
class Renderer;
class RewindHistory;
class PivotBall;
class DynamicIcon2D;
class ResourceIcon2D;
class TrackMenu;
class RegionListener;
class Helmring;

// [kinds and codes]
inline constexpr int kHelmringClosed = 8;
inline constexpr int kHelmringKindCount = 7;  // 0..3 big, 4..6 mini

// The wedge code carried in every region entry and reported to observers.
enum HelmringWedge : int {
    kWedgeCenter = 0,
    kWedgeClose = 1,
    kWedgeForward = 2,
    kWedgeLook = 3,
    kWedgeMenu = 4,
    kWedgeOrbit = 5,  // also pivot pick and roll
    kWedgePan = 6,
    kWedgeRewind = 7,
    kWedgeWalk = 8,
    kWedgeUpDown = 9,
    kWedgeZoom = 10,
};

// [timers]
// Fires once 3 s after the wheel closed: the redraw takes the close message away.
class HelmringCloseHUDTimer : public IntervalTimer {
public:
    void OnTimer() override;
    CameraOperations* camera = nullptr;  // not owned
};

// Fires every 0.5 s: a redraw while a menu is shown lets tooltips come and go on time.
class HelmringTooltipTimer : public IntervalTimer {
public:
    void OnTimer() override;
    Helmring* wheel = nullptr;  // not owned
};

// The wheel key's timer; it only marks the 0.25 s after the key reopened the wheel.
class HelmringHotKeyTimer : public IntervalTimer {
public:
    void OnTimer() override {}
};

class Helmring {
public:
    static constexpr double kCloseMessageSeconds = 3.0;
    static constexpr double kTooltipPeriodSeconds = 0.5;
    static constexpr double kHotKeySeconds = 0.25;

    Helmring();
    Helmring(const Helmring&) = delete;
    Helmring& operator=(const Helmring&) = delete;

    // [virtual operations, slot order]
    virtual ~Helmring();                                      // 0
    virtual void SetCameraOperations(CameraOperations* ops);  // 1: all menus, history, timer
    virtual CameraOperations* GetCameraOperations();          // 2
    virtual void SetRenderer(Renderer* r);                    // 3: all menus and the history
    // Builds every kind and the balloon; false when any step failed (a missing hit image
    // leaves its kind without regions).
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
    // Fills kind menu `kind` with its hit image, default region and regions; false for a kind
    // outside 0..6 or a hit image that cannot be loaded.
    virtual bool BuildKind(int kind);                         // 16
    virtual bool BuildBalloon();                              // 17

    // [non-virtual]
    void SetViewSize(int width, int height);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible; }
    // TrackMenu::SetInteractive on every kind menu that is not pinned.
    void SetInteractive(bool on);
    // A kind is current and its menu is shown.
    bool IsOpen() const;
    void SetBalloonOrigin(int x, int y);
    Point2 GetBalloonOrigin() const { return balloonOrigin; }
    // Sizes, opacities and cursors of the kinds from the parameters; the walk speed into the
    // camera's parameters.
    void ApplyParameters();
    // One step up of the walk speed parameter (also copied to the camera's parameters).
    void IncreaseWalkSpeed();
    RewindHistory* GetHistory() const { return history.get(); }
    PivotBall* GetPivotBall() const { return pivotBall.get(); }
    HelmringParameters& GetParameters() { return parameters; }
    const HelmringParameters& GetParameters() const { return parameters; }
    bool AddObserver(HelmringObserver* observer);
    void RemoveObserver(HelmringObserver* observer);

    // The menu of a kind 0..6 (null otherwise), the current one (null when closed) and the
    // balloon (null once deleted).
    TrackMenu* GetMenu(int kind) const;
    TrackMenu* GetCurrentMenu() const { return current; }
    TrackMenu* GetBalloon() const { return balloon.get(); }
    int GetLastKind() const { return lastKind; }
    bool IsBalloonExpanded() const { return balloonExpanded; }
    bool IsBalloonFamiliar() const { return balloonFamiliar; }
    ResourceIcon2D* GetBalloonPicture() const { return balloonPicture; }
    bool IsCloseMessageRunning() const { return closeTimer.IsRunning(); }
    bool IsHotKeyTimerRunning() const { return hotKeyTimer.IsRunning(); }
    bool IsTooltipTimerRunning() const { return tooltipTimer.IsRunning(); }
    DynamicIcon2D* GetCloseMessage() const { return closeMessage; }
    // A wedge was pressed since the wheel opened (the wheel key then leaves it open).
    bool WasWedgeUsed() const { return wedgeUsed; }

    // What the view manager reads and tells while it routes events and lays out.
    // The cursor of the current menu; 26 when closed.
    int GetCursorId() const;
    // The first-contact balloon is on screen. A host wheel that draws nothing yet (never shown)
    // answers false although its balloon is built and shown.
    virtual bool IsShowingMenu() const;
    // Centre of the current (or, closed, the last) menu in view pixels, and moving it there.
    Point2 GetCenter() const;
    void MoveTo(Point2 c);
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
    // What one kind (or the balloon, index 7) owns: its listeners and pictures.
    struct KindParts {
        std::vector<std::unique_ptr<RegionListener>> listeners;
        std::vector<std::unique_ptr<ResourceIcon2D>> pictures;
    };
    ResourceIcon2D* MakePicture(KindParts& parts, int imageId);
    // Turns the walk and orbit wedges into their Shift and Control twins (down) or back.
    void SwitchRegions(int key, bool down);
    void SetSelectable(int kind, unsigned index, bool on);
    void BalloonHover();
    // The press on the balloon; true when it made a choice.
    bool BalloonPress();
    void SetBalloonPicture(int index);
    template <class Call>
    void Notify(Call call) {
        const std::vector<HelmringObserver*> targets(observers.begin(), observers.end());
        for (HelmringObserver* o : targets) call(*o);
    }

    // [state]
    HelmringParameters parameters;
    std::array<std::unique_ptr<TrackMenu>, kHelmringKindCount> menus;  // owned
    std::unique_ptr<TrackMenu> balloon;                                // owned, may be null
    std::array<KindParts, kHelmringKindCount + 1> parts;               // the balloon's last
    std::unique_ptr<RewindHistory> history;  // owned
    std::unique_ptr<PivotBall> pivotBall;    // owned
    int32_t lastKind = 2;
    int32_t currentKind = kHelmringClosed;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    TrackMenu* current = nullptr;        // one of `menus`, or null when closed
    bool visible = true;
    DynamicIcon2D* closeMessage = nullptr;  // text icon 32, retained from the renderer
    HelmringCloseHUDTimer closeTimer;
    HelmringTooltipTimer tooltipTimer;
    HelmringHotKeyTimer hotKeyTimer;
    std::array<std::unique_ptr<ResourceIcon2D>, 10> balloonPictures;  // owned
    ResourceIcon2D* balloonPicture = nullptr;                          // one of them
    Point2 balloonOrigin;
    bool balloonExpanded = false;
    bool balloonFamiliar = true;
    bool pressed = false;
    bool moved = false;
    int32_t pressedCode = -1;
    bool shiftAtPress = false;
    bool controlAtPress = false;
    bool wedgeUsed = false;
    bool swallowRelease = false;
    bool pressHandled = false;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    Point2 center;  // where the wheel goes while it has no hit image to place
    bool mayShow = true;
    bool mayUse = true;
    bool cubeIdle = true;
    bool cubeNotDragging = true;
    int32_t bottomMargin = 0;
    std::set<HelmringObserver*> observers;  // not owned
};

}  // namespace Navora
