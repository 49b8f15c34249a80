// SceneRenderer: from a segment subtree to rasteriser input.
// Sections: the frame (Render); views and sub-viewports (AddView, Bound); the tree walk
// (Collect); projection and clipping (Project, EmitPolygon); faces (EyePoint, FaceShown,
// EmitFace); edges (EmitEdges); one shell (ProjectPoints, EmitFaceRange, DrawShell).
#include "platform/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/Database.h"
#include "platform/scene/PointProjection.h"
#include "platform/scene/TriangleSieve.h"
#include "platform/scene/WorkerPool.h"

namespace navora::platform::scene {
namespace {

constexpr double kGuardPixels = 4096.0;  // clip-space guard band around each viewport
constexpr int kMaxTreeDepth = 4096;
// Shells with at least this many faces (or points) are transformed and set up in parallel.
constexpr int kParallelMinimum = 8192;
// The least width of an anti-aliased line, in pixels.
constexpr float kSmoothLineWidth = 1.25f;
// Half the side of a point's square marker, and the width of a polyline, in pixels.
constexpr float kMarkerHalf = 1.5f;
constexpr float kPolylineWidth = 1.0f;

// Headlight: 0.2 + 0.8 |cos| between a normal and the view direction (both sides lit).
inline float HeadlightFactor(float cosine) {
    return 0.2f + 0.8f * std::min(1.0f, std::fabs(cosine));
}

inline double Dot3(const float* p, const Vector3& eye, const Vector3& axis) {
    return (p[0] - eye.x) * axis.x + (p[1] - eye.y) * axis.y + (p[2] - eye.z) * axis.z;
}

}  // namespace

void SceneRenderer::Render(const Database& db, const Segment* start, Target& target,
                           Rgba8 background, WorkerPool& pool) {
    target_ = &target;
    background_ = background;
    pool_ = &pool;
    threads_ = pool.Threads();
    if (static_cast<int>(batches_.size()) < threads_)
        batches_.resize(threads_);
    views_.clear();
    items_.clear();
    layers.clear();
    collectLayer = -1;
    if (start == nullptr || target.Width() == 0 || target.Height() == 0) {
        target.Clear(background);
        return;
    }
    const NetAttributes parentNet =
        start->parent ? NetAttributesOf(start->parent) : NetAttributes{};
    View whole;
    whole.clip[2] = target.Width();
    whole.clip[3] = target.Height();
    views_.push_back(whole);
    const int first = AddView(0, parentNet.camera, 0.0, 0.0, target.Width(), target.Height());
    Collect(db, start, parentNet, first, true, 0);

    // The rasteriser clears the frame, a strip of rows at a time just before drawing it (and
    // shares large frames between the threads).
    raster_.Begin(&target, &background);
    for (size_t i = 0; i < items_.size();) {
        const Item& item = items_[i];
        if (item.layer >= 0) {
            // Everything before the layer is drawn first: the layer blends over it.
            raster_.Finish(pool);
            size_t end = i + 1;
            while (end < items_.size() && items_[end].layer == item.layer) ++end;
            DrawLayer(db, i, end);
            raster_.Begin(&target, nullptr);
            i = end;
            continue;
        }
        DrawItem(db, item);
        ++i;
    }
    raster_.Finish(pool);
    target_ = nullptr;
    pool_ = nullptr;
}

void SceneRenderer::DrawItem(const Database& db, const Item& item) {
    const View& view = views_[item.view];
    if (item.geometry == nullptr) {
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        raster_.AddFill(raster_.AddState(st), background_);
    } else if (item.geometry->kind == GeometryKind::Points ||
               item.geometry->kind == GeometryKind::Polylines) {
        DrawMarks(item);
    } else {
        DrawShell(db, item);
    }
}

void SceneRenderer::DrawLayer(const Database& db, size_t begin, size_t end) {
    Target& target = *target_;
    int x0 = target.Width(), y0 = target.Height(), x1 = 0, y1 = 0;
    for (size_t i = begin; i < end; ++i) {
        const View& v = views_[items_[i].view];
        x0 = std::min(x0, std::max(v.clip[0], 0));
        y0 = std::min(y0, std::max(v.clip[1], 0));
        x1 = std::max(x1, std::min(v.clip[2], target.Width()));
        y1 = std::max(y1, std::min(v.clip[3], target.Height()));
    }
    const float opacity = layers[items_[begin].layer].opacity;
    if (x1 <= x0 || y1 <= y0 || opacity <= 0.0f)
        return;
    const int w = x1 - x0;
    const bool blend = opacity < 1.0f;
    // An odd count, so that the middle sample of each pixel lies on its centre; as many as
    // the sample buffer's sides allow.
    int samples = layers[items_[begin].layer].samples | 1;
    while (samples > 1 && (w * samples > kMaxTargetSide || (y1 - y0) * samples > kMaxTargetSide))
        samples -= 2;
    if (blend || samples > 1) {
        layerBelow.resize(static_cast<size_t>(w) * (y1 - y0));
        for (int y = y0; y < y1; ++y)
            std::memcpy(&layerBelow[static_cast<size_t>(y - y0) * w],
                        target.Pixels() + static_cast<size_t>(y) * target.Width() + x0,
                        sizeof(uint32_t) * w);
    }
    sampledLayer_ = samples > 1;
    raster_.Begin(&target, nullptr);
    for (size_t i = begin; i < end; ++i) DrawItem(db, items_[i]);
    raster_.Finish(*pool_);
    sampledLayer_ = false;
    if (samples > 1)
        SmoothLayerOutline(begin, end, x0, y0, x1, y1, samples);
    if (!blend)
        return;
    // below + (layer - below) * opacity, per channel, in 8-bit fixed point.
    const int k = static_cast<int>(std::lround(opacity * 256.0f));
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.Pixels() + static_cast<size_t>(y) * target.Width() + x0;
        const uint32_t* under = &layerBelow[static_cast<size_t>(y - y0) * w];
        for (int x = 0; x < w; ++x) {
            if (row[x] == under[x])
                continue;
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int b = static_cast<int>((under[x] >> shift) & 0xffu);
                const int l = static_cast<int>((row[x] >> shift) & 0xffu);
                const int c = b + (((l - b) * k + 128) >> 8);
                out |= static_cast<uint32_t>(c) << shift;
            }
            row[x] = out;
        }
    }
}

void SceneRenderer::SmoothLayerOutline(size_t begin, size_t end, int x0, int y0, int x1, int y1,
                                       int n) {
    Target& frame = *target_;
    const int w = x1 - x0, h = y1 - y0, sw = w * n;
    if (sampled_.Width() != sw || sampled_.Height() != h * n)
        sampled_.Resize(sw, h * n);
    // The layer's faces at n x n samples a pixel, in one flat colour over nothing: which
    // samples the layer covers. Lines are left out: they are smooth as drawn.
    sampledViews_ = views_;
    for (View& v : views_) {
        // Viewports from the rectangle's bottom left corner, clips from its top left.
        v.x0 = (v.x0 - x0) * n;
        v.y0 = (v.y0 - (frame.Height() - y1)) * n;
        v.w *= n;
        v.h *= n;
        v.clip[0] = (std::clamp(v.clip[0], x0, x1) - x0) * n;
        v.clip[2] = (std::clamp(v.clip[2], x0, x1) - x0) * n;
        v.clip[1] = (std::clamp(v.clip[1], y0, y1) - y0) * n;
        v.clip[3] = (std::clamp(v.clip[3], y0, y1) - y0) * n;
    }
    target_ = &sampled_;
    // Only the colours are cleared: every face is drawn at the far end, so the depths stay
    // at the far end the buffer was made with.
    FillWords(sampled_.Pixels(), static_cast<size_t>(sw) * h * n, 0u);
    raster_.Begin(&sampled_, nullptr);
    for (size_t i = begin; i < end; ++i) DrawCoverage(items_[i]);
    raster_.Finish(*pool_);
    target_ = &frame;
    views_.swap(sampledViews_);

    // Per pixel: how many of its samples are covered, and (bit 7) whether its middle one,
    // the pixel centre the layer was drawn by, is.
    constexpr uint8_t kCentre = 0x80;
    sampleCounts_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t* block = sampled_.Pixels() + static_cast<size_t>(y) * n * sw + x * n;
            int count = 0;
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k) count += block[static_cast<size_t>(j) * sw + k] != 0;
            const bool centre = block[static_cast<size_t>(n / 2) * sw + n / 2] != 0;
            sampleCounts_[static_cast<size_t>(y) * w + x] =
                static_cast<uint8_t>(count | (centre ? kCentre : 0));
        }
    }
    // Pixels the outline crosses take the layer's colour in proportion to the samples it
    // covers. One whose centre is covered holds that colour; one whose centre is not holds
    // what lay beneath (and any line over it), and the colour comes from the neighbours
    // whose centres are covered.
    const int all = n * n;
    const auto mix = [all](uint32_t from, uint32_t to, int k) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((from >> shift) & 0xffu);
            const int b = static_cast<int>((to >> shift) & 0xffu);
            out |= static_cast<uint32_t>((a * (all - k) + b * k + all / 2) / all) << shift;
        }
        return out;
    };
    // The new pixels go to a row buffer first: neighbours are read as the layer drew them.
    sampledRows_.resize(static_cast<size_t>(w) * 2);
    uint32_t* rows[2] = {sampledRows_.data(), sampledRows_.data() + w};
    const auto pixelAt = [&](int x, int y) {
        return frame.Pixels() + static_cast<size_t>(y0 + y) * frame.Width() + x0 + x;
    };
    for (int y = 0; y <= h; ++y) {
        if (y >= 2)
            std::memcpy(pixelAt(0, y - 2), rows[y & 1], sizeof(uint32_t) * w);
        if (y == h)
            break;
        uint32_t* out = rows[y & 1];
        const uint32_t* drawn = pixelAt(0, y);
        const uint32_t* under = &layerBelow[static_cast<size_t>(y) * w];
        const uint8_t* counts = &sampleCounts_[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            out[x] = drawn[x];
            const int k = counts[x] & 0x7f;
            if (k == 0 || k == all)
                continue;
            if (counts[x] & kCentre) {
                out[x] = mix(under[x], drawn[x], k);
                continue;
            }
            uint32_t sum[4] = {0, 0, 0, 0};
            int found = 0;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || nx[i] >= w || ny[i] < 0 || ny[i] >= h ||
                    !(sampleCounts_[static_cast<size_t>(ny[i]) * w + nx[i]] & kCentre))
                    continue;
                const uint32_t c = *pixelAt(nx[i], ny[i]);
                for (int ch = 0; ch < 4; ++ch) sum[ch] += (c >> (8 * ch)) & 0xffu;
                ++found;
            }
            if (found == 0)
                continue;
            uint32_t colour = 0;
            for (int ch = 0; ch < 4; ++ch)
                colour |= ((sum[ch] + found / 2) / found) << (8 * ch);
            out[x] = mix(drawn[x], colour, k);
        }
    }
    if (h >= 1)
        std::memcpy(pixelAt(0, h - 1), rows[(h - 1) & 1], sizeof(uint32_t) * w);
}

void SceneRenderer::DrawCoverage(const Item& item) {
    if (item.geometry == nullptr) {
        // A window's background fill covers its whole clip.
        const View& view = views_[item.view];
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        raster_.AddFill(raster_.AddState(st), Rgba8{255, 255, 255, 255});
        return;
    }
    if (item.geometry->kind == GeometryKind::Points ||
        item.geometry->kind == GeometryKind::Polylines) {
        return;
    }
    const Shell& sh = *item.geometry->shell;
    const View& view = views_[item.view];
    const NetAttributes& net = item.net;
    if (!view.camera.valid || (net.visibility & kFaces) == 0 || net.faceTransmission >= 1.0f ||
        view.clip[0] >= view.clip[2] || view.clip[1] >= view.clip[3]) {
        return;
    }
    // Every face at the far end: what is covered matters, not by what, and faces of one
    // depth are drawn in the vector lanes' flat spans.
    const DepthMap map;
    ProjectAll(view, sh, map, std::max(1, std::min(threads_, sh.PointCount() / kParallelMinimum + 1)));
    RasterState st;
    st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
    st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
    const uint32_t state = raster_.AddState(st);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    EmitFaceRange(raster_.MainBatch(), view, sh, net, 0, sh.FaceCount(),
                  [&](Rasteriser::Batch& batch, int f, float, KnownCoverage known) {
                      const int b = sh.faceStart[f];
                      EmitFace(batch, view, sh, state, &sh.faceIndices[b], sh.faceStart[f + 1] - b,
                               white, map, known);
                  });
}

int SceneRenderer::AddView(int parentView, const CameraComponents& camera, double x0, double y0,
                           double w, double h) {
    View v;
    v.x0 = x0, v.y0 = y0, v.w = w, v.h = h;
    const View& parent = views_[parentView];
    const double height = target_->Height();
    v.clip[0] = std::max(parent.clip[0], static_cast<int>(std::ceil(x0 - 0.5)));
    v.clip[2] = std::min(parent.clip[2], static_cast<int>(std::ceil(x0 + w - 0.5)));
    v.clip[1] = std::max(parent.clip[1], static_cast<int>(std::ceil(height - (y0 + h) - 0.5)));
    v.clip[3] = std::min(parent.clip[3], static_cast<int>(std::ceil(height - y0 - 0.5)));
    v.camera = ResolveCamera(camera, w, h);
    if (v.camera.valid && w > 0.0 && h > 0.0) {
        const double k = v.camera.orthographic ? 2.0 : 2.0 * v.camera.distance;
        v.scaleX = k / v.camera.fieldWidth;
        v.scaleY = k / v.camera.fieldHeight;
        v.guardX = 1.0 + 2.0 * kGuardPixels / w;
        v.guardY = 1.0 + 2.0 * kGuardPixels / h;
        // Orthographic views draw geometry in the eye plane; perspective ones clip at near.
        v.nearZ = v.camera.orthographic ? -1e-6 * (1.0 + v.camera.distance) : v.camera.nearPlane;
    } else {
        v.camera.valid = false;
    }
    views_.push_back(v);
    return static_cast<int>(views_.size() - 1);
}

void SceneRenderer::Bound(View& view, const Shell& shell) {
    if (!view.camera.valid)
        return;
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {(corner & 1) ? shell.boundsMax[0] : shell.boundsMin[0],
                            (corner & 2) ? shell.boundsMax[1] : shell.boundsMin[1],
                            (corner & 4) ? shell.boundsMax[2] : shell.boundsMin[2]};
        const double z = Dot3(p, view.camera.eye, view.camera.forward);
        if (!view.hasBounds) {
            view.zMin = view.zMax = z;
            view.hasBounds = true;
        } else {
            view.zMin = std::min(view.zMin, z);
            view.zMax = std::max(view.zMax, z);
        }
    }
}

void SceneRenderer::Collect(const Database& db, const Segment* seg, const NetAttributes& parentNet,
                            int parentView, bool isStart, int depth) {
    if (depth > kMaxTreeDepth)
        return;
    const SegmentAttributes& a = seg->attributes;
    // A segment that renders into its own image is not part of this display.
    if (!isStart && DriverImageKey(a) != kNoKey)
        return;
    const NetAttributes net = parentNet.With(a);
    int view = parentView;
    double x0 = views_[parentView].x0, y0 = views_[parentView].y0;
    double w = views_[parentView].w, h = views_[parentView].h;
    bool viewportChanged = false;
    for (const std::optional<ScreenRect>* r : {&a.screenRange, &a.window}) {
        if (!r->has_value())
            continue;
        // A range reaching beyond the parent's keeps its size, so that what it shows keeps
        // its place and shape; the parts beyond are clipped (AddView), not squeezed in.
        // (Beyond some 10^4 parent sizes it is cut there, which keeps pixel positions in range.)
        const ScreenRect& s = **r;
        constexpr double kFar = 1e4;
        const double l = std::clamp(std::min(s.left, s.right), -kFar, kFar);
        const double rr = std::clamp(std::max(s.left, s.right), -kFar, kFar);
        const double b = std::clamp(std::min(s.bottom, s.top), -kFar, kFar);
        const double t = std::clamp(std::max(s.bottom, s.top), -kFar, kFar);
        const double nx0 = x0 + (l + 1.0) * 0.5 * w, nx1 = x0 + (rr + 1.0) * 0.5 * w;
        const double ny0 = y0 + (b + 1.0) * 0.5 * h, ny1 = y0 + (t + 1.0) * 0.5 * h;
        x0 = nx0, y0 = ny0, w = nx1 - nx0, h = ny1 - ny0;
        viewportChanged = true;
    }
    if (viewportChanged || a.camera.Any())
        view = AddView(parentView, net.camera, x0, y0, w, h);
    const int outerLayer = collectLayer;
    if (a.layerOpacity || a.samplesPerSide) {
        // A layer inside a layer is drawn as part of the outer one, at both opacities and the
        // finer of the two samplings.
        const float opacity = a.layerOpacity.value_or(1.0f);
        const int samples = a.samplesPerSide.value_or(1);
        if (collectLayer < 0) {
            layers.push_back({opacity, samples});
            collectLayer = static_cast<int>(layers.size() - 1);
        } else {
            layers[collectLayer].opacity *= opacity;
            layers[collectLayer].samples = std::max(layers[collectLayer].samples, samples);
        }
    }
    if (a.window && a.windowPattern.value_or("") != "clear")
        items_.push_back({nullptr, net, view, collectLayer});
    if (net.visibility & (kFaces | kEdges | kMarkers | kLines)) {
        for (const auto& g : seg->geometry) {
            if (!g->shell)
                continue;  // images are never drawn
            const Shell& sh = *g->shell;
            const bool drawn = g->kind == GeometryKind::Points
                                   ? (net.visibility & kMarkers) && sh.PointCount() > 0
                               : g->kind == GeometryKind::Polylines
                                   ? (net.visibility & kLines) && sh.FaceCount() > 0
                                   : (net.visibility & (kFaces | kEdges)) && sh.FaceCount() > 0;
            if (!drawn)
                continue;
            items_.push_back({g.get(), net, view, collectLayer});
            if (views_[view].camera.orthographic)
                Bound(views_[view], sh);
        }
    }
    for (const auto& c : seg->children) Collect(db, c.get(), net, view, false, depth + 1);
    collectLayer = outerLayer;
}

RasterVertex SceneRenderer::Project(const View& view, const ClipVertex& c,
                                    const DepthMap& map) const {
    RasterVertex r;
    const double invW = 1.0 / c.W;
    const double xv = view.x0 + view.w * (0.5 + 0.5 * c.X * invW);
    const double yv = view.y0 + view.h * (0.5 + 0.5 * c.Y * invW);
    r.x = static_cast<float>(xv);
    r.y = static_cast<float>(target_->Height() - yv);
    r.depth = map.Map(c.ze);
    r.invW = view.camera.orthographic ? 1.0f : static_cast<float>(invW);
    r.u = static_cast<float>(c.u);
    r.v = static_cast<float>(c.v);
    r.r = c.r, r.g = c.g, r.b = c.b, r.a = c.a;
    return r;
}

namespace {

// Signed distance of a clip vertex to one of the clip planes (inside >= 0).
struct PlaneEval {
    int plane;
    double nearZ, gx, gy;
    double operator()(const double X, const double Y, const double W, const double ze) const {
        switch (plane) {
            case 0:
                return ze - nearZ;
            case 1:
                return gx * W - X;
            case 2:
                return gx * W + X;
            case 3:
                return gy * W - Y;
            default:
                return gy * W + Y;
        }
    }
};

}  // namespace

void SceneRenderer::EmitPolygon(Rasteriser::Batch& batch, const View& view, uint32_t state,
                                ClipVertex* poly, int n, const float colour[4],
                                const DepthMap& map) const {
    // Sutherland-Hodgman against the near plane and the guard band.
    ClipVertex bufA[16], bufB[16];
    ClipVertex* in = bufA;
    ClipVertex* out = bufB;
    for (int i = 0; i < n; ++i) in[i] = poly[i];
    const double nearZ = view.nearZ;
    for (int plane = 0; plane < 5 && n >= 3; ++plane) {
        const PlaneEval eval{plane, nearZ, view.guardX, view.guardY};
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % n];
            const double da = eval(a.X, a.Y, a.W, a.ze), db = eval(b.X, b.Y, b.W, b.ze);
            if (da >= 0.0)
                out[m++] = a;
            if ((da >= 0.0) != (db >= 0.0) && m < 16) {
                const double t = da / (da - db);
                const float tf = static_cast<float>(t);
                out[m++] = {a.X + (b.X - a.X) * t,  a.Y + (b.Y - a.Y) * t,
                            a.W + (b.W - a.W) * t,  a.ze + (b.ze - a.ze) * t,
                            a.u + (b.u - a.u) * t,  a.v + (b.v - a.v) * t,
                            a.r + (b.r - a.r) * tf, a.g + (b.g - a.g) * tf,
                            a.b + (b.b - a.b) * tf, a.a + (b.a - a.a) * tf};
            }
            if (m >= 15)
                break;
        }
        std::swap(in, out);
        n = m;
    }
    if (n < 3)
        return;
    const RasterVertex v0 = Project(view, in[0], map);
    RasterVertex prev = Project(view, in[1], map);
    for (int i = 2; i < n; ++i) {
        const RasterVertex cur = Project(view, in[i], map);
        raster_.AddTriangleTo(batch, state, v0, prev, cur, colour);
        prev = cur;
    }
}

SceneRenderer::ClipVertex SceneRenderer::EyePoint(const View& view, const Shell& shell,
                                                  int index) const {
    const ResolvedCamera& cam = view.camera;
    const float* p = &shell.points[3 * static_cast<size_t>(index)];
    const double ze = Dot3(p, cam.eye, cam.forward);
    return {Dot3(p, cam.eye, cam.right) * view.scaleX,
            Dot3(p, cam.eye, cam.up) * view.scaleY,
            cam.orthographic ? 1.0 : ze,
            ze,
            shell.uvs[2 * static_cast<size_t>(index)],
            shell.uvs[2 * static_cast<size_t>(index) + 1]};
}

bool SceneRenderer::FaceShown(const View& view, const Shell& shell, const NetAttributes& net, int f,
                              float& light) const {
    light = 1.0f;
    const float* n = &shell.faceNormals[3 * static_cast<size_t>(f)];
    if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f)
        return true;  // degenerate: kept, unlit
    const ResolvedCamera& cam = view.camera;
    // The light comes from the eye along the view direction, so that a plane has one shade
    // all over (whatever triangles it is made of) and smooth normals shade smoothly.
    const float cosine =
        -(n[0] * static_cast<float>(cam.forward.x) + n[1] * static_cast<float>(cam.forward.y) +
          n[2] * static_cast<float>(cam.forward.z));
    if (net.cull) {
        if (cam.orthographic) {
            if (cosine <= 0.0f)
                return false;
        } else {
            // Seen from the eye: the face's plane through any of its points.
            const float* p =
                &shell.points[3 * static_cast<size_t>(shell.faceIndices[shell.faceStart[f]])];
            const float dx = static_cast<float>(cam.eye.x) - p[0];
            const float dy = static_cast<float>(cam.eye.y) - p[1];
            const float dz = static_cast<float>(cam.eye.z) - p[2];
            if (n[0] * dx + n[1] * dy + n[2] * dz <= 0.0f)
                return false;
        }
    }
    if (net.visibility & kLights)
        light = HeadlightFactor(cosine);
    return true;
}

void SceneRenderer::CornerColour(int point, float faceLight, float out[4]) const {
    const float* c = &pointColour_[4 * static_cast<size_t>(point)];
    const float light = pointLight_[point];
    const float k = light >= 0.0f ? light : faceLight;
    out[0] = c[0] * k, out[1] = c[1] * k, out[2] = c[2] * k, out[3] = c[3];
}

void SceneRenderer::EmitFace(Rasteriser::Batch& batch, const View& view, const Shell& shell,
                             uint32_t state, const int* idx, int n, const float colour[4],
                             const DepthMap& map, KnownCoverage known) const {
    EmitLitFace(batch, view, shell, state, idx, n, colour, map, known, -1.0f);
}

void SceneRenderer::EmitLitFace(Rasteriser::Batch& batch, const View& view, const Shell& shell,
                                uint32_t state, const int* idx, int n, const float colour[4],
                                const DepthMap& map, KnownCoverage known, float shadeLight) const {
    const bool shaded = shadeLight >= 0.0f;
    for (int k = 1; k + 1 < n; ++k) {
        const int a = idx[0], b = idx[k], c = idx[k + 1];
        const uint8_t oa = outcode_[a], ob = outcode_[b], oc = outcode_[c];
        if ((oa | ob | oc) == 0) {
            const int32_t fx[3] = {snapped_[2 * a], snapped_[2 * b], snapped_[2 * c]};
            const int32_t fy[3] = {snapped_[2 * a + 1], snapped_[2 * b + 1], snapped_[2 * c + 1]};
            // Only depth, invW, u and v of a snapped vertex are read.
            const float* uv = shell.uvs.data();
            RasterVertex va, vb, vc;
            va.depth = pointDepth_[a], va.invW = pointInvW_[a], va.u = uv[2 * a],
            va.v = uv[2 * a + 1];
            vb.depth = pointDepth_[b], vb.invW = pointInvW_[b], vb.u = uv[2 * b],
            vb.v = uv[2 * b + 1];
            vc.depth = pointDepth_[c], vc.invW = pointInvW_[c], vc.u = uv[2 * c],
            vc.v = uv[2 * c + 1];
            if (shaded) {
                CornerColour(a, shadeLight, &va.r);
                CornerColour(b, shadeLight, &vb.r);
                CornerColour(c, shadeLight, &vc.r);
            }
            raster_.AddSnappedTriangleTo(batch, state, fx, fy, va, vb, vc, colour,
                                         n == 3 ? known : KnownCoverage{});
        } else if ((oa & ob & oc) == 0) {
            ClipVertex poly[3] = {EyePoint(view, shell, a), EyePoint(view, shell, b),
                                  EyePoint(view, shell, c)};
            if (shaded) {
                CornerColour(a, shadeLight, &poly[0].r);
                CornerColour(b, shadeLight, &poly[1].r);
                CornerColour(c, shadeLight, &poly[2].r);
            }
            EmitPolygon(batch, view, state, poly, 3, colour, map);
        }
    }
}

namespace {

// An edge by its snapped end points, the smaller point first.
std::array<int32_t, 4> EdgeKey(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    if (ax > bx || (ax == bx && ay > by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    return {ax, ay, bx, by};
}

}  // namespace

void SceneRenderer::EmitEdges(const View& view, uint32_t state, const Item& item,
                              const float colour[4], const DepthMap& map) {
    const Shell& sh = *item.geometry->shell;
    // Anti-aliased lines keep a width of their own below a pixel and a quarter, where
    // thinner ones would read as faint; their dashes are drawn as pieces of the line.
    const bool smooth = item.net.smooth;
    const float width = std::max(smooth ? kSmoothLineWidth : 1.0f, item.net.edgeWeight);
    const float half = 0.5f * width;
    const float dashUnit = std::max(1.0f, item.net.edgeWeight);
    const bool dashed = smooth && item.net.dotted;
    const double nearZ = view.nearZ;
    const bool onlyNonculled = (item.net.visibility & kNonculledEdges) != 0;
    // Smooth lines blend with what is under them: an edge that two shown faces share (or
    // that a face folded onto a line traces twice) is drawn once, no darker than the rest.
    auto key = [&](int p, int q) {
        return EdgeKey(snapped_[2 * p], snapped_[2 * p + 1], snapped_[2 * q], snapped_[2 * q + 1]);
    };
    if (smooth) {
        edgeKeys_.clear();
        for (int f = 0; f < sh.FaceCount(); ++f) {
            float light;
            if (onlyNonculled && !FaceShown(view, sh, item.net, f, light))
                continue;
            const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
            for (int i = b; i < e; ++i) {
                const int p = sh.faceIndices[i], q = sh.faceIndices[i + 1 < e ? i + 1 : b];
                if (outcode_[p] == 0 && outcode_[q] == 0)
                    edgeKeys_.push_back(key(p, q));
            }
        }
        std::sort(edgeKeys_.begin(), edgeKeys_.end());
        edgeKeys_.erase(std::unique(edgeKeys_.begin(), edgeKeys_.end()), edgeKeys_.end());
        edgeDrawn_.assign(edgeKeys_.size(), 0);
    }
    for (int f = 0; f < sh.FaceCount(); ++f) {
        float light;
        if (onlyNonculled && !FaceShown(view, sh, item.net, f, light))
            continue;
        const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
        for (int i = b; i < e; ++i) {
            const int pi = sh.faceIndices[i], qi = sh.faceIndices[i + 1 < e ? i + 1 : b];
            if (smooth && outcode_[pi] == 0 && outcode_[qi] == 0) {
                const auto at = std::lower_bound(edgeKeys_.begin(), edgeKeys_.end(), key(pi, qi));
                uint8_t& drawn = edgeDrawn_[static_cast<size_t>(at - edgeKeys_.begin())];
                if (drawn)
                    continue;
                drawn = 1;
            }
            ClipVertex p = EyePoint(view, sh, pi);
            ClipVertex q = EyePoint(view, sh, qi);
            // Clip the segment against the near plane and the guard band.
            bool keep = true;
            for (int plane = 0; plane < 5 && keep; ++plane) {
                const PlaneEval eval{plane, nearZ, view.guardX, view.guardY};
                const double dp = eval(p.X, p.Y, p.W, p.ze), dq = eval(q.X, q.Y, q.W, q.ze);
                if (dp < 0.0 && dq < 0.0) {
                    keep = false;
                } else if (dp < 0.0 || dq < 0.0) {
                    const double t = dp / (dp - dq);
                    const ClipVertex m{p.X + (q.X - p.X) * t,
                                       p.Y + (q.Y - p.Y) * t,
                                       p.W + (q.W - p.W) * t,
                                       p.ze + (q.ze - p.ze) * t,
                                       0,
                                       0};
                    (dp < 0.0 ? p : q) = m;
                }
            }
            if (!keep)
                continue;
            RasterVertex a = Project(view, p, map), c = Project(view, q, map);
            const float dx = c.x - a.x, dy = c.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (!(len > 1e-6f))
                continue;
            if (smooth) {
                if (!dashed) {
                    EmitSmoothLine(state, a, c, -half, len + half, len, half, colour);
                    continue;
                }
                // Dashes of two units about every four, one at each end and the gaps
                // between them evened out: the same dashes whichever way the line runs, so
                // that an edge two faces share draws them once over.
                const float on = 2.0f * dashUnit, period = 4.0f * dashUnit;
                if (len <= 2.0f * on) {
                    EmitSmoothLine(state, a, c, 0.0f, len, len, half, colour);
                    continue;
                }
                const int count =
                    std::max(2, static_cast<int>(std::lround((len - on) / period)) + 1);
                const float step = (len - on) / static_cast<float>(count - 1);
                for (int k = 0; k < count; ++k) {
                    const float s = k * step;
                    EmitSmoothLine(state, a, c, s, std::min(s + on, len), len, half, colour);
                }
                continue;
            }
            const float ux = dx / len, uy = dy / len;
            const float nx = -uy * half, ny = ux * half;
            const float ex = ux * half, ey = uy * half;
            RasterVertex q0 = a, q1 = a, q2 = c, q3 = c;
            q0.x = a.x - ex + nx, q0.y = a.y - ey + ny, q0.s = -half;
            q1.x = a.x - ex - nx, q1.y = a.y - ey - ny, q1.s = -half;
            q2.x = c.x + ex - nx, q2.y = c.y + ey - ny, q2.s = len + half;
            q3.x = c.x + ex + nx, q3.y = c.y + ey + ny, q3.s = len + half;
            raster_.AddTriangle(state, q0, q1, q2, colour);
            raster_.AddTriangle(state, q0, q2, q3, colour);
        }
    }
}

void SceneRenderer::FindSharedEdges(const View& view, const Shell& shell,
                                    const NetAttributes& net) {
    sharedEdges_.clear();
    for (int f = 0; f < shell.FaceCount(); ++f) {
        float light;
        if (!FaceShown(view, shell, net, f, light))
            continue;
        const int b = shell.faceStart[f], e = shell.faceStart[f + 1];
        for (int i = b; i < e; ++i) {
            const int p = shell.faceIndices[i], q = shell.faceIndices[i + 1 < e ? i + 1 : b];
            if (outcode_[p] != 0 || outcode_[q] != 0)
                continue;
            sharedEdges_.push_back(EdgeKey(snapped_[2 * p], snapped_[2 * p + 1], snapped_[2 * q],
                                           snapped_[2 * q + 1]));
        }
    }
    std::sort(sharedEdges_.begin(), sharedEdges_.end());
    // Keep one entry of each edge that occurs more than once.
    size_t out = 0;
    for (size_t i = 0; i < sharedEdges_.size();) {
        size_t j = i + 1;
        while (j < sharedEdges_.size() && sharedEdges_[j] == sharedEdges_[i]) ++j;
        if (j - i > 1)
            sharedEdges_[out++] = sharedEdges_[i];
        i = j;
    }
    sharedEdges_.resize(out);
}

bool SceneRenderer::SharedEdge(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
    return std::binary_search(sharedEdges_.begin(), sharedEdges_.end(), EdgeKey(ax, ay, bx, by));
}

namespace {
constexpr int32_t kPixelUnits = 256;  // snapped positions per pixel
}  // namespace

void SceneRenderer::EmitSmoothFace(const View& view, const Shell& shell, uint32_t state, int f,
                                   const float colour[4], const DepthMap& map) {
    const int b = shell.faceStart[f], n = shell.faceStart[f + 1] - b;
    const int* idx = &shell.faceIndices[b];
    bool unclipped = n >= 3 && n <= Rasteriser::kMaxSmoothCorners;
    for (int i = 0; i < n && unclipped; ++i) unclipped = outcode_[idx[i]] == 0;
    if (!unclipped) {
        // Faces that need clipping (beyond the guard band or the near plane) keep the centre rule.
        EmitFace(raster_.MainBatch(), view, shell, state, idx, n, colour, map);
        return;
    }
    const bool uvs = shell.uvs.size() >= 2 * static_cast<size_t>(shell.PointCount());
    // A corner on the same spot as the one after it is dropped (a triangle given as a quad
    // that repeats its last point): its side of no length has no direction to smooth along.
    int kept[Rasteriser::kMaxSmoothCorners];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const int a = idx[i], c = idx[i + 1 < n ? i + 1 : 0];
        if (snapped_[2 * a] != snapped_[2 * c] || snapped_[2 * a + 1] != snapped_[2 * c + 1])
            kept[m++] = a;
    }
    if (m < 3)
        return;  // no area
    RasterVertex corners[Rasteriser::kMaxSmoothCorners];
    uint32_t smooth = 0;
    for (int i = 0; i < m; ++i) {
        const int a = kept[i], c = kept[i + 1 < m ? i + 1 : 0];
        RasterVertex& v = corners[i];
        // Snapped positions are multiples of 1/256: they snap again to themselves.
        v.x = static_cast<float>(snapped_[2 * a]) * (1.0f / 256.0f);
        v.y = static_cast<float>(snapped_[2 * a + 1]) * (1.0f / 256.0f);
        v.depth = pointDepth_[a];
        v.invW = pointInvW_[a];
        if (uvs)
            v.u = shell.uvs[2 * a], v.v = shell.uvs[2 * a + 1];
        // A side along a pixel boundary covers whole pixels or none: the centre rule draws it
        // exactly, and faster (the 2D overlay's icons and boxes at whole pixels).
        const bool onGrid =
            (snapped_[2 * a] == snapped_[2 * c] && snapped_[2 * a] % kPixelUnits == 0) ||
            (snapped_[2 * a + 1] == snapped_[2 * c + 1] && snapped_[2 * a + 1] % kPixelUnits == 0);
        if (!onGrid &&
            !SharedEdge(snapped_[2 * a], snapped_[2 * a + 1], snapped_[2 * c], snapped_[2 * c + 1]))
            smooth |= 1u << i;
    }
    raster_.AddSmoothPolygon(state, corners, m, colour, smooth);
}

void SceneRenderer::EmitSmoothLine(uint32_t state, const RasterVertex& a, const RasterVertex& b,
                                   float s0, float s1, float len, float half,
                                   const float colour[4]) {
    const float ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const float nx = -uy * half, ny = ux * half;
    auto along = [&](float s) {
        RasterVertex v = a;
        const float t = std::clamp(s / len, 0.0f, 1.0f);
        v.x = a.x + ux * s, v.y = a.y + uy * s;
        v.depth = a.depth + (b.depth - a.depth) * t;
        v.invW = a.invW + (b.invW - a.invW) * t;
        v.s = s;
        return v;
    };
    const RasterVertex p = along(s0), q = along(s1);
    RasterVertex quad[4] = {p, p, q, q};
    quad[0].x += nx, quad[0].y += ny;
    quad[1].x -= nx, quad[1].y -= ny;
    quad[2].x -= nx, quad[2].y -= ny;
    quad[3].x += nx, quad[3].y += ny;
    raster_.AddSmoothPolygon(state, quad, 4, colour, 0xf);
}

void SceneRenderer::ProjectPoints(const View& view, const Shell& shell, const DepthMap& map,
                                  int begin, int end) {
    const ResolvedCamera& cam = view.camera;
    // DrawShell's depth map is perspective (by 1 / ze) exactly for perspective cameras.
    const Projection k{.ex = cam.eye.x,
                       .ey = cam.eye.y,
                       .ez = cam.eye.z,
                       .rx = cam.right.x,
                       .ry = cam.right.y,
                       .rz = cam.right.z,
                       .ux = cam.up.x,
                       .uy = cam.up.y,
                       .uz = cam.up.z,
                       .fx = cam.forward.x,
                       .fy = cam.forward.y,
                       .fz = cam.forward.z,
                       .scaleX = view.scaleX,
                       .scaleY = view.scaleY,
                       .guardX = view.guardX,
                       .guardY = view.guardY,
                       .nearZ = view.nearZ,
                       .x0 = view.x0,
                       .y0 = view.y0,
                       .w = view.w,
                       .h = view.h,
                       .height = static_cast<double>(target_->Height()),
                       .depthConstant = map.constant,
                       .depthScale = map.perspective ? map.perInvZ : map.perZ,
                       .orthographic = cam.orthographic};
    ProjectPointRange(k, shell.points.data(), begin, end,
                      {pointDepth_.data(), pointInvW_.data(), snapped_.data(), outcode_.data()});
}

template <typename Emit>
void SceneRenderer::EmitFaceRange(Rasteriser::Batch& batch, const View& view, const Shell& shell,
                                  const NetAttributes& net, int begin, int end,
                                  const Emit& emit) const {
    // Faces are sieved in blocks small enough to stay in the first-level cache: the sieve
    // drops what draws nothing, the few faces left are shaded and set up.
    constexpr int kBlock = 256;
    KeptTriangle kept[kBlock];
    const int32_t* faceStart = shell.faceStart.data();
    const int32_t* faceIndices = shell.faceIndices.data();
    const float* faceNormals = shell.faceNormals.data();
    const bool triangles = shell.faceIndices.size() == 3 * static_cast<size_t>(shell.FaceCount());
    for (int first = begin; first < end; first += kBlock) {
        const int last = std::min(end, first + kBlock);
        int count = 0;
        if (triangles) {
            count = SieveTriangles(faceIndices, first, last, snapped_.data(), outcode_.data(),
                                   net.cull, kept);
        } else {
            for (int f = first; f < last; ++f) {
                const int32_t* idx = faceIndices + faceStart[f];
                kept[count] = {f, {}};
                if (faceStart[f + 1] - faceStart[f] != 3 ||
                    SieveTriangle(snapped_.data(), outcode_.data(), idx[0], idx[1], idx[2],
                                  net.cull, kept[count].coverage)) {
                    ++count;
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            // The normal of a face a few ahead is a scattered load: start it now.
            if (i + 4 < count)
                __builtin_prefetch(faceNormals + 3 * static_cast<size_t>(kept[i + 4].face));
            float light;
            if (FaceShown(view, shell, net, kept[i].face, light))
                emit(batch, kept[i].face, light, kept[i].coverage);
        }
    }
}

void SceneRenderer::DrawShell(const Database& db, const Item& item) {
    const Shell& sh = *item.geometry->shell;
    const View& view = views_[item.view];
    const ResolvedCamera& cam = view.camera;
    const NetAttributes& net = item.net;
    const bool faces = (net.visibility & kFaces) != 0;
    const bool edges = (net.visibility & kEdges) != 0;
    if (!cam.valid || (!faces && !edges) || view.clip[0] >= view.clip[2] ||
        view.clip[1] >= view.clip[3]) {
        return;
    }
    const DepthMap map = MapDepth(view, net);
    // Project and snap every point once; points that need clipping are marked instead.
    const int points = sh.PointCount();
    const int chunks = std::max(1, std::min(threads_, points / kParallelMinimum + 1));
    ProjectAll(view, sh, map, chunks);
    // Faces with smooth edges of their own; those of a sampled layer are drawn by the centre
    // rule, its outline smoothed afterwards as a whole.
    const bool smoothFaces = net.smooth && !sampledLayer_;
    // Vertex normals or colours: each point's colour once, blended across the faces.
    const bool shaded = faces && !smoothFaces && (!sh.normals.empty() || !sh.colours.empty());
    if (shaded) {
        if (pointLight_.size() < static_cast<size_t>(points)) {
            pointLight_.resize(points);
            pointColour_.resize(4 * static_cast<size_t>(points));
        }
        pool_->For(points, chunks,
                   [&](int begin, int end, int) { ShadePoints(view, sh, net, begin, end); });
    }

    const int faceCount = sh.FaceCount();
    if (faces) {
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        const std::string& texName = net.face.texture;
        if (!texName.empty()) {
            const TextureDefinition* def = db.FindTexture(texName);
            const Image* img = def ? db.FindImage(def->source) : nullptr;
            if (img != nullptr) {
                const TextureLevels& levels = img->Levels();
                st.texture = {img->Pixels(), img->width, img->height, levels.views.data(),
                              static_cast<int>(levels.views.size())};
            }
        }
        st.antiAlias = smoothFaces;
        st.vertexColours = shaded;
        const uint32_t state = raster_.AddState(st);
        const float alpha = std::clamp(1.0f - net.faceTransmission, 0.0f, 1.0f);
        bool translucentPoints = false;
        for (size_t i = 3; shaded && i < sh.colours.size() && !translucentPoints; i += 4)
            translucentPoints = sh.colours[i] < 1.0f;
        if (smoothFaces)
            FindSharedEdges(view, sh, net);
        const Rgb& rgb = net.face.colour;
        auto emit = [&](Rasteriser::Batch& batch, int f, float light, KnownCoverage known) {
            if (shaded) {
                // The corners carry the whole colour (alpha included).
                const float white[4] = {1.0f, 1.0f, 1.0f, alpha > 0.0f ? 1.0f : 0.0f};
                const int b = sh.faceStart[f];
                EmitLitFace(batch, view, sh, state, &sh.faceIndices[b], sh.faceStart[f + 1] - b,
                            white, map, known, light);
                return;
            }
            const float colour[4] = {rgb.r * light, rgb.g * light, rgb.b * light, alpha};
            if (smoothFaces) {
                EmitSmoothFace(view, sh, state, f, colour, map);
                return;
            }
            const int b = sh.faceStart[f];
            EmitFace(batch, view, sh, state, &sh.faceIndices[b], sh.faceStart[f + 1] - b, colour,
                     map, known);
        };
        if (net.blended && net.painters && (alpha < 1.0f || translucentPoints || st.texture.rgba)) {
            // Painters: farthest first; equal depths keep submission order.
            order_.clear();
            for (int f = 0; f < faceCount; ++f) {
                float light;
                if (!FaceShown(view, sh, net, f, light))
                    continue;
                const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
                double z = 0.0;
                for (int i = b; i < e; ++i) z += EyePoint(view, sh, sh.faceIndices[i]).ze;
                order_.push_back({static_cast<float>(-z / (e - b)), f});
            }
            std::stable_sort(order_.begin(), order_.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& entry : order_) {
                float light;
                FaceShown(view, sh, net, entry.second, light);
                emit(raster_.MainBatch(), entry.second, light, {});
            }
        } else if (smoothFaces) {
            // Every shown face, slivers that cover no pixel centre included (their edges
            // still cover part of a pixel).
            for (int f = 0; f < faceCount; ++f) {
                float light;
                if (FaceShown(view, sh, net, f, light))
                    emit(raster_.MainBatch(), f, light, {});
            }
        } else {
            const int emitChunks =
                std::max(1, std::min(threads_, faceCount / kParallelMinimum + 1));
            pool_->For(faceCount, emitChunks, [&](int begin, int end, int chunk) {
                // Chunk 0 comes first, so it may write straight into the frame's own batch.
                Rasteriser::Batch& batch = chunk == 0 ? raster_.MainBatch() : batches_[chunk];
                EmitFaceRange(batch, view, sh, net, begin, end,
                              [&](Rasteriser::Batch& out, int f, float light, KnownCoverage known) {
                                  emit(out, f, light, known);
                              });
            });
            for (int c = 1; c < emitChunks; ++c) raster_.Append(batches_[c]);
        }
    }
    if (edges) {
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        if (net.dotted && !net.smooth) {
            const float unit = std::max(1.0f, std::round(net.edgeWeight));
            st.dotted = true;
            st.dotOn = 2.0f * unit;
            st.dotPeriod = 4.0f * unit;
        }
        st.antiAlias = net.smooth;
        const uint32_t state = raster_.AddState(st);
        const float colour[4] = {net.edgeColour.r, net.edgeColour.g, net.edgeColour.b,
                                 std::clamp(1.0f - net.edgeTransmission, 0.0f, 1.0f)};
        EmitEdges(view, state, item, colour, map);
    }
}

}  // namespace navora::platform::scene

namespace navora::platform::scene {

SceneRenderer::DepthMap SceneRenderer::MapDepth(const View& view, const NetAttributes& net) const {
    // Depth: the slice [near, far] of the shared buffer, stored reversed (1 - depth).
    const ResolvedCamera& cam = view.camera;
    DepthMap map;
    const double sn = net.depth.nearValue, sf = net.depth.farValue;
    if (!cam.orthographic) {
        map.perspective = true;
        map.constant = 1.0 - sf;
        map.perInvZ = (sf - sn) * cam.nearPlane;
    } else {
        const double zNear = std::min(view.zMin, 0.0);
        const double range = view.zMax - zNear;
        map.constant = 1.0 - sn;
        if (range > 1e-12) {
            map.perZ = -(sf - sn) / range;
            map.constant += (sf - sn) * zNear / range;
        }
    }
    return map;
}

void SceneRenderer::ProjectAll(const View& view, const Shell& shell, const DepthMap& map,
                               int chunks) {
    const size_t need = static_cast<size_t>(shell.PointCount());
    if (outcode_.size() < need) {
        pointDepth_.resize(need);
        pointInvW_.resize(need);
        snapped_.resize(2 * need);
        outcode_.resize(need);
    }
    pool_->For(shell.PointCount(), chunks,
               [&](int begin, int end, int) { ProjectPoints(view, shell, map, begin, end); });
}

void SceneRenderer::ShadePoints(const View& view, const Shell& shell, const NetAttributes& net,
                                int begin, int end) {
    const Rgb& rgb = net.face.colour;
    const float alpha = std::clamp(1.0f - net.faceTransmission, 0.0f, 1.0f);
    const bool colours = shell.colours.size() >= 4 * static_cast<size_t>(shell.PointCount());
    const bool normals = shell.normals.size() >= 3 * static_cast<size_t>(shell.PointCount());
    const bool lit = (net.visibility & kLights) != 0;
    const float fx = static_cast<float>(view.camera.forward.x);
    const float fy = static_cast<float>(view.camera.forward.y);
    const float fz = static_cast<float>(view.camera.forward.z);
    for (int p = begin; p < end; ++p) {
        float* out = &pointColour_[4 * static_cast<size_t>(p)];
        out[0] = rgb.r, out[1] = rgb.g, out[2] = rgb.b, out[3] = alpha;
        if (colours) {
            const float* c = &shell.colours[4 * static_cast<size_t>(p)];
            for (int k = 0; k < 4; ++k) out[k] *= c[k];
        }
        float light = -1.0f;  // the face's own
        if (!lit) {
            light = 1.0f;
        } else if (normals) {
            const float* n = &shell.normals[3 * static_cast<size_t>(p)];
            if (n[0] != 0.0f || n[1] != 0.0f || n[2] != 0.0f)
                light = HeadlightFactor(-(n[0] * fx + n[1] * fy + n[2] * fz));
        }
        pointLight_[p] = light;
    }
}

void SceneRenderer::DrawMarks(const Item& item) {
    const Shell& sh = *item.geometry->shell;
    const View& view = views_[item.view];
    const NetAttributes& net = item.net;
    if (!view.camera.valid || view.clip[0] >= view.clip[2] || view.clip[1] >= view.clip[3])
        return;
    const DepthMap map = MapDepth(view, net);
    const int points = sh.PointCount();
    ProjectAll(view, sh, map, std::max(1, std::min(threads_, points / kParallelMinimum + 1)));
    RasterState st;
    st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
    st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
    const bool colours = sh.colours.size() >= 4 * static_cast<size_t>(points);
    st.vertexColours = colours;
    const uint32_t state = raster_.AddState(st);
    const float alpha = std::clamp(1.0f - net.faceTransmission, 0.0f, 1.0f);
    // Marks are unlit: the face colour, or (times it) their points' own.
    const float colour[4] = {net.face.colour.r, net.face.colour.g, net.face.colour.b, alpha};
    auto paint = [&](int point, RasterVertex& v) {
        if (colours)
            std::memcpy(&v.r, &sh.colours[4 * static_cast<size_t>(point)], 4 * sizeof(float));
    };
    if (item.geometry->kind == GeometryKind::Points) {
        for (int p = 0; p < points; ++p) {
            if (outcode_[p] != 0)
                continue;  // behind the near plane or far outside the view
            RasterVertex c;
            c.x = static_cast<float>(snapped_[2 * p]) * (1.0f / 256.0f);
            c.y = static_cast<float>(snapped_[2 * p + 1]) * (1.0f / 256.0f);
            c.depth = pointDepth_[p];
            c.invW = pointInvW_[p];
            paint(p, c);
            RasterVertex q[4] = {c, c, c, c};
            q[0].x -= kMarkerHalf, q[0].y -= kMarkerHalf;
            q[1].x += kMarkerHalf, q[1].y -= kMarkerHalf;
            q[2].x += kMarkerHalf, q[2].y += kMarkerHalf;
            q[3].x -= kMarkerHalf, q[3].y += kMarkerHalf;
            raster_.AddTriangle(state, q[0], q[1], q[2], colour);
            raster_.AddTriangle(state, q[0], q[2], q[3], colour);
        }
        return;
    }
    const float half = 0.5f * kPolylineWidth;
    for (int f = 0; f < sh.FaceCount(); ++f) {
        const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
        for (int i = b; i + 1 < e; ++i) {
            const int pi = sh.faceIndices[i], qi = sh.faceIndices[i + 1];
            ClipVertex p = EyePoint(view, sh, pi), q = EyePoint(view, sh, qi);
            if (colours) {
                std::memcpy(&p.r, &sh.colours[4 * static_cast<size_t>(pi)], 4 * sizeof(float));
                std::memcpy(&q.r, &sh.colours[4 * static_cast<size_t>(qi)], 4 * sizeof(float));
            }
            // The piece inside the near plane and the guard band.
            bool keep = true;
            for (int plane = 0; plane < 5 && keep; ++plane) {
                const PlaneEval eval{plane, view.nearZ, view.guardX, view.guardY};
                const double dp = eval(p.X, p.Y, p.W, p.ze), dq = eval(q.X, q.Y, q.W, q.ze);
                if (dp < 0.0 && dq < 0.0) {
                    keep = false;
                } else if (dp < 0.0 || dq < 0.0) {
                    const double t = dp / (dp - dq);
                    const float tf = static_cast<float>(t);
                    const ClipVertex m{p.X + (q.X - p.X) * t,
                                       p.Y + (q.Y - p.Y) * t,
                                       p.W + (q.W - p.W) * t,
                                       p.ze + (q.ze - p.ze) * t,
                                       0.0,
                                       0.0,
                                       p.r + (q.r - p.r) * tf,
                                       p.g + (q.g - p.g) * tf,
                                       p.b + (q.b - p.b) * tf,
                                       p.a + (q.a - p.a) * tf};
                    (dp < 0.0 ? p : q) = m;
                }
            }
            if (!keep)
                continue;
            const RasterVertex a = Project(view, p, map), c = Project(view, q, map);
            const float dx = c.x - a.x, dy = c.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            // A piece shorter than a hundredth of a pixel draws as a dot of the line's width.
            const float ux = len > 1e-2f ? dx / len : 1.0f, uy = len > 1e-2f ? dy / len : 0.0f;
            const float nx = -uy * half, ny = ux * half, ex = ux * half, ey = uy * half;
            RasterVertex q0 = a, q1 = a, q2 = c, q3 = c;
            q0.x = a.x - ex + nx, q0.y = a.y - ey + ny;
            q1.x = a.x - ex - nx, q1.y = a.y - ey - ny;
            q2.x = c.x + ex - nx, q2.y = c.y + ey - ny;
            q3.x = c.x + ex + nx, q3.y = c.y + ey + ny;
            if (colours && len > 1e-2f) {
                // The colours run between the points: the square ends carry them on.
                const float k = half / len;
                float* ends[2][2] = {{&q0.r, &q1.r}, {&q2.r, &q3.r}};
                const float* from[2] = {&a.r, &c.r};
                for (int ch = 0; ch < 4; ++ch) {
                    const float step = (from[1][ch] - from[0][ch]) * k;
                    ends[0][0][ch] = ends[0][1][ch] = from[0][ch] - step;
                    ends[1][0][ch] = ends[1][1][ch] = from[1][ch] + step;
                }
            }
            raster_.AddTriangle(state, q0, q1, q2, colour);
            raster_.AddTriangle(state, q0, q2, q3, colour);
        }
    }
}

}  // namespace navora::platform::scene
