/*
 * Runs HTTP requests on worker threads and delivers their results on the thread that calls
 * BeginFrame(). Fetch() queues a request, Run() takes and performs it, and BeginFrame() passes the
 * result to the callback. The request moves by unique_ptr from queue_ through a worker to
 * finished_, so it has one holder at a time. mutex_ guards both lists and running_, and is not
 * held during transfers or callbacks.
 */
#include "stage/net/http_client.h"

#include <mutex>

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace stage {
namespace {

// Two requests at once: a slow server never holds up the next list or icon for long.
constexpr int kWorkers = 2;

}  // namespace

HttpClient& HttpClient::Get() {
    return Engine::Current().Installed<HttpClient>("HttpClient");
}

HttpClient* HttpClient::TryGet() {
    Engine* e = Engine::TryCurrent();
    return e ? e->Module<HttpClient>() : nullptr;
}

bool HttpClient::IsHttpAddress(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
    for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker that has just tested the wait condition cannot miss the
        // wake-up. Requests still queued are dropped without a callback.
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void HttpClient::Fetch(const std::string& url, Owner owner, Callback done, size_t maxBytes) {
    auto r = std::make_unique<Request>();
    r->url = url;
    r->owner = owner;
    r->done = std::move(done);
    r->maxBytes = maxBytes ? maxBytes : limits_.maxBodyBytes;
    r->limits = limits_;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!IsHttpAddress(url)) {
        r->result.error = "not an http(s) address";
        // Even this failure goes through finished_, so the callback never runs inside Fetch().
        finished_.push_back(std::move(r));
        return;
    }
    queue_.push_back(std::move(r));
    wake_.notify_one();
}

size_t HttpClient::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + running_ + finished_.size();
}

void HttpClient::BeginFrame() {
    std::vector<std::unique_ptr<Request>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptying the list by swap lets the callbacks run unlocked: one that calls Fetch() would
        // otherwise lock the same mutex twice.
        done.swap(finished_);
    }
    for (auto& r : done) {
        if (!r->result.ok) Log::Warning("http: " + r->url + " failed: " + r->result.error);
        if (!r->done || !r->owner.Alive()) continue;
        Dispatch("http callback", r->owner, [&] { r->done(r->result); });
    }
}

void HttpClient::Run() {
    for (;;) {
        std::unique_ptr<Request> r;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            r = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        Perform(*r);
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the same lock as finished_, so Pending() counts the request exactly once.
        --running_;
        finished_.push_back(std::move(r));
    }
}

}  // namespace stage
