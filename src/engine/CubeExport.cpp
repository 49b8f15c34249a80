// The exported functions of include/navora/NavoraCube.h.
#include "navora/NavoraCube.h"

#include <cmath>
#include <utility>
#include <vector>

#include "cube/FacetorModel.h"
#include "engine/FacetorWidget.h"
#include "engine/NavoraInstance.h"

static_assert(kNavoraCubeRegionCount == Navora::kFacetorRegionCount);
static_assert(kNavoraCubeFirstLetter == Navora::kFacetorFirstLetter);
static_assert(kNavoraCubeFirstRing == Navora::kFacetorFirstRing);
static_assert(kNavoraCubeIndexCount == Navora::kFacetorDirectionCount);
static_assert(kNavoraCubeRollCounterClockwise == Navora::kFacetorRollCounterClockwise);
static_assert(kNavoraCubeRollClockwise == Navora::kFacetorRollClockwise);
static_assert(kNavoraCubeHome == Navora::kFacetorHome && kNavoraCubeLock == Navora::kFacetorLock);
static_assert(kNavoraCubeMenu == Navora::kFacetorMenu && kNavoraCubeLabel == Navora::kFacetorLabel);
static_assert(kNavoraCubeButtonCount == Navora::kFacetorButtonCount);

namespace {

using Navora::Facetor;
using Navora::Rect2;

// The engine's cube; null for a foreign engine or one without a cube.
Facetor* CubeOf(INavoraEngine* engine) {
    auto* instance = dynamic_cast<Navora::NavoraInstance*>(engine);
    Navora::EngineFacetor* widget = instance != nullptr ? instance->GetFacetorWidget() : nullptr;
    return widget != nullptr ? &widget->Cube() : nullptr;
}

// View pixels count rows up from the bottom; the window counts them down from the top.
double WindowRow(const Facetor& cube, double viewY) { return cube.GetViewHeight() - 1 - viewY; }

}  // namespace

extern "C" NAVORA_API bool NavoraGetCubeState(INavoraEngine* engine, NavoraCubeState* out) {
    const Facetor* cube = CubeOf(engine);
    if (cube == nullptr || out == nullptr) return false;
    const Rect2 vp = cube->GetCubeViewport();
    out->side = cube->GetSide();
    out->corner = cube->GetCorner();
    out->viewportLeft = vp.Left();
    out->viewportBottom = vp.Bottom();
    out->viewportWidth = vp.Width();
    out->viewportHeight = vp.Height();
    out->viewHeight = cube->GetViewHeight();
    out->currentRegion = cube->GetCurrentRegion();
    out->hoveredIndex = cube->GetHoveredIndex();
    return true;
}

extern "C" NAVORA_API bool NavoraGetCubeButton(INavoraEngine* engine, int button, NavoraCubeRect* out) {
    const Facetor* cube = CubeOf(engine);
    if (cube == nullptr || out == nullptr || button < kNavoraCubeHome || button > kNavoraCubeLabel) return false;
    const Rect2 r = cube->GetButtonRect(button);
    out->centerX = r.center.x;
    out->centerY = WindowRow(*cube, r.center.y);
    out->width = r.Width();
    out->height = r.Height();
    return true;
}

// Every other pixel of the cube's square (with a margin for the compass's indices) is put to
// the cube's hit test through its cursor, which is put back after.
extern "C" NAVORA_API bool NavoraFindCubeRegion(INavoraEngine* engine, int index, int* x, int* y) {
    Facetor* cube = CubeOf(engine);
    if (cube == nullptr || x == nullptr || y == nullptr || index < 0 || index >= kNavoraCubeIndexCount) return false;
    const Rect2 vp = cube->GetCubeViewport();
    const double margin = index >= kNavoraCubeRegionCount ? vp.Width() * 0.25 : 0.0;
    const int x0 = static_cast<int>(std::floor(vp.Left() - margin));
    const int x1 = static_cast<int>(std::ceil(vp.Right() + margin));
    const int y0 = static_cast<int>(std::floor(WindowRow(*cube, vp.Top() + margin)));
    const int y1 = static_cast<int>(std::ceil(WindowRow(*cube, vp.Bottom() - margin)));
    const int cursorX = cube->GetCursorX();
    const int cursorY = cube->GetCursorY();
    std::vector<std::pair<int, int>> hits;
    for (int row = y0; row <= y1; row += 2) {
        for (int column = x0; column <= x1; column += 2) {
            cube->SetCursorPosition(column, row);
            if (cube->GetHoveredIndex() == index) hits.emplace_back(column, row);
        }
    }
    cube->SetCursorPosition(cursorX, cursorY);
    if (hits.empty()) return false;
    double mx = 0.0, my = 0.0;
    for (const auto& [hx, hy] : hits) mx += hx, my += hy;
    mx /= static_cast<double>(hits.size());
    my /= static_cast<double>(hits.size());
    double best = 1e300;
    for (const auto& [hx, hy] : hits) {
        const double d = (hx - mx) * (hx - mx) + (hy - my) * (hy - my);
        if (d < best) best = d, *x = hx, *y = hy;
    }
    return true;
}

extern "C" NAVORA_API bool NavoraCubeGoHome(INavoraEngine* engine) {
    Facetor* cube = CubeOf(engine);
    if (cube == nullptr) return false;
    cube->GoHome();
    return true;
}
