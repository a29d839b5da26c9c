#include "stage/render/art_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace stage::ArtWorkers {
namespace {

class Pool {
public:
    // Helpers of a ForEach go first: a job already running waits on them.
    void Post(std::function<void()> job, bool first = false) {
        std::lock_guard lock(mutex_);
        Start();
        if (first)
            jobs_.push_front(std::move(job));
        else
            jobs_.push_back(std::move(job));
        wake_.notify_one();
    }
    // Runs one waiting job on this thread; false when none waits (after a short wait).
    bool RunOne() {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            if (jobs_.empty()) {
                wake_.wait_for(lock, std::chrono::milliseconds(1));
                return false;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        return true;
    }

    int Threads() {
        std::lock_guard lock(mutex_);
        Start();
        return threads_;
    }

private:
    void Start() {
        if (threads_ > 0) return;
        threads_ = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 6);
        for (int i = 0; i < threads_; ++i) std::thread([this] { Work(); }).detach();
    }
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    int threads_ = 0;
};

Pool& ThePool() {
    static Pool* p = new Pool();  // its threads run to the end of the process
    return *p;
}

// The parts of one ForEach call; helpers that come late find none left.
struct Batch {
    const std::function<void(int)>* part = nullptr;
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<int> left{0};
    std::mutex mutex;
    std::condition_variable finished;
    void Take() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*part)(i);
            if (left.fetch_sub(1) == 1) {
                std::lock_guard lock(mutex);
                finished.notify_all();
            }
        }
    }
};

}  // namespace

void Post(std::function<void()> job) {
    ThePool().Post(std::move(job));
}

void HelpUntil(const std::function<bool()>& done) {
    while (!done()) ThePool().RunOne();
}

void ForEach(int count, const std::function<void(int)>& part) {
    if (count <= 0) return;
    if (count == 1) {
        part(0);
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->part = &part;
    batch->count = count;
    batch->left = count;
    // `part` outlives every call of it: this function returns only when all parts are done.
    Pool& pool = ThePool();
    const int helpers = std::min(count - 1, pool.Threads());
    for (int i = 0; i < helpers; ++i) pool.Post([batch] { batch->Take(); }, true);
    batch->Take();
    std::unique_lock lock(batch->mutex);
    batch->finished.wait(lock, [&] { return batch->left.load() == 0; });
}

}  // namespace stage::ArtWorkers
