/*
 * Keeps a model in a scene database twice, once under the view and once in a separate thumbnail
 * segment, and answers the engine's questions about camera, bounds and window. LoadModel rebuilds
 * both copies and refits the current and home cameras to the model's bounding sphere. The engine
 * then reads and replaces those cameras through the get and set calls, and Render copies the
 * current one into the view segment before drawing. SetAxes has to come before LoadModel to affect
 * the fitted view.
 */
#include "viewer/ViewerHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/scene/Target.h"
#include "platform/system/Window.h"
#include "viewer/NumberText.h"

namespace navora::viewer {

using navora::platform::scene::Database;
using navora::platform::scene::Target;

namespace {

constexpr float kHalfFieldDegrees = 30.0f;   // half the opening angle of the fitted view
constexpr float kFitMargin = 1.15f;          // the sphere fills 1 / kFitMargin of the field
// From the target: along the right of a front view, the up and the front axis.
const float kThreeQuarter[3] = {1.0f, 0.8f, 1.25f};

// Fixed text with four decimals for the database's colour setting; the zero transmission leaves
// the faces opaque.
std::string FaceColour(const std::array<float, 3>& c) {
    return "faces = (diffuse = (R = " + FixedText(c[0], 4) + " G = " + FixedText(c[1], 4) + " B = " +
           FixedText(c[2], 4) + "), transmission = (R = 0 G = 0 B = 0))";
}

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
// thread and caps large machines at 8.
int RasterThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

}  // namespace

// The opens nest, which places "view" under "/driver" and "model" under "view"; each needs its own
// close. LoadModel comes last because it uses viewKey and deletes the "model" segment made here.
ViewerHost::ViewerHost(navora::platform::system::Window& window) : viewWindow(&window) {
    driverKey = db.OpenSegment("/driver");
    viewKey = db.OpenSegment("view");
    db.SetVisibility("faces = on, edges = off, lines = off, markers = off");
    modelKey = db.CreateSegment("model");
    db.CloseSegment();
    db.CloseSegment();
    db.SetBackground({206, 216, 228, 255});
    db.SetThreadCount(RasterThreads());
    LoadModel(Model{});
}

ViewerHost::~ViewerHost() = default;

// Adds the parts of loadedModel below the given segment. LoadModel and MakeThumbnailSegment share
// it, so both copies have the same geometry and colours.
void ViewerHost::InsertParts(int32_t segment) {
    {
        db.OpenSegmentByKey(segment);
        for (const ModelPart& part : loadedModel.parts) {
            if (part.triangles.empty()) continue;
            db.OpenSegment("");
            // Set between the part's own open and close, together with its shell.
            db.SetColor(FaceColour(part.colour));
            std::vector<int> faces;
            // Each face is stored as its corner count 3 and three point indices, so 12 indices
            // become 16 ints.
            faces.reserve(part.triangles.size() / 3 * 4);
            // The t + 2 bound drops an incomplete last triangle: 5 indices give one face.
            for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
                faces.insert(faces.end(), {3, part.triangles[t], part.triangles[t + 1], part.triangles[t + 2]});
            }
            db.InsertShell(part.PointCount(), part.points.data(), static_cast<int>(faces.size()), faces.data());
            db.CloseSegment();
        }
        db.CloseSegment();
    }
}

void ViewerHost::LoadModel(const Model& model) {
    // Empty both model segments by recreating them.
    loadedModel = model;
    // Cleans the host's copy, not the caller's model, before the geometry, bounds and triangle
    // count are taken from it.
    loadedModel.Sanitise();
    db.DeleteByKey(modelKey);
    // "view" is opened again so that the new "model" becomes its child. modelKey changes with each
    // load, while viewKey stays valid for the engine.
    db.OpenSegmentByKey(viewKey);
    modelKey = db.CreateSegment("model");
    db.CloseSegment();
    InsertParts(modelKey);
    MakeThumbnailSegment();
    bounds = loadedModel.Bounds();
    triangleCount = loadedModel.TriangleCount();
    // Uses the axes as they are now, and replaces a home camera set earlier.
    viewCamera = FittedView(bounds, upAxis, frontAxis);
    home = viewCamera;
}

void ViewerHost::MakeThumbnailSegment() {
    db.DeleteByKey(thumbnailKey);
    // The leading slash puts the segment outside "view", so drawing viewKey does not show this
    // copy.
    thumbnailKey = db.OpenSegment("/thumbnail");
    db.SetVisibility("faces = on, edges = off, lines = off, markers = off");
    db.CloseSegment();
    InsertParts(thumbnailKey);
}

// Stores the axes without touching either camera.
void ViewerHost::SetAxes(const std::array<float, 3>& up, const std::array<float, 3>& front) {
    upAxis = up;
    frontAxis = front;
}

Q3DCamera ViewerHost::FittedView(const BoundingSphere& sphere, const std::array<float, 3>& up,
                                 const std::array<float, 3>& front) {
    Q3DCamera camera;
    if (!sphere.found) return camera;
    // A sphere of radius 0, such as one around a single point, is treated as radius 1 so that the
    // camera keeps a distance.
    const float radius = sphere.radius > 0.0f ? sphere.radius : 1.0f;
    // The sphere, grown by the margin, just fits the opening angle: the field at the target
    // is 2 d tan(angle), and d = margin * radius / sin(angle) keeps the sphere inside it.
    const float angle = kHalfFieldDegrees * 3.14159265f / 180.0f;
    // For radius 1 the distance is 1.15 / 0.5 = 2.3 and the field 2 * 2.3 * 0.577, about 2.66.
    const float distance = kFitMargin * radius / std::sin(angle);
    const float field = 2.0f * distance * std::tan(angle);
    // A front view looks along -front with `up` up: its right is up x front.
    const std::array<float, 3> right = {up[1] * front[2] - up[2] * front[1], up[2] * front[0] - up[0] * front[2],
                                        up[0] * front[1] - up[1] * front[0]};
    // Mixes the three axes by the kThreeQuarter weights. With unit axes at right angles the length
    // is about 1.79; it is divided out below so that the eye sits exactly at distance.
    std::array<float, 3> offset{};
    for (int k = 0; k < 3; ++k) {
        offset[k] = kThreeQuarter[0] * right[k] + kThreeQuarter[1] * up[k] + kThreeQuarter[2] * front[k];
    }
    const float length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    const auto& c = sphere.centre;
    camera.setTarget(c[0], c[1], c[2]);
    camera.setPosition(c[0] + offset[0] / length * distance, c[1] + offset[1] / length * distance,
                       c[2] + offset[2] / length * distance);
    camera.setUpVector(up[0], up[1], up[2]);
    camera.setField(field, field);
    camera.setProjection(kQ3DPerspective);
    return camera;
}

namespace {

void MatchField(Q3DCamera& camera, int width, int height) {
    float field[2];
    camera.getField(field);
    const float side = std::min(field[0], field[1]);
    // Written as a negated comparison so that NaN is caught too; such a field is left as it is.
    if (!(side > 0.0f) || !std::isfinite(side)) return;
    const float shorter = static_cast<float>(std::min(width, height));
    // A 2 by 2 field in an 800 by 600 window becomes 2.67 by 2: the shorter window side keeps the
    // smaller field.
    camera.setField(side * static_cast<float>(width) / shorter, side * static_cast<float>(height) / shorter);
}

}  // namespace

// The size check also protects the division by the shorter side. The home camera is matched too,
// so going home keeps the window's aspect.
void ViewerHost::MatchFieldToWindow(int width, int height) {
    if (width <= 0 || height <= 0) return;
    MatchField(viewCamera, width, height);
    MatchField(home, width, height);
}

void ViewerHost::Render(Target& target) {
    float eye[3], at[3], up[3], field[2];
    viewCamera.getPosition(eye);
    viewCamera.getTarget(at);
    viewCamera.getUpVector(up);
    viewCamera.getField(field);
    db.OpenSegmentByKey(viewKey);
    db.SetCamera({eye[0], eye[1], eye[2]}, {at[0], at[1], at[2]}, {up[0], up[1], up[2]}, field[0], field[1],
                  viewCamera.getProjection() == kQ3DOrthographic ? "orthographic" : "perspective");
    db.CloseSegment();
    // The camera is already in the segment by now; a target without pixels skips just the drawing.
    if (target.Width() <= 0 || target.Height() <= 0) return;
    db.UpdateDisplay(viewKey, target);
}

// Each mark starts with a space so that the text can be appended to a title; with nothing set it
// is empty.
std::string ViewerHost::StatusText() const {
    std::string text;
    if (status.busy) text += " [busy]";
    if (status.nearLimit) text += " [near limit]";
    if (status.quickMoves) text += " [quick moves]";
    return text;
}

void ViewerHost::GetCamera(Q3DCamera* camera) {
    if (camera != nullptr) *camera = viewCamera;
}

// Stores a copy and asks for a redraw, which SetHomeCamera does not since the home camera is not
// on screen.
void ViewerHost::SetCamera(const Q3DCamera* camera) {
    if (camera == nullptr) return;
    viewCamera = *camera;
    viewWindow->Invalidate();
}

void ViewerHost::EndFrame(bool, int) { ++status.frames; }

// Returns 0 for success and 1 for failure, as GetBounds does. The window stays owned by whoever
// made it.
int ViewerHost::GetWindow(NavoraWindow** window) {
    if (window == nullptr) return 1;
    *window = viewWindow;
    return 0;
}

int32_t ViewerHost::GetThumbnailSegment() {
    if (triangleCount == 0) return -1;
    // The engine may delete the segment when it detaches; a later request gets a new one.
    if (db.ShowSegmentName(thumbnailKey).empty()) MakeThumbnailSegment();
    // Read after the possible rebuild, which replaces the key, so callers should ask again and not
    // keep an old one.
    return thumbnailKey;
}

// center and radius are required, found is optional. found is cleared first, so a failed call
// leaves it false; the same sphere is given whatever the first argument says.
int ViewerHost::GetBounds(bool, float (*center)[3], float* radius, bool* found) {
    if (found != nullptr) *found = false;
    if (!bounds.found || center == nullptr || radius == nullptr) return 1;
    for (int k = 0; k < 3; ++k) (*center)[k] = bounds.centre[k];
    *radius = bounds.radius;
    if (found != nullptr) *found = true;
    return 0;
}

void ViewerHost::GetHomeCamera(Q3DCamera* camera) {
    if (camera != nullptr) *camera = home;
}

void ViewerHost::SetHomeCamera(const Q3DCamera* camera) {
    if (camera != nullptr) home = *camera;
}

}  // namespace navora::viewer
