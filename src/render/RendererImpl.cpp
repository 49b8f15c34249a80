/*
 * Carries out the renderer's operations by forwarding them to two layers, one for the scene and
 * one for cursors, strings and the host's user interface. Initialize creates both and Shutdown
 * destroys both; outside that span most operations report failure or do nothing. Decoded resource
 * images come from a process-wide cache, while text icons are drawn on demand and defined as
 * textures under fresh ids. The engine, host UI and cursor ownership are also kept here, so they
 * can be set before the layers exist.
 */
#include "render/RendererImpl.h"

#include "navora/IHostView.h"
#include "render/Icons.h"
#include "render/ResourceImage.h"
#include "render/TextIcons.h"
#include "platform/system/ResourceModule.h"

namespace Navora {

namespace {

// Added to the id of a highlighted text icon: a dynamic id of 180 becomes 1180.
constexpr int kHighlightedIdOffset = 1000;
constexpr int kSmallCubeSizeMode = 2;

// Ids past the resource images up to the first run-time id have no image.
bool IsReservedImageId(int imageId) { return imageId >= kImageCount && imageId <= kFirstDynamicImageId; }

}  // namespace

RendererImpl::RendererImpl(const RendererServices& given) : services(given) {}

RendererImpl::~RendererImpl() {
    // Has to happen here: once the base destructor runs, virtual calls no longer reach this
    // class's ReleaseDynamicIcon. ui doubles as the mark that Initialize has run.
    if (ui) Shutdown();
}

bool RendererImpl::Initialize() {
    if (ui) return true;
    scene = std::make_unique<RendererSceneLayer>(services.scene);
    ui = std::make_unique<RendererUiLayer>(services.cursors);
    ui->LoadResources(services.resources, services.bridgeResources);
    // Hands over whatever was set before the layer existed, or before an earlier Shutdown.
    ui->SetHostUi(hostUi);
    ui->SetEngine(engine);
    ui->SetCursorOwned(cursorOwned);
    return true;
}

bool RendererImpl::Shutdown() {
    // The shared text icons go while their textures can still be undefined.
    if (scene) ReleaseAllTextIcons();
    scene.reset();
    ui.reset();
    return true;
}

// --- images ------------------------------------------------------------------------------------

namespace {

// The decoded texture of an image id of the module, shared with every renderer of the process.
std::shared_ptr<const TextureImage> SharedTexture(const navora::platform::system::ResourceModule& module, int imageId) {
    // The id is passed together with the module's serial, since an id alone does not say which
    // module it belongs to.
    return ResourceImageCache::Process().Texture(module.Serial(), imageId,
                                                 [&module](std::string_view name) { return module.FindImage(name); });
}

}  // namespace

bool RendererImpl::LoadResourceImage(int imageId) {
    if (IsReservedImageId(imageId) || !scene || services.resources == nullptr) return false;
    // Once this succeeds, EndOverlay must run on every path, including a failed decode.
    if (!scene->BeginImageWork(kImageWorkTexture)) return false;
    const auto texture = SharedTexture(*services.resources, imageId);
    // The pointer handed over shares ownership of the whole texture but points at its pixel
    // vector. Nothing is copied, and the decode stays alive while the scene layer holds the
    // pointer.
    const bool defined =
        texture && scene->DefineSharedTexture(imageId, std::shared_ptr<const std::vector<uint8_t>>(texture, &texture->pixels),
                                              texture->width, texture->height);
    scene->EndOverlay();
    return defined;
}

void RendererImpl::UnloadImage(int imageId) {
    if (scene) scene->UnloadImage(imageId);
}

// Needs only the resource module, not the layers, so it also works before Initialize. The caller
// must delete the result.
PixelIcon2D* RendererImpl::LoadPixelIcon(int imageId) {
    if (IsReservedImageId(imageId) || services.resources == nullptr) return nullptr;
    const navora::platform::system::ResourceModule& module = *services.resources;
    const auto rows = ResourceImageCache::Process().IconRows(
        module.Serial(), imageId, [&module](std::string_view name) { return module.FindImage(name); });
    if (!rows) return nullptr;
    // The icon reads the shared rows (which hold the shared decode): another engine loading the
    // same image (every wheel kind has a hit image) finds both in the cache instead of decoding
    // and copying again.
    return new PixelIcon2D(rows->width, rows->height, std::shared_ptr<const uint8_t[]>(rows, rows->pixels.data()), 0);
}

DynamicIcon2D* RendererImpl::RenderThumbnail(int width, int height, const CameraFrame* camera) {
    if (!scene || camera == nullptr) return nullptr;
    return scene->RenderThumbnail(width, height, *camera);
}

int RendererImpl::CreateLabelIcon(int, int, int, int) { return 0; }

bool RendererImpl::ReleaseDynamicIcon(DynamicIcon2D** icon) {
    if (icon == nullptr || *icon == nullptr) return false;
    // The texture id is read from the icon, so this comes before the delete. Without a scene the
    // icon is still deleted.
    UnloadImage((*icon)->GetTextureId());
    delete *icon;
    *icon = nullptr;
    return true;
}

// --- overlays and drawing ------------------------------------------------------------------------

bool RendererImpl::BeginOverlay(Rect2 viewport, CameraFrame camera, int mode) {
    return scene && scene->BeginOverlay(viewport, camera, mode);
}

// Without a scene there is nothing to close, which counts as success, unlike the operations around
// it.
bool RendererImpl::EndOverlay() { return !scene || scene->EndOverlay(); }

bool RendererImpl::DrawQuads(unsigned vertexCount, const float* vertices, const float* uvs, const Material& material) {
    return scene && scene->DrawQuads(vertexCount, vertices, uvs, material);
}

bool RendererImpl::DrawIcon3D(Icon3D* icon) {
    // The cast gives null both for a null icon and for other kinds of Icon3D, so one test covers
    // the two.
    const auto* resourceIcon = dynamic_cast<ResourceIcon3D*>(icon);
    if (resourceIcon == nullptr) return false;
    // Kind 1 succeeds without drawing, even when there is no scene; kind 0 needs one.
    if (resourceIcon->GetKind() == 1) return true;
    if (resourceIcon->GetKind() != 0) return false;
    return scene && scene->DrawPivotSphere(*resourceIcon);
}

bool RendererImpl::DrawDynamicIcon(DynamicIcon2D* icon) {
    if (icon == nullptr || !scene) return false;
    return scene->DrawIcon(*icon, icon->GetTextureId(), icon->IsFlipped());
}

bool RendererImpl::DrawResourceIcon(ResourceIcon2D* icon) {
    if (icon == nullptr || !scene) return false;
    return scene->DrawIcon(*icon, icon->GetImageId(), false);
}

void RendererImpl::ClearOverlay() {
    if (scene) scene->ClearOverlay();
}

void RendererImpl::RefreshWidgetSegment(bool quick, bool unsetRedraw) {
    if (scene) scene->RefreshWidgetSegment(quick, unsetRedraw);
}

void RendererImpl::ResetDepthRange() {
    if (scene) scene->ResetDepthRange();
}

void RendererImpl::AttachScene(int32_t driverKey, int32_t viewKey, IHostView* host) {
    // Also covers ui, which is used unchecked below: both layers are created and destroyed
    // together.
    if (!scene) return;
    scene->AttachScene(driverKey, viewKey, host);
    // Stays null for a null host, so detaching also clears the window kept by the ui layer.
    NavoraWindow* window = nullptr;
    if (host != nullptr) host->GetWindow(&window);
    ui->SetWindow(window);
}

void RendererImpl::SetViewSize(int32_t width, int32_t height) {
    if (scene) scene->SetViewSize(width, height);
}

bool RendererImpl::PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) {
    return scene && scene->PickScene(origin, direction, hit);
}

bool RendererImpl::BeginSurfacePick(bool highlight) { return scene && scene->BeginSurfacePick(highlight); }

bool RendererImpl::PickSurface(Point2 cursor, Vector3& point, Vector3& normal) {
    return scene && scene->PickSurface(cursor, point, normal);
}

bool RendererImpl::EndSurfacePick() { return scene && scene->EndSurfacePick(); }

bool RendererImpl::ProjectToView(Vector3 world, Point2& view) { return scene && scene->ProjectToView(world, view); }

// --- texts -----------------------------------------------------------------------------------------

std::wstring& RendererImpl::GetString(std::wstring& out, int textId) {
    // Before Initialize and after Shutdown every id gives an empty text, and out is overwritten in
    // either case.
    out = ui ? ui->GetString(textId) : std::wstring();
    return out;
}

// Shared by all text and tooltip icons: settles the style, draws the picture, defines it as a
// texture and wraps the id in a new icon. Any failure gives null. The result must be released with
// ReleaseDynamicIcon, since deleting it alone would leave the texture defined.
DynamicIcon2D* RendererImpl::MakeTextIcon(int style, const wchar_t* text, bool highlighted) {
    if (!scene || !ui) return nullptr;
    // A string view must not be built from a null pointer, so null text becomes an empty label.
    const std::wstring_view label = text != nullptr ? std::wstring_view(text) : std::wstring_view();
    std::wstring title;
    if (style == kTextStyleTitledLabel) {
        // A host title equal to the label leaves the label alone; otherwise the title line is
        // the "current view" text, whatever the host's title is.
        if (ui->HasHostUi() && ui->TitleText() == label) {
            // With a host title of "Top", the label "Top" is drawn alone, while the label "Front"
            // gets the title line above it or beside it as the style draws it.
            style = kTextStyleDropDown;
        } else {
            title = ui->GetString(kTitleTextId);
        }
    }
    // From here each way out has to call EndOverlay, as the failure branch below does.
    if (!scene->BeginImageWork(kImageWorkTexture)) return nullptr;
    const auto image = TextIconImage(style, label, highlighted, title);
    if (!image) {
        scene->EndOverlay();
        return nullptr;
    }
    const std::vector<uint8_t> pixels = ToTexturePixels(*image);
    // The id is taken only once a picture exists. Highlighted icons draw from the same counter and
    // are then shifted.
    const int id = ui->TakeDynamicId() + (highlighted ? kHighlightedIdOffset : 0);
    const bool defined = scene->DefineTexture(id, pixels.data(), image->width, image->height);
    scene->EndOverlay();
    if (!defined) return nullptr;
    auto* icon = new DynamicIcon2D(id);
    // One view pixel per picture pixel. The centre stays at (0, 0) until the caller places the
    // icon.
    icon->SetSize(image->width, image->height);
    return icon;
}

// The digit in each name is the style number that the text id ranges select: ids 47..57 use style
// 1 and so become banners, ids 39..42 use style 3.
DynamicIcon2D* RendererImpl::CreateTextIcon(const wchar_t* text) { return MakeTextIcon(kTextStyleNote, text, false); }
DynamicIcon2D* RendererImpl::CreateTextIcon1(const wchar_t* text) { return MakeTextIcon(kTextStyleBanner, text, false); }
DynamicIcon2D* RendererImpl::CreateTextIcon2(const wchar_t* text) { return MakeTextIcon(kTextStyleCaption, text, false); }
DynamicIcon2D* RendererImpl::CreateTextIcon3(const wchar_t* text) { return MakeTextIcon(kTextStyleGreen, text, false); }
DynamicIcon2D* RendererImpl::CreateTextIcon4(const wchar_t* text) { return MakeTextIcon(kTextStyleHalo, text, false); }

DynamicIcon2D* RendererImpl::CreateTooltipIcon(const wchar_t* text, bool a, bool highlighted) {
    // In this size mode the tooltip has no words: both text and a are ignored, and only the
    // highlight still matters. Without a link the normal path is taken.
    if (link != nullptr && link->GetCubeSizeMode() == kSmallCubeSizeMode) {
        return MakeTextIcon(kTextStyleDropDown, L"", highlighted);
    }
    // With a set, the label is drawn without a title; otherwise MakeTextIcon decides whether a
    // title line is added.
    return MakeTextIcon(a ? kTextStyleDropDown : kTextStyleTitledLabel, text, highlighted);
}

// --- cursor and host UI ------------------------------------------------------------------------------

bool RendererImpl::SetCursorPosition(int x, int y) { return ui && ui->SetCursorPosition(x, y); }
bool RendererImpl::GetCursorPosition(int& x, int& y) { return ui && ui->GetCursorPosition(x, y); }
bool RendererImpl::SendMouseEvent(int kind) { return ui && ui->SendMouseEvent(kind); }
bool RendererImpl::ShowContextMenu(int x, int y) { return ui && ui->ShowContextMenu(x, y); }
bool RendererImpl::SetOverlayOpacity(double opacity) { return scene && scene->SetOverlayOpacity(opacity); }

// SetCursor and HoldCursor record the id as current before calling this, whatever the result.
bool RendererImpl::ApplyCursor(int cursorId) { return ui && ui->ApplyCursor(cursorId); }
bool RendererImpl::TakeReplayPending() { return ui && ui->TakeReplayPending(); }

void RendererImpl::SetEngine(RendererEngine* newEngine) {
    // Stored even while ui is null, because Initialize passes it on. The two setters below follow
    // the same pattern.
    engine = newEngine;
    if (ui) ui->SetEngine(newEngine);
}

void RendererImpl::SetCursorOwned(bool owned) {
    cursorOwned = owned;
    if (ui) ui->SetCursorOwned(owned);
}

void RendererImpl::SetHostUi(IHostUi* newHostUi) {
    hostUi = newHostUi;
    if (ui) ui->SetHostUi(newHostUi);
}

}  // namespace Navora
