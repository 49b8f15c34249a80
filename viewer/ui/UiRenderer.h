// UiRenderer: draws Dear ImGui's output (textured, vertex-coloured triangles in draw lists,
// each command with its clip rectangle) into a frame with the platform rasteriser, so that
// the window and the headless snapshots show the same pixels.
//
//   UiRenderer renderer;
//   renderer.SetTexture(atlasRgba, width, height, io.Fonts->TexUvWhitePixel);  // the font atlas
//   renderer.Draw(*ImGui::GetDrawData(), frame);     // blended over what the frame holds
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Target.h"
#include "platform/scene/TextureLevels.h"

struct ImDrawData;

namespace navora::platform::scene {
class WorkerPool;
}

namespace navora::viewer::ui {

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The RGBA pixels (row 0 at v = 0) every draw command samples, copied, and the texture
    // coordinates of its white texel: triangles that sample only that one are drawn without
    // the texture (ImGui's fills and lines), which gives the same pixels for less work.
    void SetTexture(const uint8_t* rgba, int width, int height, float whiteU, float whiteV);
    // The draw lists over the frame, straight alpha blended, each command clipped to its
    // rectangle and the frame. Empty draw data leaves the frame as it is. The lists are
    // rasterised into a layer of their own, kept while they stay the same (a dialog over a
    // moving scene), and the layer is blended over the frame.
    void Draw(const ImDrawData& data, navora::platform::scene::Target& frame);
    // How often the layer was rasterised.
    int LayerDraws() const { return layerDraws; }

private:
    std::vector<uint8_t> pixels;
    navora::platform::scene::TextureView texture;
    float whiteU = -1.0f, whiteV = -1.0f;
    std::unique_ptr<navora::platform::scene::WorkerPool> pool;
    // The lists rasterised over transparent black: premultiplied colour and coverage.
    navora::platform::scene::Target layer;
    uint64_t layerSignature = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the part of the layer drawn into
    int layerDraws = 0;

    void Rasterise(const ImDrawData& data);
};

}  // namespace navora::viewer::ui
