/*
 * Spreads the numbered jobs of a batch over a fixed set of threads. Run() publishes a batch under
 * mutex_, wakes the workers and joins in; each thread claims the next index from a shared atomic
 * counter until none are left. Start() hands the batch to a leader thread that calls Run() in the
 * caller's place, and Wait() blocks until it finishes. Both routes share one batch state, so Run()
 * must not be called while a started batch is running.
 */
#include "stage/render/band_workers.h"

#include <algorithm>

namespace stage {

BandWorkers::BandWorkers(int threads) {
    for (int i = 1; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

BandWorkers::~BandWorkers() {
    if (leader_.joinable()) {
        {
            std::lock_guard lock(startMutex_);
            ending_ = true;
        }
        started_.notify_all();
        leader_.join();  // finishes a batch started before
    }
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void BandWorkers::TakeJobs(const std::function<void(int)>* job, int count) {
    // Each index is claimed once. A thread that draws count or more stops, so the counter may end
    // past count.
    for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) (*job)(i);
}

void BandWorkers::Work() {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
        if (stop_) return;
        // Remembering the batch number keeps a worker from taking the same batch twice.
        seen = batch_;
        const auto* job = job_;
        const int count = count_;
        if (!job) continue;  // woke after its batch ended
        // Counted under the lock before any job is claimed, so Run() cannot return while this
        // worker still uses the caller's job.
        ++busy_;
        lock.unlock();
        TakeJobs(job, count);
        lock.lock();
        if (--busy_ == 0) done_.notify_all();
    }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        ++batch_;
    }
    wake_.notify_all();
    TakeJobs(&job, count);
    std::unique_lock lock(mutex_);
    // Workers that woke for this batch finish it; a worker that wakes late finds no jobs.
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
    count_ = 0;
}

}  // namespace stage

namespace stage {

void BandWorkers::Start(int count, std::function<void(int)> job) {
    Wait();
    if (count <= 0) return;
    if (!leader_.joinable()) leader_ = std::thread([this] { Lead(); });
    {
        std::lock_guard lock(startMutex_);
        startedJob_ = std::move(job);
        startedCount_ = count;
        running_ = true;
    }
    started_.notify_all();
}

void BandWorkers::Wait() {
    std::unique_lock lock(startMutex_);
    finished_.wait(lock, [&] { return !running_; });
}

void BandWorkers::Lead() {
    std::unique_lock lock(startMutex_);
    for (;;) {
        started_.wait(lock, [&] { return running_ || ending_; });
        if (running_) {
            lock.unlock();
            // Read without the lock: Start() waits for running_ to clear before it replaces them.
            Run(startedCount_, startedJob_);
            lock.lock();
            startedJob_ = nullptr;
            running_ = false;
            finished_.notify_all();
        }
        if (ending_) return;
    }
}

}  // namespace stage
