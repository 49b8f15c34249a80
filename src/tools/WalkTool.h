// WalkTool: walks through the scene while the button is held (fly operation, kind 3). At the
// press the view turns perspective and the cursor jumps to the walk centre, half the width
// across and a fifth of the height up; the cursor's offset from there steers (see
// FlyOperation). A ring drawn around the centre shows the dead zone: opaque while the cursor is
// inside it. Up and Down raise and lower the eye, the plus key selects the fast-walk cursors.
// A view that cannot turn perspective does not walk and shows `cannotWalkIcon` as its label.
//
// History: one entry per walk, and with a historyInterval of a second or more one more each
// time that interval has passed while walking.
#pragma once

#include "core/Stopwatch.h"
#include "render/Icons.h"
#include "tools/Tool.h"

namespace Navora {

class FlyOperation;

class WalkTool : public Tool {
public:
    static constexpr int kActiveIndicatorImage = 94;  // "HRwalkA", while walking
    static constexpr int kIdleIndicatorImage = 93;    // "HRwalkI"
    static constexpr double kOutsideDeadZoneOpacity = 0.4;

    WalkTool();

    // While engaged: draws the walk indicator, chooses the walk cursor and records the history
    // entries of a long walk.
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    // Up and Down go to the fly operation; the plus key switches the fast-walk cursors.
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;
    void SetRenderer(Renderer* r) override;

    bool IsWalking() const { return walking; }
    // The walk centre in view pixels (origin bottom left) for the current view size.
    Point2 WalkCentre() const;
    void SetHistoryInterval(double seconds) { historyInterval = seconds; }
    double GetHistoryInterval() const { return historyInterval; }
    void SetIcons(DynamicIcon2D* firstHint, DynamicIcon2D* cannotWalk, DynamicIcon2D* secondHint) {
        firstHintIcon = firstHint;
        cannotWalkIcon = cannotWalk;
        secondHintIcon = secondHint;
    }
    DynamicIcon2D* GetFirstHintIcon() const { return firstHintIcon; }
    DynamicIcon2D* GetCannotWalkIcon() const { return cannotWalkIcon; }
    DynamicIcon2D* GetSecondHintIcon() const { return secondHintIcon; }
    // The walk indicator shown while walking (active) or not; Update places and fades it.
    ResourceIcon2D& GetIndicator(bool active) { return active ? activeIndicator : idleIndicator; }

protected:
    // The fly operation of this walk; null when none runs.
    FlyOperation* Fly() const;
    // Sets the fast-walk flag when a fly operation runs; false otherwise.
    bool SetFastMode(bool on);
    bool OnKey(int key, bool down);
    void DrawIndicator();
    // The two indicator images are counted with the renderer (and loaded) from the press to the
    // release; a renderer replaced meanwhile keeps no count of this tool's.
    void RetainIndicators();
    void ReleaseIndicators();

    bool walking = false;
    DynamicIcon2D* firstHintIcon = nullptr;   // not owned; read and faded by the walk wedge
    DynamicIcon2D* cannotWalkIcon = nullptr;  // not owned
    DynamicIcon2D* secondHintIcon = nullptr;  // not owned; read and faded by the walk wedge
    double historyInterval = 0.0;             // seconds; below 1, no entries while walking
    Stopwatch historyWatch;

private:
    ResourceIcon2D activeIndicator{kActiveIndicatorImage};
    ResourceIcon2D idleIndicator{kIdleIndicatorImage};
    Renderer* indicatorsRetainedBy = nullptr;  // not owned; the renderer counting the images
};

}  // namespace Navora
