// RewindHistory's blended camera: the view between the entries the timeline's bracket weighs.
// Two neighbouring entries blend along the spherical path between their orientations, so the
// camera turns evenly while scrubbing; any other weighting is a plain weighted sum.
#include "core/RewindHistory.h"

#include "motion/Quaternion.h"

namespace Navora {

namespace {

double Lerp(double a, double b, double w) { return a + (b - a) * w; }
Vector3 Lerp(const Vector3& a, const Vector3& b, double w) { return a + (b - a) * w; }

CameraFrame BlendNeighbours(const CameraFrame& a, const CameraFrame& b, double w) {
    const Quaternion qa = OrientationOf(a.eye, a.target, a.up);
    const Quaternion qb = OrientationOf(b.eye, b.target, b.up);
    const Basis3 o = ToBasis(Normalized(Slerp(w, qa, qb)));
    CameraFrame f = w < 0.5 ? a : b;
    f.target = Lerp(a.target, b.target, w);
    const double distance = Lerp(Length(a.target - a.eye), Length(b.target - b.eye), w);
    f.eye = f.target - o.r0 * distance;
    f.up = o.r1;
    f.pivot = Lerp(a.pivot, b.pivot, w);
    f.halfAngleX = Lerp(a.halfAngleX, b.halfAngleX, w);
    f.halfAngleY = Lerp(a.halfAngleY, b.halfAngleY, w);
    f.fieldWidth = Lerp(a.fieldWidth, b.fieldWidth, w);
    f.fieldHeight = Lerp(a.fieldHeight, b.fieldHeight, w);
    if (a.projection == b.projection) f.projection = a.projection;
    return f;
}

}  // namespace

bool RewindHistory::GetBlendedCamera(CameraFrame& out) const {
    if (entries.empty()) return false;
    int first = -1;
    int positive = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (entries[static_cast<size_t>(i)].weight <= 0.0) continue;
        if (first < 0) first = i;
        ++positive;
    }
    if (positive == 0) return GetCurrentFrame(out);  // nothing scrubbed yet
    if (positive == 2 && first + 1 < GetCount() && entries[static_cast<size_t>(first + 1)].weight > 0.0) {
        const RewindEntry& a = entries[static_cast<size_t>(first)];
        const RewindEntry& b = entries[static_cast<size_t>(first + 1)];
        out = BlendNeighbours(a.camera, b.camera, b.weight);
        return true;
    }
    // The kind, projection and blend flags follow the entry the bracket chose.
    const int chosen = scrubIndex >= 0 && scrubIndex < GetCount() ? scrubIndex : currentIndex;
    CameraFrame f = entries[static_cast<size_t>(chosen)].camera;
    f.eye = f.target = f.up = f.pivot = Vector3();
    f.halfAngleX = f.halfAngleY = f.fieldWidth = f.fieldHeight = 0.0;
    for (const RewindEntry& entry : entries) {
        const double w = entry.weight;
        const CameraFrame& c = entry.camera;
        f.eye = f.eye + c.eye * w;
        f.target = f.target + c.target * w;
        f.up = f.up + c.up * w;
        f.pivot = f.pivot + c.pivot * w;
        f.halfAngleX += c.halfAngleX * w;
        f.halfAngleY += c.halfAngleY * w;
        f.fieldWidth += c.fieldWidth * w;
        f.fieldHeight += c.fieldHeight * w;
    }
    out = f;
    return true;
}

}  // namespace Navora
