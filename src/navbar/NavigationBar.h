// NavigationBar: the view's navigation bar, a Toolbar filled with a fixed set of items: close,
// customise, grip, more, a cube button, a fly-out with the seven wheel kinds, a storyboard button,
// two separators and whatever its observers add between them. It owns its toolbar, decides which
// items show, keeps the dock setting (linked under the cube, or an edge) and turns toolbar events
// into item-id events for its observers, who decide what an item does.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "navbar/Toolbar.h"

namespace Navora {

class CameraOperations;
class Renderer;
class NavigationBar;

// NavigationBarDock.
inline constexpr int kDockLinked = 0;
inline constexpr int kDockLeft = 1;
inline constexpr int kDockTop = 2;
inline constexpr int kDockRight = 3;
inline constexpr int kDockBottom = 4;

// NavigationBarItemId.
inline constexpr int kNavItemClose = 1;
inline constexpr int kNavItemCustomize = 2;
inline constexpr int kNavItemGrip = 3;
inline constexpr int kNavItemMore = 4;
inline constexpr int kNavItemCube = 5;
inline constexpr int kNavItemFullWheel = 6;
inline constexpr int kNavItemMiniFullWheel = 7;
inline constexpr int kNavItemMiniObjectWheel = 8;
inline constexpr int kNavItemMiniBuildingWheel = 9;
inline constexpr int kNavItemObjectWheel = 10;
inline constexpr int kNavItemBuildingWheel = 11;
inline constexpr int kNavItemTwoDWheel = 12;
inline constexpr int kNavItemStoryboard = 13;
inline constexpr int kNavItemFirstSeparator = 38;
inline constexpr int kNavItemSecondSeparator = 39;

// The fly-out child that stands for a wheel kind (0..6), or 0 for none.
int NavItemOfWheelKind(int kind);
// The wheel kind a fly-out child stands for, or -1.
int WheelKindOfNavItem(int id);

class NavigationBarObserver {
public:
    virtual ~NavigationBarObserver() = default;                   // 0
    virtual void OnItemActivated(int id) = 0;                     // 1
    virtual bool OnContextMenu(int id, int x, int y) = 0;         // 2
    // May change id to the child the user chose.
    virtual bool OnFlyoutMenu(int& id, int x, int y) = 0;         // 3
    virtual bool OnCustomizeMenu(int x, int y) = 0;               // 4
    virtual void OnItemsBuilt() = 0;                              // 5
    // The id chosen from the more menu, or 0.
    virtual int OnMoreMenu(int x, int y) = 0;                     // 6
    virtual void OnAddItems(std::vector<ToolbarItem>& items) = 0;  // 7: append to the list
    virtual void OnPositionChanged(bool byUser) = 0;              // 8
};

// What the bar registers with its toolbar: forwards the toolbar's events to the bar.
class NavigationBarToolbarObserver : public ToolbarObserver {
public:
    NavigationBarToolbarObserver(NavigationBar* owner, Toolbar* observed) : ToolbarObserver(observed), bar(owner) {}
    void OnItemActivated(ToolbarItem& item) override;
    bool OnItemPressed(ToolbarItem& item) override;
    void OnHoverEnter(ToolbarItem&) override {}
    void OnHoverLeave(ToolbarItem&) override {}
    bool OnFlyoutPressed(ToolbarItem& item) override;
    bool OnContextMenu(ToolbarItem& item) override;
    void OnPositionSet() override;
    void OnDocked() override;

private:
    NavigationBar* bar;  // not owned
};

class NavigationBar {
public:
    NavigationBar();
    NavigationBar(const NavigationBar&) = delete;
    NavigationBar& operator=(const NavigationBar&) = delete;

    // Virtual operations, slot order.
    virtual ~NavigationBar();                                  // 0
    // False with a toolbar already, or without camera operations or renderer.
    virtual bool Initialize();                                 // 1
    virtual bool Shutdown();                                   // 2: false without a toolbar
    virtual void Draw();                                       // 3
    virtual bool OnMouseMove(int x, int y);                    // 4: forwarded to the toolbar
    virtual bool OnButtonDown(int x, int y);                   // 5
    virtual bool OnButtonUp(int x, int y);                     // 6
    virtual bool OnRightButtonDown(int x, int y);              // 7
    virtual bool OnRightButtonUp(int x, int y);                // 8
    virtual bool SelectFlyoutChild(int id);                    // 9
    virtual bool HasItem(int id);                              // 10
    virtual bool SetItemHidden(int id, bool hidden);           // 11
    virtual bool IsItemHidden(int id);                         // 12
    virtual bool SetItemChecked(int id, bool checked);         // 13
    virtual bool IsItemChecked(int id);                        // 14
    virtual Toolbar* CreateToolbar();                          // 15: caller owns the toolbar
    virtual void PopulateItems();                              // 16
    virtual void AddClientItems();                             // 17
    virtual void OnToolbarItemActivated(ToolbarItem& item);    // 18
    virtual bool OnToolbarItemPressed(ToolbarItem& item);      // 19
    virtual bool OnToolbarFlyoutPressed(ToolbarItem& item);    // 20
    virtual bool OnToolbarContextMenu(ToolbarItem& item);      // 21
    virtual void NotifyItemsBuilt();                           // 22
    virtual void NotifyAddItems();                             // 23
    virtual void NotifyPositionChanged(bool byUser);           // 24

    bool AddObserver(NavigationBarObserver* observer);
    void RemoveObserver(NavigationBarObserver* observer);

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    Toolbar* GetToolbar() const { return toolbar.get(); }
    void SetLinked(bool linked);
    bool IsLinked() const { return dock == kDockLinked; }
    // The dock setting before Initialize (linked or an edge); later through SetLinked.
    void SetDock(int d);
    // The toolbar's placement read into the bar's settings: its edge offset, and its position as
    // a dock setting (left 1, top 2, right 3, bottom 4, a corner 0).
    Point2 GetEdgeOffset();
    int GetPosition();
    void Show(bool shown);
    bool IsShown() const;
    void SetViewSize(int width, int height);
    void SetCubeUnavailable(bool unavailable);
    bool IsCubeUnavailable() const { return cubeUnavailable; }
    void SelectWheelKind(int kind);
    int GetWheelKind() const { return wheelKind; }
    bool IsPressed() const;
    bool IsPointerNear() const;
    // The room the bar takes from its neighbours: the gap it keeps under the cube while it is
    // hidden (with a toolbar), and the pixels above the bottom edge the storyboard strip leaves
    // it while it is shown docked at the bottom edge (twice its height), else 0.
    int GetCubeGap() const;
    int GetReservedBottom() const;

private:
    void UpdateSeparators();
    // The point a menu opens at: the item's right side and lower side.
    static Point2 MenuPoint(const Rect2& r) { return Point2(r.Right(), r.Bottom()); }

    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    std::unique_ptr<Toolbar> toolbar;    // owned, absent until Initialize
    std::unique_ptr<NavigationBarToolbarObserver> toolbarObserver;  // owned, registered with the toolbar
    std::set<NavigationBarObserver*> observers;                    // not owned, in pointer order
    int32_t dock = kDockLinked;
    Point2 edgeOffset;
    bool shown = true;
    bool cubeUnavailable = false;
    bool cubeButtonHiddenByUser = false;
    int32_t wheelKind = 8;
};

}  // namespace Navora
