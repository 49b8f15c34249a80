/*
 * Turns the presses, moves, keys and frame updates that reach a wheel region into calls on
 * interactive camera tools. Orbit, pan, look and walk share one base: it equips a single tool at
 * the press, lets the subclass adjust it, and then forwards the events. Zoom and look-and-move
 * each own two tools instead, choose between them with a mode number set at the press, and stop
 * the menu's tracking until the tools have finished. Their Update methods bring the wheel back
 * when a tool keeps working after the release. Menu and wheel may both be null, and the settings
 * then fall back to fixed defaults.
 */
#include "wheel/ToolWedges.h"

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/Tween.h"
#include "motion/FlyOperation.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "tools/LookAtTool.h"
#include "tools/LookMoveTool.h"
#include "tools/LookTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/PivotBall.h"
#include "tools/RectZoomTool.h"
#include "tools/WalkTool.h"
#include "tools/ZoomTool.h"
#include "wheel/Helmring.h"
#include "wheel/TrackMenu.h"

namespace Navora {

namespace {

Renderer* MenuRenderer(const TrackMenu* menu) { return menu != nullptr ? menu->GetRenderer() : nullptr; }

// The pointer doubles as the record of whether the caller holds a reference: loading with an icon
// present and unloading without one both do nothing, so retains and releases stay paired. The icon
// is a reference parameter, so the caller's field takes whatever the renderer returns.
void Retain(Renderer* r, int textId, DynamicIcon2D*& icon, bool load) {
    if (r == nullptr) return;
    if (load) {
        if (icon == nullptr) icon = r->RetainTextIcon(textId);
    } else if (icon != nullptr) {
        icon = r->ReleaseTextIcon(textId);
    }
}

}  // namespace

// ---- the common tool wedge -----------------------------------------------------------------

ToolRegionListener::ToolRegionListener(TrackMenu* m, Helmring* w, std::unique_ptr<Tool> t)
    : RegionListener(m, w), tool(std::move(t)) {}

// Defined here because the header only forward-declares Tool, and unique_ptr needs the complete
// type to delete it.
ToolRegionListener::~ToolRegionListener() = default;

// A wheel without a pivot ball leaves the tool with the ball it got before, whereas a null history
// is passed on as it is.
void ToolRegionListener::Equip(Tool& t) const {
    if (menu != nullptr) {
        t.SetCameraOperations(menu->GetCameraOperations());
        t.SetRenderer(menu->GetRenderer());
    }
    if (wheel != nullptr) {
        t.SetHistory(wheel->GetHistory());
        if (wheel->GetPivotBall() != nullptr) t.SetPivotBall(wheel->GetPivotBall());
    }
}

// The order matters: Prepare runs after Equip because a subclass may read what the tool was just
// given, as orbit does with the pivot ball, and before the press so that the tool starts with the
// right settings.
bool ToolRegionListener::OnButtonDown(int x, int y) {
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    Equip(*tool);
    Prepare();
    tool->OnButtonDown(x, y);
    return true;
}

bool ToolRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    tool->OnMouseMove(x, y);
    return true;
}

// The wheel returns right after the tool has seen the release, without asking whether the tool is
// still busy. The two-tool wedges below do ask.
bool ToolRegionListener::OnButtonUp(int x, int y) {
    RegionListener::OnButtonUp(x, y);
    tool->OnButtonUp(x, y);
    ShowWheel(true);
    return true;
}

bool ToolRegionListener::OnKeyDown(int key) {
    RegionListener::OnKeyDown(key);
    return tool->OnKeyDown(key);
}

bool ToolRegionListener::OnKeyUp(int key) {
    RegionListener::OnKeyUp(key);
    return tool->OnKeyUp(key);
}

// TrackMenu::Draw calls this for the active listener whether or not the button is held, so the
// tool is also updated between presses.
void ToolRegionListener::Update() {
    RegionListener::Update();
    tool->Update();
}

// ---- orbit ---------------------------------------------------------------------------------

// The kinds' tables give the ball's label first, as for the zoom and centre wedges (41, "Pivot"),
// then the hint under the cursor (35, the roll hint of the wheels whose Shift rolls; 100, none).
OrbitRegionListener::OrbitRegionListener(TrackMenu* m, Helmring* w, int pivotLabel, int hint, bool c)
    : ToolRegionListener(m, w, std::make_unique<OrbitTool>()), hintTextId(hint), pivotLabelTextId(pivotLabel),
      constrained(c) {}

OrbitRegionListener::~OrbitRegionListener() = default;

// The cast holds because the constructor hands the base an OrbitTool.
OrbitTool* OrbitRegionListener::Orbit() const { return static_cast<OrbitTool*>(tool.get()); }

// Reads the wheel's parameters afresh, so a changed setting takes effect at the next press. The
// region's own flag and keepSceneUpright are joined by "or": a region built with constrained false
// still orbits constrained while the wheel keeps the scene upright.
void OrbitRegionListener::Prepare() {
    OrbitTool& orbit = *Orbit();
    if (orbit.GetPivotBall() != nullptr) orbit.GetPivotBall()->SetLabelTextId(pivotLabelTextId);
    const bool upright = wheel != nullptr && wheel->GetParameters().keepSceneUpright;
    orbit.SetConstrained(constrained || upright);
    const bool messages = wheel != nullptr && wheel->GetParameters().showMessages;
    orbit.SetCursorIcon(messages && !orbit.IsTurntable() ? hintIcon : nullptr);
}

bool OrbitRegionListener::OnButtonUp(int x, int y) {
    ToolRegionListener::OnButtonUp(x, y);
    // Cleared at the release so that the tool does not go on holding hintIcon after a later
    // SetLoaded(false) has given it back.
    tool->SetCursorIcon(nullptr);
    return true;
}

void OrbitRegionListener::SetLoaded(bool loaded) {
    ToolRegionListener::SetLoaded(loaded);
    Retain(MenuRenderer(menu), hintTextId, hintIcon, loaded);
}

// ---- pan and look --------------------------------------------------------------------------

PanRegionListener::PanRegionListener(TrackMenu* m, Helmring* w)
    : ToolRegionListener(m, w, std::make_unique<PanTool>()) {}

LookRegionListener::LookRegionListener(TrackMenu* m, Helmring* w)
    : ToolRegionListener(m, w, std::make_unique<LookTool>()) {}

LookTool* LookRegionListener::Look() const { return static_cast<LookTool*>(tool.get()); }

// The flag is read once per press, so switching lookInvert while the button is held waits for the
// next one. Without a wheel the look is not inverted.
void LookRegionListener::Prepare() {
    Look()->SetInvert(wheel != nullptr && wheel->GetParameters().lookInvert);
}

// ---- walk ----------------------------------------------------------------------------------

WalkRegionListener::WalkRegionListener(TrackMenu* m, Helmring* w)
    : ToolRegionListener(m, w, std::make_unique<WalkTool>()) {}

WalkRegionListener::~WalkRegionListener() = default;

WalkTool* WalkRegionListener::Walk() const { return static_cast<WalkTool*>(tool.get()); }

void WalkRegionListener::Prepare() {
    Walk()->SetHistoryInterval(wheel != nullptr ? wheel->GetParameters().walkHistoryInterval : 5.0);
}

bool WalkRegionListener::OnButtonDown(int x, int y) {
    ToolRegionListener::OnButtonDown(x, y);
    Renderer* r = MenuRenderer(menu);
    // Moves the cursor to the place stored at the latest Shift press. cursorSaved stays set after
    // the first Shift, so this applies to later presses too, even with Shift up.
    if (cursorSaved && r != nullptr) r->SetCursorPosition(savedCursorX, savedCursorY);
    return true;
}

// Both the key's release and the button's release come here, and the flag lets only the first of
// them act. The wheel's setting jumps back to savedSpeed, while the live speed glides to 1 over
// kSpeedReturnSeconds. The glide starts from the value live.Update() returns, which avoids a jump.
void WalkRegionListener::RestoreSpeed() {
    if (!speedRaised) return;
    speedRaised = false;
    if (wheel != nullptr) wheel->GetParameters().walkSpeed = savedSpeed;
    CameraOperations* ops = menu != nullptr ? menu->GetCameraOperations() : nullptr;
    if (ops != nullptr) {
        Tween& live = ops->GetParameters().walkSpeed;
        live.Animate(live.Update(), 1.0, kSpeedReturnSeconds, kTweenLinear);
    }
}

bool WalkRegionListener::OnButtonUp(int x, int y) {
    RestoreSpeed();
    ToolRegionListener::OnButtonUp(x, y);
    // Rearms both hints for the next walk. With messages off the flags keep their values.
    if (wheel != nullptr && wheel->GetParameters().showMessages) {
        firstHintPending = true;
        secondHintPending = true;
    }
    return true;
}

bool WalkRegionListener::OnKeyDown(int key) {
    if (key == NavKey::kShift && menu != nullptr) {
        cursorSaved = true;
        savedCursorX = menu->GetCursorX();
        savedCursorY = menu->GetCursorY();
    }
    if (key == NavKey::kPlus && tool->IsEngaged() && wheel != nullptr) {
        // Only the first plus of a series stores the speed. With a speed of 1.0 and three plus
        // events, savedSpeed remains 1.0, so a single RestoreSpeed undoes all three steps.
        if (!speedRaised) {
            speedRaised = true;
            savedSpeed = wheel->GetParameters().walkSpeed;
        }
        wheel->IncreaseWalkSpeed();
    }
    return ToolRegionListener::OnKeyDown(key);
}

bool WalkRegionListener::OnKeyUp(int key) {
    // If the button came up before the key, the tool is no longer engaged and OnButtonUp has
    // already restored the speed.
    if (key == NavKey::kPlus && tool->IsEngaged()) RestoreSpeed();
    return ToolRegionListener::OnKeyUp(key);
}

// A null icon takes the label away and starts no fade.
void WalkRegionListener::ShowHint(DynamicIcon2D* icon, double from, double to) {
    tool->SetLabelIcon(icon);
    if (icon != nullptr) icon->GetOpacityTween().Animate(from, to, kHintFadeSeconds, kTweenLinear);
}

// Calls RegionListener::Update and not the direct base's, which would update the tool as well. The
// tool must be updated once, at the end, after its label has been decided.
void WalkRegionListener::Update() {
    RegionListener::Update();
    const bool messages = wheel != nullptr && wheel->GetParameters().showMessages;
    if (!messages && !IsBigViewKind()) {
        tool->SetLabelIcon(nullptr);
    } else if (CameraOperations* ops = menu != nullptr ? menu->GetCameraOperations() : nullptr) {
        // The cast gives null when the operation is absent or of another type, and the hints then
        // stay as they are.
        const auto* fly = dynamic_cast<const FlyOperation*>(ops->GetOperation(kFlyOperation));
        if (fly != nullptr) {
            // The flags make each hint appear once per walk. Starting with all three true, the
            // dead zone fades the first hint in; leaving it fades that hint out; once the fade has
            // ended the second hint comes in and all flags are cleared. Returning to the dead zone
            // then shows nothing until a release rearms the hints.
            if (fly->InDeadZone()) {
                if (firstHintPending) {
                    ShowHint(firstHint, 0.0, 1.0);
                    firstHintPending = false;
                    firstHintShown = true;
                    secondHintPending = true;
                }
            } else {
                if (firstHintShown && !firstHintPending) {
                    ShowHint(firstHint, 1.0, 0.0);
                    firstHintShown = false;
                }
                // Reading the fade advances it, as drawing the label would.
                const bool fading = firstHint != nullptr && (firstHint->GetOpacity(), firstHint->GetOpacityTween().IsRunning());
                // A walk that is outside the dead zone before the first hint has appeared finds no
                // fade running, so the second hint comes at once. Clearing firstHintPending below
                // keeps the first from turning up afterwards.
                if (!fading && secondHintPending) {
                    ShowHint(secondHint, 0.0, 1.0);
                    firstHintPending = firstHintShown = secondHintPending = false;
                }
            }
        }
    }
    tool->Update();
}

void WalkRegionListener::SetLoaded(bool loaded) {
    ToolRegionListener::SetLoaded(loaded);
    Renderer* r = MenuRenderer(menu);
    if (r == nullptr) return;
    // The two indicator images leave no pointer in this class, so holding any of the three text
    // icons stands for holding the images too. This has to be read before the Retain calls below
    // change those pointers.
    const bool had = firstHint != nullptr || cannotWalk != nullptr || secondHint != nullptr;
    if (loaded && !had) {
        r->RetainResourceIcon(WalkTool::kIdleIndicatorImage);
        r->RetainResourceIcon(WalkTool::kActiveIndicatorImage);
    } else if (!loaded && had) {
        r->ReleaseResourceIcon(WalkTool::kIdleIndicatorImage);
        r->ReleaseResourceIcon(WalkTool::kActiveIndicatorImage);
    }
    Retain(r, kFirstHintTextId, firstHint, loaded);
    Retain(r, kCannotWalkTextId, cannotWalk, loaded);
    Retain(r, kSecondHintTextId, secondHint, loaded);
    // Passes the changed pointers on, so that after an unload the tool no longer refers to the
    // icons it was given earlier.
    Walk()->SetIcons(firstHint, cannotWalk, secondHint);
    if (!loaded) tool->SetLabelIcon(nullptr);
}

// ---- zoom ----------------------------------------------------------------------------------

ZoomRegionListener::ZoomRegionListener(TrackMenu* m, Helmring* w, int pivotLabel, int zoomInLimit,
                                       int zoomOutLimit, bool limit, bool rectangle)
    : RegionListener(m, w), pivotLabelTextId(pivotLabel), zoomInLimitTextId(zoomInLimit),
      zoomOutLimitTextId(zoomOutLimit), limitToFocus(limit), allowRectangle(rectangle),
      zoomTool(std::make_unique<ZoomTool>()), rectTool(std::make_unique<RectZoomTool>()) {
    if (wheel != nullptr) zoomTool->SetPivotBall(wheel->GetPivotBall());
    // Set once for the listener, unlike the settings that OnButtonDown renews at each press.
    zoomTool->SetLimitToFocus(limitToFocus);
}

ZoomRegionListener::~ZoomRegionListener() = default;

bool ZoomRegionListener::AnyBusy() const { return zoomTool->IsBusy() || rectTool->IsBusy(); }

bool ZoomRegionListener::AnyEngaged() const { return zoomTool->IsEngaged() || rectTool->IsEngaged(); }

// Undoes the hiding and the tracking stop made in OnButtonDown. It is reached from OnButtonUp, or
// from Update if a tool was still busy at the release.
void ZoomRegionListener::Resume() {
    ShowWheel(true);
    if (menu != nullptr) menu->SetTrackingOff(false);
}

// Writes to the menu's active copy of the region, not to the stored entry, so the hint lasts only
// until the menu makes a region active again. The icon is merely looked up here; SetLoaded does
// the retaining.
void ZoomRegionListener::SetHint(int textId, bool wrap) {
    if (menu == nullptr) return;
    RegionEntry& active = menu->GetActiveRegion();
    Renderer* r = menu->GetRenderer();
    active.hintIcon = r != nullptr ? r->FindTextIcon(textId) : nullptr;
    active.wrapHint = wrap;
}

bool ZoomRegionListener::OnButtonDown(int x, int y) {
    // While a tool is finishing earlier work a new press is swallowed, before the mode or the
    // wheel's state can change.
    if (AnyBusy()) return true;
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    if (menu != nullptr) menu->SetTrackingOff(true);
    const HelmringParameters* p = wheel != nullptr ? &wheel->GetParameters() : nullptr;
    const bool shift = menu != nullptr && menu->IsFirstKeyDown();
    const bool control = menu != nullptr && menu->IsSecondKeyDown();
    // The menu sends keys only to the active listener, so Shift or Control may have changed while
    // another region was active. Replaying both states brings the tools up to date. The window
    // zoom needs Shift, the region's permission and the wheel's setting together; with
    // allowRectangle false, Shift still reaches the tools but the mode is 0.
    if (shift) {
        mode = allowRectangle && p != nullptr && p->rectangleZoomWithShift ? 1 : 0;
        OnKeyDown(NavKey::kShift);
    } else {
        mode = 0;
        OnKeyUp(NavKey::kShift);
    }
    if (control) {
        OnKeyDown(NavKey::kControl);
    } else {
        OnKeyUp(NavKey::kControl);
    }
    CameraOperations* ops = menu != nullptr ? menu->GetCameraOperations() : nullptr;
    Renderer* r = MenuRenderer(menu);
    RewindHistory* history = wheel != nullptr ? wheel->GetHistory() : nullptr;
    // The drag zoom is equipped in both modes, because a Shift click that draws no rectangle falls
    // back to it in OnButtonUp.
    zoomTool->SetCameraOperations(ops);
    zoomTool->SetRenderer(r);
    zoomTool->SetHistory(history);
    if (wheel != nullptr && wheel->GetPivotBall() != nullptr) {
        zoomTool->SetPivotBall(wheel->GetPivotBall());
        wheel->GetPivotBall()->SetLabelTextId(pivotLabelTextId);
    }
    zoomTool->SetLimitIcons(r != nullptr ? r->FindTextIcon(zoomInLimitTextId) : nullptr,
                            r != nullptr ? r->FindTextIcon(zoomOutLimitTextId) : nullptr);
    const bool big = IsBigViewKind();
    // The parameter zoomLimitToFocus decides click zoom here, while the limit itself came from the
    // constructor's argument. The big view kind turns on both click zoom and zooming at the pivot
    // whatever the settings and keys say.
    zoomTool->SetClickZoom(big || (p != nullptr && p->zoomLimitToFocus));
    zoomTool->SetZoomAtPivot(big || control);
    rectTool->SetCameraOperations(ops);
    rectTool->SetRenderer(r);
    rectTool->SetHistory(history);
    if (mode == 1) {
        SetHint(kRectangleHintTextId, false);
        rectTool->OnButtonDown(x, y);
    } else {
        SetHint(kZoomHintTextId, true);
        zoomTool->OnButtonDown(x, y);
    }
    return true;
}

bool ZoomRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    const bool shift = menu != nullptr && menu->IsFirstKeyDown();
    if (shift && zoomTool->IsEngaged() && !rectTool->IsEngaged()) {
        // Shift pressed during a drag zoom starts the zoom again from the press.
        const bool click = zoomTool->GetClickZoom();
        // The made-up release falls on the press point and would count as a click, so click zoom
        // is switched off around it. OnButtonDown then picks the mode again from the keys now
        // held.
        zoomTool->SetClickZoom(false);
        zoomTool->OnButtonUp(pressX, pressY);
        zoomTool->SetClickZoom(click);
        const int px = pressX;
        const int py = pressY;
        OnButtonDown(px, py);
    }
    if (!AnyBusy()) {
        if (mode == 1) {
            rectTool->OnMouseMove(x, y);
        } else {
            zoomTool->OnMouseMove(x, y);
        }
    }
    return true;
}

bool ZoomRegionListener::OnButtonUp(int x, int y) {
    // A release during busy work is ignored; Update shows the wheel later, once both tools are
    // idle.
    if (AnyBusy()) return true;
    RegionListener::OnButtonUp(x, y);
    if (mode == 0) {
        zoomTool->OnButtonUp(x, y);
        zoomTool->SetLimitIcons(nullptr, nullptr);
    } else {
        // Read before the release is passed on, since that may end the tool's engagement.
        const bool rectanglePending = rectTool->IsEngaged() && rectTool->WasDragged();
        rectTool->OnButtonUp(x, y);
        const bool shift = menu != nullptr && menu->IsFirstKeyDown();
        if (shift && !rectanglePending) {
            // Shift with a click and no rectangle: one zoom step at the cursor.
            SetHint(kZoomHintTextId, true);
            const bool click = zoomTool->GetClickZoom();
            zoomTool->SetClickZoom(true);
            zoomTool->OnButtonDown(x, y);
            zoomTool->OnButtonUp(x, y);
            zoomTool->SetClickZoom(click);
            // Update drives only the tool of the current mode, so the step just started on the
            // zoom tool needs mode 0 to go on.
            mode = 0;
        }
    }
    if (!AnyBusy()) Resume();
    return true;
}

// Both tools hear the key whatever the mode, provided the wheel allows rectangles. The call stands
// left of "||" so that an earlier true cannot skip it.
bool ZoomRegionListener::OnKeyDown(int key) {
    RegionListener::OnKeyDown(key);
    bool handled = zoomTool->OnKeyDown(key);
    if (wheel != nullptr && wheel->GetParameters().rectangleZoomWithShift) {
        handled = rectTool->OnKeyDown(key) || handled;
    }
    return handled;
}

bool ZoomRegionListener::OnKeyUp(int key) {
    RegionListener::OnKeyUp(key);
    bool handled = zoomTool->OnKeyUp(key);
    if (wheel != nullptr && wheel->GetParameters().rectangleZoomWithShift) {
        handled = rectTool->OnKeyUp(key) || handled;
    }
    return handled;
}

void ZoomRegionListener::Update() {
    RegionListener::Update();
    if (mode == 1) {
        rectTool->Update();
    } else {
        zoomTool->Update();
    }
    // Catches the end of work that outlasted the release. Testing IsShown keeps Resume from
    // running again on every frame.
    if (!AnyEngaged() && !AnyBusy() && menu != nullptr && !menu->IsShown()) Resume();
}

void ZoomRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    Renderer* r = MenuRenderer(menu);
    // No icon pointers are kept, so loadedTexts is what pairs each retain with one release.
    // Without a renderer the flag is left alone and a later call can still load. An id that occurs
    // twice in the list is retained twice and released twice, so the count still balances.
    if (r == nullptr || loaded == loadedTexts) return;
    loadedTexts = loaded;
    for (int id : {zoomInLimitTextId, zoomOutLimitTextId, kZoomHintTextId, kPivotHintTextId, kRectangleHintTextId}) {
        if (loaded) {
            r->RetainTextIcon(id);
        } else {
            r->ReleaseTextIcon(id);
        }
    }
}

// ---- look and move -------------------------------------------------------------------------

LookMoveRegionListener::LookMoveRegionListener(TrackMenu* m, Helmring* w, bool lookAt)
    : RegionListener(m, w), allowLookAt(lookAt), lookMoveTool(std::make_unique<LookMoveTool>()),
      lookAtTool(std::make_unique<LookAtTool>()) {}

LookMoveRegionListener::~LookMoveRegionListener() = default;

bool LookMoveRegionListener::AnyBusy() const { return lookMoveTool->IsBusy() || lookAtTool->IsBusy(); }

// The casts give both branches of the conditional the common type it needs.
Tool* LookMoveRegionListener::Current() const {
    return mode == 1 ? static_cast<Tool*>(lookAtTool.get()) : static_cast<Tool*>(lookMoveTool.get());
}

void LookMoveRegionListener::Resume() {
    ShowWheel(true);
    if (menu != nullptr) menu->SetTrackingOff(false);
}

// Only the tool of the chosen mode is equipped, as nothing here switches modes before the next
// press. The hint and cursor go into the menu's active copy of the region, whose cursorId is the
// one Draw sets while the wheel is hidden.
bool LookMoveRegionListener::OnButtonDown(int x, int y) {
    if (AnyBusy()) return true;
    RegionListener::OnButtonDown(x, y);
    ShowWheel(false);
    if (menu != nullptr) menu->SetTrackingOff(true);
    const HelmringParameters* p = wheel != nullptr ? &wheel->GetParameters() : nullptr;
    const bool shift = menu != nullptr && menu->IsFirstKeyDown();
    mode = shift && allowLookAt && p != nullptr && p->lookAtWithShift ? 1 : 0;
    CameraOperations* ops = menu != nullptr ? menu->GetCameraOperations() : nullptr;
    Renderer* r = MenuRenderer(menu);
    RewindHistory* history = wheel != nullptr ? wheel->GetHistory() : nullptr;
    RegionEntry* active = menu != nullptr ? &menu->GetActiveRegion() : nullptr;
    if (mode == 1) {
        if (active != nullptr) {
            active->hintIcon = r != nullptr ? r->FindTextIcon(kLookAtHintTextId) : nullptr;
            active->wrapHint = false;
            active->cursorId = kCursorLookAt;
        }
        lookAtTool->SetCameraOperations(ops);
        lookAtTool->SetRenderer(r);
        lookAtTool->SetHistory(history);
        // A null ball is passed on here, unlike in the zoom wedge, which then keeps its earlier
        // one.
        lookAtTool->SetPivotBall(wheel != nullptr ? wheel->GetPivotBall() : nullptr);
        lookAtTool->OnButtonDown(x, y);
    } else {
        if (active != nullptr) {
            active->hintIcon = r != nullptr ? r->FindTextIcon(kLookHintTextId) : nullptr;
            active->wrapHint = true;
            active->cursorId = kCursorLook;
        }
        lookMoveTool->SetCameraOperations(ops);
        lookMoveTool->SetRenderer(r);
        lookMoveTool->SetHistory(history);
        lookMoveTool->SetInvert(p != nullptr && p->lookInvert);
        lookMoveTool->SetMoveSpeed(p != nullptr ? p->walkSpeed : 1.0);
        lookMoveTool->OnButtonDown(x, y);
        const bool messages = p != nullptr && p->showMessages;
        // The big view kind shows this icon even when messages are off.
        lookMoveTool->SetCursorIcon(messages || IsBigViewKind() ? (r != nullptr ? r->FindTextIcon(kMoveTextId) : nullptr)
                                                                : nullptr);
    }
    return true;
}

bool LookMoveRegionListener::OnMouseMove(int x, int y) {
    RegionListener::OnMouseMove(x, y);
    if (AnyBusy()) return true;
    // Refreshed on moves and keys, so a walk speed changed on the wheel takes effect during the
    // press.
    if (mode == 0 && wheel != nullptr) lookMoveTool->SetMoveSpeed(wheel->GetParameters().walkSpeed);
    Current()->OnMouseMove(x, y);
    return true;
}

// The release reaches the tool even while one is busy; only the return of the wheel waits.
bool LookMoveRegionListener::OnButtonUp(int x, int y) {
    RegionListener::OnButtonUp(x, y);
    Current()->OnButtonUp(x, y);
    if (!AnyBusy()) Resume();
    return true;
}

bool LookMoveRegionListener::OnKeyDown(int key) {
    RegionListener::OnKeyDown(key);
    if (mode == 0 && wheel != nullptr) lookMoveTool->SetMoveSpeed(wheel->GetParameters().walkSpeed);
    return Current()->OnKeyDown(key);
}

bool LookMoveRegionListener::OnKeyUp(int key) {
    RegionListener::OnKeyUp(key);
    if (mode == 0 && wheel != nullptr) lookMoveTool->SetMoveSpeed(wheel->GetParameters().walkSpeed);
    return Current()->OnKeyUp(key);
}

void LookMoveRegionListener::Update() {
    RegionListener::Update();
    Current()->Update();
    // Only the current tool is updated, but the wheel returns only when neither tool is busy or
    // engaged.
    const bool idle = !lookMoveTool->IsBusy() && !lookAtTool->IsBusy() && !lookMoveTool->IsEngaged() &&
                      !lookAtTool->IsEngaged();
    if (idle && menu != nullptr && !menu->IsShown()) Resume();
}

void LookMoveRegionListener::SetLoaded(bool loaded) {
    RegionListener::SetLoaded(loaded);
    Renderer* r = MenuRenderer(menu);
    // Works as in the zoom wedge: the flag pairs retains with releases, and a missing renderer
    // leaves it unchanged.
    if (r == nullptr || loaded == loadedTexts) return;
    loadedTexts = loaded;
    for (int id : {kMoveTextId, kLookHintTextId, kLookAtHintTextId}) {
        if (loaded) {
            r->RetainTextIcon(id);
        } else {
            r->ReleaseTextIcon(id);
        }
    }
}

}  // namespace Navora
