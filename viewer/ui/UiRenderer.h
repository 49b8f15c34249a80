// UiRenderer: draws Dear ImGui's output (textured, vertex-coloured triangles in draw lists,
// each command with its clip rectangle) into a frame with the platform rasteriser, so that
// the window and the headless snapshots show the same pixels.
//
//   UiRenderer renderer;
//   renderer.SetTexture(atlasRgba, width, height);   // the font atlas, every texture id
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

    // The RGBA pixels (row 0 at v = 0) every draw command samples; copied.
    void SetTexture(const uint8_t* rgba, int width, int height);
    // The draw lists over the frame, straight alpha blended, each command clipped to its
    // rectangle and the frame. Empty draw data leaves the frame as it is.
    void Draw(const ImDrawData& data, navora::platform::scene::Target& frame) const;

private:
    std::vector<uint8_t> pixels;
    navora::platform::scene::TextureView texture;
    std::unique_ptr<navora::platform::scene::WorkerPool> pool;
};

}  // namespace navora::viewer::ui
