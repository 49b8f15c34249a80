// ViewerHost: the viewer's view object. It holds the scene database with the model, the view
// camera and the home camera, implements IHostView for the engine, and rasterises the view.
//
//   BasicWindow window(800, 600);
//   ViewerHost host(window);
//   host.LoadModel(SampleScene());
//   engine->Attach(&host, host.DriverKey(), host.ViewKey(), nullptr);
//   host.Render(target);              // the view as the camera sees it now
//
// Segments: "/driver" (driver key) holds "view" (view key, with the camera), which holds
// "model". "/thumbnail" holds a copy of the model outside the view, for the engine's
// thumbnails, which set their own camera on it.
#pragma once

#include <array>
#include <string>

#include "navora/IHostView.h"
#include "navora/Q3DCamera.h"
#include "platform/scene/Database.h"
#include "viewer/Model.h"

namespace navora::platform::system {
class Window;
}

namespace navora::viewer {

// What the engine told the host last; shown in the window title and the headless report.
struct HostStatus {
    bool busy = false;
    bool nearLimit = false;
    bool quickMoves = false;
    bool helmringShown = false;
    int helmringKindChanges = 0;
    int frames = 0;  // EndFrame calls
};

class ViewerHost final : public IHostView {
public:
    explicit ViewerHost(navora::platform::system::Window& window);  // not owned
    ~ViewerHost();
    ViewerHost(const ViewerHost&) = delete;
    ViewerHost& operator=(const ViewerHost&) = delete;

    // Replaces the model; the camera and the home camera become the fitted view of it.
    void LoadModel(const Model& model);
    // The document's up and front axes (unit vectors across each other), which the fitted
    // view of the next LoadModel and PlaceCamera-style moves keep upright; +y and -z at start.
    void SetAxes(const std::array<float, 3>& up, const std::array<float, 3>& front);
    const std::array<float, 3>& UpAxis() const { return upAxis; }
    const BoundingSphere& Sphere() const { return bounds; }
    int TriangleCount() const { return triangleCount; }

    int32_t DriverKey() const { return driverKey; }
    int32_t ViewKey() const { return viewKey; }
    navora::platform::scene::Database& Scene() { return db; }

    // The view camera into the view segment, then the view subtree into the target.
    void Render(navora::platform::scene::Target& target);

    const Q3DCamera& Camera() const { return viewCamera; }
    const HostStatus& Status() const { return status; }
    // One line for the title: busy, near limit and quick moves when set.
    std::string StatusText() const;

    // Gives the camera and the home camera a field of the window's aspect whose smaller side
    // keeps the smaller side it had, so that the field the engine reads is the field the
    // window shows (the renderer would widen a narrower field to the window anyway). Nothing
    // for a window without pixels.
    void MatchFieldToWindow(int width, int height);

    // A three-quarter view from the front, right and above, perspective, that shows the whole
    // sphere in a square view, its up the document's up; a default camera for an empty model.
    // Front and up are the document's axes (front -z and up +y unless given).
    static Q3DCamera FittedView(const BoundingSphere& sphere, const std::array<float, 3>& up = {0.0f, 1.0f, 0.0f},
                                const std::array<float, 3>& front = {0.0f, 0.0f, -1.0f});

    // IHostView
    void GetCamera(Q3DCamera* camera) override;
    void SetCamera(const Q3DCamera* camera) override;
    void EndFrame(bool full, int hostArg) override;
    int GetWindow(NavoraWindow** window) override;
    int32_t GetThumbnailSegment() override;
    int GetBounds(bool pivotSphere, float (*center)[3], float* radius, bool* found) override;
    void GetHomeCamera(Q3DCamera* camera) override;
    void SetHomeCamera(const Q3DCamera* camera) override;
    void SetBusy(bool busy) override { status.busy = busy; }
    int GetViewMode() override { return 0; }
    void SetQuickMoves(bool quick) override { status.quickMoves = quick; }
    void OnNearLimit(bool atLimit) override { status.nearLimit = atLimit; }
    bool UsesLargeNearLimit() override { return false; }
    bool UsesBoundsForThumbnails() override { return false; }
    void OnHelmringKindChanged() override { ++status.helmringKindChanges; }
    void OnHelmringClosed() override { status.helmringShown = false; }
    bool UsesScreenRange() override { return false; }
    void OnHelmringShown(bool hidden) override { status.helmringShown = !hidden; }

private:
    void InsertParts(int32_t segment);
    void MakeThumbnailSegment();

    navora::platform::system::Window* viewWindow;  // not owned
    navora::platform::scene::Database db;
    int32_t driverKey = -1;
    int32_t viewKey = -1;
    int32_t modelKey = -1;
    int32_t thumbnailKey = -1;
    Q3DCamera viewCamera;
    Q3DCamera home;
    Model loadedModel;  // kept to rebuild the thumbnail copy when the engine deleted it
    BoundingSphere bounds;
    std::array<float, 3> upAxis{0.0f, 1.0f, 0.0f};
    std::array<float, 3> frontAxis{0.0f, 0.0f, -1.0f};
    int triangleCount = 0;
    HostStatus status;
};

}  // namespace navora::viewer
