#pragma once
// Internal to stage: a few threads that run the jobs of one batch (bands of a frame) and
// return when all are done. The calling thread takes jobs too.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stage {

class BandWorkers {
public:
    // `threads` counts the calling thread; 1 runs everything on it.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int Threads() const { return int(threads_.size()) + 1; }
    // Runs job(0) ... job(count - 1), each once, and waits for all.
    void Run(int count, const std::function<void(int)>& job);
    // The same without waiting: a thread of its own takes the calling thread's place, so
    // Threads() threads run the jobs while the caller goes on. Wait() returns once they are
    // done; a batch started before is waited for first.
    void Start(int count, std::function<void(int)> job);
    void Wait();

private:
    void Work();
    void Lead();
    void TakeJobs(const std::function<void(int)>* job, int count);

    // Start()'s batch and the thread that runs it.
    std::thread leader_;
    std::mutex startMutex_;
    std::condition_variable started_, finished_;
    std::function<void(int)> startedJob_;
    int startedCount_ = 0;
    bool running_ = false;  // a started batch not finished
    bool ending_ = false;

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int busy_ = 0;
    unsigned batch_ = 0;
    bool stop_ = false;
};

}  // namespace stage
