// ViewManager: attaching parts, initialisation, the event chains, tools and temporary tools.
// Layout, drawing and the camera shots the view manager plays are in ViewManagerLayout.cpp.
#include "viewmanager/ViewManager.h"

#include <algorithm>

#include "core/CameraOperations.h"
#include "core/NavKey.h"
#include "core/PixelMath.h"
#include "core/RewindHistory.h"
#include "cube/Facetor.h"
#include "navbar/NavigationBar.h"
#include "navbar/Toolbar.h"
#include "render/Renderer.h"
#include "storyboard/Storyboard.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/PivotBall.h"
#include "viewmanager/ViewManagerObservers.h"
#include "viewmanager/WidgetAdapters.h"
#include "wheel/Helmring.h"

namespace Navora {

namespace {
// The first three are text icons counted with the renderer while a temporary tool runs; the last
// goes to the pivot ball as its label.
constexpr int kOrbitLabelTextId = 50;
constexpr int kPanLabelTextId = 51;
constexpr int kZoomLabelTextId = 55;
constexpr int kPivotLabelTextId = 41;
}  // namespace

// Even with no part attached the chain holds the temporary tools and the selected tool, so events
// can be routed at once.
ViewManager::ViewManager() { RebuildChain(); }

ViewManager::~ViewManager() {
    // The registered tools are owned and deleted here. The parts are not owned: the setters take
    // this object's observers off them, so a wheel, storyboard or cube must outlive the view
    // manager or be detached before it is destroyed.
    DeleteTools();
    SetNavigationBar(nullptr);
    SetHelmring(nullptr);
    SetStoryboard(nullptr);
    SetFacetor(nullptr);
}

// ---- attaching parts ----

void ViewManager::SetCameraOperations(CameraOperations* ops) { cameraOps = ops; }
// Only stored. Initialize and EquipTool hand it on, so it has to be set before they run.
void ViewManager::SetRenderer(Renderer* r) { renderer = r; }
void ViewManager::SetNavigationBar(NavigationBar* bar) {
    navigationBar = bar;
    RebuildChain();
}

// Replaces the wheel together with what depends on it. The observer leaves the old wheel before it
// is deleted, and the temporary tools go along with their active flags, because the EndTemp
// methods use a tool unchecked while its flag is set. Temporary tools exist only with a wheel, and
// Initialize gives them their collaborators. Null just detaches.
bool ViewManager::SetHelmring(Helmring* wheel) {
    if (helmring != nullptr && helmringObserver) helmring->RemoveObserver(helmringObserver.get());
    helmringObserver.reset();
    tempOrbitTool.reset();
    tempPanTool.reset();
    tempZoomTool.reset();
    tempOrbitActive = tempPanActive = tempZoomActive = false;
    helmring = wheel;
    if (helmring != nullptr) {
        tempOrbitTool = CreateTempOrbitTool();
        tempPanTool = CreateTempPanTool();
        tempZoomTool = CreateTempZoomTool();
        helmringObserver = std::make_unique<ViewManagerHelmringObserver>(helmring, this);
        helmring->AddObserver(helmringObserver.get());
    }
    RebuildChain();
    return true;
}

bool ViewManager::SetStoryboard(Storyboard* board) {
    // The old observer must leave the old storyboard before reset deletes it, or the storyboard
    // would keep a dangling pointer.
    if (storyboard != nullptr && storyboardObserver) {
        storyboard->RemoveObserver(storyboardObserver.get());
    }
    storyboardObserver.reset();
    storyboard = board;
    if (storyboard != nullptr) {
        storyboardObserver = std::make_unique<ViewManagerStoryboardObserver>(storyboard, this);
        storyboard->AddObserver(storyboardObserver.get());
    }
    RebuildChain();
    return true;
}

bool ViewManager::SetFacetor(Facetor* cube) {
    // Same order as for the storyboard: unregister, delete, then observe the new cube, if there is
    // one.
    if (facetor != nullptr && facetorObserver) facetor->RemoveObserver(facetorObserver.get());
    facetorObserver.reset();
    facetor = cube;
    if (facetor != nullptr) {
        facetorObserver = std::make_unique<ViewManagerFacetorObserver>(facetor, this);
        facetor->AddObserver(facetorObserver.get());
    }
    RebuildChain();
    return true;
}

bool ViewManager::AppendToolbar(Toolbar* toolbar) {
    if (toolbar == nullptr) return false;
    // Keeps a toolbar from being listed twice. Appending one again moves it to the end: A, B
    // becomes B, A.
    RemoveToolbar(toolbar);
    toolbars.push_back(toolbar);
    RebuildChain();
    return true;
}

bool ViewManager::RemoveToolbar(Toolbar* toolbar) {
    if (toolbar == nullptr) return false;
    // A toolbar that was not listed changes nothing and still returns true. The rebuild below
    // drops the adapter that held its pointer.
    toolbars.erase(std::remove(toolbars.begin(), toolbars.end(), toolbar), toolbars.end());
    RebuildChain();
    return true;
}

std::unique_ptr<OrbitTool> ViewManager::CreateTempOrbitTool() { return std::make_unique<OrbitTool>(); }
std::unique_ptr<PanTool> ViewManager::CreateTempPanTool() { return std::make_unique<PanTool>(); }
std::unique_ptr<MouseWheelZoomTool> ViewManager::CreateTempZoomTool() {
    return std::make_unique<MouseWheelZoomTool>();
}

RewindHistory* ViewManager::History() const {
    // The history is the wheel's, so without a wheel tools and widgets work without one.
    return helmring != nullptr ? helmring->GetHistory() : nullptr;
}

int ViewManager::WheelKind() const {
    // A wheel that is attached but not open counts as closed, whatever kind it holds.
    return (helmring != nullptr && helmring->IsOpen()) ? helmring->GetKind() : kHelmringClosed;
}

void ViewManager::EquipTool(Tool* tool) const {
    // Hands over the values of this moment. Initialize therefore equips the registered tools again
    // once the pivot ball exists.
    tool->SetCameraOperations(cameraOps);
    tool->SetRenderer(renderer);
    tool->SetHistory(History());
    tool->SetPivotBall(pivotBall.get());
}

// ---- initialisation ----

bool ViewManager::Initialize() {
    // On failure here nothing has been created yet. Further down, each part's call stands to the
    // left of `&& ok`, so the parts attached are all tried even after one has failed, and the
    // result still reports the failure.
    if (cameraOps == nullptr || renderer == nullptr || !renderer->Initialize()) return false;
    pivotBall.reset(CreatePivotBall());
    bool ok = pivotBall->RetainResources();
    RewindHistory* history = History();
    if (helmring != nullptr) {
        helmring->SetCameraOperations(cameraOps);
        helmring->SetRenderer(renderer);
        // Set before the wheel initialises, so that it starts with the balloon off when a
        // navigation bar is attached.
        if (navigationBar != nullptr) helmring->GetParameters().neverShowBalloon = true;
        ok = helmring->Initialize() && ok;
        // The temporary tools also get the renderer: without it they could never engage.
        for (Tool* tool : {static_cast<Tool*>(tempOrbitTool.get()),
                           static_cast<Tool*>(tempPanTool.get()),
                           static_cast<Tool*>(tempZoomTool.get())}) {
            if (tool == nullptr) continue;
            tool->SetCameraOperations(cameraOps);
            tool->SetRenderer(renderer);
            tool->SetHistory(history);
        }
        if (tempOrbitTool) tempOrbitTool->SetPivotBall(pivotBall.get());
        if (tempZoomTool) tempZoomTool->SetPivotBall(pivotBall.get());
    }
    if (facetor != nullptr) {
        facetor->SetCameraOperations(cameraOps);
        facetor->SetRenderer(renderer);
        facetor->SetHistory(history);
        ok = facetor->LoadResources() && ok;
    }
    if (storyboard != nullptr) {
        storyboard->SetCameraOperations(cameraOps);
        storyboard->SetRenderer(renderer);
        storyboard->SetHistory(history);
        ok = storyboard->Initialize() && ok;
    }
    if (navigationBar != nullptr) {
        navigationBar->SetCameraOperations(cameraOps);
        navigationBar->SetRenderer(renderer);
        ok = navigationBar->Initialize() && ok;
    }
    // Toolbars and registered tools are set up only when everything before them succeeded.
    if (ok) {
        rewindShotObserver = std::make_unique<ViewManagerRewindShotObserver>(history);
        for (Toolbar* toolbar : toolbars) {
            toolbar->SetCameraOperations(cameraOps);
            toolbar->SetRenderer(renderer);
            ok = toolbar->Initialize() && ok;
        }
        for (auto& [id, tool] : tools) EquipTool(tool.get());
    }
    return ok;
}

bool ViewManager::Shutdown() {
    bool ok = true;
    // The call stands before `&& ok`, so one failure does not stop the remaining parts from being
    // shut down.
    for (Toolbar* toolbar : toolbars) ok = toolbar->Shutdown() && ok;
    // A running shot may be observed by the view manager or a widget that goes away now: end
    // it first, so that no shot observer is left dangling.
    if (cameraOps != nullptr && cameraOps->IsShotActive()) cameraOps->StopShot();
    // Deleted only after the running shot has been stopped above.
    rewindShotObserver.reset();
    if (pivotBall) {
        ok = pivotBall->ReleaseResources() && ok;
        pivotBall.reset();
        // No tool may keep pointing at the deleted ball.
        for (auto& [id, tool] : tools) tool->SetPivotBall(nullptr);
        if (tempOrbitTool) tempOrbitTool->SetPivotBall(nullptr);
        if (tempZoomTool) tempZoomTool->SetPivotBall(nullptr);
    }
    if (navigationBar != nullptr) ok = navigationBar->Shutdown() && ok;
    if (storyboard != nullptr) ok = storyboard->Shutdown() && ok;
    if (facetor != nullptr) ok = facetor->UnloadResources() && ok;
    if (helmring != nullptr) ok = helmring->Release() && ok;
    return ok;
}

PivotBall* ViewManager::CreatePivotBall() {
    // Ownership passes to the caller; Initialize stores the ball in `pivotBall`.
    auto* ball = new PivotBall();
    ball->SetCameraOperations(cameraOps);
    ball->SetRenderer(renderer);
    return ball;
}

// ---- the event chains ----

int ViewManager::FlipY(int y) const {
    // In double, so that no event position can overflow.
    return ToPixel(static_cast<double>(viewHeight) - static_cast<double>(y) - 1.0);
}

// Rebuilds the list that decides who sees an event first: temporary tools, navigation bar,
// toolbars, cube, wheel, storyboard, then the selected tool. The chain owns its adapters, while
// `drawOrder` and `helmringEntry` point into it, so they must be refilled whenever it is cleared.
// Not to be called while Route is walking the chain.
void ViewManager::RebuildChain() {
    chain.clear();
    chain.push_back(std::make_unique<TempToolAdapter>(*this, TempToolAdapter::kOrbit));
    chain.push_back(std::make_unique<TempToolAdapter>(*this, TempToolAdapter::kPan));
    chain.push_back(std::make_unique<TempToolAdapter>(*this, TempToolAdapter::kZoom));
    if (navigationBar != nullptr) {
        chain.push_back(std::make_unique<NavigationBarAdapter>(navigationBar));
    }
    for (Toolbar* toolbar : toolbars) chain.push_back(std::make_unique<ToolbarAdapter>(toolbar));
    if (facetor != nullptr) chain.push_back(std::make_unique<FacetorAdapter>(*this, facetor));
    helmringEntry = nullptr;
    if (helmring != nullptr) {
        chain.push_back(std::make_unique<HelmringAdapter>(*this, helmring));
        helmringEntry = chain.back().get();
    }
    if (storyboard != nullptr) chain.push_back(std::make_unique<StoryboardAdapter>(storyboard));
    chain.push_back(std::make_unique<SelectedToolAdapter>(*this));

    drawOrder.clear();
    for (const auto& entry : chain) drawOrder.push_back(entry.get());
    // Stable, so equal ranks keep their chain order: ranks 2, 1, 2 draw the second entry first,
    // then the first and the third.
    std::stable_sort(drawOrder.begin(), drawOrder.end(), [](WidgetAdapter* a, WidgetAdapter* b) {
        return a->Rules().drawRank < b->Rules().drawRank;
    });
}

// Passes an event along the chain in up to three rounds. A present entry that preempts it ends the
// routing before anyone is offered it. Otherwise entries are offered it in order until one
// accepts. If none does, those that ask for unclaimed events are told, and the result is false.
bool ViewManager::Route(const ViewInput& in) {
    for (const auto& entry : chain) {
        if (entry->IsPresent() && entry->Preempts(in.event)) return true;
    }
    // By index: a part may change the selection while it handles the event, never the chain.
    for (size_t i = 0; i < chain.size(); ++i) {
        WidgetAdapter& entry = *chain[i];
        const ChainRules& rules = entry.Rules();
        if (!rules.takes.Has(in.event) || !entry.IsPresent()) continue;
        // Tested anew for each such entry, because an earlier one may have changed the pointer's
        // state while declining the event.
        if (rules.needsFreePointer.Has(in.event) && !IsPointerFree()) continue;
        if (entry.Offer(in)) return true;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        WidgetAdapter& entry = *chain[i];
        if (entry.Rules().toldWhenUnclaimed.Has(in.event) && entry.IsPresent()) entry.Tell(in);
    }
    return false;
}

bool ViewManager::PointerWantedBesides(const WidgetAdapter* except) const {
    // Null excludes nobody, as the chain holds no null entry. Passing an entry keeps its own wish
    // from counting against it.
    return std::any_of(chain.begin(), chain.end(), [except](const auto& entry) {
        return entry.get() != except && entry->IsPresent() && entry->WantsPointer();
    });
}

bool ViewManager::OnMouseMove(int x, int y) {
    // Read before the new position is stored, to compare with the state after routing. A redraw is
    // requested only when the pointer has crossed the border of the reserved area.
    const bool wasInReservedArea = IsPointerInReservedArea();
    mouseX = x;
    mouseY = y;
    const bool handled = Route({ViewEvent::kMouseMove, x, y});
    if (wasInReservedArea != IsPointerInReservedArea() && cameraOps != nullptr) {
        cameraOps->UpdateView();
    }
    return handled;
}

bool ViewManager::OnLButtonDown(int x, int y) {
    // The press point is kept apart from the moving position, because the end of a cube drag goes
    // back to it.
    mouseX = downX = x;
    mouseY = downY = y;
    leftPressed = true;
    return Route({ViewEvent::kButtonDown, x, y});
}

bool ViewManager::OnLButtonUp(int x, int y) {
    mouseX = x;
    mouseY = y;
    bool handled = false;
    // A release whose press was not seen here is not routed, but a cube drag below is still ended.
    if (leftPressed) {
        leftPressed = false;
        PassCubeToNavigationBar();
        handled = Route({ViewEvent::kButtonUp, x, y});
    }
    if (cubeDragging) {
        cubeDragging = false;
        if (pivotBall) pivotBall->SetVisible(false);
        if (renderer != nullptr) {
            // After a cube drag the pointer returns to the press point if it had left the cube.
            // The wheel and the cube are then told that point instead of the release position, so
            // their hover state matches it.
            if (cursorLeftCube) renderer->SetCursorPosition(downX, downY);
            renderer->SetCursor(kCursorArrow);
        }
        if (helmring != nullptr) helmring->OnMouseMove(downX, downY);
        if (facetor != nullptr) {
            facetor->OnMouseMove(downX, downY);
            facetor->SetCursorPosition(downX, FlipY(downY));
        }
        if (helmring != nullptr && facetor != nullptr) {
            helmring->SetCubeState(facetor->IsIdle(), !facetor->IsDragging());
        }
    }
    return handled;
}

bool ViewManager::OnMButtonDown(int x, int y) {
    middlePressed = true;
    mouseX = x;
    mouseY = y;
    // The middle button bypasses the chain and works the temporary pan or orbit directly.
    return BeginButtonTool();
}

bool ViewManager::OnMButtonUp(int x, int y) {
    mouseX = x;
    mouseY = y;
    middlePressed = false;
    return EndButtonTool();
}

bool ViewManager::OnRButtonDown(int x, int y) {
    mouseX = x;
    mouseY = y;
    rightPressed = true;
    return Route({ViewEvent::kRightButtonDown, x, y});
}

bool ViewManager::OnRButtonUp(int x, int y) {
    mouseX = x;
    mouseY = y;
    // A release without its press is dropped, so no widget sees half a click.
    if (!rightPressed) return false;
    rightPressed = false;
    return Route({ViewEvent::kRightButtonUp, x, y});
}

bool ViewManager::OnKeyDown(int keyIndex) {
    if (keyIndex == NavKey::kShift) {
        shiftDown = true;
        // Shift pressed during a temporary pan turns it into an orbit. EndTempPan returns true
        // only if a pan was running, so Shift alone starts nothing. The key is still routed
        // afterwards.
        if (EndTempPan()) BeginTempOrbit();
    } else if (keyIndex == NavKey::kControl) {
        controlDown = true;
    }
    ViewInput in{ViewEvent::kKeyDown};
    in.key = keyIndex;
    return Route(in);
}

bool ViewManager::OnKeyUp(int keyIndex) {
    if (keyIndex == NavKey::kShift) {
        shiftDown = false;
        // The reverse change: releasing Shift during an orbit continues as a pan from the present
        // pointer position.
        if (EndTempOrbit()) BeginTempPan();
    } else if (keyIndex == NavKey::kControl) {
        controlDown = false;
    }
    ViewInput in{ViewEvent::kKeyUp};
    in.key = keyIndex;
    return Route(in);
}

bool ViewManager::OnMouseWheel(int x, int y, int delta) {
    mouseX = x;
    mouseY = y;
    // Kept because BeginTempZoom takes the delta from here.
    wheelDelta = delta;
    return Route({ViewEvent::kMouseWheel, x, y, delta});
}

// ---- tools ----

bool ViewManager::RegisterTool(int id, Tool* tool) {
    // Id 0 stands for no tool in SelectTool, so it cannot be registered. On false the caller keeps
    // the tool; on true the map owns it.
    if (id == 0 || tool == nullptr || tools.count(id) != 0) return false;
    for (const auto& [otherId, other] : tools) {
        if (other.get() == tool) return false;  // one owner per tool
    }
    EquipTool(tool);
    tools.emplace(id, std::unique_ptr<Tool>(tool));
    return true;
}

std::unique_ptr<Tool> ViewManager::UnregisterTool(int id) {
    // The selected tool is refused because `selectedTool` points at it. Otherwise ownership goes
    // back to the caller.
    if (id == selectedToolId) return nullptr;
    auto it = tools.find(id);
    if (it == tools.end()) return nullptr;
    std::unique_ptr<Tool> tool = std::move(it->second);
    tools.erase(it);
    return tool;
}

Tool* ViewManager::GetRegisteredTool(int id) const {
    auto it = tools.find(id);
    return it == tools.end() ? nullptr : it->second.get();
}

// Switches tools or, with id 0, selects none. An unknown id or an engaged current tool returns
// false before anything has changed. Going from 3 to 5 unchecks item 3 and checks item 5 in the
// navigation bar; selecting the present id again succeeds without a redraw.
bool ViewManager::SelectTool(int id) {
    if (id == selectedToolId) return true;
    auto it = tools.find(id);
    if (id != 0 && it == tools.end()) return false;
    if (selectedTool != nullptr) {
        if (selectedTool->IsEngaged()) return false;
        if (navigationBar != nullptr) navigationBar->SetItemChecked(selectedToolId, false);
    } else if (helmring != nullptr && helmring->GetKind() != kHelmringClosed) {
        helmring->SetKind(kHelmringClosed);
    }
    // With id 0 the iterator may be the end, so it must not be dereferenced.
    selectedTool = id == 0 ? nullptr : it->second.get();
    selectedToolId = id;
    if (navigationBar != nullptr) navigationBar->SetItemChecked(id, true);
    if (cameraOps != nullptr) cameraOps->UpdateView();
    return true;
}

int ViewManager::GetSelectedToolId() { return selectedToolId; }

void ViewManager::DeleteTools() {
    // Cleared first, since it points at a tool that the map is about to delete.
    selectedTool = nullptr;
    selectedToolId = 0;
    tools.clear();
}

bool ViewManager::IsPointerFree() {
    return !PointerWantedBesides(nullptr) && !IsPointerInReservedArea() && !IsToolbarPressed();
}

bool ViewManager::CanUseTempTools() {
    const int kind = WheelKind();
    // Temporary tools need an open wheel of a kind other than 1 and a storyboard that is not busy.
    if (kind == kHelmringClosed || kind == 1) return false;
    return storyboard == nullptr || !storyboard->IsBusy();
}

bool ViewManager::MayShowHelmring() {
    // Like IsPointerFree, but the wheel's own entry is left out; otherwise its wish for the
    // pointer would keep it from being shown.
    return !PointerWantedBesides(helmringEntry) && !IsPointerInReservedArea() &&
           !IsToolbarPressed();
}

bool ViewManager::MayUseHelmring() {
    return std::none_of(chain.begin(), chain.end(), [](const auto& entry) {
        return entry->IsPresent() && entry->IsInteracting();
    });
}

bool ViewManager::IsToolbarPressed() {
    return std::any_of(toolbars.begin(), toolbars.end(), [](Toolbar* t) { return t->IsPressed(); });
}

// ---- temporary tools ----

void ViewManager::HideHelmringForTempTool() {
    if (helmring == nullptr) return;
    const Point2 center = helmring->GetCenter();
    // Remembers where the wheel stood relative to the pointer, so that EndButtonTool can put it
    // back. A centre of (300, 200) with the pointer at (310, 190) stores (-10, 10); ending at
    // (400, 250) places the wheel at (390, 260).
    helmringOffsetX = ToPixel(center.x - mouseX);
    helmringOffsetY = ToPixel(center.y - mouseY);
    helmring->SetVisible(false);
}

bool ViewManager::BeginButtonTool() {
    if (!CanUseTempTools() || tempOrbitActive || tempPanActive) return false;
    // A running temporary zoom has to end first, because neither orbit nor pan begins while it is
    // active.
    EndTempZoom();
    const bool began = shiftDown ? BeginTempOrbit() : BeginTempPan();
    if (began) HideHelmringForTempTool();
    return began;
}

bool ViewManager::EndButtonTool() {
    // At most one temporary tool is active, so the first call that returns true has ended it and
    // the rest are skipped.
    if (!EndTempPan() && !EndTempOrbit() && !EndTempZoom()) return false;
    if (helmring != nullptr) {
        helmring->MoveTo(Point2(static_cast<double>(mouseX) + helmringOffsetX,
                                static_cast<double>(mouseY) + helmringOffsetY));
        helmring->SetVisible(true);
        if (renderer != nullptr) renderer->SetCursor(helmring->GetCursorId());
    }
    return true;
}

bool ViewManager::BeginTempOrbit() {
    // Already orbiting counts as success; a running pan or zoom refuses.
    if (tempOrbitActive || tempPanActive || tempZoomActive) return tempOrbitActive;
    // The tool gets a press at the present pointer position. If it does not claim it, no flag is
    // set and no label is retained.
    if (!tempOrbitTool || !tempOrbitTool->OnButtonDown(mouseX, mouseY)) return false;
    tempOrbitActive = true;
    if (renderer != nullptr) tempOrbitTool->SetLabelIcon(renderer->RetainTextIcon(kOrbitLabelTextId));
    if (pivotBall) pivotBall->SetLabelTextId(kPivotLabelTextId);
    return true;
}

bool ViewManager::EndTempOrbit() {
    if (!tempOrbitActive) return false;
    tempOrbitTool->OnButtonUp(mouseX, mouseY);
    tempOrbitActive = false;
    if (renderer != nullptr) {
        // The tool's label is replaced by what the release returns. The active flag ensures one
        // release for each retain.
        tempOrbitTool->SetLabelIcon(renderer->ReleaseTextIcon(kOrbitLabelTextId));
        renderer->SyncResourceIcons();
    }
    return true;
}

bool ViewManager::BeginTempPan() {
    if (tempOrbitActive || tempPanActive || tempZoomActive) return tempPanActive;
    // Follows the same steps as the orbit but sets no pivot label.
    if (!tempPanTool || !tempPanTool->OnButtonDown(mouseX, mouseY)) return false;
    tempPanActive = true;
    if (renderer != nullptr) tempPanTool->SetLabelIcon(renderer->RetainTextIcon(kPanLabelTextId));
    return true;
}

bool ViewManager::EndTempPan() {
    if (!tempPanActive) return false;
    tempPanTool->OnButtonUp(mouseX, mouseY);
    tempPanActive = false;
    if (renderer != nullptr) {
        tempPanTool->SetLabelIcon(renderer->ReleaseTextIcon(kPanLabelTextId));
        renderer->SyncResourceIcons();
    }
    return true;
}

bool ViewManager::BeginTempZoom() {
    // A zoom already running is reported as success, without starting again or retaining the label
    // twice.
    if (tempZoomActive) return true;
    if (tempOrbitActive || tempPanActive || !tempZoomTool) return false;
    // Set before the wheel event below, which starts the zoom. Control, or an open wheel of kind
    // 0, keeps the present pivot.
    tempZoomTool->SetZoomAtPivot(controlDown || WheelKind() == 0);
    if (!tempZoomTool->OnMouseWheel(mouseX, mouseY, wheelDelta)) return false;
    tempZoomActive = true;
    // Done here because a zoom does not start through BeginButtonTool, which hides the wheel for
    // orbit and pan.
    HideHelmringForTempTool();
    if (renderer != nullptr) tempZoomTool->SetLabelIcon(renderer->RetainTextIcon(kZoomLabelTextId));
    if (pivotBall) pivotBall->SetLabelTextId(kPivotLabelTextId);
    return true;
}

bool ViewManager::EndTempZoom() {
    if (!tempZoomActive) return false;
    // Ends the zoom directly instead of sending a button release, as it began with a wheel event.
    // The wheel stays hidden here; EndButtonTool shows it again.
    tempZoomTool->EndZoom();
    tempZoomActive = false;
    if (renderer != nullptr) {
        tempZoomTool->SetLabelIcon(renderer->ReleaseTextIcon(kZoomLabelTextId));
        renderer->SyncResourceIcons();
    }
    return true;
}

}  // namespace Navora
