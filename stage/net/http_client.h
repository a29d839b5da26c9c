#pragma once
// HTTP GET off the frame thread (libcurl; the browser's fetch in the browser build). A
// request runs on the client's worker; its result comes back on the main thread, at the
// start of a later frame (BeginFrame), as code of the owner that asked: a requester
// destroyed in between gets nothing. No frame ever waits on the network.
//
// Every request is bounded: only http and https (also after a redirect), at most a few
// redirects, a connect and a total timeout, a body size limit (a longer body fails the
// request; nothing of it is kept), and HTTPS with the peer and host verified.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/core/engine_module.h"
#include "stage/core/owner.h"

namespace stage {

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = 1 << 20;
    long maxRedirects = 3;
};

struct HttpResult {
    bool ok = false;   // transfer done and status 2xx
    long status = 0;   // HTTP status, 0 without an answer
    std::string body;  // empty unless ok
    std::string contentType;
    std::string error;  // why it failed
};

class HttpClient : public EngineModule {
public:
    using Callback = std::function<void(const HttpResult&)>;

    // The running engine's client (installed at start-up).
    static HttpClient& Get();
    static HttpClient* TryGet();
    // Only http:// and https:// addresses are fetched.
    static bool IsHttpAddress(const std::string& url);

    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url`; `done` runs as code of `owner` in a later frame. `maxBytes` 0:
    // the client's body limit. An address that is not http(s) fails (in a later frame too).
    void Fetch(const std::string& url, Owner owner, Callback done, size_t maxBytes = 0);
    // Requests asked for whose results have not been delivered yet.
    size_t Pending() const;
    const HttpLimits& Limits() const { return limits_; }
    void SetLimits(const HttpLimits& limits) { limits_ = limits; }

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

private:
    struct Request {
        std::string url;
        Owner owner;
        Callback done;
        size_t maxBytes;
        HttpLimits limits;
        HttpResult result;
    };
    void Run();
    void Perform(Request& request);

    HttpLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Request>> queue_;
    std::vector<std::unique_ptr<Request>> finished_;
    size_t running_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace stage
