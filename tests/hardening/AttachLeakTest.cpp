// Memory over a thousand attachments: an engine attached, sized, drawn and detached a thousand
// times and then released gives back what it took. The heap is read from the allocator
// (mallinfo2), or from the sanitizer's allocator in the sanitizer build, where LeakSanitizer
// also checks the whole suite at exit.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <memory>

#include "engine/NavoraInstance.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "support/EngineCallStream.h"
#include "support/TestHostView.h"

#if defined(__SANITIZE_ADDRESS__)
#define NAVORA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAVORA_TEST_ASAN 1
#endif
#endif
#ifdef NAVORA_TEST_ASAN
// The sanitizer runtime's count of bytes in live allocations.
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace Navora {
namespace {

size_t HeapInUse() {
#ifdef NAVORA_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// One host view with its scene; the engine attached `cycles` times, then released.
void AttachCycles(int cycles) {
    navora::platform::system::ManualClock clock(1000000);
    navora::platform::system::ScopedClock useClock(clock);
    navora::platform::scene::Database db;
    const navora::platform::scene::Key viewKey = db.OpenSegment("/view");
    db.CloseSegment();
    testing::TestHostView view;
    INavoraEngine* engine = nullptr;
    NavoraEngine::CreateInstance(&engine);
    ASSERT_NE(engine, nullptr);
    NavoraSetEnginePlatform(engine, &db, nullptr);
    for (int i = 0; i < cycles; ++i) {
        ASSERT_TRUE(engine->Attach(&view, 0, viewKey, nullptr));
        engine->SetViewSize(400 + i % 7, 300);
        engine->OnSceneChanged();
        engine->ZoomStep(true);
        clock.Advance(50);
        engine->Update(2, false, 0);
        engine->Detach();
    }
    engine->Release();
}

TEST(AttachLeak, AThousandAttachmentsGiveBackTheirMemory) {
    ASSERT_TRUE(testing::EngineCallStream::LoadResources());
    // The process's first-use caches fill first: the font and glyph caches of the text drawing
    // library grow over the first few hundred attachments (by about 10 KiB, measured with a heap
    // profiler: all in the font, text and pixel libraries) and by about 2 bytes an attachment
    // after that, which the slack below takes.
    AttachCycles(300);
    const size_t before = HeapInUse();
    AttachCycles(1000);
    const size_t after = HeapInUse();
    // 16 KiB of slack for allocator bookkeeping; a leak of 16 bytes per attachment exceeds it.
    EXPECT_LT(after, before + 16 * 1024) << "before " << before << ", after " << after;
}

}  // namespace
}  // namespace Navora
