// What attaching an engine costs: the time of Attach up to its first drawn frame on a 1280 x 800
// view, for the only engine of the process and for a second engine beside one already attached,
// and the heap a second engine keeps once its first frame is drawn.
//
// Heap is counted by this program's own operator new and delete (every allocation of the
// process goes through them, worker threads included): live bytes are the usable sizes of the
// blocks not yet freed. The second engine's figure is the growth of the live bytes from before
// it is made until its first frame is drawn, with its host view and scene already there; the
// peak over that span is reported too.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/NavoraInstance.h"
#include "engine/ResourceModules.h"
#include "navora/NavoraPlatform.h"
#include "platform/scene/Database.h"
#include "platform/system/Clock.h"
#include "tests/support/BuiltModules.h"
#include "tests/support/TestHostView.h"

namespace {

std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size) : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) throw std::bad_alloc();
    const long long live = gLiveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                           static_cast<long long>(malloc_usable_size(p));
    long long peak = gPeakBytes.load(std::memory_order_relaxed);
    while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Free(void* p) {
    if (p == nullptr) return;
    gLiveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// A host view and its scene, made before the engine is.
struct Host {
    navora::platform::scene::Database db;
    Navora::testing::TestHostView view;
    navora::platform::scene::Key viewKey;

    Host() {
        db.Log().SetEnabled(false);
        viewKey = db.OpenSegment("/view");
        db.CloseSegment();
        view.window.SetClientSize(kWidth, kHeight);
    }
};

// An engine attached to a host and drawn once, as a host does it.
std::unique_ptr<Navora::NavoraInstance> AttachEngine(Host& host) {
    auto engine = std::make_unique<Navora::NavoraInstance>();
    NavoraSetEnginePlatform(engine.get(), &host.db, nullptr);
    engine->Attach(&host.view, 0, host.viewKey, nullptr);
    engine->SetViewSize(kWidth, kHeight);
    engine->OnSceneChanged();
    engine->CreateFacetor();
    engine->Update(2, false, 0);
    return engine;
}

bool LoadResources() {
    Navora::LanguageEnvironment env;
    env.libraryDir = Navora::testing::BuiltLibraryDir();
    return Navora::InitializeResources(env);
}

struct Clocked {
    navora::platform::system::ManualClock clock{1000000};
    navora::platform::system::ScopedClock useClock{clock};
};

// Attach up to the first frame; with `beside`, another engine stays attached meanwhile.
void BM_EngineAttach(benchmark::State& state, bool beside) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Clocked clocked;
    Host firstHost;
    std::unique_ptr<Navora::NavoraInstance> first = beside ? AttachEngine(firstHost) : nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>();
        state.ResumeTiming();
        auto engine = AttachEngine(*host);
        state.PauseTiming();
        engine->Detach();
        engine.reset();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_EngineAttach, Only, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineAttach, Second, true)->Unit(benchmark::kMillisecond);

// The heap a second engine keeps (counter "bytes") and its peak while attaching ("peak_bytes").
void BM_SecondEngineHeap(benchmark::State& state) {
    if (!LoadResources()) {
        state.SkipWithError("the resource modules of the build tree did not load");
        return;
    }
    Clocked clocked;
    Host firstHost;
    auto first = AttachEngine(firstHost);
    long long kept = 0;
    long long peak = 0;
    for (auto _ : state) {
        auto host = std::make_unique<Host>();
        const long long before = gLiveBytes.load();
        gPeakBytes.store(before);
        auto engine = AttachEngine(*host);
        kept = gLiveBytes.load() - before;
        peak = gPeakBytes.load() - before;
        engine->Detach();
        engine.reset();
        host.reset();
    }
    state.counters["bytes"] = static_cast<double>(kept);
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_SecondEngineHeap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
