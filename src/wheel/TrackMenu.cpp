/*
 * Runs a menu drawn as a picture in which the colour under the cursor selects the region. The
 * event handlers store cursor, button and key states and pass them to the active region's
 * listener. Update then moves the picture after the cursor, picks the region and times the
 * tooltip, in that order, and asks for a redraw only if something changed; Tick adds the drawing.
 * The active region is a copy of a stored entry, so a later change to an entry does not reach it
 * by itself, though both point to the same icons. LoadResources retains and releases the icons of
 * the stored entries, and the active copy only borrows them.
 */
#include "wheel/TrackMenu.h"

#include <algorithm>
#include <cmath>

#include "core/CameraOperations.h"
#include "core/PixelMath.h"
#include "render/Icons.h"
#include "render/Renderer.h"
#include "wheel/RegionListener.h"

namespace Navora {

namespace {

constexpr int kBisectionSteps = 25;
constexpr int kBoundaryHoldReach = 3;  // pixels around the cursor the boundary hold looks at
constexpr int kTooltipGap = 16;        // pixels between the picture's top and the tooltip
constexpr int kHintDrop = 64;          // pixels the hint sits below the cursor

// x modulo n with negative values counted from the right; x itself for n ≤ 0.
int WrapInto(int x, int n) {
    if (n <= 0) return x;
    // The remainder takes the sign of x in C++, hence the correction: with n = 100, -5 leaves -5
    // and becomes 95, while 205 gives 5.
    const int r = x % n;
    return r < 0 ? r + n : r;
}

double Distance(const Vector3& a, const Vector3& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

TrackMenu::TrackMenu() = default;

TrackMenu::~TrackMenu() = default;

// Colours are compared as points in space, so a pixel slightly off a region's key still matches. A
// distance of exactly kKeyTolerance does not.
bool TrackMenu::KeysMatch(const Vector3& a, const Vector3& b) { return Distance(a, b) < kKeyTolerance; }

void TrackMenu::SetCameraOperations(CameraOperations* ops) { camera = ops; }

void TrackMenu::SetRenderer(Renderer* r) { renderer = r; }

bool TrackMenu::Initialize() { return true; }

bool TrackMenu::Release() {
    // Hiding has to come first, because LoadResources(false) keeps everything loaded while the
    // menu is shown.
    Show(false);
    LoadResources(false);
    if (renderer != nullptr) {
        // Whatever an entry still holds goes back: text icons are shared and counted.
        for (RegionEntry& e : entries) LoadEntry(e, false);
        LoadEntry(defaultEntry, false);
    }
    entries.clear();
    activeEntry = RegionEntry();
    return true;
}

// Draws nothing itself; it asks the camera operations for a new view, and a hidden menu asks for
// none.
void TrackMenu::Redraw() {
    if (shown && camera != nullptr) camera->UpdateView();
}

// A start of 0 means the watch has not been started, and counts as no time passed.
double TrackMenu::ActiveSeconds() const {
    if (watch.start == 0.0) return 0.0;
    return Now() - watch.start;
}

Point2 TrackMenu::WrappedCursor() const {
    return Point2(WrapInto(cursorX, viewWidth), WrapInto(cursorY, viewHeight));
}

// Where GetPixelColor fails, the point counts as off the picture. The colour is written only on
// success, so a caller's value survives a miss.
bool TrackMenu::OpaqueAt(Point2 p, Vector3* colour) const {
    if (currentImage == nullptr) return false;
    Vector3 c;
    if (!currentImage->GetPixelColor(p, c)) return false;
    if (colour != nullptr) *colour = c;
    return true;
}

// ---- images, size, opacity, regions, position ----------------------------------------------

bool TrackMenu::SetImage(int imageId) {
    if (renderer == nullptr) return false;
    Point2 where = currentImage != nullptr ? currentImage->GetRect().center : Point2();
    // Cleared before reset frees the old picture, so a failed load leaves null here and not a
    // dangling pointer. The centre was read beforehand for the same reason.
    if (currentImage == normalImage.get()) currentImage = nullptr;
    normalImage.reset(renderer->LoadPixelIcon(imageId));
    if (!normalImage) return false;
    // The picture's own size counts only until SetSize has fixed one.
    if (!fixedSize) {
        width = normalImage->GetPixelWidth();
        height = normalImage->GetPixelHeight();
    }
    normalImage->SetSize(width, height);
    normalImage->SetCenter(where);
    currentImage = normalImage.get();
    Redraw();
    return true;
}

bool TrackMenu::SetAlternateImage(int imageId) {
    if (renderer == nullptr) return false;
    Point2 where = currentImage != nullptr ? currentImage->GetRect().center : Point2();
    // If the alternate picture is in use, the menu falls back to the normal one before the old
    // alternate is freed. The new one is not made current here; UseAlternateImage does that.
    if (currentImage == alternateImage.get()) currentImage = normalImage.get();
    alternateImage.reset(renderer->LoadPixelIcon(imageId));
    if (!alternateImage) return false;
    if (!fixedSize) {
        width = alternateImage->GetPixelWidth();
        height = alternateImage->GetPixelHeight();
    }
    alternateImage->SetSize(width, height);
    alternateImage->SetCenter(where);
    Redraw();
    return true;
}

// The incoming picture takes over the centre, so the swap does not move the menu. If the wanted
// picture was never loaded, currentImage becomes null and methods such as FollowCursor and
// TrackRegion return early.
void TrackMenu::UseAlternateImage(bool on) {
    PixelIcon2D* next = on ? alternateImage.get() : normalImage.get();
    if (next != nullptr && currentImage != nullptr) next->SetCenter(currentImage->GetRect().center);
    currentImage = next;
    Redraw();
}

PixelIcon2D* TrackMenu::GetImage() { return currentImage; }

void TrackMenu::SizeEntry(RegionEntry& e, double w, double h, double labelScale) {
    if (e.picture != nullptr) e.picture->SetSize(w, h);
    if (e.overlay != nullptr) e.overlay->SetSize(w, h);
    if (e.labelIcon != nullptr) e.labelIcon->SetSize(w * labelScale, h * labelScale);
}

void TrackMenu::SetSize(int w, int h) {
    width = w;
    height = h;
    fixedSize = true;
    if (currentImage != nullptr) currentImage->SetSize(w, h);
    SizeEntry(defaultEntry, w, h, 1.0);
    // Region labels get twice the menu's size: at 100 by 80 their labels are 200 by 160, while the
    // default region's stays 100 by 80. The active copy shares its icons with a stored entry, so
    // it must be sized with the scale of that entry, or the line below would undo this one.
    for (RegionEntry& e : entries) SizeEntry(e, w, h, 2.0);
    SizeEntry(activeEntry, w, h, activeEntry.listener == defaultEntry.listener ? 1.0 : 2.0);
    Redraw();
}

void TrackMenu::SetOpacity(float a) {
    opacity = a;
    // The default region's overlay and label are drawn fainter than those of the other regions.
    // For a = 1 they get 0.5 and the others 1; for a = 1.6 the caps apply and give 0.7 and 1,
    // while the pictures receive 1.6 unchanged.
    const double dimmed = std::min(a / 2.0, 0.7);
    const double full = std::min(static_cast<double>(a), 1.0);
    if (defaultEntry.picture != nullptr) defaultEntry.picture->SetOpacity(a);
    if (defaultEntry.overlay != nullptr) defaultEntry.overlay->SetOpacity(dimmed);
    if (defaultEntry.labelIcon != nullptr) defaultEntry.labelIcon->SetOpacity(dimmed);
    for (RegionEntry& e : entries) {
        if (e.picture != nullptr) e.picture->SetOpacity(a);
        if (e.overlay != nullptr) e.overlay->SetOpacity(full);
        if (e.labelIcon != nullptr) e.labelIcon->SetOpacity(full);
    }
    Redraw();
}

bool TrackMenu::AddRegion(const RegionEntry& entry) {
    // An entry takes its size from the current picture, so an image has to be set before regions
    // are added.
    if (currentImage == nullptr) return false;
    entries.push_back(entry);
    RegionEntry& added = entries.back();
    SizeEntry(added, currentImage->GetWidth(), currentImage->GetHeight(), 1.0);
    // The newest region with a picture becomes active, until tracking picks one by colour.
    if (added.picture != nullptr) SetActive(added);
    Redraw();
    return true;
}

bool TrackMenu::SetDefaultRegion(const RegionEntry& entry) {
    if (currentImage == nullptr) return false;
    defaultEntry = entry;
    SizeEntry(defaultEntry, currentImage->GetWidth(), currentImage->GetHeight(), 1.0);
    Redraw();
    return true;
}

bool TrackMenu::SetHostMenuEvent(int event) {
    hostMenuEvent = event;
    return true;
}

// The pointer goes straight into the vector, so a later AddRegion, which may move the elements, or
// Release can leave it dangling.
RegionEntry* TrackMenu::GetRegion(unsigned index) {
    return index < entries.size() ? &entries[index] : nullptr;
}

// Copies the entry, so a listener that changes the active hint or cursor leaves the stored region
// as it was.
void TrackMenu::SetActive(const RegionEntry& entry) { activeEntry = entry; }

void TrackMenu::SetActiveRegion(const RegionEntry& entry) { SetActive(entry); }

RegionEntry& TrackMenu::GetActiveRegion() { return activeEntry; }

void TrackMenu::PlaceEntries() {
    if (currentImage == nullptr) return;
    const Point2 c = currentImage->GetRect().center;
    auto place = [c](RegionEntry& e) {
        if (e.picture != nullptr) e.picture->SetCenter(c);
        if (e.overlay != nullptr) e.overlay->SetCenter(c);
        if (e.labelIcon != nullptr) e.labelIcon->SetCenter(c);
    };
    for (RegionEntry& e : entries) place(e);
    place(defaultEntry);
    // The active copy is placed as well, since SetActiveRegion can give it icons that no stored
    // entry has.
    place(activeEntry);
}

void TrackMenu::SetPosition(int x, int y) {
    const Point2 p(x, y);
    if (currentImage != nullptr) currentImage->SetCenter(p);
    if (alternateImage) alternateImage->SetCenter(p);
    PlaceEntries();
    Redraw();
}

void TrackMenu::SetViewSize(int w, int h) {
    viewWidth = w;
    viewHeight = h;
    Redraw();
}

// ---- following and tracking ----------------------------------------------------------------

bool TrackMenu::FollowCursor() {
    // While shown, the picture rests as long as the cursor is over an opaque part, and is pulled
    // along once the cursor leaves it. With the centre at 100, the rim at 150 and the cursor at
    // 170, the search finds 150 and the picture moves by 20, which puts the rim back under the
    // cursor.
    if (currentImage == nullptr || frozen || pinned) return false;
    const Point2 before = currentImage->GetRect().center;
    if (shown) {
        const Point2 cursor(cursorX, cursorY);
        Point2 p = cursor;
        if (!OpaqueAt(cursor, nullptr)) {
            // The rim point on the line from the centre (inside) to the cursor (outside).
            Point2 inside = before;
            Point2 outside = cursor;
            for (int i = 0; i < kBisectionSteps; ++i) {
                const Point2 mid((inside.x + outside.x) / 2.0, (inside.y + outside.y) / 2.0);
                if (OpaqueAt(mid, nullptr)) {
                    inside = mid;
                } else {
                    outside = mid;
                }
            }
            p = inside;
            if (!OpaqueAt(p, nullptr)) {
                p.x += p.x < before.x ? 0.5 : (p.x > before.x ? -0.5 : 0.0);
                p.y += p.y < before.y ? 0.5 : (p.y > before.y ? -0.5 : 0.0);
            }
        }
        const Point2 shift(cursor.x - p.x, cursor.y - p.y);
        // A shift that is not finite is dropped, so the picture keeps a usable position.
        if (std::isfinite(shift.x) && std::isfinite(shift.y)) currentImage->MoveBy(shift);
        // The tooltip's time counts from the last movement, so it does not come up while the
        // picture is being pulled.
        if (currentImage->GetRect().center != before) watch.Restart();
    } else {
        // While hidden, the picture stays with the wrapped cursor at the offset taken at the
        // press, so the menu reappears near the cursor with that offset kept.
        const Point2 w = WrappedCursor();
        currentImage->SetCenter(Point2(w.x + dragOffsetX, w.y + dragOffsetY));
        watch.Restart();
    }
    PlaceEntries();
    return currentImage->GetRect().center != before;
}

bool TrackMenu::TrackRegion() {
    if (currentImage == nullptr || frozen || trackingOff) return false;
    // A copy, because SetActive overwrites activeEntry and the old listener and key colour are
    // still needed below.
    const RegionEntry previous = activeEntry;
    const Point2 cursor(cursorX, cursorY);
    Vector3 c;
    if (!OpaqueAt(cursor, &c)) {
        // Off the picture, a mere hover keeps the region as it is, except in the alternate
        // display, where the default region takes over.
        if (!pressed) {
            if (!alternateDisplay) return false;
            SetActive(defaultEntry);
            return previous.picture != activeEntry.picture;
        }
        c = previous.keyColour;  // a held button keeps its region
    }
    // The flag of the first entry decides for the whole menu. If any of eight points 3 pixels away
    // still has the old region's colour, the old region stays, which prevents flicker at a border.
    // With the old region ending at x = 100, a cursor at 102 still finds it at 99, but one at 104
    // reaches only 101 and changes region.
    if (!entries.empty() && entries.front().boundaryHold) {
        const int r = kBoundaryHoldReach;
        const Point2 around[8] = {{cursor.x + r, cursor.y + r}, {cursor.x - r, cursor.y + r},
                                  {cursor.x + r, cursor.y - r}, {cursor.x - r, cursor.y - r},
                                  {cursor.x + r, cursor.y},     {cursor.x - r, cursor.y},
                                  {cursor.x, cursor.y + r},     {cursor.x, cursor.y - r}};
        for (const Point2& q : around) {
            Vector3 near;
            if (OpaqueAt(q, &near) && KeysMatch(near, previous.keyColour)) {
                c = previous.keyColour;
                break;
            }
        }
    }
    if (interactive) {
        // The search does not stop at the first match, so the last matching entry wins, and the
        // default region, tested after the loop, wins over them all. A colour that matches nothing
        // leaves the active region unchanged.
        for (const RegionEntry& e : entries) {
            if (e.selectable && KeysMatch(e.keyColour, c)) SetActive(e);
        }
        if (KeysMatch(defaultEntry.keyColour, c)) SetActive(defaultEntry);
    } else {
        SetActive(defaultEntry);
    }
    // Listeners are compared, not entries, so moving between regions that share a listener neither
    // ends the press nor starts a new one.
    if (activeEntry.listener != previous.listener) {
        if (previous.listener != nullptr && previous.listener->IsPressed() &&
            !previous.listener->KeepsPress()) {
            previous.listener->OnButtonUp(cursorX, cursorY);
        }
        // A held button carries over into the new region; a mere hover starts nothing.
        if (activeEntry.listener != nullptr && pressed) {
            activeEntry.listener->OnButtonDown(cursorX, cursorY);
            activeEntry.listener->OnMouseMove(cursorX, cursorY);
        }
        const bool tooltipWasVisible = tooltipVisible;
        watch.Restart();
        // Setting the start back makes ActiveSeconds begin at the show time, so someone sliding
        // across regions with a tooltip up sees the next one without the delay.
        if (activeEntry.tooltipIcon != nullptr && tooltipWasVisible) watch.start -= kTooltipShowSeconds;
    }
    PlaceEntries();
    return activeEntry.picture != previous.picture || activeEntry.listener != previous.listener;
}

// Both ends of the time window count as visible. The result tells whether visibility changed, not
// whether the tooltip is up.
bool TrackMenu::UpdateTooltip() {
    bool visible = false;
    if (activeEntry.tooltipIcon != nullptr) {
        const double t = ActiveSeconds();
        visible = t >= kTooltipShowSeconds && t <= kTooltipHideSeconds;
    }
    const bool changed = visible != tooltipVisible;
    tooltipVisible = visible;
    return changed;
}

void TrackMenu::Update() {
    if (currentImage == nullptr) return;
    // Following comes first, because moving the picture changes which colour lies under the
    // cursor. The calls stand left of "||" so that each step runs even when an earlier one
    // reported a change.
    bool changed = FollowCursor();
    changed = TrackRegion() || changed;
    changed = UpdateTooltip() || changed;
    if (changed) Redraw();
}

void TrackMenu::Tick() {
    // Starts the watch on the first tick, as a start of 0 would hold the tooltip's time at zero.
    if (watch.start == 0.0) watch.Restart();
    if (camera != nullptr && renderer != nullptr) {
        Update();
        Draw();
    }
}

// ---- drawing -------------------------------------------------------------------------------

void TrackMenu::Draw() {
    if (renderer == nullptr) return;
    const CameraFrame frame = camera != nullptr ? camera->GetCameraFrame() : CameraFrame();
    // Given as a centre and half sizes, so the rectangle covers the whole view.
    const Rect2 view(viewWidth / 2.0, viewHeight / 2.0, viewWidth / 2.0, viewHeight / 2.0);
    if (renderer->BeginOverlay(view, frame, kOverlay2D)) {
        if (shown) {
            if (alternateDisplay) {
                if (alternatePicture != nullptr) renderer->DrawResourceIcon(alternatePicture);
            } else {
                if (activeEntry.picture != nullptr) renderer->DrawResourceIcon(activeEntry.picture);
                if (activeEntry.overlay != nullptr) renderer->DrawResourceIcon(activeEntry.overlay);
                if (activeEntry.labelIcon != nullptr) renderer->DrawDynamicIcon(activeEntry.labelIcon);
            }
            const bool tooltipsOn = tooltipsEnabled == nullptr || *tooltipsEnabled;
            if (tooltipVisible && tooltipsOn && activeEntry.tooltipIcon != nullptr) {
                DynamicIcon2D* tip = activeEntry.tooltipIcon;
                Point2 at = currentImage != nullptr ? currentImage->GetRect().center : Point2();
                double pictureHeight = height;
                double pictureOpacity = 1.0;
                if (activeEntry.picture != nullptr) {
                    at = activeEntry.picture->GetRect().center;
                    pictureHeight = activeEntry.picture->GetHeight();
                    pictureOpacity = activeEntry.picture->GetOpacity();
                }
                // Moves the tip from the picture's centre to above its top. With the centre at
                // 300, a picture 101 high and a tip 20 high, this gives 300 + 50 + 10 + 16 = 376.
                at.y += std::floor(pictureHeight / 2.0) + std::floor(tip->GetHeight() / 2.0) + kTooltipGap;
                tip->SetCenter(at);
                tip->SetOpacity(pictureOpacity);
                renderer->DrawDynamicIcon(tip);
            }
        } else if (activeEntry.hintIcon != nullptr && (hintsEnabled == nullptr || *hintsEnabled)) {
            // Hints appear only while the menu is hidden, as during a tool's press. With wrapping,
            // a cursor at 820 in a view 800 wide puts the hint at 20, so it stays in view during a
            // long drag.
            const Point2 c = activeEntry.wrapHint ? WrappedCursor() : Point2(cursorX, cursorY);
            activeEntry.hintIcon->SetCenter(Point2(c.x, c.y - kHintDrop));
            renderer->DrawDynamicIcon(activeEntry.hintIcon);
        }
        renderer->EndOverlay();
    }
    // The cursor is left alone while the host's menu is open, and also when the menu is hidden and
    // not interactive.
    if (!hostMenuOpen) {
        if (interactive) {
            renderer->SetCursor(shown ? menuCursorId : activeEntry.cursorId);
        } else if (shown) {
            renderer->SetCursor(kCursorArrow);
        }
    }
    // Runs after the overlay has ended, and also while the menu is hidden, which is how a held
    // tool gets its frame updates.
    if (activeEntry.listener != nullptr) activeEntry.listener->Update();
}

// ---- events --------------------------------------------------------------------------------

void TrackMenu::OnMouseMove(int x, int y) {
    // A frozen menu drops the move entirely, so the stored cursor does not change either.
    if (frozen) return;
    cursorX = x;
    cursorY = y;
    // The active listener gets the move before Update, which may make another region active.
    if (activeEntry.listener != nullptr) activeEntry.listener->OnMouseMove(x, y);
    Update();
}

void TrackMenu::OnButtonDown(int x, int y) {
    dragOffsetX = 0;
    dragOffsetY = 0;
    if (activeEntry.picture != nullptr) {
        const Point2 c = activeEntry.picture->GetRect().center;
        // Measured from the cursor stored so far, before the press position replaces it. With the
        // picture centred at 300 and the cursor at 280 the offset is 20, so a hidden menu with its
        // cursor at 400 is centred at 420.
        dragOffsetX = ToPixel(c.x - cursorX);
        dragOffsetY = ToPixel(c.y - cursorY);
    }
    cursorX = x;
    cursorY = y;
    pressed = true;
    if (activeEntry.listener != nullptr) activeEntry.listener->OnButtonDown(x, y);
}

void TrackMenu::OnButtonUp(int x, int y) {
    cursorX = x;
    cursorY = y;
    // Cleared before the listener is called, so tracking set off from there sees the button as up
    // and carries no press into another region.
    pressed = false;
    if (activeEntry.listener != nullptr) activeEntry.listener->OnButtonUp(x, y);
}

bool TrackMenu::OnKeyDown(int key) {
    // The key states are stored before the listener hears of the key, so one that asks the menu
    // gets the new state. The result tells whether the active region changed, not whether the key
    // was handled.
    if (key == 0) firstKeyDown = true;
    if (key == 1) secondKeyDown = true;
    if (activeEntry.listener != nullptr) activeEntry.listener->OnKeyDown(key);
    return TrackRegion();
}

bool TrackMenu::OnKeyUp(int key) {
    if (key == 0) firstKeyDown = false;
    if (key == 1) secondKeyDown = false;
    if (activeEntry.listener != nullptr) activeEntry.listener->OnKeyUp(key);
    return TrackRegion();
}

void TrackMenu::ShowHostMenu() {
    if (renderer == nullptr || !interactive) return;
    // The flag is set only around the call, so that a draw made while the host's menu is open does
    // not change its cursor.
    hostMenuOpen = true;
    renderer->SendMouseEvent(hostMenuEvent);
    hostMenuOpen = false;
}

// ---- show and resources --------------------------------------------------------------------

void TrackMenu::Show(bool show) {
    if (show == shown) return;
    shown = show;
    // Resources are loaded at the first show, and hiding does not unload them; that takes a call
    // to LoadResources(false).
    if (shown && !loaded) LoadResources(true);
    // Goes to the camera directly, because Redraw does nothing once the menu is hidden and hiding
    // needs a new view as well.
    if (camera != nullptr) camera->UpdateView();
    if (shown && renderer != nullptr) renderer->SetCursor(menuCursorId);
}

// For the text icons a null pointer means "not held", so a repeated load or release skips them.
// The pictures are retained and released by image id, as their pointers stay set either way.
void TrackMenu::LoadEntry(RegionEntry& e, bool load) {
    if (renderer == nullptr) return;
    if (load) {
        if (e.picture != nullptr) renderer->RetainResourceIcon(e.picture->GetImageId());
        if (e.overlay != nullptr) renderer->RetainResourceIcon(e.overlay->GetImageId());
        if (e.labelIcon == nullptr) e.labelIcon = renderer->RetainTextIcon(e.labelTextId);
        if (e.tooltipIcon == nullptr) e.tooltipIcon = renderer->RetainTextIcon(e.tooltipTextId);
        if (e.hintIcon == nullptr) e.hintIcon = renderer->RetainTextIcon(e.hintTextId);
        if (e.labelIcon != nullptr && e.picture != nullptr) {
            e.labelIcon->SetCenter(e.picture->GetRect().center);
        }
    } else {
        if (e.picture != nullptr) renderer->ReleaseResourceIcon(e.picture->GetImageId());
        if (e.overlay != nullptr) renderer->ReleaseResourceIcon(e.overlay->GetImageId());
        if (e.labelIcon != nullptr) e.labelIcon = renderer->ReleaseTextIcon(e.labelTextId);
        if (e.tooltipIcon != nullptr) e.tooltipIcon = renderer->ReleaseTextIcon(e.tooltipTextId);
        if (e.hintIcon != nullptr) e.hintIcon = renderer->ReleaseTextIcon(e.hintTextId);
    }
}

void TrackMenu::LoadResources(bool load) {
    // A shown menu cannot be unloaded: with shown true, a request to unload still gives true here
    // and changes nothing once loaded.
    const bool next = load || shown;
    if (next == loaded) return;
    loaded = next;
    for (RegionEntry& e : entries) {
        // A listener shared by several entries is told the same state more than once, so SetLoaded
        // has to tolerate repeats.
        if (e.listener != nullptr) e.listener->SetLoaded(loaded);
        LoadEntry(e, loaded);
    }
    if (defaultEntry.listener != nullptr) defaultEntry.listener->SetLoaded(loaded);
    LoadEntry(defaultEntry, loaded);
    if (alternateDisplay && alternatePicture != nullptr && renderer != nullptr) {
        if (loaded) {
            renderer->RetainResourceIcon(alternatePicture->GetImageId());
        } else {
            renderer->ReleaseResourceIcon(alternatePicture->GetImageId());
        }
    }
    if (loaded) {
        // The active copy takes the text icons its region now holds.
        for (const RegionEntry& e : entries) {
            // Listener and picture must both agree, since regions may share one of them.
            if (e.listener == activeEntry.listener && e.picture == activeEntry.picture) {
                activeEntry.labelIcon = e.labelIcon;
                activeEntry.tooltipIcon = e.tooltipIcon;
                activeEntry.hintIcon = e.hintIcon;
            }
        }
        if (activeEntry.listener == defaultEntry.listener) {
            activeEntry.labelIcon = defaultEntry.labelIcon;
            activeEntry.tooltipIcon = defaultEntry.tooltipIcon;
            activeEntry.hintIcon = defaultEntry.hintIcon;
        }
    } else {
        // The icons have just been released, so the active copy must not keep pointing to them.
        // With the listener cleared too, events reach no region until one is made active again.
        activeEntry.listener = nullptr;
        activeEntry.picture = nullptr;
        activeEntry.overlay = nullptr;
        activeEntry.labelIcon = nullptr;
        activeEntry.tooltipIcon = nullptr;
        activeEntry.hintIcon = nullptr;
    }
}

void TrackMenu::SetInteractive(bool on) {
    if (on == interactive) return;
    interactive = on;
    // Tracks at once, without waiting for a move: switching off makes the default region active,
    // unless tracking is stopped or the cursor is off the picture with no button held.
    if (TrackRegion()) Redraw();
}

}  // namespace Navora
