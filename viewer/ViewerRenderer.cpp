/*
 * Connects the engine and the overlay renderer in both directions. The engine hands in itself and
 * its cube link; the renderer keeps both pointers and registers itself with its base class as the
 * source to ask. The base's later questions about the cube's label and size mode are answered from
 * those pointers at the time of the call. CreateViewerEngine installs this renderer through a
 * factory among the engine's parts.
 */
#include "viewer/ViewerRenderer.h"

#include "cube/Facetor.h"
#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/INavoraEngine.h"

namespace navora::viewer {

void ViewerRenderer::SetEngine(INavoraEngine* engine) {
    engine_ = engine;
    // Passing null on withdraws this object as a source, so clearing the engine also ends the
    // label queries.
    RendererImpl::SetEngine(engine != nullptr ? this : nullptr);
}

void ViewerRenderer::SetLink(Navora::FacetorLink* link) {
    link_ = link;
    RendererImpl::SetLink(link != nullptr ? this : nullptr);
}

void ViewerRenderer::GetCubeLabel(std::wstring& label, bool& labelStyle) {
    if (engine_ == nullptr) return;
    FacetorParams params;
    engine_->GetFacetorParams(params);
    label = params.label;
    labelStyle = params.labelStyle;
}

int ViewerRenderer::GetCubeSizeMode() {
    if (link_ == nullptr || link_->facetor == nullptr) return -1;
    return link_->facetor->GetParameters().sizeMode;
}

INavoraEngine* CreateViewerEngine(navora::platform::scene::Database& scene,
                                  navora::platform::system::CursorSink* cursors) {
    if (!Navora::InitializeResources()) return nullptr;
    const Navora::RendererServices services{&scene, cursors, Navora::GetResourceModule(),
                                            Navora::GetBridgeResourceModule()};
    Navora::EngineParts parts = Navora::DefaultEngineParts();
    parts.renderer = [services] { return std::make_unique<ViewerRenderer>(services); };
    auto* engine = new Navora::NavoraInstance(std::move(parts));
    // This reference belongs to the caller, who has to release it.
    engine->AddReference();
    return engine;
}

}  // namespace navora::viewer
