// RectZoomTool: the window zoom. A drag spans a rectangle, corner to corner, or, while Control
// is held, centred on the press point with the view's aspect ratio (cut to the view); the
// release zooms the rectangle's scene point to fill the view with a window-zoom shot, during
// which the rectangle is drawn growing about the pivot with the zoom.
#pragma once

#include <array>
#include <cstdint>

#include "tools/ZoomTool.h"

namespace Navora {

class RectZoomTool : public ZoomTool {
public:
    RectZoomTool() = default;

    // Draws the rectangle while engaged and its copy, growing with the zoom, while the shot runs.
    void Update() override;
    bool OnMouseMove(int x, int y) override;
    bool OnButtonDown(int x, int y) override;
    // Plays the window-zoom shot for a rectangle with area; disengages in every case.
    bool OnButtonUp(int x, int y) override;
    // Control (key 1) switches to the centred rectangle; cancel (key 8) drops the rectangle.
    bool OnKeyDown(int key) override;
    bool OnKeyUp(int key) override;

    // Rectangle modes.
    static constexpr int kCentred = 0;
    static constexpr int kCornerToCorner = 1;

    int GetRectMode() const { return rectMode; }
    // The rectangle's corners: top-left, top-right, bottom-right, bottom-left, x y z each.
    const std::array<float, 12>& GetOutline() const { return outline; }
    const std::array<float, 12>& GetOuterOutline() const { return outerOutline; }
    // Two lines of two points: the vertical then the horizontal stroke of the centre cross.
    const std::array<float, 12>& GetCentreMark() const { return centreMark; }

protected:
    // Spans the rectangle from the start point to cursor (x, y) in the current mode.
    void UpdateRect(int x, int y);
    // Clamps a corner-to-corner cursor to the view.
    void ClampToView(int& x, int& y) const;
    // Draws `corners` (the outline's layout) in white with its one-pixel outer outline in black.
    void DrawOutline(const std::array<float, 12>& corners);

    int32_t rectMode = kCornerToCorner;
    int32_t startX = 0;
    int32_t startY = 0;
    std::array<float, 12> outline{};
    std::array<float, 12> outerOutline{};
    std::array<float, 12> centreMark{};
};

}  // namespace Navora
