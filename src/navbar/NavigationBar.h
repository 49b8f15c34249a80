// NavigationBar: the view's navigation bar, a Toolbar filled with a fixed set of items (cube
// button, wheel fly-out, storyboard button, ...). It owns its toolbar, keeps the dock setting
// (linked under the cube, or an edge) and forwards pointer events to the toolbar. Its toolbar
// holds no items, so no id names an item and nothing observes the bar.
#pragma once

#include <cstdint>
#include <memory>

#include "navbar/Toolbar.h"

namespace Navora {

class CameraOperations;
class Renderer;

// NavigationBarDock.
inline constexpr int kDockLinked = 0;
inline constexpr int kDockLeft = 1;
inline constexpr int kDockTop = 2;
inline constexpr int kDockRight = 3;
inline constexpr int kDockBottom = 4;

// Item ids the view manager addresses.
inline constexpr int kNavItemStoryboard = 13;

class NavigationBar {
public:
    NavigationBar();
    NavigationBar(const NavigationBar&) = delete;
    NavigationBar& operator=(const NavigationBar&) = delete;

    // Virtual operations, slot order (slots 18..24, the toolbar and observer notifications, are
    // not declared: the bar has no items).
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

    void SetCameraOperations(CameraOperations* ops) { camera = ops; }
    void SetRenderer(Renderer* r) { renderer = r; }
    Toolbar* GetToolbar() const { return toolbar.get(); }
    void SetLinked(bool linked);
    bool IsLinked() const { return dock == kDockLinked; }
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
    CameraOperations* camera = nullptr;  // not owned
    Renderer* renderer = nullptr;        // not owned
    std::unique_ptr<Toolbar> toolbar;    // owned, absent until Initialize
    int32_t dock = kDockLinked;
    Point2 edgeOffset;
    bool shown = true;
    bool cubeUnavailable = false;
    bool cubeButtonHiddenByUser = false;
    int32_t wheelKind = 8;
};

}  // namespace Navora
