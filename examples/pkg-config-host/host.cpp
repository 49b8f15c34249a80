// The smallest host built without CMake:
//   c++ host.cpp -o host $(pkg-config --cflags --libs navora)
// (PKG_CONFIG_PATH=<prefix>/lib/pkgconfig for a prefix of its own; run it with the libraries on the
// run path, e.g. -Wl,-rpath,$(pkg-config --variable=libdir navora)).
// It makes an engine (which needs the resource modules beside the installed libNavoraBridge.so)
// and checks that the library it loaded is the version its headers name.
#include <cstdio>

#include "navora/INavoraEngine.h"
#include "navora/NavoraVersion.h"
#include "platform/scene/Database.h"

int main() {
    int major = -1, minor = -1, patch = -1;
    NavoraGetVersion(&major, &minor, &patch);
    if (major != NAVORA_VERSION_MAJOR || minor != NAVORA_VERSION_MINOR ||
        patch != NAVORA_VERSION_PATCH) {
        std::fprintf(stderr, "headers %d.%d.%d, library %d.%d.%d\n", NAVORA_VERSION_MAJOR,
                     NAVORA_VERSION_MINOR, NAVORA_VERSION_PATCH, major, minor, patch);
        return 1;
    }
    navora::platform::scene::Database db;  // the platform layer links too
    const auto segment = db.OpenSegment("/driver");
    db.CloseSegment();
    INavoraEngine* engine = nullptr;
    NavoraEngine::CreateInstance(&engine);
    if (engine == nullptr) {
        std::fprintf(stderr, "no engine: the resource modules were not found\n");
        return 1;
    }
    engine->Release();
    std::printf("navora %s, segment %d\n", NavoraVersionString(), static_cast<int>(segment));
    return 0;
}
