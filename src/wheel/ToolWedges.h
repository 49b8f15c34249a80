// The wedges that lend their work to an interactive tool: orbit, pan, zoom (with the window
// zoom), look, look-and-move (with look-at) and walk. While such a wedge is held the wheel hides
// itself; the tool gets the menu's camera access and renderer and the wheel's history for the
// press, and the wheel comes back at the release.
#pragma once

#include <memory>

#include "wheel/RegionListener.h"

namespace Navora {

class Tool;
class OrbitTool;
class PanTool;
class ZoomTool;
class RectZoomTool;
class LookTool;
class LookMoveTool;
class LookAtTool;
class WalkTool;
class DynamicIcon2D;

// The common part: one tool, equipped at every press, that gets moves, keys and updates.
class ToolRegionListener : public RegionListener {
public:
    ToolRegionListener(TrackMenu* menu, Helmring* wheel, std::unique_ptr<Tool> tool);
    ~ToolRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void Update() override;
    Tool* GetTool() const { return tool.get(); }

protected:
    // Gives the tool the menu's camera access and renderer, the wheel's history and pivot ball.
    void Equip(Tool& t) const;
    // The settings a subclass makes before the press reaches the tool.
    virtual void Prepare() {}
    std::unique_ptr<Tool> tool;  // owned
};

class OrbitRegionListener : public ToolRegionListener {
public:
    OrbitRegionListener(TrackMenu* menu, Helmring* wheel, int pivotLabelTextId, int hintTextId,
                        bool constrained);
    ~OrbitRegionListener() override;
    bool OnButtonUp(int x, int y) override;
    void SetLoaded(bool loaded) override;
    OrbitTool* Orbit() const;
    int GetHintTextId() const { return hintTextId; }
    int GetPivotLabelTextId() const { return pivotLabelTextId; }
    bool IsConstrained() const { return constrained; }

protected:
    void Prepare() override;
    int hintTextId;
    int pivotLabelTextId;
    bool constrained;
    DynamicIcon2D* hintIcon = nullptr;  // retained from the renderer while loaded
};

class PanRegionListener : public ToolRegionListener {
public:
    PanRegionListener(TrackMenu* menu, Helmring* wheel);
};

class LookRegionListener : public ToolRegionListener {
public:
    LookRegionListener(TrackMenu* menu, Helmring* wheel);
    LookTool* Look() const;

protected:
    void Prepare() override;
};

class WalkRegionListener : public ToolRegionListener {
public:
    static constexpr int kFirstHintTextId = 34;
    static constexpr int kCannotWalkTextId = 36;
    static constexpr int kSecondHintTextId = 38;
    static constexpr double kHintFadeSeconds = 0.8;
    static constexpr double kSpeedReturnSeconds = 0.5;

    WalkRegionListener(TrackMenu* menu, Helmring* wheel);
    ~WalkRegionListener() override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    WalkTool* Walk() const;
    bool FirstHintPending() const { return firstHintPending; }
    bool FirstHintShown() const { return firstHintShown; }
    bool SecondHintPending() const { return secondHintPending; }

protected:
    void Prepare() override;
    // Puts the walk speed the key raised back and lets the live speed return to 1.
    void RestoreSpeed();
    void ShowHint(DynamicIcon2D* icon, double from, double to);
    bool firstHintPending = true;
    bool firstHintShown = true;
    bool secondHintPending = true;
    bool speedRaised = false;
    double savedSpeed = 1.0;
    bool cursorSaved = false;
    int savedCursorX = 0;
    int savedCursorY = 0;
    DynamicIcon2D* firstHint = nullptr;   // retained while loaded
    DynamicIcon2D* cannotWalk = nullptr;  // retained while loaded
    DynamicIcon2D* secondHint = nullptr;  // retained while loaded
};

// Two modes: 0 the drag zoom, 1 the window zoom (Shift on the wheels that allow rectangles).
class ZoomRegionListener : public RegionListener {
public:
    static constexpr int kZoomHintTextId = 55;
    static constexpr int kRectangleHintTextId = 56;
    static constexpr int kPivotHintTextId = 37;

    ZoomRegionListener(TrackMenu* menu, Helmring* wheel, int pivotLabelTextId, int zoomInLimitTextId,
                       int zoomOutLimitTextId, bool limitToFocus, bool allowRectangle);
    ~ZoomRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    ZoomTool* Zoom() const { return zoomTool.get(); }
    RectZoomTool* Rect() const { return rectTool.get(); }
    int GetMode() const { return mode; }
    bool AllowsRectangle() const { return allowRectangle; }
    bool LimitsToFocus() const { return limitToFocus; }
    int GetPivotLabelTextId() const { return pivotLabelTextId; }
    int GetZoomInLimitTextId() const { return zoomInLimitTextId; }
    int GetZoomOutLimitTextId() const { return zoomOutLimitTextId; }

protected:
    bool AnyBusy() const;
    bool AnyEngaged() const;
    // Shows the wheel and lets its menu track again.
    void Resume();
    void SetHint(int textId, bool wrap);
    int pivotLabelTextId;
    int zoomInLimitTextId;
    int zoomOutLimitTextId;
    bool limitToFocus;
    bool allowRectangle;
    int mode = 0;
    std::unique_ptr<ZoomTool> zoomTool;      // owned
    std::unique_ptr<RectZoomTool> rectTool;  // owned
    bool loadedTexts = false;
};

// Two modes: 0 look and move on the arrows, 1 look at a clicked surface (Shift).
class LookMoveRegionListener : public RegionListener {
public:
    static constexpr int kMoveTextId = 28;
    static constexpr int kLookHintTextId = 49;
    static constexpr int kLookAtHintTextId = 57;

    LookMoveRegionListener(TrackMenu* menu, Helmring* wheel, bool allowLookAt);
    ~LookMoveRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    LookMoveTool* LookMove() const { return lookMoveTool.get(); }
    LookAtTool* LookAt() const { return lookAtTool.get(); }
    int GetMode() const { return mode; }
    bool AllowsLookAt() const { return allowLookAt; }

protected:
    bool AnyBusy() const;
    Tool* Current() const;
    void Resume();
    bool allowLookAt;
    int mode = 0;
    std::unique_ptr<LookMoveTool> lookMoveTool;  // owned
    std::unique_ptr<LookAtTool> lookAtTool;      // owned
    bool loadedTexts = false;
};

}  // namespace Navora
