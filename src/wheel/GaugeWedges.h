// The wedges that drive a camera operation or play a shot themselves and draw their own gauges:
// up/down (height), roll, pivot pick, centre and forward. The rewind wedge is in RewindWedge.h.
#pragma once

#include <memory>

#include "core/ApplicationParameters.h"
#include "core/CameraFrame.h"
#include "core/Vector3.h"
#include "render/Icons.h"
#include "wheel/RegionListener.h"

namespace Navora {

class Shot;

// Up/down: the height operation while held, with its gauge at the cursor.
class HeightRegionListener : public RegionListener {
public:
    HeightRegionListener(TrackMenu* menu, Helmring* wheel);
    ~HeightRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    // The gauge's pictures, placed by Update.
    ResourceIcon2D& Gauge() { return gauge; }
    ResourceIcon2D& StartHandle() { return startHandle; }
    ResourceIcon2D& Handle() { return handle; }
    double GetStartLevel() const { return startLevel; }

protected:
    ResourceIcon2D gauge;
    ResourceIcon2D startHandle;
    ResourceIcon2D handle;
    double startLevel = 0.0;  // the level at the press, less one half
    bool loadedImages = false;
};

// Roll: the roll operation about the view axis, with a dial on the pivot.
class RollRegionListener : public RegionListener {
public:
    RollRegionListener(TrackMenu* menu, Helmring* wheel);
    ~RollRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    ResourceIcon2D& Dial() { return dial; }

protected:
    ResourceIcon2D dial;
    Vector3 startUp;  // the up vector when the roll began
    bool loadedImages = false;
};

// Picks the scene point under the cursor and makes it the camera's pivot.
class PivotPickRegionListener : public RegionListener {
public:
    PivotPickRegionListener(TrackMenu* menu, Helmring* wheel);
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    bool LastPickHit() const { return hit; }

    // The shared pick: fits the ball, casts the ray through (x, y) and on a hit moves the
    // camera's pivot there; the ball shows where. False outside the view or on no hit.
    static bool PickPivot(TrackMenu* menu, Helmring* wheel, int x, int y);

protected:
    bool hit = false;
};

// Centre: a click on the model centres the view on it with a short centre shot.
class CenterRegionListener : public RegionListener {
public:
    static constexpr int kNothingHitTextId = 31;
    static constexpr double kShotSeconds = 0.5;

    CenterRegionListener(TrackMenu* menu, Helmring* wheel, int pivotLabelTextId);
    ~CenterRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    bool IsAnimating() const { return animating; }
    bool LastPickHit() const { return hit; }
    int GetPivotLabelTextId() const { return pivotLabelTextId; }

protected:
    int pivotLabelTextId;
    bool hit = false;
    bool animating = false;
    DynamicIcon2D* message = nullptr;  // text 31, retained while loaded
};

// Forward: moves toward the picked point, dragged (zoom operation) or clicked (zoom shot).
class ForwardRegionListener : public RegionListener {
public:
    static constexpr int kNothingHitTextId = 31;
    static constexpr double kShotSeconds = 0.5;
    static constexpr double kClickAmount = 1.0 / 3.0;

    ForwardRegionListener(TrackMenu* menu, Helmring* wheel);
    ~ForwardRegionListener() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    void Update() override;
    void SetLoaded(bool loaded) override;
    bool IsAnimating() const { return animating; }
    bool SceneHit() const { return hit; }
    bool IsDragRunning() const { return dragRunning; }
    ResourceIcon2D& Gauge() { return gauge; }
    ResourceIcon2D& Handle() { return handle; }
    // The gauge's progress 0..1: the zoom operation's, or half the running shot's.
    double Progress() const;

protected:
    ApplicationParameters saved;  // the live parameters at the press
    bool savedValid = false;
    bool hit = false;
    bool dragRunning = false;
    bool animating = false;
    ResourceIcon2D gauge;
    ResourceIcon2D handle;
    DynamicIcon2D* message = nullptr;  // text 31, retained while loaded
    bool loadedImages = false;
};

}  // namespace Navora
