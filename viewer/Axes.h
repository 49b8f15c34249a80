// Axes: the up and front axes of the document the viewer shows, which it hands to the engine
// (the cube's Front looks at the model's front, the tools keep the model's up upright).
//
//   DocumentAxes axes = DefaultAxesFor("house.stl", model.fileAxes);  // up +z, front -y
//   std::optional<int> up = ParseAxis("+y");                            // kAxisPlusY
//   AxisVector(axes.front);                                             // {0, -1, 0}
//
// An axis is a signed code: 1 x, 2 y, 3 z, negative for the minus side, 0 for none.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct aiMetadata;

namespace navora::viewer {

inline constexpr int kAxisPlusX = 1;
inline constexpr int kAxisPlusY = 2;
inline constexpr int kAxisPlusZ = 3;

// "+x", "-x", "x" (plus), ... "+z", "-z", case-insensitive; nothing for any other text.
std::optional<int> ParseAxis(std::string_view text);
// "+x" .. "-z"; "none" for a code that is no axis.
std::string AxisName(int axis);
// The unit vector of an axis; zero for a code that is no axis.
std::array<float, 3> AxisVector(int axis);
bool IsAxis(int axis);
// Two axes along one line (+y and -y, say) give no frame.
inline bool AxesParallel(int a, int b) { return a == b || a == -b; }
// The axis after `axis` in the order +x +y +z -x -y -z (wrapping round) that is not parallel
// to `other`: what the viewer's menu offers next.
int NextAxis(int axis, int other);

// What a model file says of its own axes (0 where it says nothing).
struct FileAxes {
    int up = 0;
    int front = 0;
};

// The axes a model file's scene metadata names, as the FBX reader reports them: "UpAxis" and
// "FrontAxis" (0 x, 1 y, 2 z) with "UpAxisSign" and "FrontAxisSign" (+1 or -1, plus when
// missing). Nothing for missing, malformed or parallel entries.
FileAxes AxesFromMetadata(const aiMetadata* metadata);

struct DocumentAxes {
    int up = kAxisPlusY;
    int front = -kAxisPlusZ;
    std::string source = "sample scene";  // where they come from, for the view line and --help
};

// The sample scene's axes: up +y, its front wall facing -z.
DocumentAxes SampleSceneAxes();

// The axes of a model file: what its metadata says (FileAxes) where it says it, else the
// format's convention by the file's extension:
//   glTF (.gltf, .glb), OBJ and every format without one of its own: up +y, front +z;
//   COLLADA (.dae) and 3DS (.3ds): up +y, front +z, the readers having turned the file's own
//     up axis (Z_UP and the like) to +y;
//   STL (.stl): up +z, front -y (the usual Z-up convention).
DocumentAxes DefaultAxesFor(const std::string& path, const FileAxes& reported);

// The default axes with the ones the user gave (0: not given) put in. False, with `why`, when
// the result has parallel axes.
bool ApplyAxisOptions(DocumentAxes& axes, int up, int front, std::string& why);

// "up +y front +z (glTF)": the view line.
std::string AxesText(const DocumentAxes& axes);

}  // namespace navora::viewer
