#include "stage/net/http_client.h"

#include <mutex>

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/net/curl_library.h"

namespace stage {
namespace {

// Two requests at once: a slow server never holds up the next list or icon for long.
constexpr int kWorkers = 2;

struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* stop;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // fails the transfer
    }
    t->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;  // 1 aborts
}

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
        --running_;
        finished_.push_back(std::move(r));
    }
}

void HttpClient::Perform(Request& r) {
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) {
        r.result.error = CurlLibrary::OpenError();
        return;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        r.result.error = "no curl handle";
        return;
    }
    std::string body;
    Transfer t{&body, r.maxBytes, false, &stop_};
    char errorText[CURL_ERROR_SIZE] = {};
    lib->easySetopt(curl, CURLOPT_URL, r.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(curl, CURLOPT_MAXREDIRS, r.limits.maxRedirects);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, r.limits.connectTimeoutMs);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, r.limits.totalTimeoutMs);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBytes));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &t);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easySetopt(curl, CURLOPT_USERAGENT, "wandlight");
    curl_slist* headers = lib->slistAppend(nullptr, "Content-Type: text/html;charset=UTF-8");
    lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode code = lib->easyPerform(curl);
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &r.result.status);
    char* type = nullptr;
    if (lib->easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        r.result.contentType = type;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.result.error = "body larger than " + std::to_string(r.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.result.error = errorText[0] ? errorText : lib->easyStrerror(code);
    } else if (r.result.status < 200 || r.result.status > 299) {
        r.result.error = "status " + std::to_string(r.result.status);
    } else {
        r.result.ok = true;
        r.result.body = std::move(body);
    }
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
}

}  // namespace stage
