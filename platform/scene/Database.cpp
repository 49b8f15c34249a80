// Database: segments, keys and attributes. Geometry, images, textures, display and
// selection are in DatabaseGeometry.cpp.
// Sections: keys; path resolution; segments (open, close, create, delete, names);
// attributes of the open segment; camera and window.
#include "platform/scene/Database.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "platform/scene/PickTree.h"
#include "platform/system/ClassicFormat.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/WorkerPool.h"

namespace navora::platform::scene {
namespace {

// Used for log text only. %g keeps six significant digits, so 0.12345678 is logged as 0.123457,
// while the attribute is set from the number itself.
std::string Num(double v) {
    char buf[64];
    system::FormatClassic(buf, sizeof buf, "%g", v);
    return buf;
}

bool Finite3(double x, double y, double z) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

}  // namespace

Database::Database() : root_(std::make_unique<Segment>()) {
    // The root takes a key like any named segment and is entered in the map, so it can be opened
    // by key and its key is not handed out again. It has no parent, which is what ends every
    // upward walk.
    root_->key = TakeNamedKey();
    segments_[root_->key] = root_.get();
}

Database::~Database() = default;

Key Database::RootKey() const {
    return root_->key;
}

Key Database::TakeNamedKey() {
    // Positive keys for named segments and geometry; wraps around skipping keys in use.
    for (;;) {
        // The counter moves on before the key is tested, so a key in use is passed over and one
        // just freed is not handed out again until the counter has gone round.
        const Key k = nextNamedKey_;
        nextNamedKey_ = k == std::numeric_limits<Key>::max() ? 1 : k + 1;
        if (!segments_.count(k) && !geometries_.count(k))
            return k;
    }
}

Key Database::TakeAnonymousKey() {
    // From -16777216 downwards; INT32_MIN is never used so that -key always exists.
    for (;;) {
        const Key k = nextAnonymousKey_;
        // The last key handed out is min() + 1, that is -2147483647; after it the count starts
        // again from kFirstAnonymousKey.
        nextAnonymousKey_ = k == std::numeric_limits<Key>::min() + 1 ? kFirstAnonymousKey : k - 1;
        if (!segments_.count(k))
            return k;
    }
}

Segment* Database::Open() {
    // With nothing open the root stands in, so the attribute setters below always have a segment
    // to write to.
    return open_.empty() ? root_.get() : open_.back();
}

// The parent owns the new segment through its children list, while segments_ holds a plain pointer
// that Forget must remove before the segment is freed. An empty name gives an anonymous key and an
// empty folded name, which is how ResolveFrom recognises such a child.
Segment* Database::NewChild(Segment* parent, std::string_view name) {
    auto seg = std::make_unique<Segment>();
    seg->name = std::string(name);
    seg->foldedName = FoldName(name);
    seg->parent = parent;
    seg->key = name.empty() ? TakeAnonymousKey() : TakeNamedKey();
    // Taken before the move, after which `seg` is empty.
    Segment* raw = seg.get();
    segments_[raw->key] = raw;
    parent->children.push_back(std::move(seg));
    return raw;
}

// Walks the path one part at a time, starting at `base` or, after a leading "/" or "?", at the
// root. An empty path gives `base` itself. A null result means a part was not found or could not
// be created; parts created earlier in the same path stay.
Segment* Database::ResolveFrom(Segment* base, std::string_view path, bool create) {
    Segment* at = base;
    if (!path.empty() && (path.front() == '/' || path.front() == '?')) {
        at = root_.get();
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // For "a/b/c" the part is "a" and the rest "b/c"; without a slash the rest becomes empty
        // and the loop ends after this part.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const std::string folded = FoldName(part);
        // Empty parts are passed over, so "a//b/" leads to the same segment as "a/b".
        if (folded.empty() || folded == ".")
            continue;
        if (folded == "..") {
            // ".." at the root stays at the root.
            if (at->parent)
                at = at->parent;
            continue;
        }
        Segment* next = nullptr;
        if (folded.front() == '@') {
            // "@" and a key, the form ShowSegmentName writes, selects a direct child that has no
            // name. Named children are not matched by key, and text that is not a number matches
            // nothing.
            const auto k = ParseNumber(std::string_view(folded).substr(1));
            for (auto& c : at->children) {
                if (k && c->foldedName.empty() && c->key == *k)
                    next = c.get();
            }
            if (!next)
                return nullptr;  // anonymous parts are never created by name
        } else {
            // Names are compared in folded form, and the first match in creation order wins.
            for (auto& c : at->children) {
                if (c->foldedName == folded) {
                    next = c.get();
                    break;
                }
            }
            if (!next) {
                if (!create)
                    return nullptr;
                // Bound the depth: deep trees would exhaust the stack of the recursive
                // walks (and of the destructors) later.
                int depth = 0;
                // The count includes `at` and the root, so a child of the root is refused only if
                // kMaxSegmentDepth is 1 or less.
                for (const Segment* s = at; s != nullptr; s = s->parent) ++depth;
                if (depth >= kMaxSegmentDepth)
                    return nullptr;
                next = NewChild(at, part);
            }
        }
        at = next;
    }
    return at;
}

Segment* Database::Resolve(std::string_view path, bool create) {
    return ResolveFrom(Open(), path, create);
}

const Segment* Database::ResolveConst(std::string_view path) const {
    // The const_cast relies on `create` being false: ResolveFrom then only reads the tree.
    return const_cast<Database*>(this)->ResolveFrom(open_.empty() ? root_.get() : open_.back(),
                                                    path, false);
}

Segment* Database::NewAnonymousChild() {
    // The same depth limit as in ResolveFrom, needed here because anonymous children do not go
    // through a path. The null result becomes kNoKey in the callers.
    int depth = 0;
    for (const Segment* s = Open(); s != nullptr; s = s->parent) ++depth;
    return depth >= kMaxSegmentDepth ? nullptr : NewChild(Open(), "");
}

// An empty name makes a new anonymous child on each call; any other name opens the existing
// segment or creates it. On kNoKey nothing was pushed, so a CloseSegment made in answer would pop
// the segment outside.
Key Database::OpenSegment(std::string_view name) {
    Segment* seg = name.empty() ? NewAnonymousChild() : Resolve(name, true);
    if (seg == nullptr) {
        if (log_.Enabled()) log_.Add("OpenSegment", std::string(name), true);
        return kNoKey;
    }
    open_.push_back(seg);
    if (log_.Enabled()) log_.Add("OpenSegment", std::string(name));
    return seg->key;
}

void Database::OpenSegmentByKey(Key key) {
    auto it = segments_.find(key);
    if (it == segments_.end()) {
        if (log_.Enabled()) log_.Add("OpenSegmentByKey", std::to_string(key), true);
        return;
    }
    // The segment may lie anywhere in the tree. Closing it returns to whatever was open before,
    // not to its parent.
    open_.push_back(it->second);
    if (log_.Enabled()) log_.Add("OpenSegmentByKey", std::to_string(key));
}

void Database::CloseSegment() {
    // Closing with nothing open is allowed and only logged as a no-op; the root stays current.
    const bool noOp = open_.empty();
    if (!noOp)
        open_.pop_back();
    if (log_.Enabled()) log_.Add("CloseSegment", "", noOp);
}

// Resolves as OpenSegment does but leaves the open stack alone. A name that already exists gives
// the key of that segment, not a second one.
Key Database::CreateSegment(std::string_view name) {
    Segment* seg = name.empty() ? NewAnonymousChild() : Resolve(name, true);
    if (log_.Enabled()) log_.Add("CreateSegment", std::string(name), seg == nullptr);
    return seg ? seg->key : kNoKey;
}

Key Database::FindSegment(std::string_view name) const {
    // Looked up from the open segment, so an empty name gives the key of the open segment itself.
    const Segment* seg = ResolveConst(name);
    return seg ? seg->key : kNoKey;
}

const Segment* Database::FindSegmentByKey(Key key) const {
    auto it = segments_.find(key);
    return it == segments_.end() ? nullptr : it->second;
}

// Removes every reference to the subtree from the lookup tables, the selection and the pick data,
// but does not free the segments. Erase does that afterwards, so the pointers used here are still
// good.
void Database::Forget(Segment* segment) {
    for (auto& g : segment->geometry) {
        if (g->image && !g->image->name.empty()) {
            auto it = imageNames_.find(FoldName(g->image->name));
            // The name is dropped only if it still leads to this geometry; another image may have
            // taken it over since.
            if (it != imageNames_.end() && it->second == g->key)
                imageNames_.erase(it);
        }
        geometries_.erase(g->key);
        if (selection_.key == g->key)
            selection_ = Selection{};
        PickGeometryRemoved(g->key);
        // The shell is handed on for reuse now, before the geometry that holds it is destroyed
        // with its segment.
        if (g->kind == GeometryKind::Shell)
            KeepSpareShell(std::move(g->shell));
    }
    for (auto& c : segment->children) Forget(c.get());
    segments_.erase(segment->key);
    PickSegmentRemoved(segment->key);
}

// Must not be called for the root, whose parent is null; both delete functions check this first.
void Database::Erase(Segment* segment) {
    // Open segments inside the deleted subtree leave the stack.
    auto inside = [segment](const Segment* s) {
        for (; s != nullptr; s = s->parent) {
            if (s == segment)
                return true;
        }
        return false;
    };
    // This has to happen while the subtree still exists, since the test climbs the parent
    // pointers. Segments outside it keep their order on the stack.
    open_.erase(std::remove_if(open_.begin(), open_.end(), inside), open_.end());
    Forget(segment);
    auto& siblings = segment->parent->children;
    // Dropping the owning pointer frees the segment and everything below it, so it comes after the
    // stack and the tables are cleared.
    siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                [segment](const auto& p) { return p.get() == segment; }));
}

void Database::DeleteSegment(std::string_view name) {
    // An empty name would resolve to the open segment, so it is turned into a no-op here. The root
    // is refused however the path reaches it, "/" and ".." included.
    Segment* seg = name.empty() ? nullptr : Resolve(name, false);
    if (seg == nullptr || seg == root_.get()) {
        if (log_.Enabled()) log_.Add("DeleteSegment", std::string(name), true);
        return;
    }
    if (log_.Enabled()) log_.Add("DeleteSegment", std::string(name));
    Erase(seg);
}

void Database::DeleteByKey(Key key) {
    // Segments are tried first, then geometry. TakeNamedKey checks both maps, so a key it gives
    // out is not in use in either. The root's key falls through to the no-op record.
    auto it = segments_.find(key);
    if (it != segments_.end() && it->second != root_.get()) {
        if (log_.Enabled()) log_.Add("DeleteByKey", std::to_string(key));
        Erase(it->second);
        return;
    }
    if (geometries_.count(key)) {
        if (log_.Enabled()) log_.Add("DeleteByKey", std::to_string(key));
        EraseGeometry(key);
        return;
    }
    if (log_.Enabled()) log_.Add("DeleteByKey", std::to_string(key), true);
}

std::string Database::ShowSegmentName(Key key) const {
    const Segment* seg = FindSegmentByKey(key);
    // An unknown key gives an empty string, which cannot be mistaken for the root's "/".
    if (seg == nullptr)
        return {};
    if (seg == root_.get())
        return "/";
    std::vector<std::string> parts;
    // Collected from the segment upwards and joined in reverse. An unnamed segment inside "a"
    // gives something like "/a/@-16777216", which ResolveFrom can follow back.
    for (; seg != nullptr && seg != root_.get(); seg = seg->parent) {
        parts.push_back(seg->name.empty() ? "@" + std::to_string(seg->key) : seg->name);
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "/" + *it;
    return out;
}

Key Database::ShowOpenSegment() const {
    return open_.empty() ? root_->key : open_.back()->key;
}

// --- attributes ---------------------------------------------------------------------------

void Database::SetHeuristics(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetHeuristics", std::string(options));
    // The old value is read before the options are applied, because PickCullChanged is told what
    // it was and finds the new one on the segment.
    const std::optional<bool> cull = Open()->attributes.backplaneCull;
    ApplyHeuristics(options, Open()->attributes, unknown_);
    PickCullChanged(Open(), cull);
}

void Database::UnSetHeuristics() {
    SegmentAttributes& a = Open()->attributes;
    if (log_.Enabled()) log_.Add("UnSetHeuristics", "");
    const std::optional<bool> cull = a.backplaneCull;
    // Clearing the field lets the parent's setting show through again, unlike "no backplane cull",
    // which stores false. Only values of this segment are removed.
    a.backplaneCull.reset();
    PickCullChanged(Open(), cull);
    a.heuristicValues.clear();
    a.heuristicsText.clear();
}

std::string Database::ShowHeuristics() const {
    return (open_.empty() ? root_.get() : open_.back())->attributes.heuristicsText;
}

std::string Database::ShowOneNetHeuristic(std::string_view name) const {
    const std::string folded = FoldName(name);
    // The nearest segment that stores a value wins, from the open one up to the root. An empty
    // string comes back when none does.
    for (const Segment* s = open_.empty() ? root_.get() : open_.back(); s; s = s->parent) {
        auto it = s->attributes.heuristicValues.find(folded);
        if (it != s->attributes.heuristicValues.end())
            return it->second;
    }
    return {};
}

void Database::SetRenderingOptions(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetRenderingOptions", std::string(options));
    ApplyRenderingOptions(options, Open()->attributes, unknown_);
}

void Database::SetSelectability(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetSelectability", std::string(options));
    // The flags must be taken before the change; afterwards the earlier state could no longer be
    // worked out for PickFlagsChanged.
    const int before = PickFlagsAt(Open());
    ApplySelectability(options, Open()->attributes.selectability, unknown_);
    PickFlagsChanged(Open(), before);
}

void Database::SetVisibility(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetVisibility", std::string(options));
    // Visibility is reported to the pick code in the same way as selectability, so both setters
    // need this pair of calls around the change.
    const int before = PickFlagsAt(Open());
    ApplyVisibility(options, Open()->attributes.visibility, unknown_);
    PickFlagsChanged(Open(), before);
}

void Database::SetColor(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetColor", std::string(options));
    ApplyColor(options, Open()->attributes, unknown_);
}

namespace {

// Declared apart from its definition because the format attribute is not accepted on a definition.
// It lets the compiler check the arguments against the format.
std::string Fixed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Fixed(const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    const int n = system::VFormatClassic(buf, sizeof buf, format, args);
    va_end(args);
    // A count larger than the buffer is cut to 511 characters, so the string never reads past
    // `buf`; a negative count gives an empty string.
    return n < 0 ? std::string() : std::string(buf, std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
}

// The visibility text of a typed flag change, as the overlay renderer writes it.
std::string FlagText(uint32_t off, uint32_t on) {
    std::string text;
    // Puts ", " between items but not before the first. For off = kAllFlags and on = kFaces |
    // kEdges the text is "off, faces = on, edges = on".
    auto add = [&](const std::string& item) { text += (text.empty() ? "" : ", ") + item; };
    static constexpr std::pair<uint32_t, const char*> kNames[] = {
        {kFaces, "faces"}, {kLights, "lights"}, {kLines, "lines"}, {kText, "text"},
        {kImages, "images"}, {kMarkers, "markers"}, {kCuttingPlanes, "cutting planes"}};
    // The short "off" is written only when all nine flags are in the mask; otherwise each flag is
    // named.
    if ((off & kAllFlags) == kAllFlags) {
        add("off");
    } else {
        for (const auto& [flag, name] : kNames)
            if (off & flag) add(std::string(name) + " = off");
        if (off & (kEdges | kNonculledEdges)) add("edges = off");
    }
    for (const auto& [flag, name] : kNames)
        if (on & flag) add(std::string(name) + " = on");
    // The non-culled flag is tested first because "edge = nonculled" already stands for both edge
    // flags; writing "edges = on" after it would cancel the restriction when read back.
    if (on & kNonculledEdges) add("edge = nonculled");
    else if (on & kEdges) add("edges = on");
    return text;
}

}  // namespace

void Database::SetBackplaneCull(bool on) {
    if (log_.Enabled()) log_.Add("SetHeuristics", on ? "backplane cull" : "no backplane cull");
    const std::optional<bool> cull = Open()->attributes.backplaneCull;
    // The scope is needed: inside the class the member of the same name hides the free function.
    scene::SetBackplaneCull(Open()->attributes, on);
    PickCullChanged(Open(), cull);
}

void Database::SetDepthRange(double nearValue, double farValue) {
    // Logged under the name of the text call, so a reader of the log sees typed and text settings
    // alike. %f rounds the text to six decimals, while the attribute is set from the arguments.
    if (log_.Enabled()) log_.Add("SetRenderingOptions", Fixed("depth range = (%f, %f)", nearValue, farValue));
    scene::SetDepthRange(Open()->attributes, nearValue, farValue, unknown_);
}

void Database::SetTransparency(bool painters) {
    if (log_.Enabled())
        log_.Add("SetRenderingOptions", painters ? "transparency = ( style = blended, hsra = painters )"
                                                 : "transparency = ( style = blended, hsra = none )");
    scene::SetTransparency(Open()->attributes, painters);
}

void Database::SetLayerOpacity(double opacity) {
    if (log_.Enabled()) log_.Add("SetRenderingOptions", Fixed("layer opacity = %f", opacity));
    scene::SetLayerOpacity(Open()->attributes, opacity, unknown_);
}

void Database::SetScreenRange(double left, double right, double bottom, double top) {
    if (log_.Enabled())
        log_.Add("SetRenderingOptions", Fixed("screen range=(%f, %f, %f, %f)", left, right, bottom, top));
    scene::SetScreenRange(Open()->attributes, left, right, bottom, top, unknown_);
}

void Database::SetVisibilityFlags(uint32_t off, uint32_t on) {
    if (log_.Enabled()) log_.Add("SetVisibility", FlagText(off, on));
    const int before = PickFlagsAt(Open());
    // The off mask is applied before the on mask, the same order in which FlagText writes them.
    SetFlags(Open()->attributes.visibility, off, on);
    PickFlagsChanged(Open(), before);
}

void Database::SetFaceColour(double r, double g, double b, std::string_view texture, double transmission) {
    if (log_.Enabled()) {
        // The leading space makes the texture a word after the diffuse group, which is where
        // ParseChannels looks for it. Without a texture nothing is inserted.
        const std::string tex = texture.empty() ? std::string() : " " + std::string(texture);
        log_.Add("SetColor", Fixed("faces = (diffuse = (R = %f G = %f B = %f)%s, transmission = (R = %f G = %f B = %f))",
                                   r, g, b, tex.c_str(), transmission, transmission, transmission));
    }
    scene::SetFaceColour(Open()->attributes, r, g, b, texture, transmission, unknown_);
}

void Database::SetEdgeColour(double r, double g, double b, double transmission) {
    if (log_.Enabled())
        log_.Add("SetColor", Fixed("edge = ((R = %f G = %f B = %f), transmission = (R = %f G = %f B = %f))", r, g, b,
                                   transmission, transmission, transmission));
    scene::SetEdgeColour(Open()->attributes, r, g, b, transmission, unknown_);
}

void Database::SetAttributeLock(std::string_view locks) {
    // Leaves a log record and changes no attribute.
    if (log_.Enabled()) log_.Add("SetRenderingOptions", "attribute lock=" + std::string(locks));
}

void Database::UnSetFaceColor() {
    if (log_.Enabled()) log_.Add("UnSetFaceColor", "");
    // Colour and transmission are cleared together, so both come from the parent again; the
    // texture goes with the colour.
    Open()->attributes.faceDiffuse.reset();
    Open()->attributes.faceTransmission.reset();
}

void Database::UnSetEdgeColor() {
    if (log_.Enabled()) log_.Add("UnSetEdgeColor", "");
    Open()->attributes.edgeColour.reset();
    Open()->attributes.edgeTransmission.reset();
}

void Database::SetEdgePattern(std::string_view pattern) {
    if (log_.Enabled()) log_.Add("SetEdgePattern", std::string(pattern));
    // Any other pattern stores false, which overrides a dotted parent. To inherit again, use
    // UnSetEdgePattern.
    Open()->attributes.edgeDotted = FoldName(pattern) == "....";
}

void Database::UnSetEdgePattern() {
    if (log_.Enabled()) log_.Add("UnSetEdgePattern", "");
    Open()->attributes.edgeDotted.reset();
}

void Database::SetSmoothEdges(bool on) {
    Open()->attributes.smoothEdges = on;
}

void Database::SetSupersampling(int samplesPerSide) {
    // Values of 1 or less clear the setting instead of storing 1, so a stored count is always
    // above 1. Larger ones are cut to kMaxSamplesPerSide.
    const int n = std::clamp(samplesPerSide, 1, kMaxSamplesPerSide);
    if (n > 1)
        Open()->attributes.samplesPerSide = static_cast<uint8_t>(n);
    else
        Open()->attributes.samplesPerSide.reset();
}

void Database::SetEdgeWeight(double pixels) {
    const bool bad = !std::isfinite(pixels);
    if (log_.Enabled()) log_.Add("SetEdgeWeight", Num(pixels), bad);
    // Finite widths are limited to 0..256: -3 becomes 0 and 1000 becomes 256. A value that is not
    // finite leaves the earlier weight in place.
    if (!bad)
        Open()->attributes.edgeWeight = static_cast<float>(std::clamp(pixels, 0.0, 256.0));
}

void Database::SetDriverOptions(std::string_view options) {
    if (log_.Enabled()) log_.Add("SetDriverOptions", std::string(options));
    ApplyDriverOptions(options, Open()->attributes);
}

void Database::UnSetOneDriverOption(std::string_view name) {
    // Erased before logging, because the number of removed entries decides whether the record is a
    // no-op.
    const size_t erased = Open()->attributes.driverOptions.erase(FoldName(name));
    if (log_.Enabled()) log_.Add("UnSetOneDriverOption", std::string(name), erased == 0);
}

// --- camera and window --------------------------------------------------------------------

void Database::SetCameraPosition(double x, double y, double z) {
    // One bad coordinate rejects the whole point, and the call is logged as a no-op. The target
    // and up vector follow the same rule.
    const bool bad = !Finite3(x, y, z);
    if (log_.Enabled()) log_.Add("SetCameraPosition", Num(x) + "," + Num(y) + "," + Num(z), bad);
    if (!bad)
        Open()->attributes.camera.position = Vector3(x, y, z);
}

void Database::SetCameraTarget(double x, double y, double z) {
    const bool bad = !Finite3(x, y, z);
    if (log_.Enabled()) log_.Add("SetCameraTarget", Num(x) + "," + Num(y) + "," + Num(z), bad);
    if (!bad)
        Open()->attributes.camera.target = Vector3(x, y, z);
}

void Database::SetCameraUpVector(double x, double y, double z) {
    const bool bad = !Finite3(x, y, z);
    if (log_.Enabled()) log_.Add("SetCameraUpVector", Num(x) + "," + Num(y) + "," + Num(z), bad);
    if (!bad)
        Open()->attributes.camera.up = Vector3(x, y, z);
}

void Database::SetCameraField(double width, double height) {
    // Only finiteness is tested here. A zero or negative size is stored, and ResolveCamera then
    // returns an invalid camera.
    const bool bad = !(std::isfinite(width) && std::isfinite(height));
    if (log_.Enabled()) log_.Add("SetCameraField", Num(width) + "," + Num(height), bad);
    if (!bad)
        Open()->attributes.camera.field = Point2(width, height);
}

void Database::SetCameraProjection(std::string_view projection) {
    const std::string p = FoldName(projection);
    // Only the start of the word is compared, so text after the projection name is accepted. An
    // unknown projection keeps the earlier one.
    const bool known = p.rfind("orthographic", 0) == 0 || p.rfind("perspective", 0) == 0;
    if (log_.Enabled()) log_.Add("SetCameraProjection", std::string(projection), !known);
    if (known)
        Open()->attributes.camera.orthographic = p.rfind("orthographic", 0) == 0;
}

void Database::SetCamera(const Vector3& position, const Vector3& target, const Vector3& up,
                         double fieldWidth, double fieldHeight, std::string_view projection) {
    // Made of the single setters, so it leaves five log records when logging is on, and each part
    // is checked alone: a bad target is skipped while the other parts still apply.
    SetCameraPosition(position.x, position.y, position.z);
    SetCameraTarget(target.x, target.y, target.z);
    SetCameraUpVector(up.x, up.y, up.z);
    SetCameraField(fieldWidth, fieldHeight);
    SetCameraProjection(projection);
}

void Database::SetCameraNearLimit(double fraction) {
    // Stored without a range check; ResolveCamera uses its default for 0 or less and caps larger
    // values at 0.999.
    const bool bad = !std::isfinite(fraction);
    if (log_.Enabled()) log_.Add("SetCameraNearLimit", Num(fraction), bad);
    if (!bad)
        Open()->attributes.camera.nearLimit = fraction;
}

CameraComponents Database::NetCamera(Key segment) const {
    const Segment* seg = FindSegmentByKey(segment);
    std::vector<const Segment*> chain;
    // Gathered from the segment up to the root, then applied in reverse so that the deepest
    // segment has the last word on each component. An unknown key leaves the chain empty and gives
    // DefaultCamera.
    for (; seg != nullptr; seg = seg->parent) chain.push_back(seg);
    CameraComponents net = DefaultCamera();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        net = (*it)->attributes.camera.InheritFrom(net);
    }
    return net;
}

void Database::SetWindow(double left, double right, double bottom, double top) {
    // One bad side rejects the whole window. Finite sides are stored as given, without sorting or
    // clamping.
    const bool bad = !(std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) &&
                       std::isfinite(top));
    if (log_.Enabled()) log_.Add("SetWindow", Num(left) + "," + Num(right) + "," + Num(bottom) + "," + Num(top), bad);
    if (!bad)
        Open()->attributes.window = ScreenRect{left, right, bottom, top};
}

void Database::SetWindowPattern(std::string_view pattern) {
    if (log_.Enabled()) log_.Add("SetWindowPattern", std::string(pattern));
    // The attribute keeps the folded pattern, while the log keeps the text as the caller wrote it.
    Open()->attributes.windowPattern = FoldName(pattern);
}

}  // namespace navora::platform::scene
