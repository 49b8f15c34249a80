#include "viewer/CursorWrap.h"

namespace navora::viewer {

void CursorWrap::Begin(int width, int height, int margin) {
    active = true;
    viewWidth = width;
    viewHeight = height;
    wrapMargin = margin > 0 ? margin : 0;
    turnsX = turnsY = 0;
}

int CursorWrap::Wrap(int position, int size, int margin, int& turns, bool& warped) {
    // The jump is the size less two margins: the pointer lands as far inside the other edge as
    // the wrap line lies from this one, and never within reach of wrapping back.
    if (size <= 4 * margin) return position;
    const int jump = size - 2 * margin;
    // Beyond that many turns the count stays (the positions stay far inside int).
    constexpr int kMaxTurns = 1000;
    if (position < margin && turns > -kMaxTurns) {
        --turns;
        warped = true;
        return position + jump;
    }
    if (position > size - 1 - margin && turns < kMaxTurns) {
        ++turns;
        warped = true;
        return position - jump;
    }
    return position;
}

CursorWrap::Step CursorWrap::Move(int x, int y) {
    Step step;
    if (!active) {
        step.reportX = x;
        step.reportY = y;
        return step;
    }
    bool warped = false;
    const int px = Wrap(x, viewWidth, wrapMargin, turnsX, warped);
    const int py = Wrap(y, viewHeight, wrapMargin, turnsY, warped);
    step.warp = warped;
    step.warpX = px;
    step.warpY = py;
    step.reportX = ReportX(px);
    step.reportY = ReportY(py);
    return step;
}

}  // namespace navora::viewer
