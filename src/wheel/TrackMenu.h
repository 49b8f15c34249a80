// TrackMenu: a tracking menu. A picture drawn at the cursor, divided into regions, that follows
// the cursor when it pushes against the picture's rim, highlights the region under the cursor,
// shows that region's tooltip after a delay and hands every mouse and key event to the
// RegionListener of the active region. Regions are found by colour: a hit image (decoded once
// and kept in memory) paints every region in its own key colour, and the colour of the opaque
// pixel under the cursor selects the region.
//
//   TrackMenu menu;
//   menu.SetCameraOperations(&camera);
//   menu.SetRenderer(&renderer);
//   menu.Initialize();
//   menu.SetImage(ImageIdOfName("FHRRegions"));
//   menu.SetDefaultRegion(background);
//   menu.AddRegion(orbitWedge);          // key colour, listener, pictures, texts, cursor
//   menu.Show(true);
//   menu.OnMouseMove(x, y);              // events in view pixels, origin bottom left
//   menu.Tick();                         // every frame: follow, track, draw
//
// Sections: [region entry] [virtual operations, slot order] [non-virtual] [state]
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Stopwatch.h"
#include "core/Vector3.h"
#include "render/CursorTable.h"
#include "render/Renderer.h"

namespace Navora {

class CameraOperations;
class Renderer;
class RegionListener;
class ResourceIcon2D;
class DynamicIcon2D;
class PixelIcon2D;

// [region entry] One region of the menu, copied by value into it.
struct RegionEntry {
    Vector3 keyColour;                    // RGB 0..1: the region's colour in the hit image
    RegionListener* listener = nullptr;   // not owned: the entry's creator owns it
    ResourceIcon2D* picture = nullptr;    // not owned: the whole menu with this region lit
    ResourceIcon2D* overlay = nullptr;    // not owned: drawn over the picture, or null
    int32_t labelTextId = kNoTextId;
    int32_t tooltipTextId = kNoTextId;
    int32_t hintTextId = kNoTextId;
    DynamicIcon2D* labelIcon = nullptr;    // the shared text icons of the three ids, present
    DynamicIcon2D* tooltipIcon = nullptr;  // while the menu's resources are loaded
    DynamicIcon2D* hintIcon = nullptr;
    int32_t cursorId = kCursorArrow;  // shown while this region is active and the menu hidden
    bool boundaryHold = false;        // read from the first entry only
    bool selectable = true;           // may become active by its colour
    bool wrapHint = false;            // the hint follows the cursor wrapped into the view
    int32_t value = 0;                // carried for the creator (the wheel's wedge code)
};

class TrackMenu {
public:
    // Colours closer than this (Euclidean RGB distance) are the same key.
    static constexpr double kKeyTolerance = 0.14;
    // The tooltip of the active region shows from 2 s to 6 s after it became active.
    static constexpr double kTooltipShowSeconds = 2.0;
    static constexpr double kTooltipHideSeconds = 6.0;

    // No images, no entries, interactive, hidden, 128 × 128, fixed size, menu cursor 26.
    TrackMenu();
    TrackMenu(const TrackMenu&) = delete;
    TrackMenu& operator=(const TrackMenu&) = delete;

    // [virtual operations, slot order]
    virtual ~TrackMenu();                                  // 0: deletes both hit images
    virtual void SetCameraOperations(CameraOperations* ops);  // 1: not owned
    virtual void SetRenderer(Renderer* r);                 // 2: not owned, shared by menus
    virtual bool Initialize();                             // 3: true
    virtual bool Release();                                // 4: hides, unloads, drops entries
    virtual void Tick();                                   // 5: per frame: update and draw
    virtual void OnMouseMove(int x, int y);                // 6
    virtual void OnButtonDown(int x, int y);               // 7
    virtual void OnButtonUp(int x, int y);                 // 8
    virtual bool OnKeyDown(int key);                       // 9: the active region changed
    virtual bool OnKeyUp(int key);                         // 10: the active region changed
    virtual void SetViewSize(int width, int height);       // 11
    virtual void SetPosition(int x, int y);                // 12: centre of the hit image
    virtual void ShowHostMenu();                           // 13
    virtual bool AddRegion(const RegionEntry& entry);      // 14: false without a hit image
    virtual bool SetDefaultRegion(const RegionEntry& entry);  // 15: false without a hit image
    virtual bool SetImage(int imageId);                    // 16: the normal hit image
    virtual bool SetAlternateImage(int imageId);           // 17
    virtual void UseAlternateImage(bool on);               // 18
    virtual bool SetHostMenuEvent(int event);              // 19: true
    virtual RegionEntry* GetRegion(unsigned index);        // 20: null outside the list
    virtual void SetActiveRegion(const RegionEntry& entry);  // 21
    virtual RegionEntry& GetActiveRegion();                // 22
    virtual PixelIcon2D* GetImage();                       // 23: the current hit image
    virtual void SetSize(int width, int height);           // 24: also sets fixed size
    virtual void SetOpacity(float opacity);                // 25
    virtual void Draw();                                   // 26
    virtual void Update();                                 // 27

    // [non-virtual]
    void Show(bool show);
    void LoadResources(bool load);
    void SetInteractive(bool on);
    bool IsShown() const { return shown; }
    bool IsLoaded() const { return loaded; }
    bool IsInteractive() const { return interactive; }
    void SetPinned(bool on) { pinned = on; }
    bool IsPinned() const { return pinned; }
    void SetFrozen(bool on) { frozen = on; }
    bool IsFrozen() const { return frozen; }
    void SetTrackingOff(bool on) { trackingOff = on; }
    bool IsTrackingOff() const { return trackingOff; }
    void SetAlternateDisplay(bool on) { alternateDisplay = on; }
    bool IsAlternateDisplay() const { return alternateDisplay; }
    void SetAlternatePicture(ResourceIcon2D* picture) { alternatePicture = picture; }  // not owned
    ResourceIcon2D* GetAlternatePicture() const { return alternatePicture; }
    void SetTooltipsFlag(const bool* flag) { tooltipsEnabled = flag; }  // not owned, may be null
    void SetHintsFlag(const bool* flag) { hintsEnabled = flag; }        // not owned, may be null
    void SetFixedSize(bool on) { fixedSize = on; }
    bool IsFixedSize() const { return fixedSize; }
    void SetMenuCursor(int id) { menuCursorId = id; }
    int GetMenuCursor() const { return menuCursorId; }

    // Queries for the owner and the listeners.
    const PixelIcon2D* GetHitImage() const { return currentImage; }
    CameraOperations* GetCameraOperations() const { return camera; }
    Renderer* GetRenderer() const { return renderer; }
    RegionEntry& GetDefaultRegion() { return defaultEntry; }
    size_t GetRegionCount() const { return entries.size(); }
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    bool IsPressed() const { return pressed; }
    bool IsFirstKeyDown() const { return firstKeyDown; }   // key 0, Shift
    bool IsSecondKeyDown() const { return secondKeyDown; } // key 1, Control
    bool IsHostMenuOpen() const { return hostMenuOpen; }
    int GetHostMenuEvent() const { return hostMenuEvent; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    float GetOpacity() const { return opacity; }
    // Whether the active region's tooltip is on screen now (its time window, not the flags).
    bool IsTooltipVisible() const { return tooltipVisible; }
    // Seconds the active region has been active (the tooltip clock).
    double ActiveSeconds() const;
    // The cursor wrapped into the view: x modulo the width, negative values from the right;
    // the same for y. Unchanged for a view without pixels.
    Point2 WrappedCursor() const;
    // The region tracking step alone (as after a key); true when the active picture changed.
    bool TrackRegion();

    // Two key colours name the same region.
    static bool KeysMatch(const Vector3& a, const Vector3& b);

protected:
    // Moves the hit image with the cursor; true when it moved.
    bool FollowCursor();
    // Shows or hides the active tooltip by its time window; true when that changed.
    bool UpdateTooltip();
    // Every entry's and the default entry's pictures and label icon to the hit image.
    void PlaceEntries();
    void SizeEntry(RegionEntry& entry, double w, double h, double labelScale);
    void LoadEntry(RegionEntry& entry, bool load);
    // Asks the camera access for a redraw when the menu is shown.
    void Redraw();
    void SetActive(const RegionEntry& entry);
    bool OpaqueAt(Point2 p, Vector3* colour) const;

    // [state]
    PixelIcon2D* currentImage = nullptr;           // one of the two below
    std::unique_ptr<PixelIcon2D> normalImage;      // owned
    std::unique_ptr<PixelIcon2D> alternateImage;   // owned
    std::vector<RegionEntry> entries;
    RegionEntry activeEntry;
    RegionEntry defaultEntry;
    int32_t hostMenuEvent = 0;
    bool interactive = true;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t dragOffsetX = 0;
    int32_t dragOffsetY = 0;
    bool pressed = false;
    bool firstKeyDown = false;
    bool secondKeyDown = false;
    bool shown = false;
    bool loaded = false;
    bool pinned = false;
    bool hostMenuOpen = false;
    bool frozen = false;
    bool trackingOff = false;
    bool alternateDisplay = false;
    ResourceIcon2D* alternatePicture = nullptr;  // not owned
    int32_t width = 128;
    int32_t height = 128;
    float opacity = 1.0f;
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    Stopwatch watch;                     // how long the active region has been active
    bool fixedSize = true;
    int32_t menuCursorId = kCursorArrow;
    const bool* tooltipsEnabled = nullptr;  // not owned; null: tooltips on
    const bool* hintsEnabled = nullptr;     // not owned; null: hints on
    bool tooltipVisible = false;
};

}  // namespace Navora
