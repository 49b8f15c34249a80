// What the host renderer is given besides the host's view: the platform services it draws and
// points through, and two small views of the engine it serves.
#pragma once

#include <string>

namespace navora::platform::scene {
class Database;
}
namespace navora::platform::system {
class CursorSink;
class ResourceModule;
}

namespace Navora {

// The platform a RendererImpl works on. Nothing here is owned by the renderer; every pointer
// must outlive it. A missing service turns the operations that need it into neutral results.
struct RendererServices {
    navora::platform::scene::Database* scene = nullptr;                    // the host's scene
    navora::platform::system::CursorSink* cursors = nullptr;               // the system cursor
    const navora::platform::system::ResourceModule* resources = nullptr;   // "NavoraRes"
    const navora::platform::system::ResourceModule* bridgeResources = nullptr;  // "NavoraBridgeRes"
};

// The engine as the renderer reads it: the cube's label parameters of its FacetorParams.
class RendererEngine {
public:
    virtual ~RendererEngine() = default;
    // The cube's label text and label style (FacetorParams::label, FacetorParams::labelStyle).
    virtual void GetCubeLabel(std::wstring& label, bool& labelStyle) = 0;
};

// The engine's {cube widget, renderer} record as the renderer reads it.
class RendererCubeLink {
public:
    virtual ~RendererCubeLink() = default;
    // The linked cube's size mode (2 is small); -1 when no cube is linked.
    virtual int GetCubeSizeMode() = 0;
};

}  // namespace Navora
