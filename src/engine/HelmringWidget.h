// HelmringWidget: the navigation wheel as the engine hosts it. It translates the host's
// CHelmringParams to and from the wheel's settings, stays inert until it is first shown, keeps
// a release whose press did not reach the open wheel away from it, makes the view perspective
// for looking with the arrow keys, puts the cursor back where it was when Shift is released
// during an up/down drag, and tells the host about kinds, closing and wedge drags.
//
//   auto wheel = std::make_unique<HelmringWidget>(context);  // camera, renderer, host, ...
//   viewManager.SetHelmring(&wheel->Wheel());
//   wheel->ApplyParams(params);     // stored; reaches the menus once the wheel is active
//   wheel->Show(true, 2);           // activates it and opens the full navigation wheel
#pragma once

#include <memory>

#include "core/Vector3.h"
#include "engine/CHelmringObserverImpl.h"
#include "engine/EngineParts.h"
#include "wheel/Helmring.h"

namespace Navora {

class RendererImpl;

class HelmringWidget : public Helmring, public EngineHelmring {
public:
    explicit HelmringWidget(const HelmringContext& context);
    // Releases the wheel, then drops the host observer.
    ~HelmringWidget() override;

    void Tick() override;                      // 8
    bool OnMouseMove(int x, int y) override;   // 10
    bool OnButtonDown(int x, int y) override;  // 11
    bool OnButtonUp(int x, int y) override;    // 12
    bool OnKeyDown(int key) override;          // 13
    bool OnKeyUp(int key) override;            // 14
    // The balloon counts as on screen only once the wheel is active: before that it is never
    // drawn and takes no events, so it must not keep the pointer from the selected tool.
    bool IsShowingMenu() const override;

    // EngineHelmring.
    Helmring& Wheel() override { return *this; }
    void ApplyParams(const CHelmringParams& params) override;
    void GetParams(CHelmringParams& out) override;
    void Show(bool show, int kind) override;
    bool GetPosition(int& x, int& y) override;
    std::vector<CameraFrame> HistoryFrames() override;
    void AppendHistoryFrame(const CameraFrame& frame) override;

    bool IsActivated() const { return activated; }
    const CHelmringParams& GetHostParams() const { return hostParams; }
    CHelmringObserverImpl* GetHostObserver() const { return wheelObserver.get(); }

private:
    // Whether a key the wheel saw counts as handled (it sees every key once active).
    bool KeyIsTheWheels(int key) const;
    // The renderer given at construction when it is the host's, else null.
    RendererImpl* HostRendererOf() const;

    CHelmringParams hostParams;                       // the record last applied
    CameraOperations* cameraAccess = nullptr;         // not owned
    Renderer* hostRenderer = nullptr;                 // not owned
    bool pressRemembered = false;                     // a press reached the open wheel
    bool activated = false;                           // set by the first effective Show
    std::unique_ptr<CHelmringObserverImpl> wheelObserver;  // owned
    int savedCursorX = 0;                             // system cursor when Shift went down
    int savedCursorY = 0;
    bool restoreCursor = false;                       // the next move puts the cursor back
    int pressX = 0;                                   // the remembered press
    int pressY = 0;
    INavoraEngine* engine = nullptr;                  // not owned
    Point2 wheelPosition;                             // where the menu stood when last hidden
};

}  // namespace Navora
