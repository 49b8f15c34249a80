// The adapters of the parts a view manager holds, one class per kind of part. The view manager
// puts them into its chain in this order: the three temporary tools, the navigation bar, the
// extra toolbars, the cube, the wheel, the storyboard, the selected tool.
#pragma once

#include "viewmanager/WidgetAdapter.h"

namespace Navora {

class ViewManager;
class NavigationBar;
class Toolbar;
class Facetor;
class Helmring;
class Storyboard;

// The orbit, pan or zoom tool the middle button and the mouse wheel drive while the wheel is
// open. All three take moves; the zoom tool also takes the mouse wheel, where it continues a
// running zoom or begins one.
class TempToolAdapter : public WidgetAdapter {
public:
    enum Kind { kOrbit, kPan, kZoom };
    TempToolAdapter(ViewManager& manager, Kind kind);
    bool IsPresent() const override;
    bool Offer(const ViewInput& in) override;
    bool IsInteracting() const override;
    // Updates the tool; a wheel zoom that the tool let go of ends, and the wheel comes back.
    void Draw() override;

private:
    ViewManager& vm;
    Kind kind;
};

class NavigationBarAdapter : public WidgetAdapter {
public:
    explicit NavigationBarAdapter(NavigationBar* bar);
    bool Offer(const ViewInput& in) override;
    bool WantsPointer() const override;   // pressed
    bool IsInteracting() const override;  // pressed
    void Draw() override;

private:
    NavigationBar* bar;  // not owned
};

// An extra toolbar. Its press counts for the pointer through ViewManager::IsToolbarPressed.
class ToolbarAdapter : public WidgetAdapter {
public:
    explicit ToolbarAdapter(Toolbar* toolbar);
    bool Offer(const ViewInput& in) override;
    void Draw() override;

private:
    Toolbar* toolbar;  // not owned
};

// The cube: a move also gives it the cursor position counted from the top, and a move it takes
// is a drag, which the view manager follows (pivot ball, cursor). Told of unclaimed right
// releases so that it can ask the host for its menu.
class FacetorAdapter : public WidgetAdapter {
public:
    FacetorAdapter(ViewManager& manager, Facetor* cube);
    bool Offer(const ViewInput& in) override;
    void Tell(const ViewInput& in) override;
    bool WantsPointer() const override;   // hovered
    bool IsInteracting() const override;  // dragging
    // Draws the cube, then the cursor: orbit while dragging (none once the pointer left the
    // cube), the pointer over a region of the cube, else the arrow again.
    void Draw() override;

private:
    ViewManager& vm;
    Facetor* cube;  // not owned
};

class HelmringAdapter : public WidgetAdapter {
public:
    HelmringAdapter(ViewManager& manager, Helmring* wheel);
    bool Offer(const ViewInput& in) override;
    void Tell(const ViewInput& in) override;
    bool WantsPointer() const override;  // open or showing its menu
    // Tells the wheel whether it may show and be used, then ticks it.
    void Draw() override;

private:
    ViewManager& vm;
    Helmring* wheel;  // not owned
};

// The storyboard; while it plays it claims right presses and releases before anybody sees them.
class StoryboardAdapter : public WidgetAdapter {
public:
    explicit StoryboardAdapter(Storyboard* board);
    bool Preempts(ViewEvent event) const override;
    bool Offer(const ViewInput& in) override;
    void Tell(const ViewInput& in) override;
    bool WantsPointer() const override;   // busy
    bool IsInteracting() const override;  // playing or busy
    void Draw() override;

private:
    Storyboard* board;  // not owned
};

// Whichever tool is selected when the event comes; a left press reaches it only while the
// pointer is free.
class SelectedToolAdapter : public WidgetAdapter {
public:
    explicit SelectedToolAdapter(ViewManager& manager);
    bool IsPresent() const override;
    bool Offer(const ViewInput& in) override;
    // Updates the tool; while it is not engaged the cursor is its own where the pointer is
    // free, else the arrow.
    void Draw() override;

private:
    ViewManager& vm;
};

}  // namespace Navora
