// RecordingRenderer: a Renderer that draws nothing and keeps every call as plain data, so that
// widget and tool tests can assert on what was drawn, picked, loaded and which cursor was set.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "render/Icons.h"
#include "render/Renderer.h"

namespace Navora::testing {

// Stands in for a drawing backend in tests. Almost every override appends its operation name to
// log and keeps its arguments in a vector of its own, so a test can check both the order across
// operations and the details of one kind. Results come from the public knobs, which a test sets
// before the call. Text and tooltip icons are really allocated: MakeText creates them, callers
// hold raw pointers, and ReleaseDynamicIcon deletes them.
class RecordingRenderer : public Navora::Renderer {
public:
    struct Overlay {
        Navora::Rect2 viewport;
        Navora::CameraFrame camera;
        int mode = 0;
    };
    struct QuadBatch {
        std::vector<float> vertices;  // three floats per vertex
        std::vector<float> uvs;       // two floats per vertex, empty when none were given
        Navora::Material material;
    };
    struct TextIconRequest {
        int style = 0;  // 0..4 text icons, 10 / 11 tooltip (plain / highlighted)
        std::wstring text;
    };

    // Every call in order, by operation name ("BeginOverlay", "DrawQuads", "ApplyCursor", ...).
    std::vector<std::string> log;
    std::vector<Overlay> overlays;
    std::vector<QuadBatch> quads;
    // Untyped addresses in draw order, not owned; a draw with a null icon is kept as a null entry.
    std::vector<const void*> drawnIcons;  // Icon3D, DynamicIcon2D and ResourceIcon2D pointers
    std::vector<int> loadedImages;
    std::vector<int> unloadedImages;
    std::vector<int> appliedCursors;
    std::vector<std::pair<int, int>> cursorPositions;
    std::vector<int> mouseEvents;
    std::vector<std::pair<int, int>> contextMenus;
    std::vector<TextIconRequest> textIconRequests;
    std::vector<const void*> releasedIcons;  // compare only: deleted
    bool makeIcons = true;                   // false: text icon creation fails (null)
    int initializeCalls = 0;
    int shutdownCalls = 0;
    int openOverlays = 0;  // BeginOverlay minus EndOverlay

    // Behaviour knobs.
    bool initializeResult = true;
    bool overlayResult = true;
    std::set<int> failingImages;           // LoadResourceImage answers false for these
    bool sceneHit = false;                 // PickScene answers this ...
    Navora::Vector3 sceneHitPoint;         // ... with this point
    std::vector<std::pair<Navora::Vector3, Navora::Vector3>> sceneRays;

    // Releasing here, while the object is still whole, lets virtual calls made during the release
    // reach the overrides and vectors of this class. From the base destructor they no longer
    // could.
    ~RecordingRenderer() override { ReleaseAllTextIcons(); }

    // Matches whole names, so CountOf("CreateTextIcon") covers the five text styles and the
    // tooltips together, which all log that one name.
    int CountOf(const std::string& op) const {
        int n = 0;
        for (const auto& entry : log) n += entry == op ? 1 : 0;
        return n;
    }

    bool Initialize() override {
        log.push_back("Initialize");
        ++initializeCalls;
        return initializeResult;
    }
    bool Shutdown() override {
        log.push_back("Shutdown");
        ++shutdownCalls;
        return true;
    }
    bool LoadResourceImage(int imageId) override {
        log.push_back("LoadResourceImage");
        loadedImages.push_back(imageId);
        // Ids 171 to 173 are refused whatever failingImages holds. The attempt is already in log
        // and loadedImages by then, so those show requests, not successes.
        if (imageId >= 171 && imageId <= 173) return false;
        return failingImages.count(imageId) == 0;
    }
    void UnloadImage(int imageId) override {
        log.push_back("UnloadImage");
        unloadedImages.push_back(imageId);
    }
    bool BeginOverlay(Navora::Rect2 viewport, Navora::CameraFrame camera, int mode) override {
        log.push_back("BeginOverlay");
        overlays.push_back({viewport, camera, mode});
        // A refused overlay stays in overlays but is not counted as open, so the caller must not
        // pair it with EndOverlay.
        if (!overlayResult) return false;
        ++openOverlays;
        return true;
    }
    bool EndOverlay() override {
        log.push_back("EndOverlay");
        // Not clamped at zero: an EndOverlay without a successful BeginOverlay leaves -1, which
        // makes the imbalance visible to the test.
        --openOverlays;
        return true;
    }
    bool DrawQuads(unsigned count, const float* vertices, const float* uvs,
                   const Navora::Material& material) override {
        log.push_back("DrawQuads");
        QuadBatch batch;
        batch.material = material;
        // Copies the floats, so the batch stays valid after the caller's buffer is gone. A count
        // of 4 reads 12 vertex floats and 8 uv floats, and the caller's arrays must be at least
        // that long.
        if (vertices != nullptr) batch.vertices.assign(vertices, vertices + 3 * count);
        if (uvs != nullptr) batch.uvs.assign(uvs, uvs + 2 * count);
        quads.push_back(std::move(batch));
        return true;
    }
    bool DrawIcon3D(Navora::Icon3D* icon) override {
        log.push_back("DrawIcon3D");
        drawnIcons.push_back(icon);
        return icon != nullptr;
    }
    bool DrawDynamicIcon(Navora::DynamicIcon2D* icon) override {
        log.push_back("DrawDynamicIcon");
        drawnIcons.push_back(icon);
        return icon != nullptr;
    }
    bool DrawResourceIcon(Navora::ResourceIcon2D* icon) override {
        log.push_back("DrawResourceIcon");
        drawnIcons.push_back(icon);
        return icon != nullptr;
    }
    std::wstring& GetString(std::wstring& out, int textId) override {
        // Gives a predictable text per id, for example 12 becomes "text 12", and leaves no log
        // entry.
        out = L"text " + std::to_wstring(textId);
        return out;
    }
    Navora::PixelIcon2D* LoadPixelIcon(int) override {
        log.push_back("LoadPixelIcon");
        return nullptr;
    }
    Navora::DynamicIcon2D* RenderThumbnail(int, int, const Navora::CameraFrame*) override {
        log.push_back("RenderThumbnail");
        return nullptr;
    }
    // Neither logged nor recorded; the answer is 0 for all arguments.
    int CreateLabelIcon(int, int, int, int) override { return 0; }
    Navora::DynamicIcon2D* CreateTextIcon(const wchar_t* text) override { return MakeText(0, text); }
    Navora::DynamicIcon2D* CreateTextIcon1(const wchar_t* text) override { return MakeText(1, text); }
    Navora::DynamicIcon2D* CreateTextIcon2(const wchar_t* text) override { return MakeText(2, text); }
    Navora::DynamicIcon2D* CreateTextIcon3(const wchar_t* text) override { return MakeText(3, text); }
    Navora::DynamicIcon2D* CreateTextIcon4(const wchar_t* text) override { return MakeText(4, text); }
    // The unnamed flag is dropped; only highlighted decides the recorded style, 11 when true and
    // 10 when false.
    Navora::DynamicIcon2D* CreateTooltipIcon(const wchar_t* text, bool, bool highlighted) override {
        return MakeText(highlighted ? 11 : 10, text);
    }
    bool ReleaseDynamicIcon(Navora::DynamicIcon2D** icon) override {
        log.push_back("ReleaseDynamicIcon");
        // The call is logged before this check, so releasing an empty slot still counts in log but
        // adds nothing to releasedIcons.
        if (icon == nullptr || *icon == nullptr) return false;
        // Must come before the delete, because the image id is read from the icon. It also logs
        // "UnloadImage" right after "ReleaseDynamicIcon", so one release gives two entries.
        UnloadImage((*icon)->GetTextureId());
        releasedIcons.push_back(*icon);
        delete *icon;
        *icon = nullptr;
        return true;
    }
    bool PickScene(const Navora::Vector3& origin, const Navora::Vector3& direction,
                   Navora::Vector3& hit) override {
        log.push_back("PickScene");
        sceneRays.emplace_back(origin, direction);
        // On a miss, hit keeps whatever the caller had in it; the ray is recorded either way.
        if (sceneHit) hit = sceneHitPoint;
        return sceneHit;
    }
    bool SetCursorPosition(int x, int y) override {
        log.push_back("SetCursorPosition");
        cursorPositions.emplace_back(x, y);
        return true;
    }
    bool SendMouseEvent(int kind) override {
        log.push_back("SendMouseEvent");
        mouseEvents.push_back(kind);
        return true;
    }
    bool ShowContextMenu(int x, int y) override {
        log.push_back("ShowContextMenu");
        contextMenus.emplace_back(x, y);
        return true;
    }
    bool ApplyCursor(int id) override {
        log.push_back("ApplyCursor");
        appliedCursors.push_back(id);
        return true;
    }

    // Exposes the pick state to tests of the base class.
    double PickDistance() const { return pickDistance; }
    Navora::Vector3 PickOrigin() const { return pickOrigin; }
    Navora::Vector3 PickDirection() const { return pickDirection; }

private:
    // Records the request and makes an icon with the next run-time image id.
    Navora::DynamicIcon2D* MakeText(int style, const wchar_t* text) {
        log.push_back("CreateTextIcon");
        // Recorded before the makeIcons check, so failed creations can be asserted on too. Null
        // text is stored as an empty string.
        textIconRequests.push_back({style, text != nullptr ? text : L""});
        if (!makeIcons) return nullptr;
        // Ids count up by one from kFirstDynamicImageId and are not reused after a release. A
        // failed creation returns earlier and uses up no id.
        return new Navora::DynamicIcon2D(nextDynamicId++);
    }
    int nextDynamicId = Navora::kFirstDynamicImageId;
};

}  // namespace Navora::testing
