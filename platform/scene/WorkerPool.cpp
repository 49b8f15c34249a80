/*
 * Hands one job at a time to waiting threads, with the caller working as chunk 0. Run publishes
 * the job under the mutex and raises the generation; each Loop compares that with the last one it
 * saw, and the final worker to finish wakes Run.
 */
#include "platform/scene/WorkerPool.h"

#include <algorithm>

namespace navora::platform::scene {

WorkerPool::WorkerPool(int threads) {
    const int extra = std::clamp(threads, 1, 64) - 1;
    workers_.reserve(static_cast<size_t>(extra));
    for (int i = 0; i < extra; ++i) workers_.emplace_back([this, i] { Loop(i + 1); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& w : workers_) w.join();
}

void WorkerPool::Run(int chunks, const std::function<void(int)>& job) {
    chunks = std::clamp(chunks, 1, Threads());
    if (chunks == 1) {
        job(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        chunks_ = chunks;
        // Counts only the workers taking part; those with index >= chunks_ go back to waiting
        // without touching it.
        pending_ = chunks - 1;
        ++generation_;
    }
    wake_.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(mutex_);
    // `job` belongs to the caller, so Run may not return while a worker could still be using it.
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void WorkerPool::Loop(int index) {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_)
                return;
            seen = generation_;
            if (index >= chunks_)
                continue;  // not needed this time
            job = job_;
        }
        (*job)(index);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--pending_ == 0)
                done_.notify_one();
        }
    }
}

}  // namespace navora::platform::scene
