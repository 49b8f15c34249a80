// Session: one view as both modes run it — the window object, the host view with the model,
// the engine attached to it and the frame the view is rasterised into. The modes turn their
// events into these calls (window client pixels, y down).
//
//   BasicWindow window(800, 600);
//   Session session(window);
//   session.Start(SampleScene(), "en-US");   // false: no engine (the scene still shows)
//   session.Resize(640, 480);
//   session.MouseMove(10, 20);  session.Button(MouseButton::kLeft, true, 10, 20);
//   session.Frame();                          // timers, Update
//   const Target& image = session.Draw();     // Paint, then the scene into the frame
#pragma once

#include <array>
#include <memory>
#include <string>

#include "navora/IHostUi.h"
#include "platform/scene/Target.h"
#include "platform/system/CursorSink.h"
#include "platform/system/Window.h"
#include "viewer/Axes.h"
#include "viewer/ContextMenu.h"
#include "viewer/CursorWrap.h"
#include "viewer/HostTriggers.h"
#include "viewer/Model.h"
#include "viewer/Navigation.h"
#include "viewer/ViewerHost.h"

class INavoraEngine;

namespace Navora {
struct ShotDialogModel;
}

namespace navora::viewer {

namespace ui {
struct SessionUi;
class ShotDialogView;
}  // namespace ui

enum class MouseButton { kLeft, kMiddle, kRight };

class Session;

// The viewer's host UI: the document title is the model's name; a context menu opens the
// session's own menu (it stays open after Show returns, so Show reports no choice); a replayed
// right press is the press the user just made and opens the menu at the mouse; other replayed
// presses have nothing of the viewer's own to reach (its only input handling is the engine,
// which asked for the replay).
class ViewerUi final : public IHostUi {
public:
    explicit ViewerUi(Session& session) : owner(session) {}
    std::unique_ptr<IHostContextMenu> CreateContextMenu() override;
    bool ReplayMouseEvent(int button, int screenX, int screenY) override;
    std::wstring GetTitleText() override { return title; }

    std::wstring title;

private:
    Session& owner;  // not owned: the session that owns this object
};

// Points where the resource modules of a viewer binary lie (<exe dir>/../lib/) and names the
// host language ("" for the user's own). Call before the first engine is created.
void ChooseResources(const std::string& executablePath, const std::string& language);

class Session {
public:
    // The window's size is the view size; the window and the cursor sink (null: the engine
    // shows no cursors) are not owned and outlive the session.
    explicit Session(navora::platform::system::Window& window,
                     navora::platform::system::CursorSink* cursors = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Loads the model and creates and attaches the engine; false when the engine could not be
    // created or attached (the view then shows the model without navigation). `title` names
    // the document (the cube's label shows it); `axes` are the document's up and front.
    bool Start(const Model& model, const std::string& title, const DocumentAxes& axes = SampleSceneAxes());

    // The document's up and front axes (across each other): the engine's model axes, which
    // the cube's faces and the tools' up follow, and the up of the viewer's own camera moves.
    // Changing them keeps the camera where it is.
    void SetAxes(const DocumentAxes& axes);
    const DocumentAxes& Axes() const { return documentAxes; }

    // The window was resized (the caller resized the window object first).
    void Resize(int width, int height);
    // While a walk runs (and a cursor sink can move the pointer) the pointer wraps round the
    // view's edges and the engine gets positions counting the view sizes travelled (CursorWrap).
    void MouseMove(int x, int y);
    // The middle button pans (orbits with Shift) through the viewer's tools; the left and
    // right buttons go to the engine as they are, except during a middle drag.
    void Button(MouseButton button, bool down, int x, int y);
    // Wheel notches (positive away from the user), zooming toward the last mouse position;
    // nothing while the menu is open or the pointer is over the dialog.
    void Wheel(float notches);
    // Keys go to the engine (Escape cancels what it runs); the tool keys (Navigation) also
    // select the viewer's tools, and the viewer's own keys act on a first press: F fits the
    // view, L levels it, H stores it as home (StoreHome), C shows or hides the cube's compass,
    // T its label, B steps back in the camera history, X steps through the host triggers, N opens or closes the wheel, and
    // Control+Q asks to quit (QuitRequested). While the menu is open Escape closes it and the
    // other keys do nothing.
    void Key(int virtualKey, bool down, bool repeat);
    // Characters typed (UTF-8), for the text fields of an open dialog.
    void Text(const std::string& utf8);
    // Control+Q was pressed: the mode ends.
    bool QuitRequested() const { return quitRequested; }
    // The current view becomes the home view of the host and of the engine: the cube's home
    // button, the menu's "Home" and NavoraCubeGoHome all go to it.
    void StoreHome();
    // Selects a tool by name (one of kToolNames); false for another name or while a
    // drag or wheel zoom runs.
    bool SelectTool(const std::string& name);
    // Makes one of the engine's host triggers current by name (kHostTriggerNames); while one
    // is, the left button and the mouse drive it. False as HostTriggers::Choose.
    bool ChooseTrigger(const std::string& name);
    HostTriggers& Triggers() { return triggers; }
    // One view back in the camera history, with a transition; false when there is none.
    bool HistoryBack();
    // The number of views in the camera history; -1 without one.
    int HistoryCount();

    // Timers pumped, then one engine Update.
    void Frame();
    // Paint, then the scene rasterised into the frame at the window's size.
    const navora::platform::scene::Target& Draw();
    // Only the engine's Paint: its widgets draw into the scene (nothing is rasterised).
    void Paint();

    // The viewer's context menu: opened at a window pixel with the items of the current state;
    // a left or right press on an item chooses it, a press outside closes the menu.
    void OpenMenu(int x, int y);
    void OpenMenuAtMouse() { OpenMenu(mouseX, mouseY); }
    int MouseX() const { return mouseX; }
    int MouseY() const { return mouseY; }
    navora::platform::system::Window& GetWindow() { return viewWindow; }
    const ContextMenu& Menu() const { return menu; }
    void CloseMenu() { menu.Close(); viewWindow.Invalidate(); }
    // Runs item `index` of the open menu and closes it; false when closed or out of range.
    bool ChooseMenu(int index);
    MenuState CurrentMenuState();
    // The navigation wheel: opened with a kind (0..6) at the mouse, closed again (the tool the
    // viewer had before it opened is selected again), and opened or closed by the N key.
    void OpenWheel(int kind);
    void CloseWheel();
    void ToggleWheel();
    // The navigation bar's menus (kNavoraBarMenuFlyout, ...More, ...Customize) open as the
    // viewer's own menu at a window pixel; choosing an item does what the bar's menu would.
    void OpenBarMenu(int barMenu, int x, int y);
    // The cube's settings through the engine: compass and label shown or hidden, corner,
    // size index (each a no-op without an engine).
    void ToggleCompass();
    void ToggleLabel();

    // The shot properties dialog, drawn with the menus; opened on `model`, and what its OK
    // and Apply wrote last.
    void OpenShotDialog(const Navora::ShotDialogModel& model);
    // Opens, moves or closes the dialog as the engine's shot properties dialog does (the
    // storyboard opens it on the selected shot); called before each frame is drawn.
    void FollowEngineShotDialog();
    ui::ShotDialogView& ShotDialog();
    const Navora::ShotDialogModel& ShotDialogValues() const;
    int ShotDialogWrites() const;
    // The editor's flags of the dialog's values (the captions of its preview and record buttons).
    void SetShotDialogFlags(bool preview, bool record);

    // The host camera moves to the eye, looking at the target with the document's up, its
    // opening angle and projection kept; one rewind entry.
    void PlaceCamera(const std::array<float, 3>& eye, const std::array<float, 3>& target);

    // The host camera as one JSON line (no newline).
    std::string CameraJson() const;

    // The wrap of the running walk (inactive otherwise).
    const CursorWrap& Wrap() const { return wrap; }

    ViewerHost& Host() { return host; }
    Navigation& Tools() { return navigation; }
    INavoraEngine* Engine() { return engine; }  // not owned by the caller; null without one

private:
    // The bar under the cube, its menus shown through OpenBarMenu.
    void AttachNavigationBar();
    // Notes whether the wheel opened or closed since the last call (the tool comes back when
    // it closes) and which tool to give back.
    void FollowWheel();
    // The wheel and bar items of the menu; false for the other actions.
    bool ChooseBarOrWheelItem(const MenuItem& item);
    // One pass of the menus and dialogs over the input given so far, then what their
    // presses chose (an item run, the menu closed).
    void UiPass();

    navora::platform::system::Window& viewWindow;  // not owned
    navora::platform::system::CursorSink* cursorSink;  // not owned; may be null
    ViewerHost host;
    ViewerUi ui;
    INavoraEngine* engine = nullptr;  // owned through its reference count
    Navigation navigation;
    HostTriggers triggers;
    ContextMenu menu;
    bool menuPress = false;  // a press went to the menu; its release is swallowed
    bool rightPressTaken = false;  // the engine took the last right press
    bool controlHeld = false;
    bool quitRequested = false;
    DocumentAxes documentAxes;
    CursorWrap wrap;
    bool wheelWasOpen = false;
    int lastWheelKind = 2;            // the kind the N key opens
    int toolBeforeWheel = kToolOrbit;  // selected again when the wheel closes
    int mouseX = 0;  // last mouse position, window pixels
    int mouseY = 0;
    navora::platform::scene::Target frame;
    std::unique_ptr<ui::SessionUi> uiState;  // the ImGui menus and dialogs
};

}  // namespace navora::viewer
