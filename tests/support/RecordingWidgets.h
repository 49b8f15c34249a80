// Recording stand-ins for the widgets and tools the view manager holds. Each one writes
// "name:event" into a shared log when an event reaches it and claims (returns true for) the
// events listed in its `claims`, so chain tests can say who claims and check who saw what.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "cube/Facetor.h"
#include "navbar/NavigationBar.h"
#include "navbar/Toolbar.h"
#include "storyboard/Storyboard.h"
#include "tools/MouseWheelZoomTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/PivotBall.h"
#include "tools/Tool.h"
#include "viewmanager/ViewManager.h"
#include "wheel/Helmring.h"

namespace Navora::testing {

using EventLog = std::vector<std::string>;

// Logs an event under a name and answers whether the event is claimed.
struct Recorder {
    EventLog* log = nullptr;  // not owned
    std::string name;
    // Bare event names without the "name:" prefix, compared exactly.
    std::set<std::string> claims;

    // With name "panT" and claims {"down"}, Hit("down") logs "panT:down" and returns true, while
    // Hit("up") logs "panT:up" and returns false. A null log drops the entry but leaves the answer
    // unchanged.
    bool Hit(const std::string& event) {
        if (log != nullptr) log->push_back(name + ":" + event);
        return claims.count(event) != 0;
    }
    // For events whose handler has no claim to give back; the answer is dropped.
    void Note(const std::string& event) { Hit(event); }
};

// Event names: move, wheel, down, up, rdown, rup, keydown, keyup.
class RecordingTool : public Tool {
public:
    Recorder rec;
    // The single | is deliberate here and in the handlers below: both sides run, so the event is
    // logged even if the base tool claims it, where || would skip Hit. The order of the two sides
    // is unspecified, so do not rely on it.
    bool OnMouseMove(int x, int y) override { return Tool::OnMouseMove(x, y) | rec.Hit("move"); }
    bool OnMouseWheel(int x, int y, int d) override {
        return Tool::OnMouseWheel(x, y, d) | rec.Hit("wheel");
    }
    bool OnButtonDown(int x, int y) override { return Tool::OnButtonDown(x, y) | rec.Hit("down"); }
    bool OnButtonUp(int x, int y) override { return Tool::OnButtonUp(x, y) | rec.Hit("up"); }
    bool OnKeyDown(int k) override { return Tool::OnKeyDown(k) | rec.Hit("keydown"); }
    bool OnKeyUp(int k) override { return Tool::OnKeyUp(k) | rec.Hit("keyup"); }
    void Update() override {
        // Logged before the base runs, so entries the base update causes in the same log come
        // after this one.
        rec.Note("update");
        Tool::Update();
    }
    void SetEngaged(bool on) { Tool::SetEngaged(on); }
};

// Temporary tools: a press that is claimed engages the tool, a release disengages it.
template <class Base>
class RecordingTempTool : public Base {
public:
    Recorder rec;
    // Position of the latest press or release, claimed or not; moves do not change it.
    int lastX = 0;
    int lastY = 0;
    // The handlers of this template do not call Base, so the real tool's handling of these events
    // does not run.
    bool OnMouseMove(int, int) override { return rec.Hit("move"); }
    bool OnButtonDown(int x, int y) override {
        lastX = x;
        lastY = y;
        const bool claimed = rec.Hit("down");
        // The this-> is required: Base depends on the template parameter, so an unqualified
        // SetEngaged would not be looked up in it.
        if (claimed) this->SetEngaged(true);
        return claimed;
    }
    bool OnButtonUp(int x, int y) override {
        lastX = x;
        lastY = y;
        // Disengages even when "up" is not claimed; the claim only affects the returned value.
        this->SetEngaged(false);
        return rec.Hit("up");
    }
    void Update() override { rec.Note("update"); }
};

// Adds the wheel to the press and release handling: a claimed wheel step engages the tool, and it
// stays engaged until EndZoom or a button release.
class RecordingZoomTool : public RecordingTempTool<MouseWheelZoomTool> {
public:
    int lastDelta = 0;
    bool OnMouseWheel(int x, int y, int delta) override {
        lastX = x;
        lastY = y;
        lastDelta = delta;
        const bool claimed = rec.Hit("wheel");
        if (claimed) MouseWheelZoomTool::SetEngaged(true);
        return claimed;
    }
    bool EndZoom() override {
        rec.Note("endzoom");
        // Read before the flag is cleared, so the result tells whether a zoom was running: after a
        // claimed wheel step the first call returns true and a second one false.
        const bool was = IsEngaged();
        MouseWheelZoomTool::SetEngaged(false);
        return was;
    }
    void SetEngaged(bool on) { MouseWheelZoomTool::SetEngaged(on); }
};

class RecordingFacetor : public Facetor {
public:
    Recorder rec;
    std::vector<std::pair<int, int>> cursorPositions;
    bool OnMouseMove(int, int) override {
        // The claim doubles as the drag state: a move with "move" in claims starts or keeps a
        // drag, and a move without it ends the drag.
        SetDragging(rec.Hit("move"));
        return IsDragging();
    }
    bool OnButtonDown(int, int) override { return rec.Hit("down"); }
    bool OnButtonUp(int, int) override {
        SetDragging(false);
        return rec.Hit("up");
    }
    void OnRightButtonUp() override { rec.Note("rup"); }
    // Keeps the cursor position the base holds at the moment of the call. Nothing goes to the
    // event log, so count calls through cursorPositions.
    void UpdateHover(bool) override { cursorPositions.emplace_back(GetCursorX(), GetCursorY()); }
    void Draw() override { rec.Note("draw"); }
    // Hit stands first so that "load" is logged even when a renderer is set; with || the other
    // order would skip it.
    bool LoadResources() override { return rec.Hit("load") || HasRenderer(); }
    void SetNear(bool on) { SetCursorNear(on); }
    void SetHovered(int index) { SetHoveredIndex(index); }
};

class RecordingHelmring : public Helmring {
public:
    Recorder rec;
    // The stand-in has no pictures to build from: its kinds and balloon stay without regions.
    bool BuildKind(int) override { return true; }
    bool BuildBalloon() override { return true; }
    bool OnMouseMove(int, int) override { return rec.Hit("move"); }
    bool OnButtonDown(int, int) override { return rec.Hit("down"); }
    bool OnButtonUp(int, int) override { return rec.Hit("up"); }
    bool OnKeyDown(int) override { return rec.Hit("keydown"); }
    bool OnKeyUp(int) override { return rec.Hit("keyup"); }
    void NotifyRightButtonUp() override { rec.Note("rup"); }
    // Logged as "draw", the name the other widgets use in Draw, so one event name covers the
    // drawing order of all of them.
    void Tick() override { rec.Note("draw"); }
    bool CubeIdle() const { return IsCubeIdle(); }
    bool CubeNotDragging() const { return IsCubeNotDragging(); }
};

class RecordingStoryboard : public Storyboard {
public:
    Recorder rec;
    bool OnMouseMove(int, int) override { return rec.Hit("move"); }
    bool OnButtonDown(int, int) override { return rec.Hit("down"); }
    bool OnButtonUp(int, int) override { return rec.Hit("up"); }
    bool OnKeyDown(int) override { return rec.Hit("keydown"); }
    bool OnKeyUp(int) override { return rec.Hit("keyup"); }
    bool OnRightButtonUp() override { return rec.Hit("rup"); }
    void Draw() override { rec.Note("draw"); }
    using Storyboard::SetPlaying;
    using Storyboard::SetStripShown;
};

class RecordingToolbar : public Toolbar {
public:
    Recorder rec;
    bool OnMouseMove(int, int) override { return rec.Hit("move"); }
    bool OnButtonDown(int, int) override { return rec.Hit("down"); }
    bool OnButtonUp(int, int) override { return rec.Hit("up"); }
    bool OnRightButtonDown(int, int) override { return rec.Hit("rdown"); }
    bool OnRightButtonUp(int, int) override { return rec.Hit("rup"); }
    void Draw() override { rec.Note("draw"); }
    using Toolbar::SetGeometry;
};

class RecordingNavigationBar : public NavigationBar {
public:
    Recorder rec;
    bool OnMouseMove(int, int) override { return rec.Hit("move"); }
    bool OnButtonDown(int, int) override { return rec.Hit("down"); }
    bool OnButtonUp(int, int) override { return rec.Hit("up"); }
    bool OnRightButtonDown(int, int) override { return rec.Hit("rdown"); }
    bool OnRightButtonUp(int, int) override { return rec.Hit("rup"); }
    bool SetItemChecked(int id, bool checked) override {
        // The event carries the id and state: id 5 checked gives "check 5 on". The method returns
        // false even if that text is listed in claims.
        rec.Note("check " + std::to_string(id) + (checked ? " on" : " off"));
        return false;
    }
    void Draw() override { rec.Note("draw"); }
};

// A view manager whose temporary tools are recording stand-ins on the same log.
class RecordingViewManager : public ViewManager {
public:
    // The log must outlive the manager and the tools it creates, as they all keep this pointer.
    explicit RecordingViewManager(EventLog* log) : log_(log) {}
    RecordingTempTool<OrbitTool>* TempOrbit() const {
        // The unchecked cast is valid only while CreateTempOrbitTool below makes exactly this
        // type; change the two together. The same holds for TempPan and TempZoom.
        return static_cast<RecordingTempTool<OrbitTool>*>(GetTempOrbitTool());
    }
    RecordingTempTool<PanTool>* TempPan() const {
        return static_cast<RecordingTempTool<PanTool>*>(GetTempPanTool());
    }
    RecordingZoomTool* TempZoom() const { return static_cast<RecordingZoomTool*>(GetTempZoomTool()); }
    int MouseX() const { return mouseX; }
    int MouseY() const { return mouseY; }

protected:
    std::unique_ptr<OrbitTool> CreateTempOrbitTool() override {
        auto tool = std::make_unique<RecordingTempTool<OrbitTool>>();
        // Starts with no claims, so the tool logs events but lets them pass until a test adds
        // names to rec.claims.
        tool->rec = {log_, "orbitT", {}};
        return tool;
    }
    std::unique_ptr<PanTool> CreateTempPanTool() override {
        auto tool = std::make_unique<RecordingTempTool<PanTool>>();
        tool->rec = {log_, "panT", {}};
        return tool;
    }
    std::unique_ptr<MouseWheelZoomTool> CreateTempZoomTool() override {
        auto tool = std::make_unique<RecordingZoomTool>();
        tool->rec = {log_, "zoomT", {}};
        return tool;
    }

private:
    EventLog* log_;  // not owned
};

}  // namespace Navora::testing
