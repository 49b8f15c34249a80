// Facetor: lifecycle, layout, orientation, proximity and hit testing.
//
// Sections: [lifecycle and observers] [layout] [orientation, proximity] [hover and hit testing]
// [history]
#include "cube/Facetor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/CameraOperations.h"
#include "core/RewindHistory.h"
#include "render/Icons.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

// Internal pick ids of the face arrows: the arrow toward face k is picked as this + k.
constexpr int kArrowPickId = 100;

}  // namespace

// ---- [lifecycle and observers] ----

void FacetorObserver::OnCornerChanged(int) {}

// Closes the history change when a camera shot ends, so the view recorded is the one the shot
// arrived at.
void FacetorTransitionShotObserver::OnShotFinished(Shot*, CameraFrame&) {
    if (facetor != nullptr) facetor->RecordViewAfter();
}

Facetor::Facetor() : transitionObserver(std::make_unique<FacetorTransitionShotObserver>(this)) {
    // The constructor's first computation stores the corner while no observer listens.
    UpdateCorner();
    side = ComputeSide(parameters, viewWidth, viewHeight);
}

Facetor::~Facetor() {
    // The renderer may already be gone here (it is told through UnloadResources); the label
    // icons still held are freed without it.
    delete labelIcon;
    delete labelIconHighlighted;
}

// Keeps a plain pointer that the destructor does not delete, so the caller has to keep the object
// alive while it is set. Returns this for chained calls.
Facetor* Facetor::SetCameraOperations(CameraOperations* ops) {
    camera = ops;
    return this;
}
Facetor* Facetor::SetRenderer(Renderer* r) {
    renderer = r;
    return this;
}
Facetor* Facetor::SetHistory(RewindHistory* h) {
    history = h;
    return this;
}

// Fixed modes return their configured size unchanged. Otherwise the side is a fraction of the
// smaller view dimension: 800 x 600 with a fraction of 0.25 gives 150, which is then clamped
// between tinySize and normalSize.
int Facetor::ComputeSide(const FacetorParameters& p, int width, int height) {
    switch (p.sizeMode) {
        case kFacetorSizeTiny: return p.tinySize;
        case kFacetorSizeSmall: return p.smallSize;
        case kFacetorSizeNormal: return p.normalSize;
        case kFacetorSizeLarge: return p.largeSize;
        default: break;
    }
    const int smaller = std::max(0, std::min(width, height));
    const float scaled = static_cast<float>(smaller) * p.automaticSizeFraction;
    // A fraction that is not a number, or absurdly large, falls to the clamp below.
    const int automatic = std::isfinite(scaled) && scaled < 1.0e9f ? static_cast<int>(scaled) : 0;
    // std::clamp needs its upper bound to be no less than the lower one. The inner max ensures
    // that when normalSize is configured below tinySize; tinySize is then the result.
    return std::clamp(automatic, p.tinySize, std::max(p.tinySize, p.normalSize));
}

// Negative sizes are stored as 0, so the layout never works with a negative extent. The new
// dimensions are stored first because both the side and the layout methods read them.
void Facetor::SetViewSize(int width, int height) {
    viewWidth = std::max(0, width);
    viewHeight = std::max(0, height);
    UpdateCorner();
    side = ComputeSide(parameters, viewWidth, viewHeight);
    if (camera != nullptr && parameters.enabled) camera->UpdateView();
}

// The position is stored with y counted from the top, while layout and picking count from the
// bottom. Readers flip it: in a view 600 pixels high, cursorY 0 becomes 599.
void Facetor::SetCursorPosition(int x, int y) {
    cursorX = x;
    cursorY = y;
    UpdateHover(true);
}

void Facetor::UpdateCorner() {
    const int corner = GetCorner();
    if (corner == reportedCorner) return;
    // Stored before the observers are told, so a call that comes back here from an observer with
    // the same corner returns at once and does not notify again.
    reportedCorner = corner;
    // Copied: an observer may unregister itself while being told.
    const std::vector<FacetorObserver*> targets(observers.begin(), observers.end());
    for (FacetorObserver* o : targets) o->OnCornerChanged(reportedCorner);
}

bool Facetor::AddObserver(FacetorObserver* observer) {
    // Null is refused here, which lets UpdateCorner call the stored pointers without testing them.
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Facetor::RemoveObserver(FacetorObserver* observer) { observers.erase(observer); }

// ---- [layout] ----

Point2 Facetor::CornerPoint() const {
    // The offsets are added as they stand and are not mirrored by the corner's direction, so a
    // positive offsetX shifts the layout toward larger x at whichever corner it sits.
    const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
    return {cf.originX + parameters.offsetX, cf.originY + parameters.offsetY};
}

// Converts inward distances in units of the side into view pixels. With the corner point at x =
// 800, dirX = -1 and a side of 100, u = 0.5 gives 750.
Point2 Facetor::LayoutPoint(double u, double v) const {
    const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
    const Point2 c = CornerPoint();
    return {c.x + cf.dirX * u * side, c.y + cf.dirY * v * side};
}

Rect2 Facetor::GetCubeViewport() const {
    const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
    const Point2 c = CornerPoint();
    const double s = side * (parameters.compassShown ? parameters.compassScale : 1.0);
    // The square's near edge sits `margin` x s beyond the corner's edges (inside for a negative
    // margin), so its centre lies (0.5 + margin) x s inward from each edge.
    auto lowEdge = [s](double origin, double dir, double margin) {
        // Returns the square's lower coordinate, truncated to a whole pixel. With s = 100 and a
        // margin of 0.25, an origin of 0 and positive dir give 25, so the square spans 25 to 125;
        // an origin of 800 and negative dir give 675, so it spans 675 to 775.
        return std::trunc(dir > 0.0 ? origin + s * margin : origin - s * (1.0 + margin));
    };
    const double left = lowEdge(c.x, cf.dirX, parameters.marginX);
    const double bottom = lowEdge(c.y, cf.dirY, parameters.marginY);
    return Rect2(left + s / 2.0, bottom + s / 2.0, s / 2.0, s / 2.0);
}

// Configured positions and sizes are fractions of the side, so the buttons scale with the cube. An
// unknown button yields a default rectangle, and so does not reach the final line, where a null
// position would be read.
Rect2 Facetor::GetButtonRect(int button) const {
    const FacetorParameters& p = parameters;
    const bool compass = p.compassShown;
    const bool lockShown = camera != nullptr && camera->GetParametersConst().focusLocked;
    const float* at = nullptr;
    double size = 0.0;
    switch (button) {
        case kFacetorHome:
            // The lock takes the home button's usual place while the focus is locked, so home
            // moves to its alternative position beside it.
            at = lockShown ? (compass ? p.homePositionBesideLockCompass : p.homePositionBesideLock)
                           : (compass ? p.homePositionCompass : p.homePosition);
            size = p.homeSize * side;
            break;
        case kFacetorLock:
            at = compass ? p.homePositionCompass : p.homePosition;
            size = p.lockSize * side;
            break;
        case kFacetorMenu:
            at = compass ? p.menuPositionCompass : p.menuPosition;
            size = 2.0 * p.menuSize * side;  // the hit area is twice the drawn button
            break;
        case kFacetorLabel: {
            at = compass ? p.labelPositionCompass : p.labelPosition;
            const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
            const double v = cf.dirY > 0.0 ? at[1] * 0.925 : at[1];
            Point2 c = LayoutPoint(at[0], v);
            // Without an icon there is no extent to report, so the rectangle shrinks to the anchor
            // point.
            if (labelIcon == nullptr) return Rect2(c, Point2());
            // Moves the centre inward by half the icon's height, which leaves the near edge on the
            // anchor. With dirY = 1, an anchor at y = 100 and a height of 20, the centre is 110
            // and the label spans 100 to 120.
            c.y += cf.dirY * labelIcon->GetHeight() / 2.0;
            return Rect2(c, Point2(labelIcon->GetWidth() / 2.0, labelIcon->GetHeight() / 2.0));
        }
        default: return Rect2();
    }
    return Rect2(LayoutPoint(at[0], at[1]), Point2(size / 2.0, size / 2.0));
}

// The two roll arrows are the halves of one right triangle in the corner, cut along its diagonal:
// button 1 takes the half along the v edge, the other the half along the u edge.
void Facetor::AddRollArrow(QuadBuffer& out, int button) const {
    const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
    const Point2 c = CornerPoint();
    const double a = parameters.rollArrowSize * side;
    // (u, v) inward offsets in units of a; the texture is addressed the same way.
    static constexpr double kHalves[2][3][2] = {{{0, 0}, {1, 0}, {0.5, 0.5}}, {{0, 0}, {0.5, 0.5}, {0, 1}}};
    Vector3 p[4];
    Point2 t[4];
    for (int i = 0; i < 3; ++i) {
        const auto& uv = kHalves[button == 1 ? 1 : 0][i];
        p[i] = Vector3{c.x + cf.dirX * uv[0] * a, c.y + cf.dirY * uv[1] * a, 0.0};
        t[i] = Point2(uv[0], uv[1]);
    }
    // Counter-clockwise on screen whatever the corner's mirroring.
    if (Cross(p[1] - p[0], p[2] - p[0]).z < 0.0) {
        // When just one of dirX and dirY is negative the triangle is mirrored and runs clockwise;
        // exchanging two vertices restores the winding. With both negative it is merely turned by
        // half a circle. The texture points are exchanged too, so each vertex keeps its own.
        std::swap(p[1], p[2]);
        std::swap(t[1], t[2]);
    }
    // The triangle is passed on as a quad with its last vertex repeated. ButtonHitTest splits it
    // like other quads, and the second triangle then has no area.
    p[3] = p[2];
    t[3] = t[2];
    out.Add(p, t);
}

// ---- [orientation, proximity] ----

bool Facetor::ReadCamera() {
    // Without a camera the members from the last read stay as they are. Otherwise the result says
    // whether the view direction can be used, and viewDirection, viewUp and cubeCamera describe
    // the current view.
    if (camera == nullptr) return false;
    camera->GetCamera(viewFrame);
    const ApplicationParameters& ap = camera->GetParametersConst();
    // The mapping of the last camera read, when nothing it comes from has changed.
    CameraMapKey key;
    // Clears the padding as well, since memcmp looks at all bytes of the key; leftover bytes would
    // make equal keys differ and defeat the reuse.
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    key.eye = viewFrame.eye;
    key.target = viewFrame.target;
    key.up = viewFrame.up;
    key.frontAxis = ap.frontAxis;
    key.upAxis = ap.upAxis;
    key.eyeDistance = parameters.eyeDistance;
    key.compassScale = parameters.compassScale;
    key.fieldOfView = parameters.fieldOfView;
    key.compassShown = parameters.compassShown;
    // A match keeps all values derived below. Whatever else the mapping comes to depend on must
    // also enter the key, or a change to it would go unnoticed here.
    if (cameraMapValid && std::memcmp(&key, &cameraMap, sizeof key) == 0) return cameraValid;
    std::memcpy(static_cast<void*>(&cameraMap), &key, sizeof key);  // padding too: compared bytewise
    cameraMapValid = true;
    const CubeFrame frame = CubeFrame::FromAxes(ap.frontAxis, ap.upAxis);
    viewDirection = Normalized(frame.ToCube(Normalized(viewFrame.target - viewFrame.eye)));
    viewUp = Normalized(frame.ToCube(Normalized(viewFrame.up)));
    // A normalized direction has length 1, so 0.5 cleanly separates it from a zero vector, as when
    // eye and target coincide. A length that is not a number fails the comparison too.
    cameraValid = Length(viewDirection) > 0.5;
    // An up along the view (or missing) is replaced by any perpendicular, so the cube's
    // camera stays defined.
    Vector3 up = viewUp;
    if (Length(Cross(viewDirection, up)) < 1.0e-6) {
        // Chooses an axis well away from the view: looking along y takes x, other directions take
        // y. Only the local copy changes; viewUp keeps the camera's own value.
        up = std::fabs(viewDirection.y) < 0.9 ? Vector3{0.0, 1.0, 0.0} : Vector3{1.0, 0.0, 0.0};
    }
    const double distance = parameters.eyeDistance * (parameters.compassShown ? parameters.compassScale : 1.0);
    // The width seen at the cube's centre, with fieldOfView used as a half angle: a distance of 10
    // and 45 degrees give 2 x 10 x 1 = 20.
    const double extent = 2.0 * distance * std::tan(parameters.fieldOfView * kDegToRad);
    cubeCamera = CameraFrame{};
    cubeCamera.eye = viewDirection * -distance;
    cubeCamera.up = up;
    cubeCamera.halfAngleX = parameters.fieldOfView;
    cubeCamera.halfAngleY = parameters.fieldOfView;
    cubeCamera.fieldWidth = extent;
    cubeCamera.fieldHeight = extent;
    cubeCamera.projection = kPerspective;
    // Kept with the mapping so that OutsideFootprint need not compute a tangent on each pointer
    // move.
    cubeTan = std::tan(parameters.fieldOfView * kDegToRad);
    return cameraValid;
}

// The difference is taken as an absolute value, so an alignment that rounding lifts slightly above
// 1 still counts. With facesOnly, regions beyond the faces are never aligned.
bool Facetor::IsExactlyAligned() const {
    const int last = parameters.facesOnly ? kFacetorFaceCount : kFacetorRegionCount;
    return currentRegion >= 0 && currentRegion < last && std::fabs(1.0 - alignment) <= kFacetorAlignTolerance;
}

// Depends on near from ProximityStep and on currentRegion and alignment from OrientationStep, so
// those must be up to date before the pick geometry is chosen by this answer.
bool Facetor::FaceArrowsApply() const {
    return (near || dragging) && currentRegion >= 0 && currentRegion < kFacetorFaceCount && IsExactlyAligned();
}

bool Facetor::IsFaceArrowHovered(int face) const {
    return face >= 0 && face < kFacetorFaceCount && faceArrowHovered[face];
}

// Call after ReadCamera, whose viewDirection and cameraValid it uses. The result tells UpdateHover
// whether the region, the opacity or the nearness changed and a redraw is due.
bool Facetor::OrientationStep() {
    const int oldRegion = currentRegion;
    const double oldOpacity = opacity;
    const bool oldNear = near;

    // The closest region only changes with the view direction.
    const Vector3 towardEye = -viewDirection;
    // Compared bytewise, so even a direction that is not a number matches itself and does not
    // force the search again on each call.
    if (!closestValid || std::memcmp(&towardEye, &closestFor, sizeof towardEye) != 0) {
        closestRegion = ClosestRegion(towardEye, closestDot);
        closestFor = towardEye;
        closestValid = true;
    }
    double dot = closestDot;
    int region = closestRegion;
    // There is no current region when the camera is unusable, or when facesOnly is set and the
    // closest region is not a face. The alignment is still stored, so a reader must check
    // currentRegion first, as IsExactlyAligned does.
    if (!cameraValid || (parameters.facesOnly && region >= kFacetorFaceCount)) region = -1;
    currentRegion = region;
    alignment = dot;
    UpdateCorner();
    ProximityStep();
    return currentRegion != oldRegion || opacity != oldOpacity || near != oldNear;
}

void Facetor::ProximityStep() {
    const CornerFrame cf = CornerFrameOf(GetCorner(), viewWidth, viewHeight);
    const Point2 c = CornerPoint();
    // Distances are measured inward from the corner, so one set of limits serves all corners; a
    // negative value means the cursor is on the outer side of the corner point.
    const double dx = cf.dirX * (cursorX - c.x);
    const double dy = cf.dirY * ((viewHeight - 1.0 - cursorY) - c.y);
    const double s = side;
    const double kx = parameters.compassShown ? 1.31 : 1.0;
    const double ky = parameters.compassShown ? 1.61 : 1.2;
    const bool disabled = parameters.inputDisabled;
    // With a side of 100 this zone is 100 x 120 pixels, or 131 x 161 with the compass. Its borders
    // do not belong to it.
    near = !disabled && dx > 0.0 && dx < s * kx && dy > 0.0 && dy < s * ky;
    if (disabled) {
        proximity = 0.0;
    } else if (dragging) {
        proximity = 1.0;
    } else {
        // Each axis gives its own value and the smaller one counts, so being close on one axis is
        // not enough. With a side of 100 the fade is bounded by 105 and 180 pixels.
        proximity = std::min(1.0 - SoftStep(dx, 1.05 * s, 1.8 * s), 1.0 - SoftStep(dy, 1.05 * s, 1.8 * s));
    }
    const double inactive = parameters.inactiveOpacity;
    // Blends between the inactive opacity and 1: an inactive opacity of 0.5 and a proximity of 0.5
    // give 0.75. Disabled input stays at the inactive value even during a drag.
    opacity = disabled ? inactive : inactive + (1.0 - inactive) * proximity;
}

// A north angle that is not finite counts as 0, so it cannot spread into the compass vertices and
// the pick quads made from them.
double Facetor::NorthAngle() const {
    return std::isfinite(parameters.northAngle) ? parameters.northAngle : 0.0;
}

// Takes two directions of the default axes to world space and from there into the cube frame of
// the model's axes, so the compass follows the default orientation. With no camera, or with
// useModelAxes, the axes keep their initial values.
CompassAxes Facetor::GetCompassAxes() const {
    CompassAxes axes;
    if (camera == nullptr) return axes;
    const ApplicationParameters& ap = camera->GetParametersConst();
    if (ap.useModelAxes) return axes;
    const CubeFrame model = CubeFrame::FromAxes(ap.frontAxis, ap.upAxis);
    const CubeFrame standard = CubeFrame::FromAxes(ap.defaultFrontAxis, ap.defaultUpAxis);
    axes.a = model.ToCube(standard.ToWorld(Vector3{1.0, 0.0, 0.0}));
    axes.b = model.ToCube(standard.ToWorld(Vector3{0.0, 0.0, 1.0}));
    return axes;
}

// ---- [hover and hit testing] ----

void Facetor::UpdateHover(bool redraw) {
    if (camera == nullptr) return;
    // The order matters: ReadCamera supplies the direction that OrientationStep classifies, and
    // that step sets the nearness and region that the button and cube tests rely on.
    ReadCamera();
    bool changed = OrientationStep();
    if (parameters.enabled && !dragging) {
        // The remembered region is compared, not hoveredIndex, because it stands still during a
        // camera shot; pointer hits in that time therefore ask for no redraw of their own.
        const int oldRemembered = rememberedRegion;
        const int oldButton = hoveredButton;
        // Buttons first, so that the compass passes see this step's button.
        ButtonHitTest();
        if (!pressed) RegionHitTest();
        changed = changed || rememberedRegion != oldRemembered || hoveredButton != oldButton;
    }
    if (redraw && changed && parameters.enabled) camera->UpdateView();
}

// Answers what a cursor at (x, y) would hover, by running the real tests at that place and then
// putting the hover state back. With no camera, while disabled or during a drag it returns the
// current index without testing.
int Facetor::HoverIndexAt(int x, int y) {
    if (camera == nullptr || !parameters.enabled || dragging) return hoveredIndex;
    const int keptX = cursorX, keptY = cursorY, keptIndex = hoveredIndex, keptButton = hoveredButton;
    const int keptRemembered = rememberedRegion;
    const bool keptNear = near;
    const double keptProximity = proximity, keptOpacity = opacity;
    const auto keptArrows = faceArrowHovered;
    cursorX = x;
    cursorY = y;
    // What UpdateHover does for a new cursor under the same camera.
    ProximityStep();
    ButtonHitTest();
    if (!pressed) RegionHitTest();
    const int index = hoveredIndex;
    // The pick caches are not put back. They are stored with the inputs they were made from, so
    // the next test at the real cursor notices the difference and picks again.
    cursorX = keptX, cursorY = keptY, hoveredIndex = keptIndex, hoveredButton = keptButton;
    rememberedRegion = keptRemembered;
    near = keptNear, proximity = keptProximity, opacity = keptOpacity;
    faceArrowHovered = keptArrows;
    return index;
}

// Gives a pixel rectangle enclosing the index's pick quads, larger than their outline because it
// projects their bounding box. On false, out is left untouched and the caller has no bound to rely
// on.
bool Facetor::GetIndexPixelBounds(int index, Rect2& out) {
    if (index < 0 || index >= kFacetorDirectionCount || !cameraValid) return false;
    // The quads with and without the face arrows: the arrows come and go with the pointer.
    PickGeometryKey key = PickGeometryOf();
    const bool arrowsPossible =
        currentRegion >= 0 && currentRegion < kFacetorFaceCount && IsExactlyAligned() && index < kFacetorFaceCount;
    Box box;
    bool any = false;
    for (int variant = 0; variant < (arrowsPossible ? 2 : 1); ++variant) {
        // Turns the key into its counterpart: arrows in use are dropped, missing ones are added
        // for the current region. Both sets go into the same box, so the bounds hold whether or
        // not the pointer is near.
        if (variant == 1) key.arrowFace = key.arrowFace >= 0 ? -1 : currentRegion;
        UsePickGeometry(key);
        bool finite = true;
        if (index < kFacetorFirstLetter) {
            finite = regionPicks.AddBounds(index, box, any);
            if (finite && index < kFacetorFaceCount) finite = regionPicks.AddBounds(kArrowPickId + index, box, any);
        } else if (index < kFacetorFirstRing) {
            finite = letterPicks.AddBounds(index, box, any);
        } else {
            finite = ringPicks.AddBounds(index, box, any);
        }
        if (!finite) return false;
    }
    if (!any) return false;
    // The inverse of the pick ray (PickRay3D): a point in front of the eye to its pixel.
    const Rect2 viewport = GetCubeViewport();
    const Vector3 d = cubeCamera.target - cubeCamera.eye;
    const Vector3 forward = Normalized(d);
    const Vector3 across = Normalized(Cross(d, cubeCamera.up));
    const Vector3 up = Normalized(Cross(Cross(d, cubeCamera.up), d));
    const double tx = std::tan(cubeCamera.halfAngleX * kDegToRad);
    const double ty = std::tan(cubeCamera.halfAngleY * kDegToRad);
    if (!(tx > 0.0 && ty > 0.0 && std::isfinite(tx) && std::isfinite(ty))) return false;
    double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose between the low and high side of each axis: corner 5 is
        // high x, low y, high z.
        const Vector3 p{corner & 1 ? box.hi.x : box.lo.x, corner & 2 ? box.hi.y : box.lo.y,
                        corner & 4 ? box.hi.z : box.lo.z};
        const Vector3 v = p - cubeCamera.eye;
        const double depth = Dot(v, forward);
        // A corner level with the eye or behind it has no pixel. Written as a negation, the test
        // also rejects a depth that is not a number.
        if (!(depth > 0.0)) return false;
        // Dividing by depth x tangent gives the offset as a fraction of the half view: 1 across at
        // depth 10 with a tangent of 0.2 is 0.5, which with a half size of 60 and a centre of 100
        // lands on 130.
        const double px = viewport.center.x + Dot(v, across) / (depth * tx) * viewport.halfSize.x;
        const double py = viewport.center.y + Dot(v, up) / (depth * ty) * viewport.halfSize.y;
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return false;
    // Two pixels more on each side for the rounding of the rays.
    const double margin = 2.0;
    out = Rect2((minX + maxX) / 2.0, (minY + maxY) / 2.0, (maxX - minX) / 2.0 + margin, (maxY - minY) / 2.0 + margin);
    return true;
}

// Needs the results of ReadCamera and OrientationStep, and ButtonHitTest must have run first,
// because a hovered button takes the compass out of the test. Callers make sure that a camera is
// set.
void Facetor::RegionHitTest() {
    const FacetorParameters& p = parameters;
    if (renderer == nullptr || p.inputDisabled || !p.cubePickable || menuOpen || !cameraValid) {
        hoveredIndex = -1;
        faceArrowHovered.fill(false);
        lastPick.valid = false;
    } else if (const Rect2 viewport = GetCubeViewport();
               OutsideFootprint(Point2(cursorX, viewHeight - 1.0 - cursorY), viewport,
                                p.compassShown && hoveredButton == -1)) {
        // Nothing of the cube can be under the pointer: no pass would hit.
        hoveredIndex = -1;
        faceArrowHovered.fill(false);
    } else {
        RegionPickInputs in;
        std::memset(static_cast<void*>(&in), 0, sizeof in);  // the key is compared bytewise, padding included
        in.pointer = Point2(cursorX, viewHeight - 1.0 - cursorY);
        in.viewport = viewport;
        in.eye = cubeCamera.eye;
        in.target = cubeCamera.target;
        in.up = cubeCamera.up;
        in.halfAngleX = cubeCamera.halfAngleX;
        in.halfAngleY = cubeCamera.halfAngleY;
        // Whether the camera looks upward in world space; PickRegions uses it to decide if the
        // compass letters are tested before or after the cube.
        in.looksUp = viewFrame.target.y - viewFrame.eye.y > 0.0;
        in.compass = p.compassShown && hoveredButton == -1;
        in.facesOnly = p.facesOnly;
        in.geometry = PickGeometryOf();
        // The same question as the last one (the view manager's cursor update after the cube's
        // own move, the frame's draw after both): the same answer.
        if (!lastPick.valid || std::memcmp(&in, &lastPick.inputs, sizeof in) != 0) {
            PickRegions(in);
            std::memcpy(static_cast<void*>(&lastPick.inputs), &in, sizeof in);
            lastPick.valid = true;
        }
        hoveredIndex = lastPick.index;
        faceArrowHovered = lastPick.arrows;
    }
    // During a camera shot the remembered region is frozen while hoveredIndex goes on following
    // the pointer.
    if (!camera->IsShotActive()) rememberedRegion = hoveredIndex;
}

// Collects what the pick quads depend on, for bytewise comparison. A new parameter that shapes the
// quads must be added here, or stale quads stay in use. Without the compass, axes and turn stay
// zero, so changing the north angle then causes no rebuild.
Facetor::PickGeometryKey Facetor::PickGeometryOf() const {
    const FacetorParameters& p = parameters;
    PickGeometryKey k;
    std::memset(static_cast<void*>(&k), 0, sizeof k);
    k.viewDirection = viewDirection;
    k.faceHalfSize = p.faceHalfSize;
    k.bevelWidth = p.bevelWidth;
    k.extraDepth = p.extraDepth;
    k.arrowSize = p.arrowSize;
    k.arrowGap = p.arrowGap;
    k.letterRadius = p.letterRadius;
    k.drop = p.drop;
    k.arrowFace = FaceArrowsApply() ? currentRegion : -1;
    k.compass = p.compassShown;
    if (k.compass) {
        k.axes = GetCompassAxes();
        k.turn = NorthAngle() + 90.0;
    }
    return k;
}

// Sizes and the view direction are read from the members, not from k, so k must describe the
// present state. GetIndexPixelBounds may alter arrowFace because that value is taken from k.
void Facetor::BuildPickGeometry(const PickGeometryKey& k) {
    const FacetorParameters& p = parameters;
    regionPicks.Clear();
    letterPicks.Clear();
    ringPicks.Clear();
    for (int i = 0; i < kFacetorRegionCount; ++i) {
        scratch.Clear();
        AddBox(scratch, WidenForPick(p, i, RegionBox(p, i), viewDirection), 0.0);
        regionPicks.Add(i, scratch.points.data(), scratch.VertexCount());
    }
    if (k.arrowFace >= 0) {
        for (int f = 0; f < kFacetorFaceCount; ++f) {
            scratch.Clear();
            // A false result means that no arrow leads from the current face to f, and no quad is
            // entered for it.
            if (AddFaceArrow(scratch, p, k.arrowFace, f, true)) {
                regionPicks.Add(kArrowPickId + f, scratch.points.data(), scratch.VertexCount());
            }
        }
    }
    if (k.compass) {
        for (int i = kFacetorFirstLetter; i < kFacetorFirstRing; ++i) {
            scratch.Clear();
            AddCompassLetter(scratch, p, k.axes, i, k.turn);
            letterPicks.Add(i, scratch.points.data(), scratch.VertexCount());
        }
        for (int i = kFacetorFirstRing; i < kFacetorDirectionCount; ++i) {
            scratch.Clear();
            AddCompassRingSquare(scratch, p, k.axes, i, k.turn);
            ringPicks.Add(i, scratch.points.data(), scratch.VertexCount());
        }
    }
    // Copied as raw bytes so that the padding matches too when UsePickGeometry compares the keys.
    std::memcpy(static_cast<void*>(&pickGeometry), &k, sizeof k);
    pickGeometryValid = true;
}

// Keeps two sets of quads. When the pointer moves in and out of the near zone the key alternates
// between two values, and after each has been built once, switching is a swap and not a rebuild.
void Facetor::UsePickGeometry(const PickGeometryKey& key) {
    if (pickGeometryValid && std::memcmp(&key, &pickGeometry, sizeof pickGeometry) == 0) return;
    // Must be decided before the swaps, because afterwards the spare slot holds the former current
    // key.
    const bool spareFits = sparePicks.valid && std::memcmp(&key, &sparePicks.key, sizeof key) == 0;
    // The current quads become the spare ones (the spare's are taken or rebuilt over).
    std::swap(regionPicks, sparePicks.regions);
    std::swap(letterPicks, sparePicks.letters);
    std::swap(ringPicks, sparePicks.rings);
    std::swap(pickGeometry, sparePicks.key);
    std::swap(pickGeometryValid, sparePicks.valid);
    if (!spareFits) BuildPickGeometry(key);
}

bool Facetor::OutsideFootprint(Point2 pointer, const Rect2& viewport, bool compass) {
    // The radii read below belong to whichever pick sets are current, so the matching ones have to
    // be selected first.
    UsePickGeometry(PickGeometryOf());
    // Every pick quad lies within `radius` of the cube camera's target; a ray from the eye
    // misses that sphere when its angle to the view axis has a tangent above R / sqrt(L^2 - R^2).
    // The ray's tangent is that of the pointer's place on the view plane: (ux tan ax, uy tan ay).
    double radius = regionPicks.Radius();
    if (compass) radius = std::max({radius, letterPicks.Radius(), ringPicks.Radius()});
    const double l = Length(cubeCamera.target - cubeCamera.eye);
    // Both half angles are the cube's field of view.
    const double tx = cubeTan;
    const double ty = cubeTan;
    const double ux = (pointer.x - viewport.center.x) / viewport.halfSize.x;
    const double uy = (pointer.y - viewport.center.y) / viewport.halfSize.y;
    const double r = radius * 1.001 + 1.0e-9;  // generous: the ray is built with rounding
    // False is the cautious answer: it leads to a full pick. The limit on l keeps the eye well
    // outside the sphere, so the divisor below is positive.
    if (!(std::isfinite(r) && std::isfinite(l) && l > 2.0 * r && tx > 0.0 && ty > 0.0 && tx < 1.0e6 && ty < 1.0e6)) {
        return false;
    }
    const double ax = ux * tx;
    const double ay = uy * ty;
    // With r = 1 and l = 5 the limit is 1.01 / 24, about 0.042, so the pointer is outside once its
    // tangent exceeds roughly 0.205. The extra one percent makes borderline rays go through the
    // pick.
    return ax * ax + ay * ay > 1.01 * r * r / (l * l - r * r);
}

// Works through the sets in order of precedence, each pass running only if the earlier ones gave
// no hit: letters first when looking up, then regions with arrows, letters when looking down, and
// ring squares last. The inputs must have been taken from the present cubeCamera, as the ray is
// built from that.
void Facetor::PickRegions(const RegionPickInputs& in) {
    UsePickGeometry(in.geometry);
    lastPick.arrows.fill(false);
    Vector3 origin;
    Vector3 direction;
    PickRay3D(in.pointer, in.viewport, cubeCamera, origin, direction);
    // One pass as the renderer would make it: every quad of the set against a fresh ray.
    auto pass = [&](const PickSet& set) {
        double best = std::numeric_limits<double>::max();
        int id = -1;
        if (!set.Misses(origin, direction)) set.Pick(origin, direction, best, id);
        return id;
    };
    int hit = -1;
    if (in.compass && in.looksUp) hit = pass(letterPicks);
    if (hit < 0) {
        hit = pass(regionPicks);
        if (hit >= kArrowPickId) {
            // Pick id 103 is the arrow toward face 3: the hit becomes 3 and arrows[3] records that
            // it was the arrow and not the face itself.
            hit -= kArrowPickId;
            lastPick.arrows[hit] = true;
        }
        // A region other than a face counts as no hit, so letters and ring squares behind it can
        // still be found.
        if (in.facesOnly && hit >= kFacetorFaceCount) hit = -1;
    }
    if (hit < 0 && in.compass && !in.looksUp) hit = pass(letterPicks);
    if (hit < 0 && in.compass) hit = pass(ringPicks);
    lastPick.index = hit;
}

// Applies the same precedence as PickRegions, but sends the quads to the renderer and uses neither
// lastPick nor the stored pick sets. A camera must be set, since its shot state is read at the
// end.
void Facetor::RegionHitTestThroughRenderer() {
    hoveredIndex = -1;
    faceArrowHovered.fill(false);
    const FacetorParameters& p = parameters;
    if (renderer != nullptr && !p.inputDisabled && p.cubePickable && !menuOpen && cameraValid) {
        const Point2 pointer(cursorX, viewHeight - 1.0 - cursorY);
        const Rect2 viewport = GetCubeViewport();
        const bool compass = p.compassShown && hoveredButton == -1;
        const bool looksUp = viewFrame.target.y - viewFrame.eye.y > 0.0;
        const CompassAxes axes = GetCompassAxes();
        const double turn = NorthAngle() + 90.0;
        auto pass = [&](int first, int last, auto add) {
            renderer->BeginPick(pointer, viewport, cubeCamera, kOverlay3D);
            for (int i = first; i < last; ++i) {
                scratch.Clear();
                add(i);
                renderer->PickQuads(scratch.VertexCount(), scratch.points.data(), i);
            }
        };
        auto letters = [&] {
            pass(kFacetorFirstLetter, kFacetorFirstRing, [&](int i) { AddCompassLetter(scratch, p, axes, i, turn); });
            return renderer->GetPickedId();
        };
        int hit = -1;
        if (compass && looksUp) hit = letters();
        if (hit < 0) {
            pass(0, kFacetorRegionCount, [&](int i) {
                AddBox(scratch, WidenForPick(p, i, RegionBox(p, i), viewDirection), 0.0);
            });
            // The arrows join the pass just begun for the regions, so both compete for one hit;
            // the picked id may be read only after them.
            if (FaceArrowsApply()) {
                for (int k = 0; k < kFacetorFaceCount; ++k) {
                    scratch.Clear();
                    if (AddFaceArrow(scratch, p, currentRegion, k, true)) {
                        renderer->PickQuads(scratch.VertexCount(), scratch.points.data(), kArrowPickId + k);
                    }
                }
            }
            hit = renderer->GetPickedId();
            if (hit >= kArrowPickId) {
                hit -= kArrowPickId;
                faceArrowHovered[hit] = true;
            }
            if (p.facesOnly && hit >= kFacetorFaceCount) hit = -1;
        }
        if (hit < 0 && compass && !looksUp) hit = letters();
        if (hit < 0 && compass) {
            pass(kFacetorFirstRing, kFacetorDirectionCount,
                 [&](int i) { AddCompassRingSquare(scratch, p, axes, i, turn); });
            hit = renderer->GetPickedId();
        }
        hoveredIndex = hit;
    }
    if (!camera->IsShotActive()) rememberedRegion = hoveredIndex;
}

// The label has its own switch and ignores nearness and dragging. The remaining buttons need
// buttonsShown, no drag in progress, and a pointer close enough unless they are set to be shown at
// all times.
bool Facetor::ButtonShown(int button) const {
    const FacetorParameters& p = parameters;
    if (button == kFacetorLabel) return p.labelShown && labelIcon != nullptr;
    if (!p.buttonsShown || dragging) return false;
    if (!(near || proximity >= 0.0001 || p.buttonsAlwaysShown)) return false;
    switch (button) {
        case kFacetorRollCounterClockwise:
        case kFacetorRollClockwise: return faceArrowsShown;
        case kFacetorHome: return p.homeShown;
        case kFacetorLock: return camera != nullptr && camera->GetParametersConst().focusLocked;
        case kFacetorMenu: return true;
        default: return false;
    }
}

void Facetor::ButtonHitTest() {
    // Cleared before the early returns, so a menu, a running shot or disabled input leaves no
    // button hovered from an earlier test.
    hoveredButton = -1;
    if (renderer == nullptr || menuOpen || parameters.inputDisabled || camera == nullptr || camera->IsShotActive()) {
        return;
    }
    // No button can be shown: none can be hit.
    const FacetorParameters& p = parameters;
    const bool label = p.labelShown && labelIcon != nullptr;
    const bool others = p.buttonsShown && !dragging && (near || proximity >= 0.0001 || p.buttonsAlwaysShown);
    if (!label && !others) return;
    // The renderer's 2D pick, made here: a ray from (x, y, -1) straight into the view, the
    // nearest hit winning and the earlier button at equal distance.
    const Vector3 origin(cursorX, viewHeight - 1.0 - cursorY, -1.0);
    const Vector3 direction(0.0, 0.0, 1.0);
    double best = std::numeric_limits<double>::max();
    // The quads lie at z = 0 and the ray starts at z = -1, so hits come at the same distance. The
    // strict comparison below then keeps the first one, which gives the label precedence over the
    // others.
    for (int b : {kFacetorLabel, 0, 1, 2, 3, 4}) {
        if (!ButtonShown(b)) continue;
        Vector3 q[4];
        if (b == kFacetorRollCounterClockwise || b == kFacetorRollClockwise) {
            scratch.Clear();
            AddRollArrow(scratch, b);
            std::copy(scratch.points.begin(), scratch.points.begin() + 4, q);
        } else {
            const Rect2 r = GetButtonRect(b);
            q[0] = Vector3{r.Left(), r.Bottom(), 0.0};
            q[1] = Vector3{r.Right(), r.Bottom(), 0.0};
            q[2] = Vector3{r.Right(), r.Top(), 0.0};
            q[3] = Vector3{r.Left(), r.Top(), 0.0};
        }
        double t = 0.0;
        const bool hit = IntersectRayTriangle(origin, direction, q[0], q[1], q[2], t) ||
                         IntersectRayTriangle(origin, direction, q[2], q[3], q[0], t);
        if (hit && t < best) {
            best = t;
            hoveredButton = b;
        }
    }
    // While a button is held down no other one can become hovered. Moving off it clears the hover,
    // and moving back restores it.
    if (pressed && hoveredButton != pressedButton) hoveredButton = -1;
}

// Folds the hover state into one number. Cube and compass hits come before buttons, ring squares
// share a single code, and an arrow gets a code apart from the face it leads to.
int Facetor::GetHitCode() const {
    if (hoveredIndex >= kFacetorFirstLetter && hoveredIndex < kFacetorDirectionCount) {
        return hoveredIndex >= kFacetorFirstRing ? kFacetorHitRing : hoveredIndex + kFacetorHitLetterOffset;
    }
    if (hoveredIndex < 0 || hoveredIndex >= kFacetorFirstLetter) {
        if (parameters.buttonsShown && hoveredButton >= 0 && hoveredButton <= kFacetorMenu) {
            return hoveredButton + kFacetorHitFirstButton;
        }
        return kFacetorHitNothing;
    }
    if (hoveredIndex < kFacetorFaceCount && faceArrowHovered[hoveredIndex]) {
        return hoveredIndex + kFacetorHitFirstArrow;
    }
    return hoveredIndex;
}

// ---- [history] ----

void Facetor::RecordViewBefore() {
    // To be called before the camera moves, since the frame is taken at this moment;
    // RecordViewAfter completes the pair. Without a camera or a history nothing is recorded.
    if (camera == nullptr || history == nullptr) return;
    history->BeginChange(camera->GetCameraFrame());
}

void Facetor::RecordViewAfter() {
    if (camera == nullptr || history == nullptr) return;
    history->EndChange(camera->GetCameraFrame());
}

}  // namespace Navora
