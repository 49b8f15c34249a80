// A RendererImpl attached to a view segment "/view" of its own scene database, with a recording
// cursor sink, a test host view (a 64 × 64 window) and a test host UI; HostUiTest also owns the
// cursor and places the window on the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/scene/Database.h"
#include "platform/scene/Target.h"
#include "render/Icons.h"
#include "render/RendererImpl.h"
#include "support/RecordingCursorSink.h"
#include "support/TestHostUi.h"
#include "support/TestHostView.h"

namespace Navora::testing {

namespace scene = navora::platform::scene;

inline constexpr int kViewSide = 64;

inline Vector3 V(double x, double y, double z) { return Vector3(x, y, z); }
// The same point for the scene layer, which has its own vector type.
inline scene::Vector3 SV(double x, double y, double z) { return scene::Vector3(x, y, z); }

// The records the call log holds for the calls of one overlay quad: those after the last
// anonymous OpenSegment up to its CloseSegment.
inline std::vector<scene::CallRecord> LastAnonymousSegmentCalls(const scene::Database& db) {
    const auto& records = db.Log().Records();
    size_t open = records.size();
    for (size_t i = records.size(); i-- > 0;) {
        if (records[i].call == "OpenSegment" && records[i].arguments.empty()) {
            open = i;
            break;
        }
    }
    std::vector<scene::CallRecord> out;
    for (size_t i = open + 1; i < records.size() && records[i].call != "CloseSegment"; ++i) out.push_back(records[i]);
    return out;
}

class RendererImplTest : public ::testing::Test {
protected:
    RendererImplTest() {
        host.window.SetClientSize(kViewSide, kViewSide);
        viewKey = db.OpenSegment("/view");
        // The host's own camera: looking down -z at the origin from z = 10, 2 × 2 units.
        db.SetCamera(SV(0, 0, 10), SV(0, 0, 0), SV(0, 1, 0), 2, 2, "orthographic");
        db.CloseSegment();
        // The host's model exists before the renderer attaches, so the overlays come after it.
        db.OpenSegment("/view/model");
        db.SetVisibility("faces = on, edges = off, lights = off");
        db.CloseSegment();
        renderer.Initialize();
        renderer.AttachScene(0, viewKey, &host);
        renderer.SetViewSize(kViewSide, kViewSide);
        renderer.SetHostUi(&ui);
    }

    scene::Target Render() {
        scene::Target target(kViewSide, kViewSide);
        db.UpdateDisplay(viewKey, target);
        return target;
    }

    // An unlit quad of the host's model below "/view/model", at height z, from (x0, y0) to
    // (x1, y1), counter-clockwise seen from +z.
    void ModelQuad(double x0, double y0, double x1, double y1, double z, double r, double g, double b) {
        db.OpenSegment("/view/model");
        db.OpenSegment("");
        const float p[12] = {float(x0), float(y0), float(z), float(x1), float(y0), float(z),
                             float(x1), float(y1), float(z), float(x0), float(y1), float(z)};
        const int faces[5] = {4, 0, 1, 2, 3};
        db.InsertShell(4, p, 5, faces);
        char colour[200];
        std::snprintf(colour, sizeof colour, "faces = (diffuse = (R = %f G = %f B = %f))", r, g, b);
        db.SetColor(colour);
        db.CloseSegment();
        db.CloseSegment();
    }

    // The whole view as the 2D overlay's viewport.
    static Rect2 FullView() { return Rect2(kViewSide / 2.0, kViewSide / 2.0, kViewSide / 2.0, kViewSide / 2.0); }

    // A pixel quad from (x0, y0) to (x1, y1) drawn through DrawQuads with a material.
    bool PixelQuad(double x0, double y0, double x1, double y1, const Material& m) {
        const float v[12] = {float(x0), float(y0), 0, float(x1), float(y0), 0, float(x1), float(y1), 0, float(x0), float(y1), 0};
        return renderer.DrawQuads(4, v, nullptr, m);
    }

    static Material Colour(float r, float g, float b, int style = 0, float opacity = 1.0f) {
        Material m;
        m.red = r;
        m.green = g;
        m.blue = b;
        m.style = style;
        m.opacity = opacity;
        return m;
    }

    scene::Database db;
    RecordingCursorSink cursors;
    TestHostView host;
    TestHostUi ui;
    RendererImpl renderer{RendererServices{&db, &cursors, nullptr, nullptr}};
    scene::Key viewKey = scene::kNoKey;
};

// The engine's cube label and the cube link, as the tests set them.
struct StubEngine : RendererEngine {
    std::wstring label;
    bool labelStyle = false;
    void GetCubeLabel(std::wstring& outLabel, bool& outStyle) override {
        outLabel = label;
        outStyle = labelStyle;
    }
};

struct StubCubeLink : RendererCubeLink {
    int sizeMode = 3;
    int GetCubeSizeMode() override { return sizeMode; }
};

class HostUiTest : public RendererImplTest {
protected:
    HostUiTest() {
        // The window's client area starts at (100, 50) on the screen: screen rect (100, 50)-(164, 114).
        host.window.SetClientOrigin(navora::platform::system::WindowPoint{100, 50});
        renderer.AttachScene(0, viewKey, &host);
        renderer.SetCursorOwned(true);
        cursors.windowAtCursor = &host.window;
    }
};

}  // namespace Navora::testing
