// Database: one host scene — a tree of segments with keys, an open-segment stack,
// attributes inherited at render time, geometry, global image and texture namespaces, a
// rasteriser behind UpdateDisplay and selection by ray. Every call is recorded in Log().
//
//   Database db;
//   db.OpenSegment("/view");                        // paths: "/" absolute, "?" absolute too
//   db.SetCamera(Vector3(0.0, 0.0, 5.0), Vector3(0.0, 0.0, 0.0), Vector3(0.0, 1.0, 0.0), 2, 2,
//                "perspective");
//   db.SetVisibility("off, faces = on");
//   db.InsertShell(4, points, 5, faces);
//   db.CloseSegment();
//   Target frame(640, 480);
//   db.UpdateDisplay(db.FindSegment("/view"), frame);
//
// Nothing here throws or fails loudly: calls about missing segments, over-closing and bad
// geometry are no-ops (recorded as such in the log).
//
// Sections: segments and keys; attributes; camera and window; geometry, images and
// textures; display; selection.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/CallLog.h"
#include "platform/scene/Key.h"
#include "platform/scene/Segment.h"
#include "platform/scene/Target.h"
#include "platform/scene/Transform.h"

namespace navora::platform::scene {

class PickIndex;
class SceneRenderer;
class WorkerPool;
struct RayHit;

// Segments are never created deeper than this below the root.
inline constexpr int kMaxSegmentDepth = 1024;

// The machine's cores, at most 4.
int DefaultThreadCount();

struct TextureDefinition {
    std::string source;  // image name
    bool repeat = true;  // tiling = repeat (the only tiling drawn)
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // --- segments and keys ---------------------------------------------------------------
    // Opens (creating when missing) a segment by relative name or path; "" opens a new
    // anonymous child. Returns its key.
    Key OpenSegment(std::string_view name);
    // Opens an existing segment by key; an unknown key opens nothing (no-op).
    void OpenSegmentByKey(Key key);
    // Pops the open-segment stack; over-closing is a no-op.
    void CloseSegment();
    // Creates (when missing) without opening.
    Key CreateSegment(std::string_view name);
    // Deletes a segment (relative to the open one) or by key with everything below it;
    // a missing one is a no-op. Deleting the key of a geometry deletes that geometry.
    void DeleteSegment(std::string_view name);
    void DeleteByKey(Key key);
    // The full path ("/a/b", "/" for the root, "@key" for anonymous parts); "" when unknown.
    std::string ShowSegmentName(Key key) const;
    // The key of the open segment (the root when nothing is open).
    Key ShowOpenSegment() const;
    // The key of an existing segment by path or relative name, kNoKey when missing.
    Key FindSegment(std::string_view name) const;
    int OpenDepth() const { return static_cast<int>(open_.size()); }
    Key RootKey() const;

    // --- attributes of the open segment --------------------------------------------------
    void SetHeuristics(std::string_view options);
    void UnSetHeuristics();
    std::string ShowHeuristics() const;
    // The inherited value of one heuristic (e.g. "quick moves"), "" when unset everywhere.
    std::string ShowOneNetHeuristic(std::string_view name) const;
    void SetRenderingOptions(std::string_view options);
    void SetSelectability(std::string_view options);
    void SetVisibility(std::string_view options);
    void SetColor(std::string_view options);
    void UnSetFaceColor();
    void UnSetEdgeColor();
    void SetEdgePattern(std::string_view pattern);  // "...." dotted, anything else solid
    void UnSetEdgePattern();
    void SetEdgeWeight(double pixels);
    // Whether the open segment's faces and edges (and those below) are drawn with
    // anti-aliased edges. A drawing quality of this scene layer only: not recorded in the
    // call log, which holds the calls of the graphics system it stands in for.
    void SetSmoothEdges(bool on);
    // Whether the open segment's subtree is drawn as one layer with a smooth outline: its
    // faces are drawn by pixel centres as usual (so pieces that meet leave no seam, and walls
    // hidden inside a solid stay hidden), then the pixels the outline of all its faces
    // together crosses are blended over what lay beneath by the share of n x n samples a
    // pixel those faces cover (an even n is taken as n + 1). Lines are drawn as they are.
    // 1 sets nothing of its own; n is clamped to 1 .. kMaxSamplesPerSide. A drawing quality
    // of this scene layer only, not recorded in the call log either.
    static constexpr int kMaxSamplesPerSide = 7;  // 49 samples: a count fits 7 bits
    void SetSupersampling(int samplesPerSide);
    void SetDriverOptions(std::string_view options);
    // Typed forms of the settings an overlay makes every frame, without option text (see the
    // typed appliers in Attributes.h for the text each stands for; the log records that text).
    void SetBackplaneCull(bool on);
    void SetDepthRange(double nearValue, double farValue);
    void SetTransparency(bool painters);
    void SetLayerOpacity(double opacity);
    void SetScreenRange(double left, double right, double bottom, double top);
    void SetVisibilityFlags(uint32_t off, uint32_t on);
    // `texture` "" for an untextured face; transmission is one value for all three channels.
    void SetFaceColour(double r, double g, double b, std::string_view texture, double transmission);
    void SetEdgeColour(double r, double g, double b, double transmission);
    // Rendering options "attribute lock=<locks>": locks are not modelled, so this is recorded
    // and changes nothing (as the option text does).
    void SetAttributeLock(std::string_view locks);
    void UnSetOneDriverOption(std::string_view name);

    // --- camera and window ---------------------------------------------------------------
    void SetCameraPosition(double x, double y, double z);
    void SetCameraTarget(double x, double y, double z);
    void SetCameraUpVector(double x, double y, double z);
    void SetCameraField(double width, double height);
    void SetCameraProjection(std::string_view projection);  // "perspective" / "orthographic"
    void SetCamera(const Vector3& position, const Vector3& target, const Vector3& up,
                   double fieldWidth, double fieldHeight, std::string_view projection);
    void SetCameraNearLimit(double fraction);
    // The camera a segment inherits, component by component, with the default filling gaps.
    CameraComponents NetCamera(Key segment) const;
    // (left, right, bottom, top) in the parent's [-1, 1] units: a clipping sub-viewport.
    void SetWindow(double left, double right, double bottom, double top);
    void SetWindowPattern(std::string_view pattern);  // "clear": no background fill

    // --- geometry, images and textures ---------------------------------------------------
    // A shell of points (x, y, z each) and a face list (n, i0 .. in-1, ...). Faces naming a
    // missing or non-finite point are dropped. Returns the key, kNoKey for a bad call.
    Key InsertShell(int pointCount, const float* points, int faceListLength, const int* faceList);
    // (u, v, ...) per point, `parametersPerPoint` values each, for points offset.. of a shell.
    void SetVertexParameters(Key shell, int offset, int count, int parametersPerPoint,
                             const float* parameters);
    // Normals (x, y, z) per point for points offset.. of a shell: its faces are then lit at
    // their corners and shaded smoothly between them (a zero normal lights its corner by the
    // face's own normal). Corners of a hard edge are separate points with their own normals.
    void SetVertexNormals(Key shell, int offset, int count, const float* normals);
    // Colours per point (`channels` 3: r, g, b; 4: with alpha; 0..1) for points offset.. of a
    // shell, point set or polylines: they stand in for the face colour and blend across faces.
    void SetVertexColours(Key geometry, int offset, int count, int channels, const float* colours);
    // Points drawn as square markers of a few pixels, depth-tested, in the face colour (or
    // their own vertex colours), unlit; shown where markers are visible.
    Key InsertPoints(int pointCount, const float* points);
    // Open polylines (a list n, i0 .. in-1, ... with n >= 2) drawn as lines a pixel wide, like
    // the points; shown where lines are visible. Neither is picked.
    Key InsertPolylines(int pointCount, const float* points, int listLength, const int* list);
    Key InsertSphere(const float centre[3], float radius);
    // An image of width x height pixels; format "rgba" or "rgb" with an optional
    // "name = ..." that enters the global image namespace. Null data gives a cleared image.
    // Non-positive or huge sizes give kNoKey.
    Key InsertImage(double x, double y, double z, std::string_view format, int width, int height,
                    const void* data);
    // The same for R,G,B,A pixels that are shared, not copied: the image holds a reference to
    // them (several scenes may show one decoded picture). They must not change while it does.
    // kNoKey, as for InsertImage, and also for a format other than "rgba" or pixels whose
    // size is not width x height x 4.
    Key InsertSharedImage(double x, double y, double z, std::string_view format, int width,
                          int height, std::shared_ptr<const std::vector<uint8_t>> pixels);
    // Copies part of an image as R,G,B,A bytes, rows as stored (row 0 first); false when
    // the key is not an image or the rectangle leaves it.
    bool ShowPartialImage(Key image, int x, int y, int width, int height, void* out) const;
    void DefineTexture(std::string_view name, std::string_view options);
    void UnDefineTexture(std::string_view name);
    const Image* FindImage(std::string_view name) const;  // by global name, null when none
    const TextureDefinition* FindTexture(std::string_view name) const;

    // --- display -------------------------------------------------------------------------
    // Records a control-update request (the flag is kept, nothing else happens).
    void ControlUpdate(std::string_view path, std::string_view options);
    bool RedrawUnset() const { return redrawUnset_; }
    // Renders a segment whose driver options name an image ("use window id = 0x...") into
    // that image; "." is the open segment. Other segments: recorded only.
    void UpdateOneDisplay(std::string_view path);
    // Renders the subtree of a segment (the root for kNoKey) into the target, which is
    // cleared to the background colour first.
    void UpdateDisplay(Key start, Target& target);
    void SetBackground(Rgba8 colour) { background_ = colour; }
    // Threads a frame may use (1 = the calling thread only); the result is the same for
    // any count. Default: the machine's cores, at most 4.
    void SetThreadCount(int threads) { threads_ = threads < 1 ? 1 : threads; }

    // --- selection -----------------------------------------------------------------------
    // Searches the start segment's subtree (by path; "." is the open segment) for the
    // nearest selectable, visible face of a shell or sphere along the ray (t > 0). Returns
    // the number of hits (0 or 1); the action is recorded.
    int ComputeSelectionByRay(std::string_view action, std::string_view start,
                              const Vector3& origin, const Vector3& direction);
    bool ShowSelectionPosition(Vector3& world) const;
    Key ShowSelectionKey() const { return selection_.hit ? selection_.key : kNoKey; }
    // The same search (without the selection state or the log) with the hit's face and
    // normal, for hits with t > tMin: the nearest pickable face of the segment's subtree.
    // Answered from a ray-picking hierarchy built on first use and kept up to date.
    // With `cullBackFaces` the faces the drawing culls are passed through (PickRay).
    RayHit PickByRay(Key start, const Vector3& origin, const Vector3& direction, double tMin = 0.0,
                     bool cullBackFaces = false);

    // --- modelling transforms (DatabasePick.cpp) -----------------------------------------
    // The open segment's local-to-parent transform: 16 values, row-major, applied to column
    // vectors (world = M * local), the last row 0, 0, 0, 1. Non-finite values or another
    // last row: a bad call (recorded, nothing set). Selection applies the transforms from the
    // root down.
    void SetModellingMatrix(const double matrix[16]);
    void UnSetModellingMatrix();
    // A segment's coordinates to world coordinates, its own transform included.
    AffineTransform ShowNetModelling(Key segment) const;
    // The segment that holds a geometry, kNoKey when the key is not geometry.
    Key ShowOwner(Key geometry) const;

    // --- inspection ----------------------------------------------------------------------
    CallLog& Log() { return log_; }
    const CallLog& Log() const { return log_; }
    // Option names the appliers did not know, in the order met.
    const std::vector<std::string>& UnknownOptions() const { return unknown_; }
    const Segment* FindSegmentByKey(Key key) const;
    const Geometry* FindGeometry(Key key) const;

private:
    friend class SceneRenderer;

    struct GeometryRef {
        Segment* owner;      // not owned
        Geometry* geometry;  // not owned
    };
    struct Selection {
        bool hit = false;
        Key key = kNoKey;
        Vector3 position;
    };

    Segment* Open();  // the open segment, the root when the stack is empty
    Segment* Resolve(std::string_view path, bool create);
    Segment* ResolveFrom(Segment* base, std::string_view path, bool create);
    const Segment* ResolveConst(std::string_view path) const;
    Segment* NewChild(Segment* parent, std::string_view name);
    Segment* NewAnonymousChild();  // below the open segment; null when too deep
    Key TakeNamedKey();
    Key TakeAnonymousKey();
    void Forget(Segment* segment);
    void Erase(Segment* segment);
    Key AddGeometry(std::unique_ptr<Geometry> geometry);
    Key AddImage(std::unique_ptr<Image> image, const std::string& logArgs);
    // Shells of deleted segments, kept a while so that inserting the same points and faces
    // again (overlays are deleted and redrawn every frame) reuses what was derived from them.
    void KeepSpareShell(std::unique_ptr<Shell> shell);
    std::unique_ptr<Shell> TakeSpareShell(int pointCount, const float* points, int faceListLength,
                                          const int* faceList);
    void EraseGeometry(Key key);
    void Render(const Segment* start, Target& target);
    // Keeping the ray-picking hierarchy up to date (DatabasePick.cpp): every call that adds,
    // removes or edits shells or spheres, changes face visibility or selectability or a
    // modelling transform tells it here.
    void PickGeometryAdded(const Segment* owner);
    void PickGeometryRemoved(Key geometry);
    void PickSegmentRemoved(Key segment);
    void PickSubtreeChanged(const Segment* segment);
    // After a segment's face flags were set: `before` is PickFlagsAt of it before.
    void PickFlagsChanged(const Segment* segment, int before);
    // After a segment's back-plane culling was set or unset: `before` its setting before.
    void PickCullChanged(const Segment* segment, std::optional<bool> before);
    // The face visibility and selectability bits in force at a segment while a hierarchy is
    // built (-1 when none is: then nothing needs telling).
    int PickFlagsAt(const Segment* segment) const;
    PickIndex& Picker();

    std::unique_ptr<Segment> root_;
    std::vector<Segment*> open_;                         // not owned
    std::unordered_map<Key, Segment*> segments_;         // not owned
    std::unordered_map<Key, GeometryRef> geometries_;    // not owned
    std::map<std::string, Key> imageNames_;              // folded name -> image key
    std::map<std::string, TextureDefinition> textures_;  // folded name -> definition
    Key nextNamedKey_ = 1;
    Key nextAnonymousKey_ = kFirstAnonymousKey;
    Selection selection_;
    CallLog log_;
    std::vector<std::string> unknown_;
    Rgba8 background_{255, 255, 255, 255};
    int threads_ = DefaultThreadCount();
    bool redrawUnset_ = false;
    static constexpr size_t kSpareShells = 64;
    static constexpr size_t kSpareShellMaxPoints = 4096;
    std::vector<std::unique_ptr<Shell>> spareShells_;  // owned, oldest first
    size_t spareNext_ = 0;                             // where the next search starts
    std::unique_ptr<SceneRenderer> renderer_;  // owned, made on first display
    std::unique_ptr<WorkerPool> pool_;         // owned, made on first display
    // UpdateOneDisplay's surface, kept (up to kKeptOffscreenPixels) so that its buffers are
    // reused by the next call.
    static constexpr int64_t kKeptOffscreenPixels = 512 * 512;
    Target offscreen_;
    std::unique_ptr<PickIndex> pickIndex;  // owned, made on first pick
};

}  // namespace navora::platform::scene
