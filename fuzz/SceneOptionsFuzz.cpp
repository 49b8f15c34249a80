// The scene layer's option strings: the parser on its own (every item name comes out folded,
// nesting stays bounded), then the text through every attribute call that takes one, on a
// small scene with a shell, an image and a texture that is drawn afterwards.
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/scene/Database.h"
#include "platform/scene/Options.h"
#include "platform/scene/Target.h"

namespace scene = navora::platform::scene;

namespace {

void CheckItems(const std::vector<scene::OptionItem>& items, int depth) {
    if (depth > scene::kMaxOptionDepth + 1) std::abort();
    for (const auto& item : items) {
        if (scene::FoldName(item.name) != item.name) std::abort();
        CheckItems(item.list, depth + 1);
    }
}

void Apply(scene::Database& db, int setter, std::string_view text) {
    switch (setter % 12) {
    case 0: return db.SetHeuristics(text);
    case 1: return db.SetRenderingOptions(text);
    case 2: return db.SetSelectability(text);
    case 3: return db.SetVisibility(text);
    case 4: return db.SetColor(text);
    case 5: return db.SetEdgePattern(text);
    case 6: return db.SetDriverOptions(text);
    case 7: return db.UnSetOneDriverOption(text);
    case 8: return db.SetCameraProjection(text);
    case 9: return db.SetWindowPattern(text);
    case 10: return db.DefineTexture("tex", text);
    default: return db.ControlUpdate("/view", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckItems(scene::ParseOptions(all), 0);
    (void)scene::ParseNumber(all);

    scene::Database db;
    db.SetThreadCount(1);
    db.OpenSegment("/view");
    db.SetCamera({0.0, 0.0, 5.0}, {0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, 2, 2, "perspective");
    const uint32_t pixels[4] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu};
    db.InsertImage(0, 0, 0, "rgba", 2, 2, pixels);
    const float points[] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const int faces[] = {4, 0, 1, 2, 3};
    db.InsertShell(4, points, 5, faces);
    // Lines of the text are the option strings, each to the setter its first byte names.
    size_t start = 0;
    int setter = data[0];
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        Apply(db, setter++, all.substr(start, end - start));
        start = end + 1;
    }
    db.CloseSegment();
    scene::Target frame(32, 24);
    db.UpdateDisplay(db.FindSegment("/view"), frame);
    return 0;
}
