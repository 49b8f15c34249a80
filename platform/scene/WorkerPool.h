// WorkerPool: a few threads kept waiting between frames, so that splitting a frame's work
// costs a wake-up instead of a thread start. Run blocks until every chunk is done.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace navora::platform::scene {

class WorkerPool {
public:
    // `threads` counts the calling thread: a pool of 1 runs everything in the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls job(chunk) for chunk = 0 .. chunks - 1, chunk 0 on the calling thread; chunks
    // above Threads() are clamped. Not re-entrant.
    void Run(int chunks, const std::function<void(int)>& job);

    // Calls fn(begin, end, chunk) for `chunks` contiguous parts of [0, count).
    template <typename Fn>
    void For(int count, int chunks, Fn&& fn) {
        chunks = std::max(1, std::min({chunks, Threads(), std::max(1, count)}));
        auto bound = [count, chunks](int c) {
            return static_cast<int>(static_cast<long long>(count) * c / chunks);
        };
        if (chunks == 1) {
            fn(0, count, 0);
            return;
        }
        Run(chunks, [&](int c) { fn(bound(c), bound(c + 1), c); });
    }

private:
    void Loop(int index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;  // not owned; set during Run
    int chunks_ = 0;
    int pending_ = 0;
    unsigned generation_ = 0;
    bool stop_ = false;
};

}  // namespace navora::platform::scene
