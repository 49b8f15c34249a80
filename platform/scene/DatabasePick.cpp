// Database: modelling transforms and the ray-picking hierarchy kept up to date.
#include <cmath>
#include <string>

#include "platform/scene/Database.h"
#include "platform/scene/PickTree.h"
#include "platform/system/ClassicFormat.h"

namespace navora::platform::scene {

PickIndex& Database::Picker() {
    if (!pickIndex)
        pickIndex = std::make_unique<PickIndex>();
    return *pickIndex;
}

RayHit Database::PickByRay(Key start, const Vector3& origin, const Vector3& direction, double tMin,
                           bool cullBackFaces) {
    const Segment* seg = FindSegmentByKey(start);
    return seg == nullptr ? RayHit{} : Picker().Pick(seg, origin, direction, tMin, cullBackFaces);
}

void Database::SetModellingMatrix(const double matrix[16]) {
    bool bad = matrix == nullptr;
    for (int i = 0; i < 16 && !bad; ++i) bad = !std::isfinite(matrix[i]);
    bad = bad || matrix[12] != 0.0 || matrix[13] != 0.0 || matrix[14] != 0.0 || matrix[15] != 1.0;
    std::string args;
    for (int i = 0; i < 16 && matrix != nullptr; ++i)
        args += (i ? "," : "") + system::ClassicString("%f", matrix[i]);
    log_.Add("SetModellingMatrix", args, bad);
    if (bad)
        return;
    AffineTransform t;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) t.linear[3 * r + c] = matrix[4 * r + c];
    }
    t.offset = Vector3(matrix[3], matrix[7], matrix[11]);
    Open()->modelling = t;
    PickSubtreeChanged(Open());
}

void Database::UnSetModellingMatrix() {
    const bool had = Open()->modelling.has_value();
    log_.Add("UnSetModellingMatrix", "", !had);
    Open()->modelling.reset();
    if (had)
        PickSubtreeChanged(Open());
}

AffineTransform Database::ShowNetModelling(Key segment) const {
    return NetModelling(FindSegmentByKey(segment));
}

Key Database::ShowOwner(Key geometry) const {
    auto it = geometries_.find(geometry);
    return it == geometries_.end() ? kNoKey : it->second.owner->key;
}

// Geometry added where faces are not pickable cannot change any pick; the flags are looked
// at again when they change.
void Database::PickGeometryAdded(const Segment* owner) {
    if (pickIndex && pickIndex->HasTopLevels() && FacesPickable(owner))
        pickIndex->Invalidate();
}

void Database::PickGeometryRemoved(Key geometry) {
    if (pickIndex)
        pickIndex->GeometryRemoved(geometry);
}

void Database::PickSegmentRemoved(Key segment) {
    if (pickIndex)
        pickIndex->SegmentRemoved(segment);
}

void Database::PickSubtreeChanged(const Segment* segment) {
    if (pickIndex && pickIndex->HasTopLevels() &&
        (!segment->geometry.empty() || !segment->children.empty())) {
        pickIndex->Invalidate();
    }
}

namespace {

// The face flags (bit 0 visible, bit 1 selectable) below a segment that inherits `flags`.
int FlagsBelow(const Segment* s, int flags) {
    const SegmentAttributes& a = s->attributes;
    if (a.visibility.set & kFaces)
        flags = (flags & ~1) | ((a.visibility.on & kFaces) ? 1 : 0);
    if (a.selectability.set & kFaces)
        flags = (flags & ~2) | ((a.selectability.on & kFaces) ? 2 : 0);
    return flags;
}

bool HoldsPickableKinds(const Segment* s) {
    for (const auto& g : s->geometry) {
        if (g->kind != GeometryKind::Image)
            return true;
    }
    return false;
}

// Whether any shell or sphere of the subtree is pickable under one set of flags and not
// the other; subtrees that set both flags themselves are the same either way.
bool PickabilityDiffers(const Segment* s, int before, int after, int depth) {
    if (depth > 4096)
        return true;
    if ((before == 3) != (after == 3) && HoldsPickableKinds(s))
        return true;
    for (const auto& c : s->children) {
        const int b = FlagsBelow(c.get(), before), a = FlagsBelow(c.get(), after);
        if (b != a && PickabilityDiffers(c.get(), b, a, depth + 1))
            return true;
    }
    return false;
}

// Whether a shell or sphere of the subtree is pickable (its segment inheriting `flags`).
bool HoldsPickable(const Segment* s, int flags, int depth) {
    if (depth > 4096)
        return true;
    if (flags == 3 && HoldsPickableKinds(s))
        return true;
    for (const auto& c : s->children) {
        if (HoldsPickable(c.get(), FlagsBelow(c.get(), flags), depth + 1))
            return true;
    }
    return false;
}

}  // namespace

void Database::PickCullChanged(const Segment* segment, std::optional<bool> before) {
    if (!pickIndex || !pickIndex->HasTopLevels() || segment->attributes.backplaneCull == before)
        return;
    if (HoldsPickable(segment, FacePickFlags(segment), 0))
        pickIndex->Invalidate();
}

void Database::PickFlagsChanged(const Segment* segment, int before) {
    const int after = PickFlagsAt(segment);
    // Overlays set their flags on segments of their own, which changes nothing pickable.
    if (before != after && before >= 0 && PickabilityDiffers(segment, before, after, 0))
        pickIndex->Invalidate();
}

int Database::PickFlagsAt(const Segment* segment) const {
    if (!pickIndex || !pickIndex->HasTopLevels())
        return -1;
    return FacePickFlags(segment);
}

}  // namespace navora::platform::scene
