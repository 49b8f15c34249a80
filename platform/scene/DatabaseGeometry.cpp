// Database: geometry, images and textures, display and selection.
#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/scene/Database.h"
#include "platform/scene/PickTree.h"
#include "platform/scene/SceneRenderer.h"
#include "platform/scene/WorkerPool.h"
#include "platform/system/ClassicFormat.h"

namespace navora::platform::scene {
namespace {

// Both limits apply: 16384 x 4096 is exactly 67108864 pixels and passes, while 16384 x 16384 has
// acceptable sides but four times too many pixels.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64ll * 1024 * 1024;

}  // namespace

// hardware_concurrency may report 0 when the count is unknown, and the clamp turns that into 1.
// Sixteen cores give 4.
int DefaultThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

// The open segment's list owns the geometry, while geometries_ maps the key to plain pointers. The
// raw pointer stays good when the list grows, because only the unique_ptr moves and not the object
// it holds.
Key Database::AddGeometry(std::unique_ptr<Geometry> geometry) {
    geometry->key = TakeNamedKey();
    Segment* owner = Open();
    Geometry* raw = geometry.get();
    owner->geometry.push_back(std::move(geometry));
    geometries_[raw->key] = {owner, raw};
    // Images are not pickable, so adding one leaves the picking hierarchy valid and spares a
    // rebuild.
    if (raw->kind != GeometryKind::Image)
        PickGeometryAdded(owner);
    return raw->key;
}

// Removes what refers to the geometry (image name, selection, pick index, key) before the object
// itself is destroyed. An unknown key is ignored.
void Database::EraseGeometry(Key key) {
    auto it = geometries_.find(key);
    if (it == geometries_.end())
        return;
    Segment* owner = it->second.owner;
    Geometry* g = it->second.geometry;
    if (g->image && !g->image->name.empty()) {
        // A later image with the same folded name takes the name over. If key 5 and then key 9
        // used one name, the entry holds 9, and erasing 5 must leave it in place.
        auto name = imageNames_.find(FoldName(g->image->name));
        if (name != imageNames_.end() && name->second == key)
            imageNames_.erase(name);
    }
    if (selection_.key == key)
        selection_ = Selection{};
    PickGeometryRemoved(key);
    geometries_.erase(it);
    auto& list = owner->geometry;
    // This destroys the object, so it comes last: g is read above and compared here. The search
    // relies on AddGeometry having entered the geometry in both the map and the owner's list.
    list.erase(std::find_if(list.begin(), list.end(), [g](const auto& p) { return p.get() == g; }));
}

const Geometry* Database::FindGeometry(Key key) const {
    auto it = geometries_.find(key);
    return it == geometries_.end() ? nullptr : it->second.geometry;
}

namespace {

// Whether the shell was built from exactly these points and this face list, every face kept.
bool BuiltFrom(const Shell& s, int pointCount, const float* points, int faceListLength,
               const int* faceList) {
    // Empty input never matches, so a shell without points or faces is built afresh.
    if (pointCount <= 0 || points == nullptr || faceList == nullptr || faceListLength <= 0)
        return false;
    // The sizes are compared first so that memcmp stays inside both arrays. The comparison is by
    // bytes: 0.0 and -0.0 count as different, which costs a rebuild but never gives a wrong match.
    if (s.points.size() != static_cast<size_t>(pointCount) * 3 ||
        std::memcmp(s.points.data(), points, s.points.size() * sizeof(float)) != 0)
        return false;
    int i = 0;
    for (int f = 0; f < s.FaceCount(); ++f) {
        const int32_t start = s.faceStart[static_cast<size_t>(f)];
        const int32_t count = s.faceStart[static_cast<size_t>(f) + 1] - start;
        // A face takes one count plus its indices, and the length is tested before the list is
        // read. For the list 2,0,1,3,0,1,2 BuildShell keeps only the triangle, so the first count,
        // 2, differs from the stored 3 and the match fails.
        if (i + 1 + count > faceListLength || faceList[i] != count)
            return false;
        if (std::memcmp(s.faceIndices.data() + start, faceList + i + 1, count * sizeof(int)) != 0)
            return false;
        i += 1 + count;
    }
    // Entries left over belong to faces the shell does not have, for example ones dropped at the
    // end of the list.
    return i == faceListLength;
}

}  // namespace

// Takes ownership either way: a shell over the size limit is freed on return. The points array
// holds three floats per point, hence the factor 3.
void Database::KeepSpareShell(std::unique_ptr<Shell> shell) {
    if (!shell || shell->points.size() > kSpareShellMaxPoints * 3)
        return;
    if (spareShells_.size() >= kSpareShells) {
        // The oldest shell sits at the front and goes first. Removing it shifts the others down by
        // one, so spareNext_ moves too: 3 becomes 2 and still means the same shell.
        spareShells_.erase(spareShells_.begin());
        if (spareNext_ > 0)
            --spareNext_;
    }
    spareShells_.push_back(std::move(shell));
}

// Hands the matching shell over to the caller and removes it from the spares, or returns null when
// none was built from the same input.
std::unique_ptr<Shell> Database::TakeSpareShell(int pointCount, const float* points,
                                                int faceListLength, const int* faceList) {
    // Shells come back in the order they went (a frame redraws what the last one drew), so
    // the search starts after the last one taken.
    const size_t n = spareShells_.size();
    for (size_t j = 0; j < n; ++j) {
        // The search wraps round: with four spares and spareNext_ at 3 it tries 3, 0, 1, 2. The
        // remainder also copes with spareNext_ equal to n, and with no spares the loop body never
        // runs, so there is no division by zero.
        const size_t k = (spareNext_ + j) % n;
        if (!BuiltFrom(*spareShells_[k], pointCount, points, faceListLength, faceList))
            continue;
        std::unique_ptr<Shell> shell = std::move(spareShells_[k]);
        spareShells_.erase(spareShells_.begin() + static_cast<std::ptrdiff_t>(k));
        // After the erase, index k is the shell that followed the one taken, which is the
        // likeliest match for the next call.
        spareNext_ = k;
        // As BuildShell leaves it: no vertex parameters yet.
        std::fill(shell->uvs.begin(), shell->uvs.end(), 0.0f);
        shell->hasParameters = false;
        return shell;
    }
    return nullptr;
}

Key Database::InsertShell(int pointCount, const float* points, int faceListLength,
                          const int* faceList) {
    auto g = std::make_unique<Geometry>();
    g->kind = GeometryKind::Shell;
    // The same points and faces as a shell deleted a moment ago (overlays redrawn every
    // frame): its normals and bounds are those this one would get.
    g->shell = TakeSpareShell(pointCount, points, faceListLength, faceList);
    if (!g->shell) {
        g->shell = std::make_unique<Shell>();
        // BuildShell fails only on a negative point count or missing points. Faces with bad
        // indices are dropped, and the shell still gets a key.
        if (!BuildShell(pointCount, points, faceListLength, faceList, *g->shell)) {
            if (log_.Enabled())
                log_.Add("InsertShell",
                         std::to_string(pointCount) + "," + std::to_string(faceListLength), true);
            return kNoKey;
        }
    }
    if (log_.Enabled())
        log_.Add("InsertShell", std::to_string(pointCount) + "," + std::to_string(faceListLength));
    return AddGeometry(std::move(g));
}

void Database::SetVertexParameters(Key shell, int offset, int count, int parametersPerPoint,
                                   const float* parameters) {
    auto it = geometries_.find(shell);
    // The end test must come first, since the later terms dereference the iterator. Each point
    // needs at least u and v; further values per point are stepped over.
    const bool bad = it == geometries_.end() || it->second.geometry->kind != GeometryKind::Shell ||
                     parameters == nullptr || count <= 0 || parametersPerPoint < 2;
    if (log_.Enabled()) log_.Add("SetVertexParameters",
             std::to_string(shell) + "," + std::to_string(offset) + "," + std::to_string(count),
             bad);
    if (bad)
        return;
    SetShellParameters(*it->second.geometry->shell, offset, count, parametersPerPoint, parameters);
}

Key Database::InsertSphere(const float centre[3], float radius) {
    auto g = std::make_unique<Geometry>();
    g->kind = GeometryKind::Sphere;
    g->shell = std::make_unique<Shell>();
    // The null test has to precede BuildSphere, which reads the centre at once. The sphere is kept
    // both as a mesh and as its exact centre and radius.
    if (centre == nullptr || !BuildSphere(centre, radius, *g->shell)) {
        if (log_.Enabled()) log_.Add("InsertSphere", "", true);
        return kNoKey;
    }
    std::copy(centre, centre + 3, g->centre);
    g->radius = radius;
    if (log_.Enabled()) log_.Add("InsertSphere", system::ClassicString("%f", static_cast<double>(radius)));
    return AddGeometry(std::move(g));
}

namespace {

struct ImageFormat {
    int channels = 0;  // 4 for "rgba", 3 for "rgb", 0 for neither
    std::string name;
    std::string logArgs;
};

ImageFormat ParseImageFormat(std::string_view format, int width, int height) {
    ImageFormat f;
    // Filled in before parsing so that refused calls can be logged with the same text as accepted
    // ones.
    f.logArgs = std::string(format) + "," + std::to_string(width) + "x" + std::to_string(height);
    // Options are applied in order, so the later of "rgb" and "rgba" wins. Unknown options, and a
    // name without a value, are ignored.
    for (const OptionItem& item : ParseOptions(format)) {
        if (item.name == "rgba")
            f.channels = 4;
        else if (item.name == "rgb")
            f.channels = 3;
        else if (item.name == "name" && item.hasValue)
            f.name = item.value;
    }
    return f;
}

bool ImageSizeFits(int width, int height) {
    // The product is taken in long long and only after both sides are known to be positive and
    // within the side limit.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<long long>(width) * height <= kMaxImagePixels;
}

}  // namespace

Key Database::AddImage(std::unique_ptr<Image> image, const std::string& logArgs) {
    log_.Add("InsertImage", logArgs);
    // Copied because the image pointer is empty after the move below, and the name is needed once
    // the key exists.
    const std::string name = image->name;
    auto g = std::make_unique<Geometry>();
    g->kind = GeometryKind::Image;
    g->image = std::move(image);
    const Key key = AddGeometry(std::move(g));
    // The newest image with a given folded name replaces the earlier entry; the earlier image
    // stays reachable by its key. Unnamed images can be found by key only.
    if (!name.empty())
        imageNames_[FoldName(name)] = key;
    return key;
}

Key Database::InsertImage(double x, double y, double z, std::string_view format, int width,
                          int height, const void* data) {
    (void)x, (void)y, (void)z;  // images are never drawn, so their position is not kept
    const ImageFormat f = ParseImageFormat(format, width, height);
    // Checked before anything is allocated, which caps the pixel buffer at 67108864 x 4 =
    // 268435456 bytes.
    if (f.channels == 0 || !ImageSizeFits(width, height)) {
        log_.Add("InsertImage", f.logArgs, true);
        return kNoKey;
    }
    auto image = std::make_unique<Image>();
    Image& img = *image;
    img.width = width;
    img.height = height;
    img.name = f.name;
    const size_t pixels = static_cast<size_t>(width) * height;
    // Without data the image keeps these zeros, alpha included. Such an image can still serve as
    // the destination of UpdateOneDisplay.
    img.rgba.assign(pixels * 4, 0);
    if (data != nullptr) {
        const auto* src = static_cast<const uint8_t*>(data);
        if (f.channels == 4) {
            std::memcpy(img.rgba.data(), src, pixels * 4);
        } else {
            // Widens three bytes to four with full alpha: pixel 2 is read from bytes 6 to 8 and
            // written to bytes 8 to 11.
            for (size_t i = 0; i < pixels; ++i) {
                img.rgba[4 * i] = src[3 * i];
                img.rgba[4 * i + 1] = src[3 * i + 1];
                img.rgba[4 * i + 2] = src[3 * i + 2];
                img.rgba[4 * i + 3] = 255;
            }
        }
    }
    return AddImage(std::move(image), f.logArgs);
}

Key Database::InsertSharedImage(double x, double y, double z, std::string_view format, int width,
                                int height, std::shared_ptr<const std::vector<uint8_t>> pixels) {
    (void)x, (void)y, (void)z;
    const ImageFormat f = ParseImageFormat(format, width, height);
    // The buffer is used as it is, so only four channels will do and the size must match exactly:
    // 2 x 3 pixels need 24 bytes. ShowPartialImage checks its rectangle against width and height
    // alone and relies on this.
    if (f.channels != 4 || !ImageSizeFits(width, height) || pixels == nullptr ||
        pixels->size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        log_.Add("InsertImage", f.logArgs, true);
        return kNoKey;
    }
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->name = f.name;
    image->shared = std::move(pixels);
    return AddImage(std::move(image), f.logArgs);
}

bool Database::ShowPartialImage(Key image, int x, int y, int width, int height, void* out) const {
    const Geometry* g = FindGeometry(image);
    // The rectangle must lie wholly inside the image; nothing is clipped. Subtracting x instead of
    // adding it to width avoids int overflow: in an image 100 wide, x = 90 leaves 10, so a width
    // of 20 is refused.
    if (g == nullptr || !g->image || out == nullptr || x < 0 || y < 0 || width <= 0 ||
        height <= 0 || width > g->image->width - x || height > g->image->height - y) {
        return false;
    }
    const Image& img = *g->image;
    auto* dst = static_cast<uint8_t*>(out);
    for (int row = 0; row < height; ++row) {
        // The output rows are packed without gaps, while the source steps by the full image width.
        // In an image 100 wide, x = 10 and y = 5 start at pixel 510, byte 2040.
        std::memcpy(dst + static_cast<size_t>(row) * width * 4,
                    img.Pixels() + (static_cast<size_t>(y + row) * img.width + x) * 4,
                    static_cast<size_t>(width) * 4);
    }
    return true;
}

void Database::DefineTexture(std::string_view name, std::string_view options) {
    const std::string folded = FoldName(name);
    if (folded.empty()) {
        if (log_.Enabled()) log_.Add("DefineTexture", std::string(name), true);
        return;
    }
    TextureDefinition def;
    // A texture without a source option uses its own name, as given and not folded, as the source.
    def.source = std::string(name);
    for (const OptionItem& item : ParseOptions(options)) {
        if (item.name == "source" && item.hasValue)
            def.source = item.value;
        else if (item.name == "tiling")
            def.repeat = FoldName(item.value) == "repeat";
    }
    // Replaces an earlier definition as a whole, so options left out this time return to their
    // defaults.
    textures_[folded] = def;
    if (log_.Enabled()) log_.Add("DefineTexture", std::string(name) + "," + std::string(options));
}

void Database::UnDefineTexture(std::string_view name) {
    const size_t erased = textures_.erase(FoldName(name));
    if (log_.Enabled()) log_.Add("UnDefineTexture", std::string(name), erased == 0);
}

const Image* Database::FindImage(std::string_view name) const {
    auto it = imageNames_.find(FoldName(name));
    if (it == imageNames_.end())
        return nullptr;
    // The name leads to a key, and the key to the geometry, which owns the image returned here.
    const Geometry* g = FindGeometry(it->second);
    return g && g->image ? g->image.get() : nullptr;
}

const TextureDefinition* Database::FindTexture(std::string_view name) const {
    auto it = textures_.find(FoldName(name));
    return it == textures_.end() ? nullptr : &it->second;
}

// --- display ------------------------------------------------------------------------------

void Database::ControlUpdate(std::string_view path, std::string_view options) {
    if (log_.Enabled()) log_.Add("ControlUpdate", std::string(path) + "," + std::string(options));
    // The whole folded string has to match. Other options are logged and change nothing.
    const std::string o = FoldName(options);
    if (o == "unset redraw")
        redrawUnset_ = true;
    else if (o == "redraw")
        redrawUnset_ = false;
}

// Draws the segment into the image that its own driver attribute names, by way of the offscreen
// target.
void Database::UpdateOneDisplay(std::string_view path) {
    const Segment* seg = ResolveConst(path);
    const Key imageKey = seg ? DriverImageKey(seg->attributes) : kNoKey;
    auto it = geometries_.find(imageKey);
    // A path that does not resolve arrives here with kNoKey; the size limits are tested before the
    // target is resized.
    if (seg == nullptr || it == geometries_.end() || !it->second.geometry->image ||
        it->second.geometry->image->width > kMaxTargetSide ||
        it->second.geometry->image->height > kMaxTargetSide) {
        if (log_.Enabled()) log_.Add("UpdateOneDisplay", std::string(path), true);
        return;
    }
    if (log_.Enabled()) log_.Add("UpdateOneDisplay", std::string(path));
    Image& img = *it->second.geometry->image;
    offscreen_.Resize(img.width, img.height);
    Render(seg, offscreen_);
    offscreen_.ReadBack(0, 0, offscreen_.Width(), offscreen_.Height(), img.MutablePixels());
    // Thumbnail-sized buffers are kept for the next call; large ones are not held on to.
    if (static_cast<int64_t>(img.width) * img.height > kKeptOffscreenPixels)
        offscreen_ = Target{};
}

void Database::UpdateDisplay(Key start, Target& target) {
    // kNoKey stands for the whole scene, starting at the root.
    const Segment* seg = start == kNoKey ? root_.get() : FindSegmentByKey(start);
    if (log_.Enabled()) log_.Add("UpdateDisplay", std::to_string(start), seg == nullptr);
    Render(seg, target);
}

void Database::Render(const Segment* start, Target& target) {
    if (!renderer_)
        renderer_ = std::make_unique<SceneRenderer>();
    // The pool is reused from frame to frame and replaced only when threads_ has changed since it
    // was made.
    if (!pool_ || pool_->Threads() != threads_)
        pool_ = std::make_unique<WorkerPool>(threads_);
    renderer_->Render(*this, start, target, background_, *pool_);
}

// --- selection ----------------------------------------------------------------------------

int Database::ComputeSelectionByRay(std::string_view action, std::string_view start,
                                    const Vector3& origin, const Vector3& direction) {
    const Segment* seg = ResolveConst(start);
    if (log_.Enabled()) log_.Add("ComputeSelectionByRay", std::string(action) + "," + std::string(start),
             seg == nullptr);
    // Cleared before the search, so that a bad path or a miss does not leave the previous hit for
    // ShowSelectionPosition to report.
    selection_ = Selection{};
    if (seg == nullptr)
        return 0;
    const RayHit hit = Picker().Pick(seg, origin, direction);
    if (!hit.hit)
        return 0;
    selection_ = {true, hit.key, hit.position};
    return 1;
}

// The output is left untouched when the last selection hit nothing.
bool Database::ShowSelectionPosition(Vector3& world) const {
    if (!selection_.hit)
        return false;
    world = selection_.position;
    return true;
}

}  // namespace navora::platform::scene
