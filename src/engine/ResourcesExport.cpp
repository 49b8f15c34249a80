// The exported functions of include/navora/Resources.h.
#include "navora/Resources.h"

#include <mutex>
#include <string>

#include "engine/ResourceModules.h"
#include "platform/system/MessageSink.h"

namespace {

namespace sys = navora::platform::system;

// Forwards messages to the host's C callback.
class HandlerSink final : public sys::MessageSink {
public:
    // Both values change under one lock, so Show cannot pair a new handler with an old context.
    void Set(NavoraMessageHandler handler, void* context) {
        std::lock_guard lock(handlerMutex);
        messageHandler = handler;
        handlerContext = context;
    }
    void Show(std::string_view caption, std::string_view text, int style) override {
        NavoraMessageHandler handler;
        void* context;
        {
            // Copied under the lock and called after its release, so a handler may call
            // NavoraSetMessageHandler without deadlock on this non-recursive mutex.
            std::lock_guard lock(handlerMutex);
            handler = messageHandler;
            context = handlerContext;
        }
        if (!handler) return sys::StandardErrorSink().Show(caption, text, style);
        // The views need not end in a null character, so temporary strings are made; the handler
        // must copy text it wants to keep.
        handler(std::string(caption).c_str(), std::string(text).c_str(), style, context);
    }

private:
    std::mutex handlerMutex;
    NavoraMessageHandler messageHandler = nullptr;
    void* handlerContext = nullptr;
};

HandlerSink& Sink() {
    static HandlerSink sink;
    return sink;
}

}  // namespace

extern "C" NAVORA_API bool NavoraInitializeResources(void) { return Navora::InitializeResources(); }

extern "C" NAVORA_API void NavoraShutdownResources(void) { Navora::ShutdownResources(); }

extern "C" NAVORA_API void NavoraSetHostLanguage(const char* folder) {
    // Null becomes an empty language, which still counts as set.
    Navora::SetHostLanguage(std::string(folder ? folder : ""));
}

extern "C" NAVORA_API void NavoraSetResourceFolder(const char* folder) {
    Navora::SetResourceFolder(folder ? folder : "");
}

extern "C" NAVORA_API void NavoraSetMessageHandler(NavoraMessageHandler handler, void* context) {
    // The handler is stored before the sink is installed, so the first message forwarded already
    // finds it.
    Sink().Set(handler, context);
    sys::SetMessageSink(handler ? &Sink() : nullptr);
}
