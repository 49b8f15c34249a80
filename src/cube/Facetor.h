// Facetor: the orientation cube in a corner of the view. It shows the model's orientation as a
// bevelled cube of 26 regions (faces, edges, corners), optionally ringed by a compass, with
// home, lock, menu, two roll arrows and a label around it. A click on a region turns the camera
// to that view, a drag orbits it, the menu button and a right click ask the host for its menu.
//
//   Facetor cube;
//   cube.SetCameraOperations(&camera)->SetRenderer(&renderer)->SetHistory(&history);
//   cube.LoadResources();
//   cube.SetViewSize(800, 600);                  // corner, side, layout
//   cube.SetCursorPosition(x, height - y - 1);   // every move: hover and fade
//   cube.OnButtonDown(x, y); cube.OnButtonUp(x, y);
//   cube.Draw();                                 // once per frame
//   cube.UnloadResources();                      // before the renderer goes
//
// Sections of the implementation: Facetor.cpp (lifecycle, layout, orientation, hit testing),
// FacetorDraw.cpp (drawing, resources, label), FacetorInput.cpp (clicks, drags, menus),
// FacetorPick.cpp (the hit test of the pick quads).
//
// The cube hit-tests its own pick quads (the answer the renderer's pick of them would give) and
// remembers the last question and answer, so that asking again for the same pointer, camera
// and settings (the view manager after the cube's own move, the frame's draw after both) costs
// a comparison; a pointer whose ray passes outside the sphere holding the pick quads is not
// tested at all. Its drawn parts are kept from frame to frame and made again only when what each
// is made from changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "core/CameraFrame.h"
#include "core/ShotObserver.h"
#include "cube/FacetorFootprint.h"
#include "cube/FacetorGeometry.h"
#include "cube/FacetorModel.h"
#include "cube/FacetorObserver.h"
#include "cube/FacetorPick.h"
#include "cube/FacetorParameters.h"
#include "render/Rect2.h"

namespace Navora {

class CameraOperations;
class DynamicIcon2D;
class Renderer;
class RewindHistory;
class Facetor;

// Records the view after a transition the cube started.
class FacetorTransitionShotObserver : public ShotObserver {
public:
    explicit FacetorTransitionShotObserver(Facetor* cube) : facetor(cube) {}
    void OnShotFinished(Shot* shot, CameraFrame& frame) override;

private:
    Facetor* facetor;  // not owned: the cube that owns this observer
};

class Facetor {
public:
    Facetor();
    Facetor(const Facetor&) = delete;
    Facetor& operator=(const Facetor&) = delete;

    // Virtual operations, slot order.
    virtual ~Facetor();                                         // 0
    virtual Facetor* SetCameraOperations(CameraOperations* ops);  // 1
    virtual Facetor* SetRenderer(Renderer* r);                  // 2
    virtual Facetor* SetHistory(RewindHistory* h);              // 3
    virtual bool LoadResources();                               // 4: false without a renderer
    virtual bool UnloadResources();                             // 5: false without a renderer
    virtual void Draw();                                        // 6
    virtual bool OnMouseMove(int x, int y);                     // 7: → dragging
    virtual bool OnButtonDown(int x, int y);                    // 8: → handled
    virtual bool OnButtonUp(int x, int y);                      // 9: → handled
    virtual void OnRightButtonUp();                             // 10
    virtual bool ShowLabelMenu();                               // 11
    virtual void GoHome();                                      // 12
    virtual void UpdateHover(bool redraw);                      // 13
    virtual void RecordViewBefore();                            // 14
    virtual void RecordViewAfter();                             // 15

    // Stores the view size, recomputes corner and side, and asks for a redraw when attached
    // and enabled. Negative sizes count as 0.
    void SetViewSize(int width, int height);
    // The cursor, y counted from the top as the view manager passes it; updates the hover.
    void SetCursorPosition(int x, int y);
    // The index (-1 none, as GetHoveredIndex) the hover would give for the cursor at (x, y),
    // with the camera as the cube last read it. The cube is left as it was: cursor, hover,
    // proximity and opacity, and no redraw is asked for.
    int HoverIndexAt(int x, int y);
    // View pixels (origin bottom left) outside which the hover cannot give `index` (0..57) under
    // the camera as last read: the projection of the boxes around its pick quads, the face
    // arrows' included. False when no such rectangle can be given (no quads, a box reaching
    // behind the cube's eye, values that are not finite).
    bool GetIndexPixelBounds(int index, Rect2& out);
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    bool IsCursorNear() const { return near; }
    bool IsDragging() const { return dragging; }
    // No press is in progress on the cube.
    bool IsIdle() const { return !pressed; }
    // The hovered region: -1 none, 0..25 cube regions, 26..29 compass letters, 30..57 the ring.
    int GetHoveredIndex() const { return hoveredIndex; }
    int GetHoveredButton() const { return hoveredButton; }
    // A cube region or compass letter (0..29) / the compass ring or a letter (26..57) is hovered.
    bool IsRegionOrLetterHovered() const { return hoveredIndex >= 0 && hoveredIndex < kFacetorFirstRing; }
    bool IsCompassHovered() const { return hoveredIndex >= kFacetorFirstLetter; }
    // What observers are told lies under the cursor (see the hit codes in FacetorModel.h).
    int GetHitCode() const;
    // The region of the current view (-1 none) and its dot product with the reversed view.
    int GetCurrentRegion() const { return currentRegion; }
    double GetAlignment() const { return alignment; }
    bool IsExactlyAligned() const;
    double GetProximity() const { return proximity; }
    double GetOpacity() const { return opacity; }
    bool AreFaceArrowsShown() const { return faceArrowsShown; }
    bool IsFaceArrowHovered(int face) const;
    // The cube's side in pixels (without the compass scale).
    int GetSide() const { return side; }
    // The corner in effect, 0..3 (an out-of-range setting counts as top right).
    int GetCorner() const { return ValidCorner(parameters.corner); }
    // The room cube, compass and label take in the corner (FacetorFootprint.cpp).
    FacetorFootprint GetFootprint() const;
    // Pixels the cube is moved along y from its corner (negative: down).
    void SetVerticalOffset(int v) { parameters.offsetY = v; }
    int GetVerticalOffset() const { return parameters.offsetY; }
    FacetorParameters& GetParameters() { return parameters; }
    const FacetorParameters& GetParameters() const { return parameters; }
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }

    // Layout in view pixels (origin bottom left): the square viewport the cube is drawn in, and
    // the rectangle of button 2..5 (home, lock, menu as hit area, label).
    Rect2 GetCubeViewport() const;
    Rect2 GetButtonRect(int button) const;
    // The cube's own camera for the current view, in the cube frame.
    CameraFrame GetCubeCamera() const { return cubeCamera; }

    // Replaces the label text and remakes both label icons (only with a renderer and the label
    // shown); recomputes the side and asks for a redraw when `redraw` is set.
    void SetLabelText(const std::wstring& text, bool redraw);
    const std::wstring& GetLabelText() const { return labelText; }
    // Focus lock: sets the focus sphere from the pivot or the home sphere; flips the lock when
    // `toggle` is set. Needs a camera.
    void ToggleFocusLock(bool toggle);

    bool AddObserver(FacetorObserver* observer);
    void RemoveObserver(FacetorObserver* observer);

    // Side from the size mode: fixed sizes for modes 1..4, else 0.17 of the smaller view
    // dimension, truncated and clamped to tiny..normal.
    static int ComputeSide(const FacetorParameters& p, int viewWidth, int viewHeight);

protected:
    // For subclasses that stand in for the cube's own hit testing and dragging.
    void SetCursorNear(bool on) { near = on; }
    void SetHoveredIndex(int index) { hoveredIndex = index; }
    void SetHoveredButton(int button) { hoveredButton = button; }
    void SetDragging(bool on) { dragging = on; }
    bool HasRenderer() const { return renderer != nullptr; }

    // Tells observers when the corner differs from the one last reported.
    void UpdateCorner();
    // Reads the camera and maps its direction and up into the cube frame. False without a
    // camera or for a camera without a direction.
    bool ReadCamera();
    // Current region, corner, proximity and opacity; true when region, opacity or near changed.
    bool OrientationStep();
    // The cursor's part of it: near, proximity and opacity.
    void ProximityStep();
    void RegionHitTest();
    // The region hit test made through the renderer's BeginPick and PickQuads, quad list by
    // quad list: what RegionHitTest answers, kept as the reference its tests compare with.
    void RegionHitTestThroughRenderer();
    void ButtonHitTest();
    // Whether button 0..4 may be drawn and hit now.
    bool ButtonShown(int button) const;
    bool FaceArrowsApply() const;
    // North angle with a non-finite value read as 0.
    double NorthAngle() const;
    CompassAxes GetCompassAxes() const;
    // Corner position with the pixel offsets, and a (u, v) layout position in side units.
    Point2 CornerPoint() const;
    Point2 LayoutPoint(double u, double v) const;
    // The roll arrow triangle of button 0 or 1 as a 2D quad (last vertex repeated), with its
    // texture coordinates.
    void AddRollArrow(QuadBuffer& out, int button) const;
    // Plays the view-align shot of a region / letter / roll click.
    bool ClickAction();
    bool PlayTransition(bool started);
    void ComputeCompassFlips();
    void NotifyClicked(int code);
    // Remakes the parts of the cube's drawing whose inputs changed since the last draw.
    void UpdateDrawGeometry();
    // `alpha`: the opacity of each part, 1 when the renderer fades the cube as one layer.
    void DrawCube(double alpha);
    void DrawButtons();
    // Bevel width at which a hovered corner is drawn (model units).
    double CornerHighlightBand() const;
    // How far the face arrows are faded in: 1 while they apply, rising over the last degrees
    // of a transition that ends on a face, else 0.
    double FaceArrowFadeIn() const;
    void ReleaseLabelIcons();
    void MakeLabelIcons(const std::wstring* text);

    FacetorParameters parameters;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    RewindHistory* history = nullptr;    // not owned
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t side = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;  // counted from the opposite edge, as delivered
    int32_t hoveredIndex = -1;
    int32_t rememberedRegion = -1;  // last hovered or clicked, frozen while a shot runs
    int32_t hoveredButton = -1;
    int32_t pressedButton = -1;
    int32_t currentRegion = -1;
    double alignment = -1.0;
    double proximity = 0.0;
    double opacity = 1.0;
    bool near = false;
    bool menuOpen = false;
    bool dragging = false;
    bool pressed = false;
    bool pressConsumed = false;
    bool faceArrowsShown = false;
    std::array<bool, kFacetorFaceCount> faceArrowHovered{};
    // The camera as last read, and its direction and up in the cube frame.
    CameraFrame viewFrame;
    bool cameraValid = false;  // the camera has a viewing direction
    Vector3 viewDirection;  // target - eye, normalised, cube frame
    Vector3 viewUp;
    CameraFrame cubeCamera;
    double cubeTan = 0.0;  // tangent of the cube camera's half angle (both axes)
    // Drag state.
    int32_t pressX = 0;
    int32_t pressY = 0;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t compassAccumX = 0;
    int32_t compassAccumY = 0;
    bool compassFlipX = false;
    bool compassFlipY = false;
    float savedOrbitSpeed = 5.0f;
    bool savedOrbitConstrained = true;
    bool savedOrbitLevel = true;
    // Label.
    std::wstring labelText;
    DynamicIcon2D* labelIcon = nullptr;             // owned through the renderer (ReleaseDynamicIcon)
    DynamicIcon2D* labelIconHighlighted = nullptr;  // owned through the renderer
    bool resourcesLoaded = false;
    int32_t reportedCorner = -1;
    std::set<FacetorObserver*> observers;  // not owned
    std::unique_ptr<FacetorTransitionShotObserver> transitionObserver;  // owned
    // Scratch buffers reused by hit testing and drawing.
    QuadBuffer scratch;
    DrawBuffer drawScratch;

    // The drawn parts of the cube, kept from draw to draw, and what they were made from
    // (compared bytewise).
    struct DrawGeometryKey {
        float faceHalfSize, bevelWidth, extraDepth, arrowSize, arrowGap;
        float drop, compassExtent, letterRadius, shadowMargin;
        int32_t viewedFace;  // face arrows: the viewed face, -1 while they do not apply
        bool compass;
        bool faceText;
        CompassAxes axes;
        double turn;
        Vector3 eye;  // the cube camera's eye, for the face text's visible surface
        double cornerBand;  // bevel width of the corners' highlight, model units
    };
    DrawGeometryKey drawGeometry;
    bool drawGeometryValid = false;
    std::array<QuadBuffer, kFacetorRegionCount> regionFill;   // patch faces, face-map textured
    // The patches' surface for the hover highlight and its outline; corners drawn larger than
    // the bevel when the bevel is small on screen.
    std::array<QuadBuffer, kFacetorRegionCount> regionSurface;
    std::array<QuadBuffer, kFacetorFaceCount> arrowFill;      // face arrows toward each face
    std::array<QuadBuffer, kFacetorLetterCount> letterFill;
    QuadBuffer cubeOutline;
    QuadBuffer silhouette;  // the outline on screen, for the current eye
    QuadBuffer compassDisc;
    QuadBuffer shadowFill;
    QuadBuffer faceTextFill;

    // What the pick quads of the region hit test are made from (compared bytewise).
    struct PickGeometryKey {
        Vector3 viewDirection;
        float faceHalfSize, bevelWidth, extraDepth, arrowSize, arrowGap, letterRadius, drop;
        int32_t arrowFace;  // the viewed face while the face arrows apply, else -1
        bool compass;
        CompassAxes axes;
        double turn;
    };
    // Everything the answer of the region hit test depends on (compared bytewise).
    struct RegionPickInputs {
        Point2 pointer;
        Rect2 viewport;
        Vector3 eye, target, up;
        double halfAngleX, halfAngleY;
        bool looksUp;
        bool compass;  // the compass passes run (compass shown, no button hovered)
        bool facesOnly;
        PickGeometryKey geometry;
    };
    struct RegionPick {
        bool valid = false;
        RegionPickInputs inputs;
        int32_t index = -1;
        std::array<bool, kFacetorFaceCount> arrows{};
    };
    // The pointer lies so far from the cube that no pick quad can be under it (the pick quads
    // made first when their key changed).
    bool OutsideFootprint(Point2 pointer, const Rect2& viewport, bool compass);
    PickGeometryKey PickGeometryOf() const;
    void BuildPickGeometry(const PickGeometryKey& key);
    void PickRegions(const RegionPickInputs& inputs);
    // Makes the pick quads of `key` current: kept, swapped with the spare set, or rebuilt.
    void UsePickGeometry(const PickGeometryKey& key);
    // The pick quads of the three passes, rebuilt when their key changes, and the last answer.
    PickSet regionPicks;
    PickSet letterPicks;
    PickSet ringPicks;
    PickGeometryKey pickGeometry;
    bool pickGeometryValid = false;
    // The quads before the last change, at hand for a change back: over a face view the pointer
    // crossing the near zone's edge adds and removes the face arrows with every crossing.
    struct SparePicks {
        PickSet regions, letters, rings;
        PickGeometryKey key;
        bool valid = false;
    } sparePicks;
    RegionPick lastPick;
    // What the cube camera was last made from, and the closest region of the last direction.
    struct CameraMapKey {
        Vector3 eye, target, up, frontAxis, upAxis;
        float eyeDistance, compassScale, fieldOfView;
        bool compassShown;
    };
    CameraMapKey cameraMap;
    bool cameraMapValid = false;
    Vector3 closestFor;
    double closestDot = -1.0;
    int32_t closestRegion = -1;
    bool closestValid = false;
};

}  // namespace Navora
