/*
 * Draws an open context menu as one ImGui window and reports what the presses of the current pass
 * did to it. Position and sizes come from the menu; an invisible button per row handles layout and
 * hovering, while highlight, check mark, text and border are painted into the window's draw list.
 * Nothing is kept between passes and the menu is not changed: the caller acts on the outcome.
 */
#include "viewer/ui/MenuView.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace navora::viewer::ui {

MenuOutcome MenuView::Draw(const ContextMenu& menu) const {
    MenuOutcome out;
    // A closed menu gives the default outcome, so presses elsewhere are not reported as dismissing
    // it.
    if (!menu.IsOpen()) return out;
    const float width = static_cast<float>(ContextMenu::kWidth);
    const float rowHeight = static_cast<float>(ContextMenu::kItemHeight);
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(menu.Left()), static_cast<float>(menu.Top())));
    ImGui::SetNextWindowSize(ImVec2(width, static_cast<float>(menu.Height())));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, static_cast<float>(ContextMenu::kPadding)));
    // With no spacing the rows touch, and row i starts i times the row height below the first. Any
    // gap would shift the later rows away from the layout ContextMenu gives.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 4.0f);
    // ImGui keeps items a border's width inside the window; the rows reach its edges, so the
    // border is drawn over them instead.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav;
    // Above every other window of the viewer, as a menu is.
    ImGui::SetNextWindowFocus();
    ImGui::Begin("##viewer menu", nullptr, flags);
    // True only in the pass in which the button goes down, so holding it does not choose again.
    const bool pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right);
    const bool middle = ImGui::IsMouseClicked(ImGuiMouseButton_Middle);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (int i = 0; i < menu.Count(); ++i) {
        const MenuItem& item = menu.Item(i);
        ImGui::PushID(i);
        // Taken before the button is added, because adding it moves the cursor to the next row.
        const ImVec2 top = ImGui::GetCursorScreenPos();
        // The return value is not used: ImGui would report a click on release, while the menu
        // chooses on the press.
        ImGui::InvisibleButton("##item", ImVec2(width, rowHeight),
                               ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        const bool hovered = ImGui::IsItemHovered();
        if (hovered) {
            out.hovered = i;
            if (pressed) out.chosen = i;
            // The middle button on a row closes the menu without choosing.
            if (middle) out.dismissed = true;
            draw->AddRectFilled(ImVec2(top.x + 2.0f, top.y), ImVec2(top.x + width - 2.0f, top.y + rowHeight),
                                ImGui::GetColorU32(ImGuiCol_HeaderHovered), 2.0f);
        }
        const ImU32 ink = hovered ? IM_COL32_WHITE : ImGui::GetColorU32(ImGuiCol_Text);
        if (item.toggle && item.checked) {
            const float box = ImGui::GetFontSize();
            const float column = static_cast<float>(ContextMenu::kCheckColumn);
            ImGui::RenderCheckMark(draw, ImVec2(top.x + (column - box) / 2.0f, top.y + (rowHeight - box) / 2.0f), ink,
                                   box);
        }
        const float textTop = top.y + (rowHeight - ImGui::GetFontSize()) / 2.0f;
        // Holds left, top, right and bottom, not a size. A long text is cut off one padding before
        // the right edge.
        const ImVec4 clip(top.x, top.y, top.x + width - static_cast<float>(ContextMenu::kPadding), top.y + rowHeight);
        draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                      ImVec2(top.x + static_cast<float>(ContextMenu::kCheckColumn), textTop), ink, item.text.c_str(),
                      nullptr, 0.0f, &clip);
        ImGui::PopID();
    }
    // A press makes the row under it the active item, and without this flag ImGui would then call
    // the window not hovered. Choosing an item would also count as a press outside.
    const bool overMenu = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ImVec2 corner = ImGui::GetWindowPos();
    const float border = ImGui::GetStyle().PopupBorderSize;
    // Lifts the window's own clipping so that the border can cover its outermost pixels. The
    // stroke is centred on its path, so moving the path in by half a border keeps it inside the
    // window.
    draw->PushClipRectFullScreen();
    draw->AddRect(ImVec2(corner.x + border / 2, corner.y + border / 2),
                  ImVec2(corner.x + width - border / 2, corner.y + static_cast<float>(menu.Height()) - border / 2),
                  ImGui::GetColorU32(ImGuiCol_Border), 4.0f, 0, border);
    draw->PopClipRect();
    ImGui::End();
    // Must match the four style variables pushed above.
    ImGui::PopStyleVar(4);
    // A press on the padding is over the window but on no row, so it neither chooses nor
    // dismisses.
    if ((pressed || middle) && !overMenu) out.dismissed = true;
    return out;
}

}  // namespace navora::viewer::ui
