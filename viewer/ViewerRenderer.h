// ViewerRenderer: the overlay renderer on the viewer's scene, with the hooks the engine drives
// it through, and the engine creation that plugs it in.
//
//   INavoraEngine* engine = CreateViewerEngine(host.Scene(), &cursorSink);  // count 1, or null
//
// The engine asks its renderer for HostRendererHooks; RendererImpl has the same operations in
// its own shapes, and this class passes each one on, turning the engine into the cube label
// source and the engine's {cube, renderer} record into the cube size source.
#pragma once

#include "engine/EngineParts.h"
#include "render/RendererImpl.h"

class INavoraEngine;

namespace navora::platform::scene {
class Database;
}
namespace navora::platform::system {
class CursorSink;
}

namespace navora::viewer {

class ViewerRenderer final : public Navora::RendererImpl,
                             public Navora::HostRendererHooks,
                             private Navora::RendererEngine,
                             private Navora::RendererCubeLink {
public:
    explicit ViewerRenderer(const Navora::RendererServices& services) : RendererImpl(services) {}

    void SetEngine(INavoraEngine* engine) override;
    void SetCursorOwned(bool owned) override { RendererImpl::SetCursorOwned(owned); }
    bool TakeReplayPending() override { return RendererImpl::TakeReplayPending(); }
    void SetHostUi(IHostUi* hostUi) override { RendererImpl::SetHostUi(hostUi); }
    void SetLink(Navora::FacetorLink* link) override;
    void SetViewManager(Navora::ViewManager* viewManager) override { RendererImpl::SetViewManager(viewManager); }
    void AttachScene(int driverKey, int viewKey, IHostView* host) override {
        RendererImpl::AttachScene(driverKey, viewKey, host);
    }
    void SetViewSize(int width, int height) override { RendererImpl::SetViewSize(width, height); }
    void ClearOverlay() override { RendererImpl::ClearOverlay(); }
    void RefreshWidgetSegment(bool quick, bool unsetRedraw) override {
        RendererImpl::RefreshWidgetSegment(quick, unsetRedraw);
    }
    void ResetDepthRange() override { RendererImpl::ResetDepthRange(); }

private:
    void GetCubeLabel(std::wstring& label, bool& labelStyle) override;
    int GetCubeSizeMode() override;

    INavoraEngine* engine_ = nullptr;          // not owned
    Navora::FacetorLink* link_ = nullptr;      // not owned
};

// A new engine (one reference) whose renderer draws into `scene` and shows cursors through
// `cursors` (both not owned; they outlive the engine); null without the resource modules.
INavoraEngine* CreateViewerEngine(navora::platform::scene::Database& scene,
                                  navora::platform::system::CursorSink* cursors);

}  // namespace navora::viewer
