// Renderer: the one way widgets and tools draw, pick, set the cursor and obtain images and texts.
//
// The base class does what needs no graphics system: ray picking against quads, the cursor with
// deferral (HoldCursor), reference-counted caches of resource images and shared text icons, and
// the mapping from text ids to text-icon styles. A host implementation supplies the pure slots.
//
//   renderer.RetainResourceIcon(7);        // a widget counts an image while it loads
//   renderer.SyncResourceIcons();          // loads what is counted, unloads what is not
//   renderer.HoldCursor(true);             // during a frame only the last SetCursor counts
//   renderer.SetCursor(kCursorOrbit);
//   renderer.HoldCursor(false);            // applied here, once
//
// Sections: [ids and constants] [virtual operations, slot order] [non-virtual] [state]
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "core/CameraFrame.h"
#include "core/Vector3.h"
#include "render/CursorTable.h"
#include "render/ImageNames.h"
#include "render/Material.h"
#include "render/Rect2.h"

namespace Navora {

class DynamicIcon2D;
class ResourceIcon2D;
class PixelIcon2D;
class Icon3D;

// [ids and constants]
inline constexpr int32_t kImageCount = kImageNameCount;  // resource images 0..170
inline constexpr int32_t kFirstDynamicImageId = 173;  // run-time images are issued from here
inline constexpr int32_t kNoTextId = 100;             // text id that retains nothing

// Overlay modes of BeginOverlay / BeginPick.
inline constexpr int kOverlay2D = 0;
inline constexpr int kOverlay3D = 1;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // [virtual operations, slot order]
    // Slot 0. Frees the four caches; shared text icons are released by SyncResourceIcons or by
    // the implementation (ReleaseAllTextIcons), never here.
    virtual ~Renderer();
    // Slot 1. Prepares the drawing helpers; true when ready (again true on a second call).
    virtual bool Initialize() = 0;
    // Slot 2. Releases them.
    virtual bool Shutdown() = 0;
    // Slot 3. Unloads images and text icons nobody counts, loads counted images not yet loaded.
    // The result carries nothing.
    virtual bool SyncResourceIcons();
    // Slot 4. Decodes a resource image and defines it under its id; false for 171..173 or failure.
    virtual bool LoadResourceImage(int imageId) = 0;
    // Slot 5. Forgets the image of an id.
    virtual void UnloadImage(int imageId) = 0;
    // Slot 6. Opens the 2D overlay (mode 0) or the 3D overlay with the camera (mode 1) restricted
    // to the viewport; other modes do nothing.
    virtual bool BeginOverlay(Rect2 viewport, CameraFrame camera, int mode) = 0;
    // Slot 7. Closes what BeginOverlay or an image load opened.
    virtual bool EndOverlay() = 0;
    // Slot 8. Draws vertexCount / 4 quads: three floats per vertex, two per uv.
    virtual bool DrawQuads(unsigned vertexCount, const float* vertices, const float* uvs,
                           const Material& material) = 0;
    // Slot 9. Starts a pick: mode 1 casts a ray through the pointer in the camera's view, mode 0
    // a ray along +z through the 2D point. Resets the hit. False for other modes.
    virtual bool BeginPick(Point2 pointer, Rect2 viewport, const CameraFrame& camera, int mode);
    // Slot 10. Base: true.
    virtual bool CanPick();
    // Slot 11. Tests vertexCount / 4 quads against the pick ray; the nearest hit so far keeps its
    // id, ties keep the earlier one. A remainder of vertices is ignored. Always true.
    virtual bool PickQuads(unsigned vertexCount, const Vector3* vertices, int id);
    // Slot 12. The id of the nearest hit since BeginPick, -1 for none.
    virtual int GetPickedId();
    // Slot 13. Draws a 3D icon; false for null or a kind other than 0 and 1.
    virtual bool DrawIcon3D(Icon3D* icon) = 0;
    // Slot 14. Draws a 2D icon made at run time; false for null.
    virtual bool DrawDynamicIcon(DynamicIcon2D* icon) = 0;
    // Slot 15. Draws a 2D icon of a resource image; false for null.
    virtual bool DrawResourceIcon(ResourceIcon2D* icon) = 0;
    // Slot 16. Writes the text of a text id into out and returns out.
    virtual std::wstring& GetString(std::wstring& out, int textId) = 0;
    // Slot 17. Decodes an image into memory for pixel hit tests; null for 171..173 or failure.
    // The caller owns the result.
    virtual PixelIcon2D* LoadPixelIcon(int imageId) = 0;
    // Slot 18. Renders the scene seen by the camera into an icon; null on failure.
    virtual DynamicIcon2D* RenderThumbnail(int width, int height, const CameraFrame* camera) = 0;
    // Slot 19. Returns 0.
    virtual int CreateLabelIcon(int a, int b, int c, int d) = 0;
    // Slots 20..29: text icons by text id (base: the text of GetString) and by text, styles 0..4.
    virtual DynamicIcon2D* CreateTextIconById(int textId);             // 20, style 0
    virtual DynamicIcon2D* CreateTextIcon(const wchar_t* text) = 0;    // 21, style 0
    virtual DynamicIcon2D* CreateTextIcon1ById(int textId);            // 22, style 1
    virtual DynamicIcon2D* CreateTextIcon1(const wchar_t* text) = 0;   // 23, style 1
    virtual DynamicIcon2D* CreateTextIcon2ById(int textId);            // 24, style 2
    virtual DynamicIcon2D* CreateTextIcon2(const wchar_t* text) = 0;   // 25, style 2
    virtual DynamicIcon2D* CreateTextIcon3ById(int textId);            // 26, style 3
    virtual DynamicIcon2D* CreateTextIcon3(const wchar_t* text) = 0;   // 27, style 3
    virtual DynamicIcon2D* CreateTextIcon4ById(int textId);            // 28, style 4
    virtual DynamicIcon2D* CreateTextIcon4(const wchar_t* text) = 0;   // 29, style 4
    // Slot 30. Base: CreateTooltipIcon with the text of the id.
    virtual DynamicIcon2D* CreateTooltipIconById(int textId, bool a, bool highlighted);
    // Slot 31. A tooltip icon.
    virtual DynamicIcon2D* CreateTooltipIcon(const wchar_t* text, bool a, bool highlighted) = 0;
    // Slot 32. False for a null icon; else unloads its image, deletes it, nulls the pointer, true.
    virtual bool ReleaseDynamicIcon(DynamicIcon2D** icon) = 0;
    // Slot 33. The first scene point hit by the ray; false when nothing is hit.
    virtual bool PickScene(const Vector3& origin, const Vector3& direction, Vector3& hit) = 0;
    // Slots 34..36. Surface picking hooks of the look-at tool; base: false.
    virtual bool BeginSurfacePick(bool highlight);
    virtual bool PickSurface(Point2 cursor, Vector3& point, Vector3& normal);
    virtual bool EndSurfacePick();
    // Slot 37. Applies a cursor id at once, or keeps it pending while held. Returns the cursor id
    // that was current before the call.
    virtual int SetCursor(int cursorId);
    // Slot 38. Moves the system cursor to a view position (origin bottom left).
    virtual bool SetCursorPosition(int x, int y) = 0;
    // Slot 39. Asks the host to replay a mouse button event at the cursor.
    virtual bool SendMouseEvent(int kind) = 0;
    // Slot 40. Asks the host to show its context menu at a view position.
    virtual bool ShowContextMenu(int x, int y) = 0;
    // Slot 41. Projects a world point to view pixels; base: false (no projection offered).
    virtual bool ProjectToView(Vector3 world, Point2& view);
    // Slot 42. Makes the cursor of the id the system cursor.
    virtual bool ApplyCursor(int cursorId) = 0;

    // [non-virtual]
    // Counts one more user of a resource image (nothing for 172). Loads nothing.
    void RetainResourceIcon(int imageId);
    // Counts one user less (nothing for 172, unknown ids or a count of 0). Unloads nothing.
    void ReleaseResourceIcon(int imageId);
    // The shared text icon of a text id, created on first use in the style of its id range;
    // null (and nothing counted) for id 100 and ids outside the styled ranges.
    DynamicIcon2D* RetainTextIcon(int textId);
    // Counts one user less; returns null so callers can clear their pointer with it.
    DynamicIcon2D* ReleaseTextIcon(int textId);
    // Holding defers SetCursor; releasing applies the last cursor requested while held.
    void HoldCursor(bool hold);
    // The cursor last applied.
    int GetCursor() const { return cursorId; }

    // Cache queries, for owners and tests.
    int GetResourceUseCount(int imageId) const;
    bool IsResourceLoaded(int imageId) const;
    int GetTextIconUseCount(int textId) const;
    DynamicIcon2D* FindTextIcon(int textId) const;

protected:
    // Releases every shared text icon whatever its count (for an implementation's Shutdown or
    // destructor, where the virtual ReleaseDynamicIcon still reaches it).
    void ReleaseAllTextIcons();

    // [state]
    double pickDistance = std::numeric_limits<double>::max();
    int32_t pickedId = -1;
    Vector3 pickOrigin;
    Vector3 pickDirection;
    int32_t cursorId = kCursorArrow;
    bool cursorHeld = false;
    int32_t pendingCursorId = kCursorKeep;
    std::map<int, int32_t> resourceUseCount;
    std::map<int, bool> resourceLoaded;
    std::map<int, DynamicIcon2D*> textIcons;  // owned by the renderer
    std::map<int, int32_t> textIconUseCount;
};

// The pick ray of BeginPick for a pointer in a viewport seen by a camera (3D overlay): from the
// eye through the pointer's place on the view plane. Hit tests of their own use it so that
// they aim exactly where the renderer's pick would.
void PickRay3D(Point2 pointer, const Rect2& viewport, const CameraFrame& camera, Vector3& origin, Vector3& direction);

// Möller–Trumbore: distance t along the ray to triangle (a, b, c), or false for a miss
// (|determinant| below 0.0001, t not positive, or outside the triangle).
bool IntersectRayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& a,
                          const Vector3& b, const Vector3& c, double& t);

}  // namespace Navora
