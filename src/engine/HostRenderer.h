// HostRenderer: the host renderer (RendererImpl) with the hooks through which the engine
// drives it.
#pragma once

#include "engine/EngineParts.h"
#include "render/RendererImpl.h"
#include "viewmanager/ViewManager.h"

namespace Navora {

// Joins the renderer with the hook interface by forwarding each hook to the RendererImpl function
// of the same name. The class adds no state of its own, so a call through either base works on the
// same renderer.
class HostRenderer final : public RendererImpl, public HostRendererHooks {
public:
    explicit HostRenderer(const RendererServices& services) : RendererImpl(services) {}

    // The RendererImpl:: qualifier is essential here and in the forwards below: without it the
    // call would reach this override again and recurse without end.
    void SetEngine(RendererEngine* engine) override { RendererImpl::SetEngine(engine); }
    void SetCursorOwned(bool owned) override { RendererImpl::SetCursorOwned(owned); }
    bool TakeReplayPending() override { return RendererImpl::TakeReplayPending(); }
    void SetHostUi(IHostUi* hostUi) override { RendererImpl::SetHostUi(hostUi); }
    void SetLink(FacetorLink* link) override { RendererImpl::SetLink(link); }
    void AttachScene(int driverKey, int viewKey, IHostView* host) override {
        RendererImpl::AttachScene(driverKey, viewKey, host);
    }
    void SetViewSize(int width, int height) override { RendererImpl::SetViewSize(width, height); }
    void ClearOverlay() override { RendererImpl::ClearOverlay(); }
    void RefreshWidgetSegment(bool quick, bool unsetRedraw) override {
        RendererImpl::RefreshWidgetSegment(quick, unsetRedraw);
    }
    void ResetDepthRange() override { RendererImpl::ResetDepthRange(); }
};

}  // namespace Navora
