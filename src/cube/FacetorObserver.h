// FacetorObserver: told what the orientation cube does. Constructed with its cube, which it
// keeps; registered with Facetor::AddObserver.
#pragma once

namespace Navora {

class Facetor;

class FacetorObserver {
public:
    explicit FacetorObserver(Facetor* owner) : facetor(owner) {}
    FacetorObserver(const FacetorObserver&) = delete;
    FacetorObserver& operator=(const FacetorObserver&) = delete;

    virtual ~FacetorObserver() = default;             // 0
    // A click ended on something with a hit code other than -1, before its action runs.
    virtual void OnClicked(int code) = 0;             // 1
    // A press turned into a drag-orbit.
    virtual void OnDragStarted(int code) = 0;         // 2
    virtual void OnDragEnded() = 0;                   // 3
    // The cube moved to another corner; the base does nothing.
    virtual void OnCornerChanged(int corner);         // 4

    Facetor* GetFacetor() const { return facetor; }

protected:
    Facetor* facetor;  // not owned
};

}  // namespace Navora
