#include "viewer/Axes.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace navora::viewer {

std::optional<int> ParseAxis(std::string_view text) {
    int sign = 1;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (text.size() != 1) return std::nullopt;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (c < 'x' || c > 'z') return std::nullopt;
    return sign * (c - 'x' + 1);
}

bool IsAxis(int axis) { return axis != 0 && axis >= -3 && axis <= 3; }

std::string AxisName(int axis) {
    if (!IsAxis(axis)) return "none";
    return std::string(axis > 0 ? "+" : "-") + static_cast<char>('x' + std::abs(axis) - 1);
}

std::array<float, 3> AxisVector(int axis) {
    std::array<float, 3> v{0.0f, 0.0f, 0.0f};
    if (IsAxis(axis)) v[static_cast<size_t>(std::abs(axis) - 1)] = axis > 0 ? 1.0f : -1.0f;
    return v;
}

int NextAxis(int axis, int other) {
    static constexpr int kOrder[] = {1, 2, 3, -1, -2, -3};
    const int* at = std::find(std::begin(kOrder), std::end(kOrder), axis);
    size_t i = at == std::end(kOrder) ? 0 : static_cast<size_t>(at - std::begin(kOrder));
    // Four of the six lie across any axis `other`, so one round always finds one.
    for (size_t step = 1; step <= 6; ++step) {
        const int next = kOrder[(i + step) % 6];
        if (!IsAxis(other) || !AxesParallel(next, other)) return next;
    }
    return axis;
}

namespace {

// The entry of `key` (the whole key: the library's own key test also takes a key that merely
// starts the one asked for), or null.
const aiMetadataEntry* Entry(const aiMetadata& metadata, const char* key) {
    if (metadata.mKeys == nullptr || metadata.mValues == nullptr) return nullptr;
    for (unsigned i = 0; i < metadata.mNumProperties; ++i) {
        if (std::strcmp(metadata.mKeys[i].C_Str(), key) == 0) return &metadata.mValues[i];
    }
    return nullptr;
}

// An entry holding a 32-bit whole number into `value`; false for a missing entry or another type.
bool Int32Entry(const aiMetadataEntry* entry, int32_t& value) {
    if (entry == nullptr || entry->mType != AI_INT32 || entry->mData == nullptr) return false;
    std::memcpy(&value, entry->mData, sizeof value);
    return true;
}

// One axis from an index entry (0 x, 1 y, 2 z) and its sign entry (plus when missing).
int MetadataAxis(const aiMetadata& metadata, const char* axisKey, const char* signKey) {
    int32_t index = -1;
    if (!Int32Entry(Entry(metadata, axisKey), index) || index < 0 || index > 2) return 0;
    int32_t sign = 1;
    const aiMetadataEntry* signEntry = Entry(metadata, signKey);
    if (signEntry != nullptr && (!Int32Entry(signEntry, sign) || (sign != 1 && sign != -1))) return 0;
    return sign * (index + 1);
}

std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

FileAxes AxesFromMetadata(const aiMetadata* metadata) {
    FileAxes axes;
    if (metadata == nullptr) return axes;
    axes.up = MetadataAxis(*metadata, "UpAxis", "UpAxisSign");
    axes.front = MetadataAxis(*metadata, "FrontAxis", "FrontAxisSign");
    if (axes.up != 0 && axes.front != 0 && AxesParallel(axes.up, axes.front)) axes = FileAxes{};
    return axes;
}

DocumentAxes SampleSceneAxes() { return DocumentAxes{}; }

DocumentAxes DefaultAxesFor(const std::string& path, const FileAxes& reported) {
    const std::string ext = LowerExtension(path);
    DocumentAxes axes{kAxisPlusY, kAxisPlusZ, "the default for " + (ext.empty() ? std::string("the file") : ext)};
    if (ext == ".gltf" || ext == ".glb") {
        axes.source = "glTF";
    } else if (ext == ".dae") {
        axes.source = "COLLADA, read with +y up";
    } else if (ext == ".3ds") {
        axes.source = "3DS, read with +y up";
    } else if (ext == ".stl") {
        axes = {kAxisPlusZ, -kAxisPlusY, "STL, Z-up"};
    }
    // What the file says of itself wins over its format's convention; an axis it names that
    // is parallel to the other default moves that one out of the way.
    if (IsAxis(reported.up) || IsAxis(reported.front)) {
        if (IsAxis(reported.up)) axes.up = reported.up;
        if (IsAxis(reported.front)) axes.front = reported.front;
        if (AxesParallel(axes.up, axes.front)) {
            if (IsAxis(reported.up)) axes.front = NextAxis(axes.front, axes.up);
            else axes.up = NextAxis(axes.up, axes.front);
        }
        axes.source = "the file's metadata";
    }
    return axes;
}

bool ApplyAxisOptions(DocumentAxes& axes, int up, int front, std::string& why) {
    const DocumentAxes defaults = axes;
    if (IsAxis(up)) axes.up = up;
    if (IsAxis(front)) axes.front = front;
    if (AxesParallel(axes.up, axes.front)) {
        why = "the up axis " + AxisName(axes.up) + " and the front axis " + AxisName(axes.front) + " are parallel";
        if (!IsAxis(up) || !IsAxis(front)) {
            why += std::string(" (the ") + (IsAxis(up) ? "front" : "up") + " axis from " + defaults.source + ")";
        }
        why += "; give --up and --front two axes across each other";
        axes = defaults;
        return false;
    }
    if (IsAxis(up) || IsAxis(front)) {
        axes.source = IsAxis(up) && IsAxis(front) ? "the command line"
                                                  : std::string("the command line and ") + defaults.source;
    }
    return true;
}

std::string AxesText(const DocumentAxes& axes) {
    return "up " + AxisName(axes.up) + " front " + AxisName(axes.front) + " (" + axes.source + ")";
}

}  // namespace navora::viewer
