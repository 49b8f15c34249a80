// RendererUiLayer: the host renderer's side that is not the scene — the cursor, string and
// bitmap resources, the view window, the host UI object, replayed mouse events, the context
// menu and the counter of run-time image ids.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/system/CursorSink.h"
#include "platform/system/ResourceModule.h"
#include "render/Renderer.h"

class IHostUi;

namespace navora::platform::system {
class ResourceModule;
class Window;
}

namespace Navora {

class RendererEngine;

inline constexpr int kTextCount = 99;          // text ids 0..98
// "Current view": the title line of the cube label's tooltip, and the context menu's title
// without a host UI.
inline constexpr int kTitleTextId = 67;
inline constexpr int kRendererBitmapCount = 3;  // bitmaps 120, 121, 122

// The string resource id of a text id, -1 outside 0..98.
int StringResourceId(int textId);

class RendererUiLayer {
public:
    // The resource tables, loaded once at Initialize (the cursors' pictures apart: see
    // ApplyCursor).
    struct Resources {
        std::array<std::span<const uint8_t>, kRendererBitmapCount> bitmaps;  // PNG bytes, views
        std::array<std::wstring, kTextCount> strings;
    };

    // `cursors` is the system cursor (not owned, may be null).
    explicit RendererUiLayer(navora::platform::system::CursorSink* cursorSink);

    // Cursors and strings from "NavoraRes", the bitmaps from "NavoraBridgeRes" (not owned; a
    // null module leaves its entries empty).
    void LoadResources(const navora::platform::system::ResourceModule* resources,
                       const navora::platform::system::ResourceModule* bridgeResources);
    const Resources& GetResources() const { return resources; }

    void SetWindow(navora::platform::system::Window* window) { viewWindow = window; }
    void SetHostUi(IHostUi* ui) { hostUi = ui; }
    void SetEngine(RendererEngine* e) { engine = e; }
    void SetCursorOwned(bool owned) { cursorOwned = owned; }
    bool TakeReplayPending();
    bool HasHostUi() const { return hostUi != nullptr; }

    // The stored text of a text id; empty outside 0..98.
    const std::wstring& GetString(int textId) const;
    // The host UI's title text, or text 67 without a host UI (the context menu's title).
    std::wstring TitleText() const;
    // The next run-time image id: kFirstDynamicImageId, then one more each call.
    int32_t TakeDynamicId() { return kFirstDynamicImageId + nextDynamicId++; }

    bool SetCursorPosition(int x, int y);
    bool GetCursorPosition(int& x, int& y) const;
    bool SendMouseEvent(int kind);
    bool ShowContextMenu(int x, int y);
    bool ApplyCursor(int cursorId);

private:
    navora::platform::system::CursorSink* cursors;  // not owned
    Resources resources;
    // Cursors 0..24 (0 has no picture), then 25 (none) and 26, the system arrow (no picture:
    // the sink draws its own). A cursor's PNG (a view into the module, which outlives the
    // renderer) is decoded when the cursor is first shown: an attachment shows few of them,
    // and decoding all of them was most of its time. An entry without a valid picture shows
    // no cursor.
    static constexpr int kCursorSlots = 27;
    std::array<navora::platform::system::CursorResource, kCursorSlots> cursorSources{};
    std::array<navora::platform::system::CursorPicture, kCursorSlots> cursorPictures{};
    std::array<bool, kCursorSlots> cursorDecoded{};
    navora::platform::system::Window* viewWindow = nullptr;  // not owned; the host's view window
    IHostUi* hostUi = nullptr;                               // not owned
    RendererEngine* engine = nullptr;                        // not owned
    int32_t nextDynamicId = 0;
    bool replayPending = false;
    bool cursorOwned = false;
};

}  // namespace Navora
