// The ImGui layer's own renderer: ImGui's draw lists into a frame, with their colours, alpha,
// clip rectangles and font texture, and the menu view's rows against ContextMenu's layout.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Target.h"
#include "viewer/ContextMenu.h"
#include "viewer/ui/MenuView.h"
#include "viewer/ui/UiLayer.h"

namespace navora::viewer {
namespace {

using navora::platform::scene::Rgba8;
using navora::platform::scene::Target;

constexpr Rgba8 kGround{0, 0, 255, 255};

class UiRendererTest : public ::testing::Test {
protected:
    UiRendererTest() : frame(64, 48) {
        layer.SetViewSize(64, 48);
        frame.Clear(kGround);
    }
    // One pass whose foreground list gets `paint`, drawn over the blue frame.
    template <typename Paint>
    void DrawOnce(Paint paint) {
        layer.Pass([&] { paint(*ImGui::GetForegroundDrawList()); });
        layer.Draw(frame);
    }
    ui::UiLayer layer;
    Target frame;
};

struct FillCase {
    const char* name;
    uint8_t alpha;
    bool clipped;  // drawn inside a clip rectangle narrower than the fill
};

class UiRendererFill : public UiRendererTest, public ::testing::WithParamInterface<FillCase> {};

// Source over, straight alpha, each channel rounded to a byte.
uint8_t Over(uint8_t top, uint8_t bottom, uint8_t alpha) {
    const double a = alpha / 255.0;
    return static_cast<uint8_t>(std::lround((top / 255.0 * a + bottom / 255.0 * (1.0 - a)) * 255.0));
}

TEST_P(UiRendererFill, CoversItsPixelsOnlyWithTheBlendedColour) {
    const FillCase c = GetParam();
    // Pixel-aligned corners: pixels 10..19 by 8..13 have their centres inside.
    DrawOnce([&](ImDrawList& list) {
        if (c.clipped) list.PushClipRect(ImVec2(14, 0), ImVec2(17, 48));
        list.AddRectFilled(ImVec2(10, 8), ImVec2(20, 14), IM_COL32(255, 0, 0, c.alpha));
        if (c.clipped) list.PopClipRect();
    });
    const int x0 = c.clipped ? 14 : 10, x1 = c.clipped ? 17 : 20;
    const Rgba8 inside{Over(255, 0, c.alpha), 0, Over(0, 255, c.alpha), 255};
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const bool in = x >= x0 && x < x1 && y >= 8 && y < 14;
            const Rgba8 want = in ? inside : kGround;
            const Rgba8 got = frame.At(x, y);
            ASSERT_NEAR(got.r, want.r, 1) << x << "," << y;
            ASSERT_EQ(got.g, want.g) << x << "," << y;
            ASSERT_NEAR(got.b, want.b, 1) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UiRendererFill,
                         ::testing::Values(FillCase{"Opaque", 255, false}, FillCase{"Half", 128, false},
                                           FillCase{"Faint", 40, false}, FillCase{"Clipped", 255, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiRendererTest, TextComesFromTheFontTextureWithinItsBox) {
    const ImVec2 at(6, 10);
    ImVec2 size;
    DrawOnce([&](ImDrawList& list) {
        size = ImGui::CalcTextSize("HH");
        list.AddText(at, IM_COL32(255, 255, 255, 255), "HH");
    });
    int ink = 0, strongest = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgba8 p = frame.At(x, y);
            if (p.r == 0) continue;
            ++ink;
            EXPECT_TRUE(x >= at.x && x < at.x + size.x && y >= at.y && y < at.y + size.y) << x << "," << y;
            strongest = std::max<int>(strongest, p.r);
        }
    }
    // The stems of H are nearly solid; the rest of the glyph is blended.
    EXPECT_GT(ink, 20);
    EXPECT_GT(strongest, 200);
}

TEST_F(UiRendererTest, SlantedLinesAreAntiAliased) {
    DrawOnce([](ImDrawList& list) { list.AddLine(ImVec2(4, 4), ImVec2(60, 30), IM_COL32(255, 0, 0, 255), 1.6f); });
    int partial = 0, solid = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Rgba8 p = frame.At(x, y);
            if (p.r > 0 && p.r < 250) ++partial;
            if (p.r >= 250) ++solid;
        }
    }
    EXPECT_GT(solid, 20);
    EXPECT_GT(partial, solid / 2);  // fringes along both sides of the line
}

// The same lists drawn again over another frame (the scene moved under an open dialog) blend
// over that frame, and lists that changed are drawn as they are now.
TEST_F(UiRendererTest, ListsDrawnAgainBlendOverTheNewFrameAndChangesShow) {
    auto paint = [](ImDrawList& list) { list.AddRectFilled(ImVec2(10, 8), ImVec2(20, 14), IM_COL32(255, 0, 0, 128)); };
    DrawOnce(paint);
    const Rgba8 green{0, 255, 0, 255};
    frame.Clear(green);
    DrawOnce(paint);
    EXPECT_EQ(frame.At(15, 10), (Rgba8{Over(255, 0, 128), Over(0, 255, 128), 0, 255}));
    EXPECT_EQ(frame.At(25, 10), green);
    frame.Clear(green);
    DrawOnce([](ImDrawList& list) { list.AddRectFilled(ImVec2(30, 8), ImVec2(40, 14), IM_COL32(255, 0, 0, 255)); });
    EXPECT_EQ(frame.At(15, 10), green);
    EXPECT_EQ(frame.At(35, 10), (Rgba8{255, 0, 0, 255}));
}

TEST_F(UiRendererTest, AnEmptyPassLeavesTheFrame) {
    DrawOnce([](ImDrawList&) {});
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) ASSERT_EQ(frame.At(x, y).b, 255);
    }
}

// The rows ImGui lays the menu out in are those of ContextMenu::ItemAt: a press on any pixel
// chooses the item ItemAt names there, a press anywhere else closes the menu.
class MenuViewRows : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    MenuViewRows() {
        layer.SetViewSize(800, 600);
        menu.Open(100, 50, ContextMenu::ItemsFor(MenuState{}), 800, 600);
        layer.Pass([&] { view.Draw(menu); });
    }
    ui::MenuOutcome Press(int x, int y, int button) {
        ui::MenuOutcome out;
        layer.MouseMove(x, y);
        layer.Pass([&] { view.Draw(menu); });
        layer.MouseButton(button, true);
        layer.Pass([&] { out = view.Draw(menu); });
        layer.MouseButton(button, false);
        layer.Pass([&] { view.Draw(menu); });
        return out;
    }
    ui::UiLayer layer;
    ContextMenu menu;
    ui::MenuView view;
};

TEST_P(MenuViewRows, APressChoosesTheItemUnderIt) {
    const auto [x, y] = GetParam();
    const int expected = menu.ItemAt(x, y);
    for (int button : {0, 1}) {
        const ui::MenuOutcome out = Press(x, y, button);
        EXPECT_EQ(out.chosen, expected) << "button " << button;
        // A press in the padding above or below the rows is inside the menu and does nothing.
        const bool inMenu = x >= menu.Left() && x < menu.Left() + ContextMenu::kWidth && y >= menu.Top() &&
                            y < menu.Top() + menu.Height();
        EXPECT_EQ(out.dismissed, !inMenu) << "button " << button;
    }
    const ui::MenuOutcome middle = Press(x, y, 2);
    EXPECT_EQ(middle.chosen, -1);
    EXPECT_EQ(middle.dismissed, expected >= 0 || x < menu.Left() || y < menu.Top() ||
                                    x >= menu.Left() + ContextMenu::kWidth || y >= menu.Top() + menu.Height());
}

constexpr int kRow0 = 50 + ContextMenu::kPadding;
INSTANTIATE_TEST_SUITE_P(
    Probes, MenuViewRows,
    ::testing::Values(std::pair{110, kRow0}, std::pair{110, kRow0 + 21}, std::pair{110, kRow0 + 22},
                      std::pair{100, kRow0 + 5 * 22 + 10}, std::pair{319, kRow0 + 5 * 22 + 10},
                      std::pair{200, kRow0 + 10 * 22 + 21}, std::pair{200, kRow0 - 2}, std::pair{200, kRow0 + 11 * 22},
                      std::pair{99, kRow0 + 30}, std::pair{320, kRow0 + 30}, std::pair{500, 400}),
    [](const auto& info) { return "x" + std::to_string(info.param.first) + "_y" + std::to_string(info.param.second); });

}  // namespace
}  // namespace navora::viewer
