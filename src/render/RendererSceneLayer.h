// RendererSceneLayer: everything the host renderer does in the host's scene database — the
// segment tree below the view segment, textures, overlays, depth slices, materials, quads,
// icons, the pivot sphere, thumbnails and picking.
//
// Segment tree below the view segment (literal names):
//   NAVORAWIDGETSEGMENT / 3doverlay, 2doverlay   the widgets, rebuilt every frame
//   NAVORATEXTURECACHE                            images of resource and text textures
//   NAVORAREWINDCACHE                             images of thumbnails
//   RandomTextureID                               hidden; one anonymous child per thumbnail id
//   green sphere / shown, transparency            the pivot sphere
//   NAVORAPICKHIGHLIGHT                           while a surface pick highlights: a tinted copy
//                                                 of the face under the cursor
// Textures are named "HRE<instance>texture<id>".
//
// Every Begin (overlay or image work) remembers how many segments it opened; EndOverlay closes
// exactly those of the latest unmatched Begin, so image work started inside an overlay leaves
// the overlay open.
//
// Sections: attach and teardown; image work and textures; overlays and depth; drawing;
// per-frame upkeep; thumbnails (RendererThumbnail.cpp); picking; surface picking and
// projection (RendererSurfacePick.cpp). Drawing lives in RendererSceneDrawing.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraFrame.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneVector.h"
#include "render/Material.h"
#include "render/Rect2.h"

class IHostView;

namespace navora::platform::scene {
class Database;
}

namespace Navora {

// The scene layer has its own vector type; these carry a value across.
inline navora::platform::scene::Vector3 ToScene(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromScene(const navora::platform::scene::Vector3& v) { return {v.x, v.y, v.z}; }

class DynamicIcon2D;
class Icon2D;
class Icon3D;

// Kinds of image work.
inline constexpr int kImageWork2D = 0;          // the widget segment's 2D overlay
inline constexpr int kImageWork3D = 1;          // the widget segment's 3D overlay
inline constexpr int kImageWorkThumbnail = 2;   // the rewind cache
inline constexpr int kImageWorkTexture = 3;     // the texture cache

inline constexpr int kNoImageId = 172;

// Segment names below the view segment.
inline constexpr const char* kWidgetSegment = "NAVORAWIDGETSEGMENT";
inline constexpr const char* kTextureCache = "NAVORATEXTURECACHE";
inline constexpr const char* kRewindCache = "NAVORAREWINDCACHE";
inline constexpr const char* kOverlay3DSegment = "3doverlay";
inline constexpr const char* kOverlay2DSegment = "2doverlay";
inline constexpr const char* kSphereSegment = "green sphere";
inline constexpr const char* kPickHighlightSegment = "NAVORAPICKHIGHLIGHT";

// printf-style option text (C locale numbers), at most 511 characters.
std::string OptionText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The process-wide counter behind RendererSceneLayer::Instance (atomic).
int32_t TakeRendererInstanceNumber();

class RendererSceneLayer {
public:
    // `db` is the host's scene (not owned, may be null: then nothing is drawn).
    explicit RendererSceneLayer(navora::platform::scene::Database* database);
    // The teardown: thumbnail state dropped, textures undefined, the texture cache, the widget
    // segment and a pivot sphere still drawn deleted below the view segment.
    ~RendererSceneLayer();
    RendererSceneLayer(const RendererSceneLayer&) = delete;
    RendererSceneLayer& operator=(const RendererSceneLayer&) = delete;

    // --- attach and teardown -----------------------------------------------------------------
    // Drops the thumbnail state, stores the keys and the host, creates the caches and the widget
    // segment below the view segment with their attributes.
    void AttachScene(int32_t driverKey, int32_t viewKey, IHostView* host);
    bool IsAttached() const;
    void SetViewSize(int32_t width, int32_t height);

    // --- image work and textures --------------------------------------------------------------
    // Opens the segment of a kind below the view segment; false (nothing opened) when detached
    // or for an unknown kind.
    bool BeginImageWork(int kind);
    // Inserts (once per id) an R,G,B,A image of w × h pixels into the open segment under the
    // id's texture name and (re)defines the texture. False for bad sizes, null pixels or a
    // failed insertion.
    bool DefineTexture(int id, const uint8_t* pixels, int width, int height);
    // The same for pixels shared with other scenes (decoded resource images): the scene's
    // image refers to them instead of copying them. False also when their size is not
    // width x height x 4.
    bool DefineSharedTexture(int id, std::shared_ptr<const std::vector<uint8_t>> pixels, int width, int height);
    // Forgets the id's image (deleting it) and undefines its texture, in the texture cache.
    void UnloadImage(int id);
    bool HasTexture(int id) const { return textures.count(id) != 0; }
    std::string TextureName(int id) const;

    // --- overlays and depth -------------------------------------------------------------------
    bool BeginOverlay(Rect2 viewport, const CameraFrame& camera, int mode);
    // Closes what the latest unmatched Begin opened; true.
    bool EndOverlay();
    void SetDepth(int mode);
    void ResetDepthRange();

    // --- drawing (into the open segment) --------------------------------------------------------
    bool DrawQuads(unsigned vertexCount, const float* vertices, const float* uvs, const Material& material);
    // A one-face textured quad over the icon's rectangle (flipped: texture rows the other way).
    bool DrawIcon(Icon2D& icon, int textureId, bool flipped);
    // The pivot sphere at the icon's position, radius size / 2.
    bool DrawPivotSphere(const Icon3D& icon);

    // --- per-frame upkeep ---------------------------------------------------------------------
    void ClearOverlay();
    void RefreshWidgetSegment(bool quick, bool unsetRedraw);

    // --- thumbnails ---------------------------------------------------------------------------
    // The scene seen by the camera, rendered off-screen into power-of-two sized pixels and
    // defined as a texture under a fresh id; null on failure.
    DynamicIcon2D* RenderThumbnail(int width, int height, const CameraFrame& camera);

    // --- picking ------------------------------------------------------------------------------
    bool PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit);

    // --- surface picking and projection (RendererSurfacePick.cpp) --------------------------
    // The view's camera is the host's (the one it shows next), fitted to the view size like
    // the scene's drawing; without a host, the view segment's own. View positions are
    // pixels from the view's lower left corner, y up, (0, 0) to (width, height).
    // Opens a surface pick; with `highlight`, PickSurface tints the face it finds. False when
    // detached.
    bool BeginSurfacePick(bool highlight);
    // The nearest pickable face of the host's scene under the cursor that the drawing shows:
    // in front of the eye (and of a perspective camera's near plane), not a back face where
    // back faces are culled. Gives its world point and the unit normal of its winding (which
    // faces away from the eye on a back face that is drawn). False when nothing is there.
    bool PickSurface(Point2 cursor, Vector3& point, Vector3& normal);
    // Closes the pick and removes a highlight. False when no pick was open.
    bool EndSurfacePick();
    // A world point in view pixels; false behind the eye (perspective: at or behind the eye
    // plane; orthographic: behind it), for a broken camera or view size, or when detached.
    bool ProjectToView(const Vector3& world, Point2& view);
    bool SurfacePickOpen() const { return surfacePickOpen; }

    // Read access for the renderer and its tests.
    int32_t Instance() const { return instance; }
    int32_t ViewKey() const { return viewKey; }
    int32_t SphereKey() const { return sphereKey; }
    bool DeepOverlay() const { return deepOverlay; }
    int32_t OverlayMode() const { return overlayMode; }
    double DepthBase() const { return depthBase; }
    const std::vector<uint8_t>& ThumbnailPixels() const { return thumbnailPixels; }

private:
    void DropThumbnailState();
    // The view's camera resolved for the view size; false when it cannot project.
    bool ViewCamera(navora::platform::scene::ResolvedCamera& camera) const;
    // Shows the tint over a face of a shell (or a whole sphere, face -1); geometry kNoKey
    // removes it.
    void ShowHighlight(int32_t geometry, int face);
    void ApplyFaceColour(int textureId, float r, float g, float b, float opacity);
    void ApplyEdges(const Material& material, bool withDepthRange);
    void ApplyMaterial(const Material& material);
    int32_t TakeThumbnailId();
    bool OpenView();  // opens the view segment; false when detached
    void Close(int count);
    // Defines the id's texture over the image `insert` puts into the open segment (called only
    // when the id has none yet; it returns the image key or kNoKey).
    template <typename Insert>
    bool DefineTextureWith(int id, Insert&& insert);

    // The texture name of an id, made once.
    const std::string& TextureNameOf(int id);

    navora::platform::scene::Database* db;  // not owned
    std::vector<int> openCounts;            // segments opened by each unmatched Begin
    std::vector<int> faces;                 // DrawQuads' face list, kept between calls
    std::map<int, std::string> textureNames;

    // Fields of the layer.
    int32_t driverKey = -1;
    int32_t viewKey = -1;
    int32_t thumbnailKey = -1;
    int32_t sphereKey = -1;
    IHostView* host = nullptr;  // not owned
    std::vector<uint8_t> thumbnailPixels;
    int32_t overlayWidth = 100;
    int32_t overlayHeight = 100;
    bool deepOverlay = false;
    int32_t instance;
    int32_t overlayMode = 1;
    bool sphereDeleted = false;
    std::map<int, int32_t> textures;  // image id -> image key
    double depthBase = 0.01;
    int32_t lastDepthMode = 1;
    // Surface picking.
    bool surfacePickOpen = false;
    bool surfaceHighlight = false;
    int32_t highlightGeometry = -1;  // the geometry tinted, -1 for none
    int highlightFace = -1;
};

}  // namespace Navora
