/*
 * Turns ImGui draw lists into pixels in two stages: the triangles are rasterised into a
 * transparent layer, then that layer is blended over the caller's frame. Draw hashes the geometry
 * and frame size on every call and goes through Rasterise again only when the hash or the layer
 * size differs; otherwise the stored layer is blended as it stands. Rasterise also leaves behind a
 * bounding box, which limits the blend to the part that may hold something. SetTexture has to come
 * first, because Draw returns at once while there are no texture pixels.
 */
#include "viewer/ui/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/scene/Rasteriser.h"
#include "platform/scene/WorkerPool.h"

namespace navora::viewer::ui {

namespace scene = navora::platform::scene;

UiRenderer::UiRenderer() : pool(std::make_unique<scene::WorkerPool>(1)) {}
// Defined here because the header only forward-declares WorkerPool, and unique_ptr needs the
// complete type to delete it.
UiRenderer::~UiRenderer() = default;

void UiRenderer::SetTexture(const uint8_t* rgba, int width, int height, float u, float v) {
    whiteU = u;
    whiteV = v;
    // The source must hold width * height * 4 bytes. Widening before the multiplication keeps a
    // large size from overflowing int.
    pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The view points into the vector's storage, which assign may reallocate, so it is rebuilt
    // after every copy.
    texture = scene::TextureView{pixels.data(), width, height, nullptr, 0};
}

namespace {

// FNV-1a over the bytes, eight at a time where it can.
class Signature {
public:
    void Add(const void* bytes, size_t size) {
        const auto* p = static_cast<const uint8_t*>(bytes);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word = 0;
            // memcpy reads the word without needing p + i to be aligned. A 60-byte buffer gives
            // seven words, and its last four bytes are mixed singly below.
            std::memcpy(&word, p + i, 8);
            Mix(word);
        }
        for (; i < size; ++i) Mix(p[i]);
    }
    template <typename T>
    void AddValue(const T& v) { Add(&v, sizeof v); }
    uint64_t Value() const { return hash; }

private:
    // Unsigned wrap-around is intended. Multiplying after each xor makes the result depend on
    // order, so the same values in another sequence hash differently.
    void Mix(uint64_t v) { hash = (hash ^ v) * 1099511628211ull; }
    uint64_t hash = 14695981039346656037ull;
};

// Hashes buffer contents rather than their addresses, so lists rebuilt identically in other memory
// still match the stored layer.
uint64_t SignatureOf(const ImDrawData& data, int width, int height) {
    Signature s;
    s.AddValue(width);
    s.AddValue(height);
    s.AddValue(data.DisplayPos);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        s.Add(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        s.Add(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            s.AddValue(cmd.ClipRect);
            s.AddValue(cmd.ElemCount);
            s.AddValue(cmd.IdxOffset);
            s.AddValue(cmd.VtxOffset);
        }
    }
    return s.Value();
}

}  // namespace

void UiRenderer::Draw(const ImDrawData& data, scene::Target& frame) {
    if (data.CmdListsCount == 0 || data.TotalIdxCount == 0 || frame.Width() <= 0 || frame.Height() <= 0 ||
        pixels.empty()) {
        return;
    }
    const uint64_t signature = SignatureOf(data, frame.Width(), frame.Height());
    if (layer.Width() != frame.Width() || layer.Height() != frame.Height() || signature != layerSignature) {
        // Resizing comes before Rasterise, which takes its clip limits and starting bounds from
        // the layer's size.
        layer.Resize(frame.Width(), frame.Height());
        Rasterise(data);
        layerSignature = signature;
        ++layerDraws;
    }
    // Premultiplied layer over the frame: colour + frame * (1 - coverage).
    const uint32_t* top = layer.Pixels();
    uint32_t* under = frame.Pixels();
    const size_t width = static_cast<size_t>(frame.Width());
    // The box lies within the layer, which now has the frame's size, so the index stays in range
    // for both. If nothing was drawn the box is inverted and the loops do not run.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const size_t i = static_cast<size_t>(y) * width + static_cast<size_t>(x);
            const scene::Rgba8 t = scene::UnpackRgba(top[i]);
            if (t.a == 0) continue;
            // Full coverage makes keep zero, so a plain copy gives what the blend would.
            if (t.a == 255) {
                under[i] = top[i];
                continue;
            }
            const scene::Rgba8 d = scene::UnpackRgba(under[i]);
            const unsigned keep = 255u - t.a;
            auto mix = [keep](uint8_t c, uint8_t b) {
                // Adding 127 rounds to nearest. With c = 128, alpha 128 and b = 200, keep is 127
                // and the result is 128 + 25527 / 255 = 228. The cap matters only where a channel
                // exceeds its own alpha.
                return static_cast<uint8_t>(std::min(255u, c + (b * keep + 127u) / 255u));
            };
            under[i] = scene::PackRgba({mix(t.r, d.r), mix(t.g, d.g), mix(t.b, d.b), mix(t.a, d.a)});
        }
    }
}

void UiRenderer::Rasterise(const ImDrawData& data) {
    layer.Clear(scene::Rgba8{0, 0, 0, 0});
    // Starts as an inverted, empty box that the first drawn command replaces through min and max.
    x0 = layer.Width();
    y0 = layer.Height();
    x1 = y1 = 0;
    static constexpr float kOpaqueWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    scene::Rasteriser raster;
    raster.Begin(&layer);
    const ImVec2 origin = data.DisplayPos;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Commands carrying a callback are passed over without calling it.
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            scene::RasterState state;
            // Rounds outwards so partly covered edge pixels stay in: 10.3 to 20.6 becomes 10 up to
            // but excluding 21. A rectangle wholly outside the layer ends up empty and is skipped
            // below.
            state.clipX0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.x - origin.x)));
            state.clipY0 = std::max(0, static_cast<int>(std::floor(cmd.ClipRect.y - origin.y)));
            state.clipX1 = std::min(layer.Width(), static_cast<int>(std::ceil(cmd.ClipRect.z - origin.x)));
            state.clipY1 = std::min(layer.Height(), static_cast<int>(std::ceil(cmd.ClipRect.w - origin.y)));
            if (state.clipX0 >= state.clipX1 || state.clipY0 >= state.clipY1) continue;
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            // Three ways of drawing a triangle: sampled from the texture, shaded between
            // the corners' colours, or flat; the states are added as they are first needed.
            uint32_t textured = UINT32_MAX, shaded = UINT32_MAX, flat = UINT32_MAX;
            // Takes id by reference and fills it on first use, so later triangles of the same kind
            // share the state. The ids last for one command, since each state carries that
            // command's clip rectangle.
            auto stateFor = [&](uint32_t& id, bool sampled, bool blended) {
                if (id == UINT32_MAX) {
                    scene::RasterState s = state;
                    if (sampled) s.texture = texture;
                    s.vertexColours = blended;
                    id = raster.AddState(s);
                }
                return id;
            };
            scene::RasterVertex corner[3];
            ImU32 colour[3] = {0, 0, 0};
            bool white = true;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                // Both offsets are per command: with IdxOffset 6 and VtxOffset 100, i = 4 reads
                // index 10, and a value of 3 there means vertex 103.
                const ImDrawVert& v = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
                colour[i % 3] = v.col;
                // Exact float comparison: one corner with any other coordinates sends the whole
                // triangle down the textured path.
                white = white && v.uv.x == whiteU && v.uv.y == whiteV;
                scene::RasterVertex& r = corner[i % 3];
                r.x = v.pos.x - origin.x;
                r.y = v.pos.y - origin.y;
                minX = std::min(minX, r.x);
                minY = std::min(minY, r.y);
                maxX = std::max(maxX, r.x);
                maxY = std::max(maxY, r.y);
                r.depth = 1.0;
                r.u = v.uv.x;
                r.v = v.uv.y;
                // ImGui packs colours as R in the low byte, A in the high one.
                r.r = static_cast<float>(v.col & 0xffu) / 255.0f;
                r.g = static_cast<float>((v.col >> 8) & 0xffu) / 255.0f;
                r.b = static_cast<float>((v.col >> 16) & 0xffu) / 255.0f;
                r.a = static_cast<float>((v.col >> 24) & 0xffu) / 255.0f;
                // Corners gather in threes, and only the third completes a triangle.
                if (i % 3 != 2) continue;
                if (!white) {
                    raster.AddTriangle(stateFor(textured, true, true), corner[0], corner[1], corner[2], kOpaqueWhite);
                } else if (colour[0] != colour[1] || colour[0] != colour[2]) {
                    raster.AddTriangle(stateFor(shaded, false, true), corner[0], corner[1], corner[2], kOpaqueWhite);
                } else {
                    // This state has vertex colours off, so the shared corner colour goes in as
                    // the triangle's own.
                    const float c[4] = {corner[0].r, corner[0].g, corner[0].b, corner[0].a};
                    raster.AddTriangle(stateFor(flat, false, false), corner[0], corner[1], corner[2], c);
                }
                white = true;
            }
            // What the frame takes from the layer: the pixels the command's corners span
            // inside its clip rectangle.
            x0 = std::min(x0, std::max(state.clipX0, static_cast<int>(std::floor(minX))));
            y0 = std::min(y0, std::max(state.clipY0, static_cast<int>(std::floor(minY))));
            x1 = std::max(x1, std::min(state.clipX1, static_cast<int>(std::ceil(maxX)) + 1));
            y1 = std::max(y1, std::min(state.clipY1, static_cast<int>(std::ceil(maxY)) + 1));
        }
    }
    raster.Finish(*pool);
}

}  // namespace navora::viewer::ui
