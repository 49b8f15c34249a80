// Toolbar: a generic button bar drawn as a 2D overlay along a view edge or in a corner.
//
//   Toolbar bar;
//   bar.SetCameraOperations(&ops);
//   bar.SetRenderer(&renderer);
//   ToolbarItem home;
//   home.kind = kItemButton;
//   home.id = 7;
//   home.width = home.height = 24;
//   bar.Items().push_back(home);
//   bar.Initialize();              // counts every item's image with the renderer
//   bar.AddObserver(&observer);    // told of hover, press, activation, docking
//   bar.SetViewSize(800, 600);     // lays the items out
//   bar.Show(true);
//
// It decides nothing about what an item means: every user action goes to its observers with the
// item concerned. Coordinates are overlay pixels, x to the right and y up from the bottom-left.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "motion/TweenSequence.h"
#include "render/Icons.h"
#include "render/Material.h"
#include "render/Rect2.h"

namespace Navora {

class CameraOperations;
class Renderer;
class Toolbar;

// ToolbarPosition: 1 and 3 lay the items out horizontally, the others vertically.
inline constexpr int kToolbarLeftEdge = 0;
inline constexpr int kToolbarTopEdge = 1;
inline constexpr int kToolbarRightEdge = 2;
inline constexpr int kToolbarBottomEdge = 3;
inline constexpr int kToolbarTopLeftCorner = 4;
inline constexpr int kToolbarTopRightCorner = 5;
inline constexpr int kToolbarBottomRightCorner = 6;
inline constexpr int kToolbarBottomLeftCorner = 7;

enum ToolbarItemKind : int32_t {
    kItemButton = 0,
    kItemFlyout = 1,       // a face (one of its children) and an arrow strip
    kItemOtherButton = 2,  // laid out and overflowed like a button
    kItemClose = 3,
    kItemCustomize = 4,
    kItemGrip = 5,       // drag handle
    kItemMore = 6,       // shown only when items overflow
    kItemSeparator = 7,  // a line
};

enum ToolbarItemState : int32_t {
    kItemDisabled = 0,
    kItemNormal = 1,
    kItemChecked = 2,
    kItemHover = 3,
    kItemHoverArrow = 4,  // over a fly-out's arrow strip
    kItemPressed = 5,
    kItemPressedArrow = 6,  // pressed on a fly-out's arrow strip
};

struct ToolbarItem {
    int32_t width = 0;  // for a grip: across the bar
    int32_t height = 0;
    int32_t arrowExtent = 0;  // a fly-out's extra length for its arrow strip
    ResourceIcon2D icon{kNoImage};
    bool enabled = true;
    bool checked = false;
    bool hidden = false;      // taken out of layout and drawing
    bool overflowed = false;  // set by the layout: did not fit, or a second of its kind
    int32_t kind = kItemButton;
    int32_t state = kItemNormal;
    int32_t id = 0;
    std::wstring tooltip;
    int32_t tag = 0;  // copied with the icon when a fly-out child becomes the face
    Rect2 bounds;
    Rect2 arrowBounds;  // fly-out only
    Rect2 faceBounds;   // fly-out only
    std::vector<ToolbarItem> children;  // fly-out only: its menu
};

struct ToolbarColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

// Each colour's alpha is multiplied by the bar's opacity when drawn.
struct ToolbarColors {
    ToolbarColor background{1.0, 1.0, 1.0, 0.75};
    ToolbarColor border{0.5, 0.5, 0.5, 1.0};
    ToolbarColor hoverFill{1.0, 0.85, 0.35, 1.0};
    ToolbarColor pressedFill{1.0, 0.75, 0.25, 1.0};
    ToolbarColor outline{0.9, 0.7, 0.2, 1.0};
    ToolbarColor checkedFill{1.0, 0.8, 0.3, 1.0};
    ToolbarColor separator{0.6, 0.6, 0.6, 1.0};
};

class ToolbarObserver {
public:
    explicit ToolbarObserver(Toolbar* observed = nullptr) : toolbar(observed) {}
    virtual ~ToolbarObserver() = default;                      // 0
    virtual void OnItemActivated(ToolbarItem& item) = 0;      // 1
    virtual bool OnItemPressed(ToolbarItem& item) = 0;        // 2
    virtual void OnHoverEnter(ToolbarItem& item) = 0;         // 3
    virtual void OnHoverLeave(ToolbarItem& item) = 0;         // 4
    virtual bool OnFlyoutPressed(ToolbarItem& item) = 0;      // 5
    virtual bool OnContextMenu(ToolbarItem& item) = 0;        // 6
    virtual void OnPositionSet() = 0;                         // 7
    virtual void OnDocked() = 0;                              // 8

    Toolbar* GetToolbar() const { return toolbar; }

protected:
    Toolbar* toolbar;  // not owned
};

class Toolbar {
public:
    Toolbar();
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Virtual operations, slot order.
    virtual ~Toolbar();                                // 0
    virtual void Reload();                             // 1: images again, then a layout
    virtual bool Initialize();                         // 2: the initialized flag
    virtual bool Shutdown();                           // 3: true when it was initialized
    virtual void Layout();                             // 4
    virtual void Draw();                               // 5
    virtual bool OnMouseMove(int x, int y);            // 6
    virtual bool OnButtonDown(int x, int y);           // 7
    virtual bool OnButtonUp(int x, int y);             // 8
    virtual bool OnRightButtonDown(int x, int y);      // 9
    virtual bool OnRightButtonUp(int x, int y);        // 10
    virtual void NotifyItemActivated(ToolbarItem& item);  // 11
    virtual void NotifyItemPressed(ToolbarItem& item);    // 12
    virtual void NotifyHoverEnter(ToolbarItem& item);     // 13
    virtual void NotifyHoverLeave(ToolbarItem& item);     // 14
    virtual void NotifyFlyoutPressed(ToolbarItem& item);  // 15
    virtual void NotifyContextMenu(ToolbarItem& item);    // 16
    virtual void NotifyPositionSet();                     // 17
    virtual void NotifyDocked();                          // 18

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    bool AddObserver(ToolbarObserver* observer);
    void RemoveObserver(ToolbarObserver* observer);

    // The items in bar order; the client appends and inserts, then lays out (or invalidates).
    std::vector<ToolbarItem>& Items() { return items; }
    const std::vector<ToolbarItem>& Items() const { return items; }
    // The item of an index, null outside the list.
    ToolbarItem* ItemAt(int index);
    int GetHoveredIndex() const { return hoveredIndex; }
    int GetPressedIndex() const { return pressedIndex; }

    // Ignored when unchanged or outside 0..7.
    void SetPosition(int position);
    int GetPosition() const { return position; }
    bool IsHorizontal() const { return horizontal; }
    void SetMaxLengths(int horizontalLength, int verticalLength);
    int GetMaxHorizontalLength() const { return maxHorizontalLength; }
    int GetMaxVerticalLength() const { return maxVerticalLength; }
    // An area in the top-left corner of the view the bar keeps clear of.
    void SetReservedCorner(int width, int height);
    int GetReservedCornerWidth() const { return reservedWidth; }
    int GetReservedCornerHeight() const { return reservedHeight; }
    void SetCubeRect(Rect2 rect) { cubeRect = rect; }
    Rect2 GetCubeRect() const { return cubeRect; }
    // 0 top right, 1 bottom right, 2 top left, 3 bottom left.
    void SetCubeCorner(int corner) { cubeCorner = corner; }
    int GetCubeCorner() const { return cubeCorner; }
    void SetViewSize(int width, int height);
    int GetViewWidth() const { return viewWidth; }
    int GetViewHeight() const { return viewHeight; }
    void SetCornerOffset(Point2 offset) { cornerOffset = offset; }
    Point2 GetCornerOffset() const { return cornerOffset; }
    void SetEdgeOffset(Point2 offset) { edgeOffset = offset; }
    Point2 GetEdgeOffset() const { return edgeOffset; }
    void Show(bool shown);
    bool IsShown() const { return shown; }
    // A corner position becomes the edge position on its side, the bar staying where it is.
    bool SnapToEdge();
    // Marks a layout and redraw as due (one redraw request until the next layout).
    void Invalidate();
    bool IsInvalid() const { return invalid; }
    bool IsInitialized() const { return initialized; }

    // Items by id. Hidden looks into fly-outs (a child answers for its fly-out); checked and
    // has look at top-level items only. The setters return whether anything changed.
    bool SetItemHidden(int id, bool hidden);
    bool IsItemHidden(int id) const;
    bool IsItemChecked(int id) const;
    bool HasItem(int id) const;
    bool SetItemChecked(int id, bool checked);
    bool SelectFlyoutChild(int id);

    void SetFlyoutIcon(int image, int width, int height);
    // Orientation 1: the icon for horizontal layout, else for vertical layout.
    void SetGripIcon(int orientation, int image, int width, int height);
    void SetMoreIcon(int orientation, int image, int width, int height);
    void SetBackgroundColor(ToolbarColor c) { colors.background = c; }
    void SetBorderColor(ToolbarColor c) { colors.border = c; }
    void SetHoverFillColor(ToolbarColor c) { colors.hoverFill = c; }
    void SetPressedFillColor(ToolbarColor c) { colors.pressedFill = c; }
    void SetOutlineColor(ToolbarColor c) { colors.outline = c; }
    void SetCheckedFillColor(ToolbarColor c) { colors.checkedFill = c; }
    void SetSeparatorColor(ToolbarColor c) { colors.separator = c; }
    const ToolbarColors& GetColors() const { return colors; }
    void SetOpacityRange(double minimum, double maximum);
    void SetBorderWidth(int width) { borderWidth = width; }
    int GetBorderWidth() const { return borderWidth; }
    void SetAnimationsEnabled(bool on) { animationsEnabled = on; }
    bool GetAnimationsEnabled() const { return animationsEnabled; }

    // An item is pressed.
    bool IsPressed() const { return pressed; }
    bool IsPointerNear() const { return pointerNear; }
    bool IsPointerInside() const { return pointerInside; }
    bool IsDragging() const { return dragging; }
    bool IsAnimating() const { return positionAnimating || sizeAnimating || opacityFading; }
    // The bar's current rectangle in view pixels (where it is drawn, mid-animation too).
    Rect2 GetGeometry() const { return geometry; }
    // Where the last layout put it.
    Rect2 GetTargetGeometry() const { return target; }
    double GetWidth() const { return geometry.Width(); }
    double GetHeight() const { return geometry.Height(); }
    double GetOpacity();

protected:
    // For subclasses and stand-ins that place the bar themselves.
    void SetGeometry(Rect2 r);

private:
    struct Extent {
        double length = 0.0;     // along the bar
        double thickness = 0.0;  // across it
    };
    bool AcquireImages(bool acquire);
    Extent Measure();
    void Overflow(Extent& e);
    double Available(double thickness) const;
    void PlaceItems();
    void SetAnimatedGeometry(Rect2 r);
    void ReadGeometry();
    bool StepAnimations();
    void ClampEdgeOffset();
    Rect2 BarAt(Point2 offset) const;
    bool UpdateStates();
    void UpdateOpacity();
    double TargetOpacity() const;
    int DockedEdge(const Rect2& bar) const;
    void DrawItem(ToolbarItem& item, double alpha);
    void Fill(const Rect2& r, const ToolbarColor& c, double alpha);
    void Outline(const Rect2& r, const ToolbarColor& c, double alpha, double width);
    void Line(Point2 a, Point2 b, const ToolbarColor& c, double alpha);
    void Icon(ResourceIcon2D& icon, double alpha);
    ToolbarItem* FindTopLevel(int id);
    ToolbarItem* FindFlyoutHolding(int id);
    const ToolbarItem* FindFlyoutHolding(int id) const;

    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    ResourceIcon2D flyoutArrowIcon{kNoImage};
    ResourceIcon2D gripIcons[2] = {ResourceIcon2D(kNoImage), ResourceIcon2D(kNoImage)};  // vertical, horizontal
    ResourceIcon2D moreIcons[2] = {ResourceIcon2D(kNoImage), ResourceIcon2D(kNoImage)};
    ToolbarColors colors;
    int32_t position = kToolbarRightEdge;
    bool horizontal = false;
    Point2 cornerOffset;
    Point2 edgeOffset;
    double minOpacity = 0.5;
    double maxOpacity = 1.0;
    int32_t borderWidth = 1;
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    int32_t reservedWidth = 0;
    int32_t reservedHeight = 0;
    int32_t maxHorizontalLength = -1;  // -1: unlimited
    int32_t maxVerticalLength = -1;
    Rect2 cubeRect;
    int32_t cubeCorner = 0;
    bool initialized = false;
    bool shown = false;
    bool invalid = false;
    // Centre x, centre y, half width, half height.
    TweenSequence geometryTweens[4];
    Rect2 geometry;  // current values of the tweens
    Rect2 target;    // what the last layout asked for
    Rect2 nearRect;  // the bar grown by 4 pixels
    TweenSequence opacity{1.0};
    Point2 pointer;
    Point2 pressPoint;
    bool buttonDown = false;
    bool pressed = false;
    int32_t pressedIndex = -1;
    bool hovering = false;
    int32_t hoveredIndex = -1;
    bool pointerInside = false;
    bool pointerNear = false;
    bool dragging = false;
    Point2 dragStartOffset;
    std::vector<ToolbarItem> items;
    std::vector<int> acquiredImages;
    std::set<ToolbarObserver*> observers;  // not owned, visited in pointer order
    bool opacityFading = false;
    bool positionAnimating = false;
    bool sizeAnimating = false;
    bool animationsEnabled = false;
    bool animatePositionChanges = false;
    bool animateSizeChanges = false;
};

}  // namespace Navora
