// BindingEngine: what the host camera binding needs of the engine that owns it.
#pragma once

namespace Navora {

class BindingEngine {
public:
    virtual ~BindingEngine() = default;
    // The widgets must be redrawn: the binding calls it before every camera write.
    virtual void Invalidate() = 0;
};

}  // namespace Navora
