#include "platform/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Database.h"

namespace navora::platform::scene {
namespace {

constexpr double kGuardPixels = 4096.0;  // clip-space guard band around each viewport
constexpr int kMaxTreeDepth = 4096;

enum Outcode : uint8_t { kNear = 1, kRight = 2, kLeft = 4, kTop = 8, kBottom = 16 };

inline double Dot3(const float* p, const Vector3& eye, const Vector3& axis) {
    return (p[0] - eye.x) * axis.x + (p[1] - eye.y) * axis.y + (p[2] - eye.z) * axis.z;
}

}  // namespace

void SceneRenderer::Render(const Database& db, const Segment* start, Target& target,
                           Rgba8 background, int threads) {
    target_ = &target;
    background_ = background;
    views_.clear();
    items_.clear();
    target.Clear(background);
    if (start == nullptr || target.Width() == 0 || target.Height() == 0) return;
    const NetAttributes parentNet = start->parent ? NetAttributesOf(start->parent) : NetAttributes{};
    View whole;
    whole.clip[2] = target.Width();
    whole.clip[3] = target.Height();
    views_.push_back(whole);
    const int first = AddView(0, parentNet.camera, 0.0, 0.0, target.Width(), target.Height());
    Collect(db, start, parentNet, first, true, 0);

    raster_.Begin(&target);
    for (const Item& item : items_) {
        const View& view = views_[item.view];
        if (item.geometry == nullptr) {
            RasterState st;
            st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
            st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
            raster_.AddFill(raster_.AddState(st), background_);
        } else {
            DrawShell(db, item);
        }
    }
    raster_.Finish(threads);
    target_ = nullptr;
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
    if (!view.camera.valid || shell.FaceCount() == 0) return;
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
    if (depth > kMaxTreeDepth) return;
    const SegmentAttributes& a = seg->attributes;
    // A segment that renders into its own image is not part of this display.
    if (!isStart && DriverImageKey(a) != kNoKey) return;
    const NetAttributes net = parentNet.With(a);
    int view = parentView;
    double x0 = views_[parentView].x0, y0 = views_[parentView].y0;
    double w = views_[parentView].w, h = views_[parentView].h;
    bool viewportChanged = false;
    for (const std::optional<ScreenRect>* r : {&a.screenRange, &a.window}) {
        if (!r->has_value()) continue;
        const ScreenRect& s = **r;
        double l = std::clamp(std::min(s.left, s.right), -1.0, 1.0);
        double rr = std::clamp(std::max(s.left, s.right), -1.0, 1.0);
        double b = std::clamp(std::min(s.bottom, s.top), -1.0, 1.0);
        double t = std::clamp(std::max(s.bottom, s.top), -1.0, 1.0);
        const double nx0 = x0 + (l + 1.0) * 0.5 * w, nx1 = x0 + (rr + 1.0) * 0.5 * w;
        const double ny0 = y0 + (b + 1.0) * 0.5 * h, ny1 = y0 + (t + 1.0) * 0.5 * h;
        x0 = nx0, y0 = ny0, w = nx1 - nx0, h = ny1 - ny0;
        viewportChanged = true;
    }
    if (viewportChanged || a.camera.Any()) view = AddView(parentView, net.camera, x0, y0, w, h);
    if (a.window && a.windowPattern.value_or("") != "clear") items_.push_back({nullptr, net, view});
    if (net.visibility & (kFaces | kEdges)) {
        for (const auto& g : seg->geometry) {
            if (!g->shell || g->shell->FaceCount() == 0) continue;  // images are never drawn
            items_.push_back({g.get(), net, view});
            if (views_[view].camera.orthographic) Bound(views_[view], *g->shell);
        }
    }
    for (const auto& c : seg->children) Collect(db, c.get(), net, view, false, depth + 1);
}

RasterVertex SceneRenderer::Project(const View& view, const ClipVertex& c, const DepthMap& map) const {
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
    return r;
}

namespace {

// Signed distance of a clip vertex to one of the clip planes (inside >= 0).
struct PlaneEval {
    int plane;
    double nearZ, gx, gy;
    double operator()(const double X, const double Y, const double W, const double ze) const {
        switch (plane) {
            case 0: return ze - nearZ;
            case 1: return gx * W - X;
            case 2: return gx * W + X;
            case 3: return gy * W - Y;
            default: return gy * W + Y;
        }
    }
};

}  // namespace

void SceneRenderer::EmitPolygon(const View& view, uint32_t state, ClipVertex* poly, int n,
                                const float colour[4], const DepthMap& map) {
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
            if (da >= 0.0) out[m++] = a;
            if ((da >= 0.0) != (db >= 0.0) && m < 16) {
                const double t = da / (da - db);
                out[m++] = {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.W + (b.W - a.W) * t,
                            a.ze + (b.ze - a.ze) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
            }
            if (m >= 15) break;
        }
        std::swap(in, out);
        n = m;
    }
    if (n < 3) return;
    const RasterVertex v0 = Project(view, in[0], map);
    RasterVertex prev = Project(view, in[1], map);
    for (int i = 2; i < n; ++i) {
        const RasterVertex cur = Project(view, in[i], map);
        raster_.AddTriangle(state, v0, prev, cur, colour);
        prev = cur;
    }
}

void SceneRenderer::EmitFace(const View& view, uint32_t state, const int* idx, int n,
                             const float colour[4], const DepthMap& map) {
    for (int k = 1; k + 1 < n; ++k) {
        const int a = idx[0], b = idx[k], c = idx[k + 1];
        const uint8_t oa = outcode_[a], ob = outcode_[b], oc = outcode_[c];
        if ((oa | ob | oc) == 0) {
            raster_.AddTriangle(state, projected_[a], projected_[b], projected_[c], colour);
        } else if ((oa & ob & oc) == 0) {
            ClipVertex poly[3] = {eye_[a], eye_[b], eye_[c]};
            EmitPolygon(view, state, poly, 3, colour, map);
        }
    }
}

void SceneRenderer::EmitEdges(const View& view, uint32_t state, const Item& item,
                              const float colour[4], const DepthMap& map) {
    const Shell& sh = *item.geometry->shell;
    const float width = std::max(1.0f, item.net.edgeWeight);
    const float half = 0.5f * width;
    const double nearZ = view.nearZ;
    const bool onlyNonculled = (item.net.visibility & kNonculledEdges) != 0;
    for (int f = 0; f < sh.FaceCount(); ++f) {
        if (onlyNonculled && !faceDrawn_[f]) continue;
        const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
        for (int i = b; i < e; ++i) {
            ClipVertex p = eye_[sh.faceIndices[i]];
            ClipVertex q = eye_[sh.faceIndices[i + 1 < e ? i + 1 : b]];
            // Clip the segment against the near plane and the guard band.
            bool keep = true;
            for (int plane = 0; plane < 5 && keep; ++plane) {
                const PlaneEval eval{plane, nearZ, view.guardX, view.guardY};
                const double dp = eval(p.X, p.Y, p.W, p.ze), dq = eval(q.X, q.Y, q.W, q.ze);
                if (dp < 0.0 && dq < 0.0) {
                    keep = false;
                } else if (dp < 0.0 || dq < 0.0) {
                    const double t = dp / (dp - dq);
                    const ClipVertex m{p.X + (q.X - p.X) * t, p.Y + (q.Y - p.Y) * t,
                                       p.W + (q.W - p.W) * t, p.ze + (q.ze - p.ze) * t, 0, 0};
                    (dp < 0.0 ? p : q) = m;
                }
            }
            if (!keep) continue;
            RasterVertex a = Project(view, p, map), c = Project(view, q, map);
            const float dx = c.x - a.x, dy = c.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (!(len > 1e-6f)) continue;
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
    // Depth: the slice [near, far] of the shared buffer, stored reversed (1 - depth).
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

    // Transform every point once.
    const int points = sh.PointCount();
    eye_.resize(points);
    projected_.resize(points);
    outcode_.resize(points);
    for (int i = 0; i < points; ++i) {
        const float* p = &sh.points[3 * static_cast<size_t>(i)];
        const double xe = Dot3(p, cam.eye, cam.right);
        const double ye = Dot3(p, cam.eye, cam.up);
        const double ze = Dot3(p, cam.eye, cam.forward);
        ClipVertex c{xe * view.scaleX, ye * view.scaleY, cam.orthographic ? 1.0 : ze, ze,
                     sh.uvs[2 * static_cast<size_t>(i)], sh.uvs[2 * static_cast<size_t>(i) + 1]};
        uint8_t code = 0;
        if (ze < view.nearZ) code |= kNear;
        if (c.X > view.guardX * c.W) code |= kRight;
        if (c.X < -view.guardX * c.W) code |= kLeft;
        if (c.Y > view.guardY * c.W) code |= kTop;
        if (c.Y < -view.guardY * c.W) code |= kBottom;
        eye_[i] = c;
        outcode_[i] = code;
        if (code == 0) projected_[i] = Project(view, c, map);
    }

    // Culling decisions for every face (edges of culled faces are never drawn either), and
    // the headlight: 0.2 + 0.8 |cos| between the normal and the direction to the eye.
    const int faceCount = sh.FaceCount();
    faceDrawn_.assign(faceCount, 1);
    faceLight_.assign(faceCount, 1.0f);
    const bool lit = (net.visibility & kLights) != 0;
    const float ex = static_cast<float>(cam.eye.x), ey = static_cast<float>(cam.eye.y),
                ez = static_cast<float>(cam.eye.z);
    const float fx = static_cast<float>(-cam.forward.x), fy = static_cast<float>(-cam.forward.y),
                fz = static_cast<float>(-cam.forward.z);
    const float* normals = sh.faceNormals.data();
    const int32_t* starts = sh.faceStart.data();
    const int32_t* indices = sh.faceIndices.data();
    for (int f = 0; f < faceCount; ++f) {
        const float* n = normals + 3 * static_cast<size_t>(f);
        if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f) continue;  // degenerate: kept, unlit
        float cosine;
        if (cam.orthographic) {
            cosine = n[0] * fx + n[1] * fy + n[2] * fz;
            if (net.cull && cosine <= 0.0f) {
                faceDrawn_[f] = 0;
                continue;
            }
        } else {
            const float* p = &sh.points[3 * static_cast<size_t>(indices[starts[f]])];
            const float dx = ex - p[0], dy = ey - p[1], dz = ez - p[2];
            const float dot = n[0] * dx + n[1] * dy + n[2] * dz;
            if (net.cull && dot <= 0.0f) {
                faceDrawn_[f] = 0;
                continue;
            }
            if (!lit) continue;
            const float len2 = dx * dx + dy * dy + dz * dz;
            cosine = len2 > 0.0f ? dot / std::sqrt(len2) : 1.0f;
        }
        if (lit) faceLight_[f] = 0.2f + 0.8f * std::min(1.0f, std::fabs(cosine));
    }

    if (faces) {
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        const std::string& texName = net.face.texture;
        if (!texName.empty()) {
            const TextureDefinition* def = db.FindTexture(texName);
            const Image* img = def ? db.FindImage(def->source) : nullptr;
            if (img != nullptr) st.texture = {img->rgba.data(), img->width, img->height};
        }
        const uint32_t state = raster_.AddState(st);
        const float alpha = std::clamp(1.0f - net.faceTransmission, 0.0f, 1.0f);
        const bool sort = net.blended && net.painters && (alpha < 1.0f || st.texture.rgba);
        order_.clear();
        for (int f = 0; f < faceCount; ++f) {
            if (!faceDrawn_[f]) continue;  // culled
            float key = 0.0f;
            if (sort) {
                const int b = sh.faceStart[f], e = sh.faceStart[f + 1];
                double z = 0.0;
                for (int i = b; i < e; ++i) z += eye_[sh.faceIndices[i]].ze;
                key = static_cast<float>(-z / (e - b));
            }
            order_.push_back({key, f});
        }
        // Painters: farthest first; equal depths keep submission order.
        if (sort) std::stable_sort(order_.begin(), order_.end(),
                                   [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& entry : order_) {
            const int f = entry.second;
            const float light = faceLight_[f];
            const float colour[4] = {net.face.colour.r * light, net.face.colour.g * light,
                                     net.face.colour.b * light, alpha};
            const int b = sh.faceStart[f];
            EmitFace(view, state, &sh.faceIndices[b], sh.faceStart[f + 1] - b, colour, map);
        }
    }
    if (edges) {
        RasterState st;
        st.clipX0 = view.clip[0], st.clipY0 = view.clip[1];
        st.clipX1 = view.clip[2], st.clipY1 = view.clip[3];
        if (net.dotted) {
            const float unit = std::max(1.0f, std::round(net.edgeWeight));
            st.dotted = true;
            st.dotOn = 2.0f * unit;
            st.dotPeriod = 4.0f * unit;
        }
        const uint32_t state = raster_.AddState(st);
        const float colour[4] = {net.edgeColour.r, net.edgeColour.g, net.edgeColour.b,
                                 std::clamp(1.0f - net.edgeTransmission, 0.0f, 1.0f)};
        EmitEdges(view, state, item, colour, map);
    }
}

}  // namespace navora::platform::scene
