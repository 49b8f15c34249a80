// CursorWrap: keeps a walk steering when the pointer reaches the view's edges. While a walk
// runs, a pointer that comes within the margin of an edge is warped to the opposite side, and
// the positions handed on count the view sizes it travelled: the reported position is the
// pointer plus whole view widths and heights, so that the walk's offset from its centre keeps
// growing the way the user moves. The walk reads positions a whole view size away from its
// centre as the centre itself; a full turn of the pointer round the view comes to rest there.
//
//   CursorWrap wrap;
//   wrap.Begin(960, 640, 30);                  // the walk started
//   const CursorWrap::Step s = wrap.Move(x, y);  // every pointer move, window pixels (y down)
//   if (s.warp) sink.SetCursorPosition(...s.warpX, s.warpY...);
//   engine->OnMouseMove(s.reportX, s.reportY);
//   wrap.End();                                // the walk ended
#pragma once

namespace navora::viewer {

// The engine's margin for the walk: the dead zone's half side and the distance from the edges
// at which the cursor wraps.
inline constexpr int kWalkWrapMargin = 30;

class CursorWrap {
public:
    struct Step {
        int reportX = 0;  // the position to hand on
        int reportY = 0;
        bool warp = false;  // move the pointer to (warpX, warpY)
        int warpX = 0;
        int warpY = 0;
    };

    // Starts counting for a view of width × height with the margin; a side too short to wrap
    // (not more than four margins) is not wrapped.
    void Begin(int width, int height, int margin);
    void End() { active = false; }
    bool Active() const { return active; }

    // The pointer moved to (x, y): the pointer after any warp plus the view sizes counted.
    Step Move(int x, int y);
    // The position a pointer at (x, y) is reported at, without warping (a press or a release).
    int ReportX(int x) const { return active ? x + turnsX * viewWidth : x; }
    int ReportY(int y) const { return active ? y + turnsY * viewHeight : y; }
    int TurnsX() const { return turnsX; }
    int TurnsY() const { return turnsY; }

private:
    // One coordinate: warped when within the margin of either end; `turns` counts the sizes.
    static int Wrap(int position, int size, int margin, int& turns, bool& warped);

    bool active = false;
    int viewWidth = 0;
    int viewHeight = 0;
    int wrapMargin = 0;
    int turnsX = 0;
    int turnsY = 0;
};

}  // namespace navora::viewer
