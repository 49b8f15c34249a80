/*
 * Lays out, animates and draws a bar of items docked to a view's edge or corner, and turns pointer
 * events into observer calls. Layout measures the items, moves the overflow behind the more
 * button, sets the animated rectangle, places the items on it and updates their states. Setters
 * mostly mark the layout invalid and ask the camera for a new view, so the work happens in the
 * next Draw, which also advances fades and moves. Until Initialize has succeeded, which takes a
 * renderer, Layout does nothing. The origin is the view's lower left corner and y grows upwards.
 */
#include "navbar/Toolbar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CameraOperations.h"
#include "render/CursorTable.h"
#include "render/Renderer.h"

namespace Navora {

namespace {

constexpr double kNearMargin = 4.0;          // the near rectangle: the bar grown by this
constexpr double kGeometrySeconds = 0.2;     // moves and size changes
constexpr double kShowSeconds = 0.5;         // fading in and out on Show
constexpr double kGeometryEpsilon = 0.0001;  // a component that differs by less is unchanged
constexpr double kSeparatorInset = 4.0;      // a separator's line stops this short of each end
constexpr int kFillStyle = 0;
constexpr int kEdgeStyle = 3;

// A sequence started and not yet advanced counts as running: it has not begun to move.
bool Running(TweenSequence& t) { return t.starting || t.IsPlaying(); }

bool IsPressedState(int s) { return s == kItemPressed || s == kItemPressedArrow; }
// Pressed states count as hover too, so an item held down keeps the outline that DrawItem puts
// around a hovered one.
bool IsHoverState(int s) { return s == kItemHover || s == kItemHoverArrow || IsPressedState(s); }

// 0 at or below a, 1 at or above b, a sine ease in between.
double Ease(double v, double a, double b) {
    if (v <= a) return 0.0;
    if (v >= b) return 1.0;
    // With a = 0 and b = 4, v = 1 gives about 0.15, v = 2 gives 0.5 and v = 3 about 0.85. The two
    // returns above also keep a == b away from the division.
    return (std::sin(((v - a) / (b - a) - 0.5) * M_PI) + 1.0) / 2.0;
}

// How far v lies outside [lo, hi].
double Outside(double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); }

// Each side moves by this amount, so the width grows by twice as much. A negative value shrinks
// the rectangle, which the outlines use to stay inside their bounds.
Rect2 Grown(const Rect2& r, double by) { return Rect2(r.center, Point2(r.halfSize.x + by, r.halfSize.y + by)); }

// Rect2 holds a centre and half sizes: the edges 10, 0, 30, 8 give the centre (20, 4) and the half
// size (10, 4).
Rect2 FromEdges(double left, double bottom, double right, double top) {
    return Rect2((left + right) / 2.0, (bottom + top) / 2.0, (right - left) / 2.0, (top - bottom) / 2.0);
}

// Rectangles that merely touch count as overlapping, so a bar resting exactly against the cube is
// still kept off it by ClampEdgeOffset.
bool Overlaps(const Rect2& a, const Rect2& b) {
    return std::abs(a.center.x - b.center.x) <= a.halfSize.x + b.halfSize.x &&
           std::abs(a.center.y - b.center.y) <= a.halfSize.y + b.halfSize.y;
}

}  // namespace

Toolbar::Toolbar() {
    // The four sequences hold centre x, centre y, half width and half height, in that order.
    // SetAnimatedGeometry, ReadGeometry and StepAnimations rely on it: 0 and 1 are the position, 2
    // and 3 the size.
    for (TweenSequence& t : geometryTweens) t.SetValue(0.0);
}

Toolbar::~Toolbar() = default;

bool Toolbar::AddObserver(ToolbarObserver* observer) {
    if (observer == nullptr) return false;
    observers.insert(observer);
    return true;
}

void Toolbar::RemoveObserver(ToolbarObserver* observer) { observers.erase(observer); }

ToolbarItem* Toolbar::ItemAt(int index) {
    // An index of -1, which stands for no item in hoveredIndex and pressedIndex, is a valid
    // argument and yields null. The pointer leads into the item list, so it must not be kept
    // across a change to that list.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- images

bool Toolbar::AcquireImages(bool acquire) {
    // What the previous call retained is released first, from the recorded ids and not from the
    // present icons. That keeps retains and releases paired even when items or icons were replaced
    // in between.
    if (renderer != nullptr) {
        for (int id : acquiredImages) renderer->ReleaseResourceIcon(id);
    }
    acquiredImages.clear();
    if (!acquire) return true;
    // Without a renderer nothing is retained and Initialize stays undone, so it can be called
    // again once there is one.
    if (renderer == nullptr) return false;
    for (const ToolbarItem& item : items) {
        acquiredImages.push_back(item.icon.GetImageId());
        for (const ToolbarItem& child : item.children) acquiredImages.push_back(child.icon.GetImageId());
    }
    for (const ResourceIcon2D* icon : {&flyoutArrowIcon, &gripIcons[1], &gripIcons[0], &moreIcons[1], &moreIcons[0]}) {
        acquiredImages.push_back(icon->GetImageId());
    }
    for (int id : acquiredImages) renderer->RetainResourceIcon(id);
    renderer->SyncResourceIcons();
    return true;
}

void Toolbar::Reload() {
    // Before Initialize there is nothing to replace. Afterwards the images are taken anew and the
    // bar is laid out at once, not left to the next Draw.
    if (!initialized) return;
    AcquireImages(true);
    Layout();
}

bool Toolbar::Initialize() {
    if (!initialized) initialized = AcquireImages(true);
    return initialized;
}

bool Toolbar::Shutdown() {
    // Items, observers and placement are kept, so a later Initialize can bring the bar back. Until
    // then Layout returns early.
    if (!initialized) return false;
    AcquireImages(false);
    initialized = false;
    return true;
}

// ---------------------------------------------------------------- layout

// Lengths along and across the bar before overflow (steps 1 to 4).
Toolbar::Extent Toolbar::Measure() {
    Extent e;
    bool close = false, customize = false, grip = false, more = false;
    double firstCornerWidth = -1.0, firstCornerHeight = 0.0;
    for (ToolbarItem& item : items) {
        // The flag is worked out afresh on each pass: here for surplus items of the single kinds,
        // and in Overflow for items that do not fit. PlaceItems, UpdateStates and Draw skip what
        // carries it.
        item.overflowed = false;
        if (item.hidden) continue;
        const double w = item.width, h = item.height;
        // True for the first visible item of a kind. A later one is marked overflowed and adds
        // nothing to the lengths, so a bar shows at most one close, customise, grip and more item.
        auto once = [&](bool& seen) {
            if (seen) item.overflowed = true;
            const bool first = !seen;
            seen = true;
            return first;
        };
        switch (item.kind) {
            case kItemClose:
            case kItemCustomize: {
                if (!once(item.kind == kItemClose ? close : customize)) break;
                if (horizontal) {
                    // One column at the end of the bar: the second adds only its extra width.
                    if (firstCornerWidth < 0.0) {
                        e.length += w;
                        e.thickness = std::max(e.thickness, h);
                        firstCornerWidth = w;
                        firstCornerHeight = h;
                    } else {
                        // After a close item of 16 by 16, a customise item of 20 by 16 adds 20 -
                        // 16 = 4 to the length and makes the bar at least 16 + 16 = 32 thick.
                        e.length += std::max(0.0, w - firstCornerWidth);
                        e.thickness = std::max(e.thickness, firstCornerHeight + h);
                    }
                } else {
                    // On a vertical bar the two sit at opposite ends, close at the top and
                    // customise at the bottom, so both heights count in full.
                    e.length += h;
                    e.thickness = std::max(e.thickness, w);
                }
                break;
            }
            case kItemGrip:
                if (!once(grip)) break;
                // A grip's height runs along the bar and its width across it, whichever way the
                // bar lies. PlaceItems swaps them to match.
                e.length += h;
                e.thickness = std::max(e.thickness, w);
                break;
            case kItemMore:
                // The more item is noted but not measured, because it shows only if something
                // fails to fit. Overflow adds its length in that case.
                once(more);
                break;
            default: {
                // The arrow strip of a fly-out lies along the bar after its face, so it lengthens
                // the bar and leaves the thickness alone.
                const double extra = item.kind == kItemFlyout ? item.arrowExtent : 0.0;
                if (horizontal) {
                    e.length += w + extra;
                    e.thickness = std::max(e.thickness, h);
                } else {
                    e.length += h + extra;
                    e.thickness = std::max(e.thickness, w);
                }
                break;
            }
        }
    }
    if (borderWidth > 0) {
        e.length += 2.0 * borderWidth;
        e.thickness += 2.0 * borderWidth;
    }
    return e;
}

// The length the bar may take along its edge, the cube and the reserved corner left out.
double Toolbar::Available(double thickness) const {
    const double W = viewWidth, H = viewHeight;
    const double cubeW = cubeRect.Width(), cubeH = cubeRect.Height();
    const double Rw = reservedWidth, Rh = reservedHeight;
    const bool cubeOnBottom = cubeRect.Bottom() < 0.0001;
    // As read here, corner 0 is upper right, 1 lower right, 2 upper left and 3 lower left.
    // ClampEdgeOffset reads the codes the same way.
    const bool cubeRight = cubeCorner == 0 || cubeCorner == 1;
    const bool cubeLow = cubeCorner == 1 || cubeCorner == 3;
    if (horizontal) {
        // The cube's width is lost when the cube sits on the bar's own edge, or when the height
        // left beside the reserved corner is less than the cube's. A view 800 wide with a cube of
        // 100 then leaves 700.
        const bool sameEdge = position == kToolbarTopEdge ? !cubeOnBottom : cubeOnBottom;
        return (sameEdge || H - Rh < cubeH) ? W - cubeW : W;
    }
    switch (position) {
        case kToolbarLeftEdge: {
            double a = H - Rh;
            // The cube's height comes off when the cube is on the left, or when the view is too
            // narrow for cube and bar side by side: 120 - 100 = 20 is too little for a bar 32
            // thick.
            if (!cubeRight || W - cubeW < thickness) a -= cubeH;
            return a;
        }
        case kToolbarRightEdge: {
            if (cubeRight) {
                // With the cube on the same side its height is always lost. The reserved height is
                // lost too if the strip right of the reserved corner is too narrow for the bar, or
                // for the cube when that one is at the top.
                double a = H - cubeH;
                if (W - Rw < (cubeLow ? thickness : cubeW)) a -= Rh;
                return a;
            }
            double a = H;
            if (W - Rw < thickness) a -= Rh;
            if (W - cubeW < thickness) a -= cubeH;
            return a;
        }
        default:
            // Bars in a corner stand upright and may use the whole height.
            return H;
    }
}

// Step 5: what does not fit goes into the more button, from the end of the list backwards.
void Toolbar::Overflow(Extent& e) {
    double available = Available(e.thickness);
    const int maxLength = horizontal ? maxHorizontalLength : maxVerticalLength;
    // A negative maximum means no limit. A limit can shorten the room found above but never extend
    // it.
    if (maxLength >= 0 && maxLength < available) available = maxLength;
    auto along = [&](const ToolbarItem& item) {
        const double extra = item.kind == kItemFlyout ? item.arrowExtent : 0.0;
        return (horizontal ? item.width : item.height) + extra;
    };
    ToolbarItem* more = nullptr;
    ToolbarItem* customize = nullptr;
    for (ToolbarItem& item : items) {
        if (item.hidden || item.overflowed) continue;
        if (item.kind == kItemMore && more == nullptr) more = &item;
        if (item.kind == kItemCustomize && customize == nullptr) customize = &item;
    }
    // Nothing has to be moved away, so the more button itself is taken off the bar. It was never
    // in the measured length, and the length stays right.
    if (e.length <= available) {
        if (more != nullptr) more->overflowed = true;
        return;
    }
    // From here the more button is shown and takes room of its own, which can push out one item
    // more than the bare excess would.
    if (more != nullptr) e.length += along(*more);
    if (customize != nullptr) {
        customize->overflowed = true;
        // The customise item gives way to the more button. Its height is handed back on a vertical
        // bar only, as on a horizontal one it was measured as part of a column shared with close.
        if (!horizontal) e.length -= customize->height;
    }
    // Say the bar is 200 long with 150 available and the more button takes 16. From 216, items of
    // 32 leave from the end: 184, 152, 120, so three go. Grip, close and more stay, so the bar can
    // remain too long once the ordinary items are used up.
    for (auto it = items.rbegin(); it != items.rend() && e.length > available; ++it) {
        if (it->hidden) continue;
        const int k = it->kind;
        if (k != kItemButton && k != kItemOtherButton && k != kItemFlyout && k != kItemSeparator) continue;
        it->overflowed = true;
        e.length -= along(*it);
    }
}

void Toolbar::Layout() {
    // Cleared even when the bar is not initialized. Otherwise Invalidate would take a layout to be
    // pending and would no longer ask the camera for a view.
    invalid = false;
    if (!initialized) return;
    Extent e = Measure();
    Overflow(e);
    const double T = e.thickness, L = e.length;
    const double W = viewWidth, H = viewHeight;
    const Point2 E = edgeOffset, C = cornerOffset;
    Point2 c;
    // On an edge, E is measured from the edge's middle and simply added. In a corner, C points
    // inwards, so it is subtracted at the right and at the top. A bar 32 thick on the right of a
    // view 800 wide, with E.x = 0, has its centre at x = 784.
    switch (position) {
        case kToolbarLeftEdge: c = {T / 2 + E.x, std::floor(H / 2) + E.y}; break;
        case kToolbarTopEdge: c = {std::floor(W / 2) + E.x, H - T / 2 + E.y}; break;
        case kToolbarRightEdge: c = {W - T / 2 + E.x, std::floor(H / 2) + E.y}; break;
        case kToolbarBottomEdge: c = {std::floor(W / 2) + E.x, T / 2 + E.y}; break;
        case kToolbarTopLeftCorner: c = {T / 2 + C.x, H - L / 2 - C.y}; break;
        case kToolbarTopRightCorner: c = {W - T / 2 - C.x, H - L / 2 - C.y}; break;
        case kToolbarBottomRightCorner: c = {W - T / 2 - C.x, L / 2 + C.y}; break;
        default: c = {T / 2 + C.x, L / 2 + C.y}; break;
    }
    const Point2 half = horizontal ? Point2(L / 2, T / 2) : Point2(T / 2, L / 2);
    SetAnimatedGeometry(Rect2(c, half));
    // The order matters: items are placed on the geometry just read, which may still be moving
    // towards its target, and the states are then tested against the new item bounds.
    PlaceItems();
    UpdateStates();
}

void Toolbar::SetAnimatedGeometry(Rect2 r) {
    // The target is where the bar will end, while geometry is where it is now. ClampEdgeOffset and
    // SnapToEdge work with the target's size, so a running size change does not disturb them.
    target = r;
    const double wanted[4] = {r.center.x, r.center.y, r.halfSize.x, r.halfSize.y};
    for (int k = 0; k < 4; ++k) {
        TweenSequence& t = geometryTweens[k];
        const bool positional = k < 2;
        if (Running(t)) continue;  // runs on to its earlier value; the layout after it picks this up
        const double current = t.Update();
        const bool animate = animationsEnabled && (positional ? animatePositionChanges : animateSizeChanges);
        // A component already in place gets no sequence, so a layout that changes nothing does not
        // set the bar in motion.
        if (animate && std::abs(current - wanted[k]) > kGeometryEpsilon) {
            t.Clear();
            t.Append(Tween(current, wanted[k], kGeometrySeconds, kTweenLinear));
            t.Start();
            (positional ? positionAnimating : sizeAnimating) = true;
        } else {
            t.SetValue(wanted[k]);
        }
    }
    ReadGeometry();
}

void Toolbar::SetGeometry(Rect2 r) {
    const double v[4] = {r.center.x, r.center.y, r.halfSize.x, r.halfSize.y};
    // Puts the bar in place without a move. The items keep their old bounds until the next Layout.
    for (int k = 0; k < 4; ++k) geometryTweens[k].SetValue(v[k]);
    target = r;
    ReadGeometry();
}

void Toolbar::ReadGeometry() {
    double v[4];
    for (int k = 0; k < 4; ++k) v[k] = geometryTweens[k].Update();
    geometry = Rect2(v[0], v[1], v[2], v[3]);
    nearRect = Grown(geometry, kNearMargin);
}

// Advances the moves and size changes; a finished one lays the bar out once more. Returns
// whether one is running or has just finished.
bool Toolbar::StepAnimations() {
    if (!positionAnimating && !sizeAnimating) return false;
    ReadGeometry();
    // A move is finished when both of its components have stopped, since x and y may start at
    // different layouts.
    const bool positionDone = positionAnimating && !Running(geometryTweens[0]) && !Running(geometryTweens[1]);
    const bool sizeDone = sizeAnimating && !Running(geometryTweens[2]) && !Running(geometryTweens[3]);
    // The flags are cleared before the Layout below, which sets them again if it starts another
    // move.
    if (positionDone) positionAnimating = false;
    if (sizeDone) sizeAnimating = false;
    // A change that came while a component was moving is taken up here, animated from where
    // the finished move left the bar.
    Layout();
    // Permission to animate is spent after one finished change. It is withdrawn only after the
    // Layout, so that a change waiting for this move can still be animated.
    if (positionDone) animatePositionChanges = false;
    if (sizeDone) animateSizeChanges = false;
    return true;
}

// Step 7: the items on the bar shrunk by its border.
void Toolbar::PlaceItems() {
    // A negative border counts as none, and a border thicker than the bar leaves an empty inner
    // rectangle, not an inverted one.
    const double b = std::max(0, borderWidth);
    const Rect2 inner(geometry.center, Point2(std::max(0.0, geometry.halfSize.x - b), std::max(0.0, geometry.halfSize.y - b)));
    const ToolbarItem* grip = nullptr;
    const ToolbarItem* more = nullptr;
    const ToolbarItem* close = nullptr;
    for (const ToolbarItem& item : items) {
        if (item.hidden || item.overflowed) continue;
        if (item.kind == kItemGrip) grip = &item;
        if (item.kind == kItemMore) more = &item;
        if (item.kind == kItemClose) close = &item;
    }
    const double gripLength = grip != nullptr ? grip->height : 0.0;
    const double moreWidth = more != nullptr ? more->width : 0.0;
    const double moreHeight = more != nullptr ? more->height : 0.0;
    // Where the next ordinary item starts: from the left end, or down from the top end.
    double cursor = horizontal ? inner.Left() + gripLength : inner.Top() - gripLength - (close != nullptr ? close->height : 0.0);
    for (ToolbarItem& item : items) {
        if (item.hidden || item.overflowed) continue;
        const double w = item.width, h = item.height;
        switch (item.kind) {
            case kItemClose: {
                // Close takes the upper right corner of the inner rectangle. On a horizontal bar
                // it stands left of the more button, above customise in the same column; on a
                // vertical bar it stands below the grip.
                const double right = inner.Right() - (horizontal ? moreWidth : 0.0);
                const double top = inner.Top() - (horizontal ? 0.0 : gripLength);
                item.bounds = FromEdges(right - w, top - h, right, top);
                break;
            }
            case kItemCustomize: {
                const double right = inner.Right() - (horizontal ? moreWidth : 0.0);
                const double bottom = inner.Bottom() + (horizontal ? 0.0 : moreHeight);
                item.bounds = FromEdges(right - w, bottom, right, bottom + h);
                break;
            }
            case kItemGrip:
                // Width across the bar, height along it.
                item.bounds = horizontal ? Rect2(inner.Left() + h / 2, inner.center.y, h / 2, w / 2)
                                         : Rect2(inner.center.x, inner.Top() - h / 2, w / 2, h / 2);
                break;
            case kItemMore:
                // The more button fills the whole thickness at the far end: the right of a
                // horizontal bar, the bottom of a vertical one.
                item.bounds = horizontal ? FromEdges(inner.Right() - w, inner.Bottom(), inner.Right(), inner.Top())
                                         : FromEdges(inner.Left(), inner.Bottom(), inner.Right(), inner.Bottom() + h);
                break;
            default: {
                // Ordinary items fill the bar's full thickness and follow one another in list
                // order. With the cursor at 12, a fly-out 32 wide with an arrow of 12 spans 12 to
                // 56, and the next item starts at 56. On a vertical bar the cursor goes down,
                // towards smaller y.
                const double extra = item.kind == kItemFlyout ? item.arrowExtent : 0.0;
                if (horizontal) {
                    item.bounds = FromEdges(cursor, inner.Bottom(), cursor + w + extra, inner.Top());
                    cursor += w + extra;
                } else {
                    item.bounds = FromEdges(inner.Left(), cursor - h - extra, inner.Right(), cursor);
                    cursor -= h + extra;
                }
                // The bounds are split into the face and, at the far end, the arrow strip. Both
                // lie within the bounds, so a hit on the bounds covers either, and UpdateStates
                // then tells them apart by arrowBounds.
                if (item.kind == kItemFlyout) {
                    const Rect2& r = item.bounds;
                    if (horizontal) {
                        item.faceBounds = FromEdges(r.Left(), r.Bottom(), r.Right() - extra, r.Top());
                        item.arrowBounds = FromEdges(r.Right() - extra, r.Bottom(), r.Right(), r.Top());
                    } else {
                        item.faceBounds = FromEdges(r.Left(), r.Bottom() + extra, r.Right(), r.Top());
                        item.arrowBounds = FromEdges(r.Left(), r.Bottom(), r.Right(), r.Bottom() + extra);
                    }
                }
                break;
            }
        }
        // A fly-out's icon is centred on its face, as the arrow strip would otherwise pull it to
        // one side.
        item.icon.SetCenter(item.kind == kItemFlyout ? item.faceBounds.center : item.bounds.center);
    }
}

// ---------------------------------------------------------------- placement

void Toolbar::SetPosition(int p) {
    if (p == position || p < 0 || p > kToolbarBottomLeftCorner) return;
    position = p;
    // A bar in a corner is vertical. This is set before the observers are told, so they see a
    // matching position and direction, though the new layout is still to come.
    horizontal = p == kToolbarTopEdge || p == kToolbarBottomEdge;
    NotifyPositionSet();
    Invalidate();
}

void Toolbar::SetMaxLengths(int h, int v) {
    if (h == maxHorizontalLength && v == maxVerticalLength) return;
    maxHorizontalLength = h;
    maxVerticalLength = v;
    Invalidate();
}

void Toolbar::SetReservedCorner(int width, int height) {
    // ClampEdgeOffset treats this area as the view's top left corner and ignores it unless both
    // sizes are above 0.
    reservedWidth = width;
    reservedHeight = height;
    Invalidate();
}

void Toolbar::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
    // The offset is brought within the new limits first, because Layout uses it as it stands.
    ClampEdgeOffset();
    Layout();
}

// The bar's rectangle for an edge offset, at its laid-out size.
Rect2 Toolbar::BarAt(Point2 e) const {
    const double W = viewWidth, H = viewHeight;
    const double hw = target.halfSize.x, hh = target.halfSize.y;
    // These are the edge cases of Layout written for a trial offset, and the two must agree.
    // Corners need no case, since ClampEdgeOffset returns before it gets here for them.
    switch (position) {
        case kToolbarLeftEdge: return Rect2(hw + e.x, std::floor(H / 2) + e.y, hw, hh);
        case kToolbarTopEdge: return Rect2(std::floor(W / 2) + e.x, H - hh + e.y, hw, hh);
        case kToolbarRightEdge: return Rect2(W - hw + e.x, std::floor(H / 2) + e.y, hw, hh);
        default: return Rect2(std::floor(W / 2) + e.x, hh + e.y, hw, hh);
    }
}

void Toolbar::ClampEdgeOffset() {
    // Corners are placed by cornerOffset, which has no limits here.
    if (position > kToolbarBottomEdge) return;
    if (initialized) {
        // The size the bar is about to have, so that a first layout already lands inside.
        Extent e = Measure();
        Overflow(e);
        target.halfSize = horizontal ? Point2(e.length / 2, e.thickness / 2) : Point2(e.thickness / 2, e.length / 2);
    }
    const double W = viewWidth, H = viewHeight;
    const double hw = target.halfSize.x, hh = target.halfSize.y;
    double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
    switch (position) {
        case kToolbarTopEdge:
        case kToolbarBottomEdge:
            // Offsets along the edge run from the middle until the bar meets either end: a view
            // 800 wide and a bar of half width 100 allow -300 to 300. Across the edge, 0 is the
            // docked place and the other limit is the opposite side of the view.
            xLo = -(W / 2 - hw);
            xHi = W / 2 - hw;
            if (position == kToolbarTopEdge) {
                yLo = 2 * hh - H;
                yHi = 0;
            } else {
                yLo = 0;
                yHi = H - 2 * hh;
            }
            break;
        default:
            yLo = -(H / 2 - hh);
            yHi = H / 2 - hh;
            if (position == kToolbarLeftEdge) {
                xLo = 0;
                xHi = W - 2 * hw;
            } else {
                xLo = 2 * hw - W;
                xHi = 0;
            }
            break;
    }
    Point2 e = edgeOffset;
    // A bar longer than the view makes the limits cross: a width of 150 and a half width of 100
    // give 25 and -25. std::clamp requires them in order, hence the min and max.
    e.x = std::clamp(e.x, std::min(xLo, xHi), std::max(xLo, xHi));
    // The reserved corner at the top left.
    const double Rw = reservedWidth, Rh = reservedHeight;
    if (Rw > 0 && Rh > 0) {
        const bool cubeOnBottom = cubeRect.Bottom() < 0.0001;
        const double X = Rw + (cubeOnBottom ? 0.0 : cubeRect.Width());
        const double extent = 2 * hw;
        const bool fits = extent < W - X;
        bool lower = true;
        // The bar escapes the reserved corner only if it fits in what is left of the width and its
        // left side lies right of that corner. With W = 800, hw = 100, e.x = -150 and Rw = 200, a
        // horizontal bar begins at 150, so its upper limit is lowered by the reserved height.
        switch (position) {
            case kToolbarLeftEdge: lower = !(fits && e.x > Rw); break;
            case kToolbarRightEdge: lower = !(fits && extent + Rw - W < e.x); break;
            default: lower = !(fits && e.x + W / 2 - hw > Rw); break;
        }
        if (lower) yHi -= Rh;
    }
    // Keep off the cube, judged where the bar would be within the limits so far.
    const Rect2 bar = BarAt(Point2(e.x, std::clamp(e.y, std::min(yLo, yHi), std::max(yLo, yHi))));
    // The limit on the cube's side moves along the bar's own direction, by the cube's height or
    // width. A low cube 100 high turns limits of -250 and 250 into -150 and 250. If they would
    // cross, they collapse to one value, which pins the bar clear of the cube.
    if (cubeRect.halfSize.x > 0 && cubeRect.halfSize.y > 0 && Overlaps(bar, cubeRect)) {
        const bool vertical = !horizontal;
        const bool lowSide = vertical ? (cubeCorner == 1 || cubeCorner == 3) : (cubeCorner == 2 || cubeCorner == 3);
        double& lo = vertical ? yLo : xLo;
        double& hi = vertical ? yHi : xHi;
        const double by = vertical ? cubeRect.Height() : cubeRect.Width();
        if (lowSide) {
            lo += by;
            if (lo > hi) hi = lo;
        } else {
            hi -= by;
            if (hi < lo) lo = hi;
        }
    }
    // Both components are clamped against the final limits. The earlier clamp of x served the
    // tests above, and the cube may since have narrowed its range.
    e.x = std::clamp(e.x, std::min(xLo, xHi), std::max(xLo, xHi));
    e.y = std::clamp(e.y, std::min(yLo, yHi), std::max(yLo, yHi));
    // A bar may float away from its edge only during a drag. At other times the offset across the
    // edge goes back to the docked limit, which for a top bar is -reservedHeight when the reserved
    // corner lowered it.
    if (!dragging) {
        switch (position) {
            case kToolbarLeftEdge: e.x = xLo; break;
            case kToolbarRightEdge: e.x = xHi; break;
            case kToolbarTopEdge: e.y = yHi; break;
            default: e.y = yLo; break;
        }
    }
    edgeOffset = e;
}

bool Toolbar::SnapToEdge() {
    if (position < kToolbarTopLeftCorner) return false;
    const double H = viewHeight, hh = target.halfSize.y;
    const bool left = position == kToolbarTopLeftCorner || position == kToolbarBottomLeftCorner;
    const bool top = position == kToolbarTopLeftCorner || position == kToolbarTopRightCorner;
    // Rewrites the corner offset as an edge offset that leaves the bar where it is. With H = 600,
    // hh = 100 and a corner offset of 10 at the top, y becomes 300 - 110 = 190, and the centre
    // stays at 490.
    const Point2 e(left ? cornerOffset.x : -cornerOffset.x,
                   top ? H / 2 - (hh + cornerOffset.y) : (hh + cornerOffset.y) - H / 2);
    // Set before SetPosition, whose observers may read the offset.
    edgeOffset = e;
    SetPosition(left ? kToolbarLeftEdge : kToolbarRightEdge);
    return true;
}

void Toolbar::Show(bool s) {
    opacity.StopAll();
    opacityFading = false;
    if (shown == s) return;
    shown = s;
    if (animationsEnabled) {
        // Fading in starts from nothing; fading out starts from the opacity the bar has now, which
        // may lie anywhere in its range.
        const double from = s ? 0.0 : opacity.Update();
        const double to = s ? TargetOpacity() : 0.0;
        opacity.Clear();
        opacity.Append(Tween(from, to, kShowSeconds, kTweenLinear));
        opacity.Start();
        // While this is set, Draw goes on painting a bar that is already marked hidden, so the
        // fade out can be seen.
        opacityFading = true;
    }
    Invalidate();
}

void Toolbar::Invalidate() {
    // Requests made before the next Layout are merged into one view update. Without a camera the
    // flag stays clear.
    if (invalid || camera == nullptr) return;
    invalid = true;
    camera->UpdateView();
}

void Toolbar::SetOpacityRange(double minimum, double maximum) {
    minOpacity = minimum;
    maxOpacity = maximum;
}

double Toolbar::GetOpacity() { return opacity.Update(); }

// ---------------------------------------------------------------- items by id

ToolbarItem* Toolbar::FindTopLevel(int id) {
    for (ToolbarItem& item : items) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

ToolbarItem* Toolbar::FindFlyoutHolding(int id) {
    return const_cast<ToolbarItem*>(static_cast<const Toolbar*>(this)->FindFlyoutHolding(id));
}

const ToolbarItem* Toolbar::FindFlyoutHolding(int id) const {
    for (const ToolbarItem& item : items) {
        if (item.kind != kItemFlyout) continue;
        for (const ToolbarItem& child : item.children) {
            if (child.id == id) return &item;
        }
    }
    return nullptr;
}

bool Toolbar::IsItemHidden(int id) const {
    for (const ToolbarItem& item : items) {
        if (item.id == id) return item.hidden;
    }
    // A child has no hidden flag of its own in play here: it is hidden when its fly-out is. An
    // unknown id counts as not hidden.
    const ToolbarItem* flyout = FindFlyoutHolding(id);
    return flyout != nullptr && flyout->hidden;
}

bool Toolbar::IsItemChecked(int id) const {
    for (const ToolbarItem& item : items) {
        if (item.id == id) return item.checked;
    }
    // A fly-out carries the id of the child it currently shows, so its other children count as not
    // checked.
    return false;
}

bool Toolbar::HasItem(int id) const {
    return std::any_of(items.begin(), items.end(), [id](const ToolbarItem& item) { return item.id == id; });
}

bool Toolbar::SetItemHidden(int id, bool hidden) {
    ToolbarItem* item = FindTopLevel(id);
    // Hiding a child hides the whole fly-out that holds it. The result is false for an unknown id
    // and when nothing changes.
    if (item == nullptr) item = FindFlyoutHolding(id);
    if (item == nullptr || item->hidden == hidden) return false;
    item->hidden = hidden;
    animateSizeChanges = true;
    Invalidate();
    return true;
}

bool Toolbar::SetItemChecked(int id, bool checked) {
    if (ToolbarItem* item = FindTopLevel(id)) {
        if (item->checked == checked) return false;
        item->checked = checked;
        Invalidate();
        return true;
    }
    ToolbarItem* flyout = FindFlyoutHolding(id);
    if (flyout == nullptr) return false;
    if (checked) {
        for (const ToolbarItem& child : flyout->children) {
            if (child.id != id) continue;
            // Checking a child makes the fly-out take over its id, icon and tag, so the next call
            // with this id finds the fly-out at the top level.
            flyout->id = child.id;
            flyout->icon = child.icon;
            flyout->tag = child.tag;
            break;
        }
        flyout->checked = true;
        Invalidate();
        return true;
    }
    // Unchecking a child that is not the one shown still clears the mark of the whole fly-out.
    if (!flyout->checked) return false;
    flyout->checked = false;
    Invalidate();
    return true;
}

bool Toolbar::SelectFlyoutChild(int id) {
    for (ToolbarItem& item : items) {
        // The fly-out already shows this child, or the id belongs to an ordinary item, so there is
        // nothing to select.
        if (item.id == id) return false;
        if (item.kind != kItemFlyout) continue;
        for (const ToolbarItem& child : item.children) {
            if (child.id != id) continue;
            // The child's icon brings its own centre, so the old one is put back and the icon is
            // in place even before the next Layout.
            const Point2 at = item.icon.GetRect().center;
            item.id = child.id;
            item.icon = child.icon;
            item.icon.SetCenter(at);
            item.tooltip = child.tooltip;
            item.tag = child.tag;
            Invalidate();
            return true;
        }
    }
    return false;
}

void Toolbar::SetFlyoutIcon(int image, int width, int height) {
    flyoutArrowIcon = ResourceIcon2D(image);
    flyoutArrowIcon.SetSize(width, height);
}

void Toolbar::SetGripIcon(int orientation, int image, int width, int height) {
    // Slot 1 serves a horizontal bar, and any other orientation value lands in slot 0 for a
    // vertical one. DrawItem chooses between them by the same rule.
    ResourceIcon2D& icon = gripIcons[orientation == 1 ? 1 : 0];
    icon = ResourceIcon2D(image);
    icon.SetSize(width, height);
}

void Toolbar::SetMoreIcon(int orientation, int image, int width, int height) {
    ResourceIcon2D& icon = moreIcons[orientation == 1 ? 1 : 0];
    icon = ResourceIcon2D(image);
    icon.SetSize(width, height);
}

// ---------------------------------------------------------------- states and opacity

bool Toolbar::UpdateStates() {
    bool changed = false;
    // States are frozen during a drag, which keeps the grip pressed wherever the pointer goes. The
    // inside and near flags further down are still updated.
    if (!dragging) {
        const bool hadHover = hovering;
        const int hadIndex = hoveredIndex;
        hovering = false;
        hoveredIndex = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            ToolbarItem& item = items[i];
            if (item.hidden || item.overflowed || item.state == kItemDisabled) continue;
            int s = kItemNormal;
            if (!item.enabled || item.kind == kItemSeparator) {
                s = kItemDisabled;
            } else {
                s = item.checked ? kItemChecked : kItemNormal;
                const bool flyout = item.kind == kItemFlyout;
                // While the button is held, only the item under the press point can react. With
                // the pointer off it, it drops to hover, and it is pressed again when the pointer
                // returns.
                if (shown && buttonDown && item.bounds.Contains(pressPoint)) {
                    hovering = true;
                    hoveredIndex = static_cast<int>(i);
                    if (item.bounds.Contains(pointer)) {
                        s = flyout && item.arrowBounds.Contains(pressPoint) ? kItemPressedArrow : kItemPressed;
                    } else {
                        s = kItemHover;
                    }
                } else if (shown && !buttonDown && item.bounds.Contains(pointer)) {
                    hovering = true;
                    hoveredIndex = static_cast<int>(i);
                    s = flyout && (item.arrowBounds.Contains(pointer) || item.state == kItemPressedArrow) ? kItemHoverArrow
                                                                                                         : kItemHover;
                }
            }
            if (s == item.state) continue;
            changed = true;
            const bool wasPressed = IsPressedState(item.state);
            item.state = s;
            // The first item to become pressed claims the press. The claim outlasts the pointer
            // leaving the item and ends once the button is up, so OnMouseMove keeps returning true
            // during the whole press.
            if (IsPressedState(s) && !pressed) {
                pressed = true;
                pressedIndex = static_cast<int>(i);
            } else if (wasPressed && !IsPressedState(s) && !buttonDown && pressedIndex == static_cast<int>(i)) {
                pressed = false;
                pressedIndex = -1;
            }
        }
        changed = changed || hadHover != hovering || hadIndex != hoveredIndex;
    }
    const bool inside = shown && geometry.Contains(pointer);
    const bool near = shown && nearRect.Contains(pointer);
    changed = changed || inside != pointerInside || near != pointerNear;
    pointerInside = inside;
    pointerNear = near;
    // Comes after the flags above, since TargetOpacity reads pressed and pointerInside.
    UpdateOpacity();
    if (changed && shown && camera != nullptr) camera->UpdateView();
    return changed;
}

double Toolbar::TargetOpacity() const {
    if (pressed || pointerInside) return maxOpacity;
    // The distances scale with the bar's shorter side s. For a bar 32 thick the opacity is at its
    // maximum up to 32 away, halfway at 96 and at its minimum from 160 on. The axis on which the
    // pointer is farther decides.
    const double s = 2.0 * std::min(geometry.halfSize.x, geometry.halfSize.y);
    const Rect2 r = Grown(geometry, s);
    const double fx = 1.0 - Ease(Outside(pointer.x, r.Left(), r.Right()), 0.0, 4.0 * s);
    const double fy = 1.0 - Ease(Outside(pointer.y, r.Bottom(), r.Top()), 0.0, 4.0 * s);
    return minOpacity + (maxOpacity - minOpacity) * std::min(fx, fy);
}

void Toolbar::UpdateOpacity() {
    // A running fade from Show is left to finish before the pointer's distance takes over.
    if (Running(opacity)) return;
    const double wanted = TargetOpacity();
    if (wanted == opacity.Update()) return;
    opacity.SetValue(wanted);
    if (camera != nullptr) camera->UpdateView();
}

// ---------------------------------------------------------------- pointer events

bool Toolbar::OnButtonDown(int x, int y) {
    pointer = pressPoint = Point2(x, y);
    buttonDown = true;
    // The previous claim is dropped before UpdateStates, which records a new pressed item only
    // while none is set.
    pressed = false;
    pressedIndex = -1;
    dragging = false;
    UpdateStates();
    ToolbarItem* item = pressed ? ItemAt(pressedIndex) : nullptr;
    if (item == nullptr) return false;
    if (item->kind == kItemGrip) {
        // Dragging works on edge offsets, so a bar in a corner is first turned into one on an
        // edge. The start offset has to be read after that.
        SnapToEdge();
        dragging = true;
        dragStartOffset = edgeOffset;
        // The bar must follow the pointer directly; an animated move would trail behind it.
        animatePositionChanges = false;
        if (renderer != nullptr) renderer->SetCursor(kCursorPan);
    } else if (item->state == kItemPressedArrow) {
        NotifyFlyoutPressed(*item);
    } else if (item->state == kItemPressed) {
        NotifyItemPressed(*item);
    }
    return true;
}

bool Toolbar::OnMouseMove(int x, int y) {
    pointer = Point2(x, y);
    if (dragging) {
        // Computed from the press point, not added up move by move, so after running into a limit
        // the bar meets the pointer again at the same spot.
        edgeOffset = dragStartOffset + (pointer - pressPoint);
        ClampEdgeOffset();
        Layout();
        if (camera != nullptr) camera->UpdateView();
        return true;
    }
    const int before = hovering ? hoveredIndex : -1;
    UpdateStates();
    const int now = hovering ? hoveredIndex : -1;
    if (before != now) {
        // The old item is left before the new one is entered, and an index of -1 on either side
        // sends nothing.
        if (ToolbarItem* old = ItemAt(before)) NotifyHoverLeave(*old);
        if (ToolbarItem* item = ItemAt(now)) NotifyHoverEnter(*item);
    }
    return pressed;
}

// The edge nearest the dropped bar; ties go as a user would expect from where it was.
int Toolbar::DockedEdge(const Rect2& bar) const {
    // Distances from the bar to the left, top, right and bottom edges of the view, in the order of
    // the edges array.
    const double gaps[4] = {bar.Left(), viewHeight - bar.Top(), viewWidth - bar.Right(), bar.Bottom()};
    const int edges[4] = {kToolbarLeftEdge, kToolbarTopEdge, kToolbarRightEdge, kToolbarBottomEdge};
    const double smallest = *std::min_element(gaps, gaps + 4);
    auto tie = [this](int a, int b) {
        // a comes before b in left, top, right, bottom order.
        if (a == kToolbarLeftEdge && b == kToolbarTopEdge) return position == kToolbarTopEdge ? kToolbarTopEdge : kToolbarLeftEdge;
        if (a == kToolbarLeftEdge && b == kToolbarRightEdge) return kToolbarRightEdge;
        if (a == kToolbarLeftEdge && b == kToolbarBottomEdge) return position == kToolbarBottomEdge ? kToolbarBottomEdge : kToolbarLeftEdge;
        if (a == kToolbarTopEdge && b == kToolbarRightEdge) return position == kToolbarTopEdge ? kToolbarTopEdge : kToolbarRightEdge;
        if (a == kToolbarTopEdge && b == kToolbarBottomEdge) return kToolbarTopEdge;
        return position == kToolbarBottomEdge ? kToolbarBottomEdge : kToolbarRightEdge;  // right and bottom
    };
    int chosen = -1;
    for (int k = 0; k < 4; ++k) {
        if (gaps[k] != smallest) continue;
        if (chosen < 0) {
            chosen = edges[k];
        } else {
            // Three or four equal gaps are settled pair by pair. The min and max give tie its
            // arguments in the order it expects.
            const int a = std::min(chosen, edges[k]), b = std::max(chosen, edges[k]);
            chosen = tie(a, b);
        }
    }
    return chosen;
}

bool Toolbar::OnButtonUp(int x, int y) {
    pointer = Point2(x, y);
    buttonDown = false;
    const bool wasPressed = pressed;
    const bool wasDragging = dragging;
    if (dragging) {
        // The place of the drop is kept, as the layouts below overwrite the geometry and the slide
        // has to start from here.
        const Rect2 dropped = geometry;
        const double W = viewWidth, H = viewHeight;
        SetPosition(DockedEdge(dropped));
        // Only the distance from the middle of the new edge is kept: a drop centred at x = 500 in
        // a view 800 wide gives 100. The part across the edge becomes 0.
        edgeOffset = horizontal ? Point2(dropped.center.x - W / 2, 0.0) : Point2(0.0, dropped.center.y - H / 2);
        // Cleared before ClampEdgeOffset, which would otherwise let the bar stay away from its
        // edge.
        dragging = false;
        animatePositionChanges = false;
        Layout();
        ClampEdgeOffset();
        Layout();
        NotifyDocked();
        // The docked place is settled by now, without animation, and the observers have been told.
        // Putting x and y back to the drop and laying out with animation on makes the bar slide
        // from there to the edge.
        geometryTweens[0].SetValue(dropped.center.x);
        geometryTweens[1].SetValue(dropped.center.y);
        ReadGeometry();
        animatePositionChanges = true;
        Layout();
        if (renderer != nullptr) renderer->SetCursor(kCursorArrow);
        if (camera != nullptr) camera->UpdateView();
    }
    ToolbarItem* activated = nullptr;
    if (ToolbarItem* item = pressed && !wasDragging ? ItemAt(pressedIndex) : nullptr) {
        // Tested before UpdateStates, which takes the pressed state away now that the button is
        // up. Releasing outside the pressed item activates nothing, and neither does the end of a
        // drag.
        if (item->bounds.Contains(pointer) && IsPressedState(item->state)) activated = item;
    }
    const int activatedIndex = activated != nullptr ? static_cast<int>(activated - items.data()) : -1;
    UpdateStates();
    pressed = false;
    pressedIndex = -1;
    // Sent last, when the press is already cleared, so an observer that acts on the toolbar finds
    // it at rest.
    if (ToolbarItem* item = ItemAt(activatedIndex)) NotifyItemActivated(*item);
    return wasPressed;
}

bool Toolbar::OnRightButtonDown(int x, int y) {
    pointer = Point2(x, y);
    UpdateStates();
    ToolbarItem* item = hovering ? ItemAt(hoveredIndex) : nullptr;
    // No context menu opens while the main button is held or away from an item. Over an item the
    // event counts as used, whether or not an observer takes it.
    if (buttonDown || item == nullptr) return false;
    NotifyContextMenu(*item);
    return true;
}

bool Toolbar::OnRightButtonUp(int x, int y) {
    pointer = Point2(x, y);
    return false;
}

// ---------------------------------------------------------------- notifications

void Toolbar::NotifyItemActivated(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) o->OnItemActivated(item);
}

void Toolbar::NotifyItemPressed(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) {
        // The first observer to return true takes the event, and the rest are not asked. Fly-out
        // and context menu events follow the same rule.
        if (o->OnItemPressed(item)) {
            Invalidate();
            return;
        }
    }
}

void Toolbar::NotifyHoverEnter(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) o->OnHoverEnter(item);
}

void Toolbar::NotifyHoverLeave(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) o->OnHoverLeave(item);
}

void Toolbar::NotifyFlyoutPressed(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) {
        if (o->OnFlyoutPressed(item)) {
            Invalidate();
            // A handled fly-out press counts as an activation as well. The item is passed by
            // reference, so an id that the observer changed is the one activated.
            NotifyItemActivated(item);
            return;
        }
    }
}

void Toolbar::NotifyContextMenu(ToolbarItem& item) {
    for (ToolbarObserver* o : observers) {
        if (o->OnContextMenu(item)) {
            Invalidate();
            return;
        }
    }
}

void Toolbar::NotifyPositionSet() {
    for (ToolbarObserver* o : observers) o->OnPositionSet();
}

void Toolbar::NotifyDocked() {
    for (ToolbarObserver* o : observers) o->OnDocked();
}

// ---------------------------------------------------------------- drawing

namespace {

// A bar colour at the bar's opacity, as faces (fill) or as their edges of a given weight.
Material BarMaterial(const ToolbarColor& c, double alpha, int style, double weight = 1.0) {
    Material m;
    m.red = static_cast<float>(c.red);
    m.green = static_cast<float>(c.green);
    m.blue = static_cast<float>(c.blue);
    // The colour's own alpha and the bar's opacity multiply: 0.8 at half opacity gives 0.4.
    m.opacity = static_cast<float>(c.alpha * alpha);
    m.style = style;
    m.edgeWeight = static_cast<float>(weight);
    return m;
}

std::array<float, 12> Corners(const Rect2& r) {
    // Four points of x, y and z, anticlockwise from the lower left, with z at 0.
    const float l = static_cast<float>(r.Left()), rt = static_cast<float>(r.Right());
    const float b = static_cast<float>(r.Bottom()), t = static_cast<float>(r.Top());
    return {l, b, 0.0f, rt, b, 0.0f, rt, t, 0.0f, l, t, 0.0f};
}

}  // namespace

void Toolbar::Fill(const Rect2& r, const ToolbarColor& c, double alpha) {
    const std::array<float, 12> v = Corners(r);
    renderer->DrawQuads(4, v.data(), nullptr, BarMaterial(c, alpha, kFillStyle));
}

void Toolbar::Outline(const Rect2& r, const ToolbarColor& c, double alpha, double width) {
    const std::array<float, 12> v = Corners(r);
    renderer->DrawQuads(4, v.data(), nullptr, BarMaterial(c, alpha, kEdgeStyle, width));
}

void Toolbar::Line(Point2 a, Point2 b, const ToolbarColor& c, double alpha) {
    // A quad folded onto the segment: its edges trace the line.
    const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
    const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
    const std::array<float, 12> v = {ax, ay, 0.0f, bx, by, 0.0f, bx, by, 0.0f, ax, ay, 0.0f};
    renderer->DrawQuads(4, v.data(), nullptr, BarMaterial(c, alpha, kEdgeStyle));
}

void Toolbar::Icon(ResourceIcon2D& icon, double alpha) {
    if (icon.GetImageId() == kNoImage) return;
    // Set on every draw, because the arrow, grip and more icons belong to the bar and take
    // whatever opacity this item needs.
    icon.SetOpacity(alpha);
    renderer->DrawResourceIcon(&icon);
}

void Toolbar::DrawItem(ToolbarItem& item, double alpha) {
    const int s = item.state;
    if (item.kind == kItemFlyout) {
        if (s == kItemPressedArrow) {
            Fill(item.faceBounds, colors.hoverFill, alpha);
            Fill(item.arrowBounds, colors.pressedFill, alpha);
        } else if (s == kItemPressed) {
            Fill(item.faceBounds, colors.pressedFill, alpha);
            Fill(item.arrowBounds, colors.hoverFill, alpha);
        } else if (s == kItemHoverArrow || s == kItemHover || s == kItemChecked) {
            Fill(item.bounds, colors.hoverFill, alpha);
        }
        // One arrow icon serves all fly-outs, so it is moved to this item's strip just before it
        // is drawn.
        flyoutArrowIcon.SetCenter(item.arrowBounds.center);
        Icon(flyoutArrowIcon, alpha);
    } else if (item.kind != kItemGrip) {
        if (s == kItemPressed) Fill(item.bounds, colors.pressedFill, alpha);
        if (s == kItemHover) Fill(item.bounds, colors.hoverFill, alpha);
        if (s == kItemChecked) Fill(item.bounds, colors.checkedFill, alpha);
    }
    // Disabled items show their icon at half strength. Separators are disabled too, but their line
    // is drawn at the full alpha of the bar.
    const double iconAlpha = s == kItemDisabled ? alpha / 2.0 : alpha;
    if (item.icon.GetImageId() != kNoImage) {
        Icon(item.icon, iconAlpha);
    } else if (item.kind == kItemGrip || item.kind == kItemMore) {
        ResourceIcon2D& icon = (item.kind == kItemGrip ? gripIcons : moreIcons)[horizontal ? 1 : 0];
        icon.SetCenter(item.bounds.center);
        Icon(icon, iconAlpha);
    } else if (item.kind == kItemSeparator) {
        const Rect2& r = item.bounds;
        // Across the bar, through the middle of its bounds.
        if (horizontal) {
            Line({r.center.x, r.Bottom() + kSeparatorInset}, {r.center.x, r.Top() - kSeparatorInset}, colors.separator, alpha);
        } else {
            Line({r.Left() + kSeparatorInset, r.center.y}, {r.Right() - kSeparatorInset, r.center.y}, colors.separator, alpha);
        }
    }
    if (IsHoverState(s) && item.kind != kItemGrip) {
        // Shrinking by half the line's width keeps an outline of width 1 within the item's bounds.
        Outline(Grown(item.bounds, -0.5), colors.outline, alpha, 1.0);
        if (item.kind == kItemFlyout) Outline(Grown(item.arrowBounds, -0.5), colors.outline, alpha, 1.0);
    }
}

void Toolbar::Draw() {
    if (viewWidth <= 0 || viewHeight <= 0 || camera == nullptr || renderer == nullptr) return;
    if (invalid) Layout();
    // Remembered from before the update, so the frame in which a fade ends is still drawn and asks
    // for one more view.
    const bool fadeWasRunning = opacityFading;
    const double alpha = opacity.Update();
    if (opacityFading && !Running(opacity)) opacityFading = false;
    const bool geometryMoving = StepAnimations();
    if ((!shown && !opacityFading && !fadeWasRunning) || items.empty()) {
        if (fadeWasRunning || geometryMoving) camera->UpdateView();
        return;
    }
    const double W = viewWidth, H = viewHeight;
    if (renderer->BeginOverlay(Rect2(W / 2, H / 2, W / 2, H / 2), camera->GetCameraFrame(), kOverlay2D)) {
        Fill(geometry, colors.background, alpha);
        // The line is centred on its path, so the path moves in by half the border. A border of 2
        // runs 1 inside the edge and covers the outer 2 of the bar.
        if (borderWidth > 0) Outline(Grown(geometry, -borderWidth / 2.0), colors.border, alpha, borderWidth);
        // While the bar moves and changes size at once, only its background and border are drawn.
        if (!(positionAnimating && sizeAnimating)) {
            for (ToolbarItem& item : items) {
                if (!item.hidden && !item.overflowed) DrawItem(item, alpha);
            }
        }
        renderer->EndOverlay();
        if (dragging) {
            renderer->SetCursor(kCursorPan);
        } else if (pointerInside) {
            renderer->SetCursor(kCursorArrow);
        }
    }
    // Each frame of an animation requests the next one; without this the bar would stop midway
    // until something else redrew the view.
    if (fadeWasRunning || geometryMoving) camera->UpdateView();
}

}  // namespace Navora
