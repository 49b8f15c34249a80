// StoryBoardWidget: the host's storyboard. It draws and takes the pointer exactly as the
// storyboard does; hosts derive from it to hook those four operations.
#pragma once

#include "storyboard/Storyboard.h"

namespace Navora {

class StoryBoardWidget : public Storyboard {
public:
    void Draw() override { Storyboard::Draw(); }
    bool OnMouseMove(int x, int y) override { return Storyboard::OnMouseMove(x, y); }
    bool OnButtonDown(int x, int y) override { return Storyboard::OnButtonDown(x, y); }
    bool OnButtonUp(int x, int y) override { return Storyboard::OnButtonUp(x, y); }
};

}  // namespace Navora
