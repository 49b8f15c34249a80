// SceneRenderer: turns a segment subtree into rasteriser input and draws it.
//
// Two passes over the tree. The first resolves inherited attributes, cameras and
// sub-viewports into a list of views and draw items (and the depth bounds of each
// orthographic view); the second transforms, clips, culls, shades and sorts each item into
// screen-space triangles in submission order. Scratch buffers are kept between frames.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/Rasteriser.h"
#include "platform/scene/Segment.h"
#include "platform/scene/Target.h"

namespace navora::platform::scene {

class Database;
class WorkerPool;

class SceneRenderer {
public:
    // Draws the subtree of `start` into the target, cleared to `background` first, sharing
    // large shells and large frames between the pool's threads.
    void Render(const Database& db, const Segment* start, Target& target, Rgba8 background,
                WorkerPool& pool);

    // Mapping of an eye-space depth into reversed buffer depth for one view and slice.
    struct DepthMap {
        double constant = 0.0;
        double perInvZ = 0.0;  // perspective: r = constant + perInvZ / ze
        double perZ = 0.0;     // orthographic: r = constant + perZ * ze
        bool perspective = false;
        double Map(double ze) const {
            return perspective ? constant + perInvZ / ze : constant + perZ * ze;
        }
    };

private:
    struct View {
        ResolvedCamera camera;
        double x0 = 0, y0 = 0, w = 0, h = 0;  // viewport in view pixels (origin bottom left)
        int clip[4] = {0, 0, 0, 0};           // x0, y0, x1, y1 in target rows from the top
        double zMin = 0.0, zMax = 0.0;        // eye-depth bounds of what the view draws
        bool hasBounds = false;
        double scaleX = 1.0, scaleY = 1.0;  // eye x, y to clip-space X, Y
        double guardX = 1.0, guardY = 1.0;
        double nearZ = 0.0;  // eye depth below which geometry is clipped
    };
    struct Item {
        const Geometry* geometry = nullptr;  // null: a background fill of the view
        NetAttributes net;
        int view = 0;
        int layer = -1;  // index into layers, -1 outside every layer
    };
    // A subtree with a layer opacity or a sampling: its items are drawn opaque (with their
    // outline smoothed from `samples` x `samples` samples a pixel), then blended as a whole.
    struct Layer {
        float opacity = 1.0f;
        int samples = 1;
    };
    struct ClipVertex {
        double X, Y, W, ze, u, v;
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // shaded shells: the corner's colour
    };

    void Collect(const Database& db, const Segment* seg, const NetAttributes& parentNet,
                 int parentView, bool isStart, int depth);
    int AddView(int parentView, const CameraComponents& camera, double x0, double y0, double w,
                double h);
    void Bound(View& view, const Shell& shell);
    // Items [begin, end) of one layer drawn over the frame so far, then blended with what was
    // there at the layer's opacity inside the union of the items' view clips.
    void DrawLayer(const Database& db, size_t begin, size_t end);
    // After a sampled layer's items are drawn by pixel centres into the rectangle
    // [x0, x1) x [y0, y1) (rows from the top) over layerBelow: which of n x n samples a pixel
    // its faces cover (n odd), and the pixels its outline crosses blended in proportion.
    void SmoothLayerOutline(size_t begin, size_t end, int x0, int y0, int x1, int y1, int n);
    // An item's shown faces in plain white, for the samples a layer covers.
    void DrawCoverage(const Item& item);
    void DrawItem(const Database& db, const Item& item);
    void DrawShell(const Database& db, const Item& item);
    // Fills the per-point scratch below for points [begin, end) of the shell.
    void ProjectPoints(const View& view, const Shell& shell, const DepthMap& map, int begin,
                       int end);
    // Faces go into `batch` (several threads fill distinct batches at once). `known`: what
    // is already known of a projected triangle's coverage.
    void EmitFace(Rasteriser::Batch& batch, const View& view, const Shell& shell, uint32_t state,
                  const int* idx, int n, const float colour[4], const DepthMap& map,
                  KnownCoverage known = {}) const;
    // The same with `shadeLight`: for shaded shells (vertex normals or colours) the face's
    // own headlight factor, which lights corners without a normal; negative for flat faces.
    void EmitLitFace(Rasteriser::Batch& batch, const View& view, const Shell& shell, uint32_t state,
                     const int* idx, int n, const float colour[4], const DepthMap& map,
                     KnownCoverage known, float shadeLight) const;
    // The colour of a shaded shell's point as ShadePoints left it, lit by the face's factor
    // where the point has no light of its own.
    void CornerColour(int point, float faceLight, float out[4]) const;
    // Fills pointColour_ and pointLight_ for points [begin, end) of a shaded shell.
    void ShadePoints(const View& view, const Shell& shell, const NetAttributes& net, int begin,
                     int end);
    // Point sets as markers and polylines as lines.
    void DrawMarks(const Item& item);
    // The item's slice of the depth buffer as a mapping of eye depth.
    DepthMap MapDepth(const View& view, const NetAttributes& net) const;
    // ProjectPoints for every point of the shell, in `chunks` pieces on the pool.
    void ProjectAll(const View& view, const Shell& shell, const DepthMap& map, int chunks);
    // Faces [begin, end) in order: those that may draw and survive culling go to
    // emit(batch, face, light, known).
    template <typename Emit>
    void EmitFaceRange(Rasteriser::Batch& batch, const View& view, const Shell& shell,
                       const NetAttributes& net, int begin, int end, const Emit& emit) const;
    // A point of a shell in clip space (computed again where a face needs clipping).
    ClipVertex EyePoint(const View& view, const Shell& shell, int index) const;
    // Whether face f survives culling, and its headlight factor.
    bool FaceShown(const View& view, const Shell& shell, const NetAttributes& net, int f,
                   float& light) const;
    void EmitPolygon(Rasteriser::Batch& batch, const View& view, uint32_t state, ClipVertex* poly,
                     int n, const float colour[4], const DepthMap& map) const;
    void EmitEdges(const View& view, uint32_t state, const Item& item, const float colour[4],
                   const DepthMap& map);
    RasterVertex Project(const View& view, const ClipVertex& c, const DepthMap& map) const;
    // Anti-aliased drawing: the edges two shown faces of the shell share (drawn by the
    // centre rule, so that neighbouring faces meet without seams), then one face as a
    // polygon whose other edges are smooth.
    void FindSharedEdges(const View& view, const Shell& shell, const NetAttributes& net);
    bool SharedEdge(int32_t ax, int32_t ay, int32_t bx, int32_t by) const;
    void EmitSmoothFace(const View& view, const Shell& shell, uint32_t state, int f,
                        const float colour[4], const DepthMap& map);
    // A line from a to b of the given width with square ends, as one smooth polygon.
    void EmitSmoothLine(uint32_t state, const RasterVertex& a, const RasterVertex& b, float s0,
                        float s1, float len, float half, const float colour[4]);

    Target* target_ = nullptr;  // not owned; set during Render
    Rgba8 background_;
    int threads_ = 1;
    WorkerPool* pool_ = nullptr;              // not owned; set during Render
    std::vector<Rasteriser::Batch> batches_;  // one per thread of the face stage
    Rasteriser raster_;
    std::vector<View> views_;
    std::vector<Item> items_;
    std::vector<Layer> layers;
    int collectLayer = -1;             // the layer Collect is inside
    std::vector<uint32_t> layerBelow;  // the frame's pixels beneath a layer, row by row
    bool sampledLayer_ = false;        // a sampled layer's items are being drawn
    Target sampled_;                   // a sampled layer's coverage, n x n samples a pixel
    std::vector<View> sampledViews_;   // the frame's views while the samples are drawn
    std::vector<uint8_t> sampleCounts_;  // per pixel: covered samples, bit 7 the centre one
    std::vector<uint32_t> sampledRows_;  // two rows of smoothed pixels on their way out
    // Per-shell scratch, one entry per point, only ever grown (a frame of shells of
    // different sizes allocates nothing). Entries of points with an outcode are stale.
    std::vector<double> pointDepth_;  // buffer depth
    std::vector<float> pointInvW_;    // 1 / eye depth (1 for orthographic)
    std::vector<int32_t> snapped_;    // fixed-point x, y per point
    std::vector<uint8_t> outcode_;
    std::vector<float> pointColour_;  // shaded shells: r, g, b, a per point (lit where it can be)
    std::vector<float> pointLight_;   // shaded shells: the point's headlight, < 0 for the face's
    std::vector<std::pair<float, int>> order_;
    std::vector<std::array<int32_t, 4>> sharedEdges_;  // sorted; snapped end points
    std::vector<std::array<int32_t, 4>> edgeKeys_;     // a shell's smooth edges, sorted, once each
    std::vector<uint8_t> edgeDrawn_;                   // per entry of edgeKeys_
};

}  // namespace navora::platform::scene
