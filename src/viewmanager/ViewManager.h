// ViewManager: the hub of one view. It holds the camera operations and the renderer, the view's
// widgets (cube, wheel, navigation bar, storyboard, extra toolbars), the registered tools with
// the selected one, three temporary tools driven by the middle button and the mouse wheel while
// the navigation wheel is open, and the pivot ball. Events are offered to the widgets in a fixed
// order until one handles them; Draw runs once per frame with the cursor held.
//
//   ViewManager vm;                                  // widgets are owned by the caller
//   vm.SetCameraOperations(&camera); vm.SetRenderer(&renderer);
//   vm.SetFacetor(&cube); vm.SetHelmring(&wheel);    // attach, then initialise once
//   vm.Initialize();
//   vm.SetViewSize(800, 600);
//   vm.OnLButtonDown(x, y);                          // view pixels, origin bottom left
//   vm.Draw();                                       // every frame
//   vm.Shutdown();                                   // before the widgets go
//
// Every event goes through one loop over the chain, an ordered list of WidgetAdapters (see
// WidgetAdapters.h for the order); Draw walks the same adapters in an order of its own.
//
// Sections: [virtual operations 0..62, slot order] [seam] [state]
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/CameraFrame.h"
#include "core/Vector3.h"
#include "render/Rect2.h"
#include "viewmanager/WidgetAdapter.h"

namespace Navora {

class CameraOperations;
class Renderer;
class NavigationBar;
class Helmring;
class Storyboard;
class Facetor;
class Toolbar;
class Tool;
class OrbitTool;
class PanTool;
class MouseWheelZoomTool;
class PivotBall;
class RewindHistory;
class ViewManagerHelmringObserver;
class ViewManagerStoryboardObserver;
class ViewManagerFacetorObserver;
class ViewManagerRewindShotObserver;

class ViewManager {
    // The adapters that follow the view manager's own state (drag, temporary tools, selection).
    friend class TempToolAdapter;
    friend class FacetorAdapter;
    friend class SelectedToolAdapter;

public:
    ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // [virtual operations 0..62, slot order]
    // 0: deletes the registered tools, then detaches navigation bar, wheel, storyboard and cube.
    virtual ~ViewManager();
    // 1-8: attach parts (not owned). Setting a widget replaces its observer; the wheel also
    // brings (or, when null, takes away) the three temporary tools.
    virtual void SetCameraOperations(CameraOperations* ops);
    virtual void SetRenderer(Renderer* r);
    virtual void SetNavigationBar(NavigationBar* bar);
    virtual bool SetHelmring(Helmring* wheel);
    virtual bool SetStoryboard(Storyboard* board);
    virtual bool SetFacetor(Facetor* cube);
    virtual bool AppendToolbar(Toolbar* toolbar);  // false for null; moves it to the end
    virtual bool RemoveToolbar(Toolbar* toolbar);  // false for null
    // 9: initialises renderer, pivot ball and every part once everything is attached; true when
    // all of them succeeded.
    virtual bool Initialize();
    // 10: shuts every part down in reverse; false when any of them reported failure.
    virtual bool Shutdown();
    // 11: pixels; negative sizes count as 0. Lays out when the size changed.
    virtual void SetViewSize(int width, int height);
    // 12: places the widgets in the view's corners around the reserved area.
    virtual void Layout();
    // 13: draws pivot ball, tools, wheel, cube, storyboard and bars; only the last cursor
    // requested during the frame takes effect.
    virtual void Draw();
    // 14: applies the renderer's current cursor again unless it is the arrow.
    virtual bool UpdateCursor();
    // 15-24: events in view pixels (origin bottom left); true when a handler took them.
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseWheel(int x, int y, int delta);
    virtual bool OnLButtonDown(int x, int y);
    virtual bool OnLButtonUp(int x, int y);
    virtual bool OnMButtonDown(int x, int y);
    virtual bool OnMButtonUp(int x, int y);
    virtual bool OnRButtonDown(int x, int y);
    virtual bool OnRButtonUp(int x, int y);
    virtual bool OnKeyDown(int keyIndex);
    virtual bool OnKeyUp(int keyIndex);
    // 25: fits the sphere into the view with a half-second transition. False without camera
    // operations, for a centre that is not finite or a radius that is not a positive finite
    // number.
    virtual bool FrameSphere(Vector3 center, double radius);
    virtual bool FrameScene();        // 26: the scene sphere
    virtual bool FrameFocus();        // 27: the focus sphere
    virtual bool FrameFocusAgain();   // 28: calls slot 27
    // 29: a level view of the same target distance, with a half-second transition.
    virtual bool LevelView();
    // 30: a one-second centre shot onto the point.
    virtual bool CenterOn(Vector3 point);
    // 31-36: visibility and docking of cube and navigation bar; the setters return whether
    // anything changed and lay out when it did.
    virtual bool SetFacetorVisible(bool visible);
    virtual bool IsFacetorVisible();
    virtual bool SetNavigationBarShown(bool shown);
    virtual bool IsNavigationBarShown();
    virtual bool SetNavigationBarLinked(bool linked);
    virtual bool IsNavigationBarLinked();
    // 37-41: the reserved area, a rectangle in the top-left corner that belongs to the host.
    // Negative sizes count as 0.
    virtual bool SetReservedAreaEnabled(bool enabled);
    virtual bool IsReservedAreaEnabled();
    virtual bool SetReservedAreaSize(int width, int height);
    virtual int GetReservedWidth();
    virtual int GetReservedHeight();
    // 42: takes ownership of the tool on success; false for id 0, a null tool, a taken id or a
    // tool already registered under another id.
    virtual bool RegisterTool(int id, Tool* tool);
    // 43: hands ownership back; null for the selected id or an id not registered.
    virtual std::unique_ptr<Tool> UnregisterTool(int id);
    // 44: 0 deselects. False for an unknown id or while the selected tool is engaged.
    virtual bool SelectTool(int id);
    virtual int GetSelectedToolId();  // 45
    // 46: nothing but the selected tool wants the pointer.
    virtual bool IsPointerFree();
    // 47-49: the conditions for temporary tools and for showing and using the wheel.
    virtual bool CanUseTempTools();
    virtual bool MayShowHelmring();
    virtual bool MayUseHelmring();
    // 50-57: the temporary tools.
    virtual bool BeginButtonTool();
    virtual bool EndButtonTool();
    virtual bool BeginTempOrbit();
    virtual bool EndTempOrbit();
    virtual bool BeginTempPan();
    virtual bool EndTempPan();
    virtual bool BeginTempZoom();
    virtual bool EndTempZoom();
    // 58: a new pivot ball with the camera operations and renderer; the caller owns it.
    virtual PivotBall* CreatePivotBall();
    // 59: deletes every registered tool and clears the selection.
    virtual void DeleteTools();
    virtual bool IsPointerInReservedArea();  // 60
    virtual bool IsToolbarPressed();         // 61: an extra toolbar has a press in progress
    // 62: places a visible navigation bar under the cube while linked.
    virtual void LayoutNavigationBar();

    // Read access for owners and tests.
    CameraOperations* GetCameraOperations() const { return cameraOps; }
    Renderer* GetRenderer() const { return renderer; }
    Helmring* GetHelmring() const { return helmring; }
    Facetor* GetFacetor() const { return facetor; }
    Storyboard* GetStoryboard() const { return storyboard; }
    PivotBall* GetPivotBall() const { return pivotBall.get(); }
    Tool* GetRegisteredTool(int id) const;
    OrbitTool* GetTempOrbitTool() const { return tempOrbitTool.get(); }
    PanTool* GetTempPanTool() const { return tempPanTool.get(); }
    MouseWheelZoomTool* GetTempZoomTool() const { return tempZoomTool.get(); }
    bool IsTempOrbitActive() const { return tempOrbitActive; }
    bool IsTempPanActive() const { return tempPanActive; }
    bool IsTempZoomActive() const { return tempZoomActive; }
    bool IsCubeDragging() const { return cubeDragging; }
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }
    // The cube's box used to place the navigation bar (zero when the cube is hidden).
    Rect2 GetCubeBox() const;

protected:
    // [seam] The three temporary tools, created when a wheel is attached.
    virtual std::unique_ptr<OrbitTool> CreateTempOrbitTool();
    virtual std::unique_ptr<PanTool> CreateTempPanTool();
    virtual std::unique_ptr<MouseWheelZoomTool> CreateTempZoomTool();

    // The wheel's history, or null without a wheel.
    RewindHistory* History() const;
    // The wheel's kind, 8 when there is no wheel or it is not open.
    int WheelKind() const;
    // Remembers where the wheel sits relative to the cursor and hides it.
    void HideHelmringForTempTool();
    // Gives the toolbar of the navigation bar the cube box and corner.
    void PassCubeToNavigationBar();
    // y counted from the top edge: viewHeight - y - 1, kept within the int range.
    int FlipY(int y) const;
    // Hands the collaborators to a tool.
    void EquipTool(Tool* tool) const;
    // Makes the chain again from the attached parts; runs whenever a part is attached or removed.
    void RebuildChain();
    // Offers the event along the chain: a part that preempts it claims it at once; else the first
    // present part that takes it and claims it ends the chain; an event nobody claimed is told to
    // the parts that must hear of it. True when claimed.
    bool Route(const ViewInput& in);
    // Whether a present part other than `except` wants the pointer.
    bool PointerWantedBesides(const WidgetAdapter* except) const;

    // [state]
    CameraOperations* cameraOps = nullptr;  // not owned
    Renderer* renderer = nullptr;           // not owned
    NavigationBar* navigationBar = nullptr;  // not owned
    Helmring* helmring = nullptr;           // not owned
    Storyboard* storyboard = nullptr;       // not owned
    Facetor* facetor = nullptr;             // not owned
    std::vector<Toolbar*> toolbars;         // not owned, in insertion order
    std::map<int, std::unique_ptr<Tool>> tools;  // owned
    int32_t selectedToolId = 0;
    Tool* selectedTool = nullptr;  // points into `tools`
    std::unique_ptr<OrbitTool> tempOrbitTool;
    std::unique_ptr<PanTool> tempPanTool;
    std::unique_ptr<MouseWheelZoomTool> tempZoomTool;
    std::unique_ptr<PivotBall> pivotBall;
    std::unique_ptr<ViewManagerRewindShotObserver> rewindShotObserver;
    std::unique_ptr<ViewManagerStoryboardObserver> storyboardObserver;
    std::unique_ptr<ViewManagerHelmringObserver> helmringObserver;
    std::unique_ptr<ViewManagerFacetorObserver> facetorObserver;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t mouseX = -1;
    int32_t mouseY = -1;
    int32_t wheelDelta = 0;
    int32_t downX = 0;
    int32_t downY = 0;
    bool leftPressed = false;
    bool middlePressed = false;
    bool rightPressed = false;
    bool shiftDown = false;
    bool controlDown = false;
    bool cubeDragging = false;
    bool cursorLeftCube = false;
    bool tempOrbitActive = false;
    bool tempPanActive = false;
    bool tempZoomActive = false;
    int32_t helmringOffsetX = 0;
    int32_t helmringOffsetY = 0;
    int32_t reservedWidth = 0;
    int32_t reservedHeight = 0;
    bool reservedAreaEnabled = false;
    // The event chain, in routing order, made from the parts above; and the same adapters in
    // drawing order.
    std::vector<std::unique_ptr<WidgetAdapter>> chain;
    std::vector<WidgetAdapter*> drawOrder;
    WidgetAdapter* helmringEntry = nullptr;  // the wheel's adapter in `chain`, or null
};

}  // namespace Navora
