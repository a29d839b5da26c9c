/*
 * Performs one GET with libcurl, blocking the calling worker until it ends, and fills in the
 * request's result. Transfer carries the state shared with libcurl's callbacks: WriteBody()
 * collects the body up to the limit, and Progress() aborts once the client is stopping. The body
 * reaches the result only after a complete transfer with a 2xx status; otherwise an error text is
 * set.
 */
#include <mutex>

#include "stage/net/curl_library.h"
#include "stage/net/http_client.h"

// One request, with libcurl (opened on the first one), on a worker of the client.
namespace stage {
namespace {

struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* stop;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // With a limit of 100 and 90 bytes held, a chunk of 10 is still taken and one of 20 is refused
    // whole.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // fails the transfer
    }
    t->body->append(data, n);
    return n;
}

// libcurl calls this also while no data arrives, so a silent server does not hold up the client's
// destructor until the timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;  // 1 aborts
}

}  // namespace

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
    // Keeps libcurl from using signals for its timeouts, which would be unsafe with several
    // threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Refuses a body whose announced size is too large before reading it; WriteBody() catches
    // those sent without a size.
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.maxBytes));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress function only when this option is 0.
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
    // The string belongs to the handle, so it is copied before the cleanup below.
    if (lib->easyGetinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        r.result.contentType = type;
    // Tested first because a chunk refused by WriteBody() also ends in a general write error,
    // which would hide the real reason.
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
    // libcurl does not copy the header list, so it has to live until the transfer is over.
    lib->slistFreeAll(headers);
    lib->easyCleanup(curl);
}

}  // namespace stage
