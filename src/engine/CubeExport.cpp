// The exported functions of include/navora/NavoraCube.h.
#include "navora/NavoraCube.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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

// A window pixel coordinate as an int: NaN as 0, beyond the int range its end.
int ToWindowPixel(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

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
// the cube's hit test, with the camera read once: the cube's cursor and hover stay as they are.
// In a view of nearly the int range the square lies at its edge: the bounds are clamped to it,
// the steps counted in 64 bits.
extern "C" NAVORA_API bool NavoraFindCubeRegion(INavoraEngine* engine, int index, int* x, int* y) {
    Facetor* cube = CubeOf(engine);
    if (cube == nullptr || x == nullptr || y == nullptr || index < 0 || index >= kNavoraCubeIndexCount) return false;
    const Rect2 vp = cube->GetCubeViewport();
    const double margin = index >= kNavoraCubeRegionCount ? vp.Width() * 0.25 : 0.0;
    const int64_t x0 = ToWindowPixel(std::floor(vp.Left() - margin));
    const int64_t x1 = ToWindowPixel(std::ceil(vp.Right() + margin));
    const int64_t y0 = ToWindowPixel(std::floor(WindowRow(*cube, vp.Top() + margin)));
    const int64_t y1 = ToWindowPixel(std::ceil(WindowRow(*cube, vp.Bottom() - margin)));
    cube->UpdateHover(false);
    // Only the pixels over the index's own quads can hit it; the grid stays the square's.
    int64_t first = x0, last = x1, firstRow = y0, lastRow = y1;
    if (Rect2 bounds; cube->GetIndexPixelBounds(index, bounds)) {
        auto onGrid = [](int64_t start, double from) {
            const double steps = std::ceil((from - static_cast<double>(start)) / 2.0);
            return steps > 0.0 ? start + 2 * static_cast<int64_t>(std::min(steps, 2.0e9)) : start;
        };
        first = onGrid(x0, std::floor(bounds.Left()));
        last = std::min<int64_t>(x1, ToWindowPixel(std::ceil(bounds.Right())));
        firstRow = onGrid(y0, std::floor(WindowRow(*cube, bounds.Top())));
        lastRow = std::min<int64_t>(y1, ToWindowPixel(std::ceil(WindowRow(*cube, bounds.Bottom()))));
    }
    std::vector<std::pair<int, int>> hits;
    for (int64_t row = firstRow; row <= lastRow; row += 2) {
        for (int64_t column = first; column <= last; column += 2) {
            const int cx = static_cast<int>(column), cy = static_cast<int>(row);
            if (cube->HoverIndexAt(cx, cy) == index) hits.emplace_back(cx, cy);
        }
    }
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
