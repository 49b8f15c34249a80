#include "viewer/ui/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Rasteriser.h"
#include "platform/scene/WorkerPool.h"

namespace navora::viewer::ui {

namespace scene = navora::platform::scene;

UiRenderer::UiRenderer() : pool(std::make_unique<scene::WorkerPool>(1)) {}
UiRenderer::~UiRenderer() = default;

void UiRenderer::SetTexture(const uint8_t* rgba, int width, int height) {
    pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    texture = scene::TextureView{pixels.data(), width, height, nullptr, 0};
}

void UiRenderer::Draw(const ImDrawData& data, scene::Target& frame) const {
    if (data.CmdListsCount == 0 || frame.Width() <= 0 || frame.Height() <= 0 || pixels.empty()) return;
    // The menus and dialogs lie over everything the scene drew: the depth test passes everywhere.
    std::fill(frame.Depth(), frame.Depth() + static_cast<size_t>(frame.Width()) * static_cast<size_t>(frame.Height()),
              0.0f);
    scene::Rasteriser raster;
    raster.Begin(&frame);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            scene::RasterState state;
            state.clipX0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.x - origin.x)));
            state.clipY0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.y - origin.y)));
            state.clipX1 = std::min(frame.Width(), static_cast<int>(std::ceil(cmd.ClipRect.z - origin.x)));
            state.clipY1 = std::min(frame.Height(), static_cast<int>(std::ceil(cmd.ClipRect.w - origin.y)));
            if (state.clipX0 >= state.clipX1 || state.clipY0 >= state.clipY1) continue;
            state.texture = texture;
            state.vertexColours = true;
            const uint32_t id = raster.AddState(state);
            scene::RasterVertex corner[3];
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
                scene::RasterVertex& r = corner[i % 3];
                r.x = v.pos.x - origin.x;
                r.y = v.pos.y - origin.y;
                r.depth = 1.0;
                r.u = v.uv.x;
                r.v = v.uv.y;
                // ImGui packs colours as R in the low byte, A in the high one.
                r.r = static_cast<float>(v.col & 0xffu) / 255.0f;
                r.g = static_cast<float>((v.col >> 8) & 0xffu) / 255.0f;
                r.b = static_cast<float>((v.col >> 16) & 0xffu) / 255.0f;
                r.a = static_cast<float>((v.col >> 24) & 0xffu) / 255.0f;
                if (i % 3 == 2) raster.AddTriangle(id, corner[0], corner[1], corner[2], white);
            }
        }
    }
    raster.Finish(*pool);
}

}  // namespace navora::viewer::ui
