// RendererImpl: the host's renderer. It draws the widgets as overlay geometry in the host's
// scene database, turns images into textures, renders thumbnails off-screen, picks in the
// host's scene and drives the system cursor, the host's replayed mouse events and its context
// menu. It owns two layers: the scene layer (RendererSceneLayer) and the UI layer
// (RendererUiLayer).
//
//   RendererServices services{&database, &cursorSink, resources, bridgeResources};
//   RendererImpl renderer(services);
//   renderer.Initialize();
//   renderer.AttachScene(driverKey, viewKey, hostView);
//   renderer.SetViewSize(800, 600);
//   // each frame:
//   renderer.ClearOverlay();
//   renderer.BeginOverlay(viewport, camera, kOverlay2D); ... renderer.EndOverlay();
//   renderer.ResetDepthRange();
//   renderer.RefreshWidgetSegment(quick, false);
//   ...
//   renderer.Shutdown();
//
// Slots 34, 35 and 36 pick surfaces of the host's scene (with a tint over the face under the
// cursor while a highlighting pick is open) and slot 41 projects into the view, all through
// the scene layer.
#pragma once

#include <memory>

#include "render/Renderer.h"
#include "render/RendererLinks.h"
#include "render/RendererSceneLayer.h"
#include "render/RendererUiLayer.h"

class IHostView;
class IHostUi;

namespace Navora {

class RendererImpl : public Renderer {
public:
    explicit RendererImpl(const RendererServices& given);
    // Shuts down when Shutdown was not called.
    ~RendererImpl() override;

    bool Initialize() override;
    bool Shutdown() override;
    bool LoadResourceImage(int imageId) override;
    void UnloadImage(int imageId) override;
    bool BeginOverlay(Rect2 viewport, CameraFrame camera, int mode) override;
    bool EndOverlay() override;
    bool DrawQuads(unsigned vertexCount, const float* vertices, const float* uvs, const Material& material) override;
    bool DrawIcon3D(Icon3D* icon) override;
    bool DrawDynamicIcon(DynamicIcon2D* icon) override;
    bool DrawResourceIcon(ResourceIcon2D* icon) override;
    std::wstring& GetString(std::wstring& out, int textId) override;
    PixelIcon2D* LoadPixelIcon(int imageId) override;
    DynamicIcon2D* RenderThumbnail(int width, int height, const CameraFrame* camera) override;
    int CreateLabelIcon(int a, int b, int c, int d) override;
    DynamicIcon2D* CreateTextIcon(const wchar_t* text) override;
    DynamicIcon2D* CreateTextIcon1(const wchar_t* text) override;
    DynamicIcon2D* CreateTextIcon2(const wchar_t* text) override;
    DynamicIcon2D* CreateTextIcon3(const wchar_t* text) override;
    DynamicIcon2D* CreateTextIcon4(const wchar_t* text) override;
    DynamicIcon2D* CreateTooltipIcon(const wchar_t* text, bool a, bool highlighted) override;
    bool ReleaseDynamicIcon(DynamicIcon2D** icon) override;
    bool PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) override;
    bool BeginSurfacePick(bool highlight) override;
    bool PickSurface(Point2 cursor, Vector3& point, Vector3& normal) override;
    bool EndSurfacePick() override;
    bool ProjectToView(Vector3 world, Point2& view) override;
    bool SetCursorPosition(int x, int y) override;
    bool SendMouseEvent(int kind) override;
    bool ShowContextMenu(int x, int y) override;
    bool ApplyCursor(int cursorId) override;

    // Used by the engine.
    void SetEngine(RendererEngine* newEngine);    // not owned
    void SetCursorOwned(bool owned);
    bool TakeReplayPending();                     // true once per replayed event
    void SetHostUi(IHostUi* newHostUi);           // not owned, may be null
    void SetLink(RendererCubeLink* cubeLink) { link = cubeLink; }  // not owned
    // Drops the thumbnail state, stores the keys and the host, asks the host for its window and
    // builds the segment tree below the view segment.
    void AttachScene(int32_t driverKey, int32_t viewKey, IHostView* host);
    void SetViewSize(int32_t width, int32_t height);
    // Deletes the overlays and the pivot sphere (before every widget draw).
    void ClearOverlay();
    void RefreshWidgetSegment(bool quick, bool unsetRedraw);
    // depthBase := 0.01 (once per frame, after drawing).
    void ResetDepthRange();
    // The system cursor relative to the view window (origin bottom left); false and x, y
    // untouched when it cannot be read.
    bool GetCursorPosition(int& x, int& y);

    // The layers, null before Initialize and after Shutdown (for the engine's tests).
    RendererSceneLayer* GetSceneLayer() const { return scene.get(); }
    RendererUiLayer* GetUiLayer() const { return ui.get(); }

private:
    // A text icon of a style 0..6 defined as a texture under a fresh run-time id.
    DynamicIcon2D* MakeTextIcon(int style, const wchar_t* text, bool highlighted);

    RendererServices services;
    std::unique_ptr<RendererSceneLayer> scene;  // owned
    std::unique_ptr<RendererUiLayer> ui;        // owned
    RendererCubeLink* link = nullptr;           // not owned
    // Settings given before Initialize, handed to the UI layer when it is made.
    RendererEngine* engine = nullptr;  // not owned
    IHostUi* hostUi = nullptr;         // not owned
    bool cursorOwned = false;
};

}  // namespace Navora
