// HelmringObserver: told what the navigation wheel does; registered with Helmring::AddObserver.
#pragma once

namespace Navora {

class HelmringObserver {
public:
    HelmringObserver() = default;
    HelmringObserver(const HelmringObserver&) = delete;
    HelmringObserver& operator=(const HelmringObserver&) = delete;

    virtual ~HelmringObserver() = default;       // 0
    virtual void OnKindChanged(int kind) = 0;    // 1: a kind 0..6 became current
    virtual void OnClosed() = 0;                 // 2: the wheel was closed (kind 8)
    virtual void OnWedgeClicked(int code) = 0;   // 3
    virtual void OnWedgeDragStarted(int code) = 0;  // 4
    virtual void OnWedgeDragEnded() = 0;         // 5
    virtual void OnKeyDown(int key) = 0;         // 6
    virtual void OnKeyUp(int key) = 0;           // 7
    virtual void OnBalloonChoice(int choice) = 0;  // 8
    virtual void OnBalloonDismissed() = 0;       // 9
    virtual void OnBalloonExpanded() = 0;        // 10
    virtual void OnBalloonCollapsed() = 0;       // 11
};

}  // namespace Navora
