// One request, with the browser's fetch, on a worker of the client (a worker may wait for
// it). The browser follows redirects itself and keeps to http and https; the page's origin
// rules apply (another host answers only with CORS headers).
#include <emscripten/fetch.h>

#include <cstring>

#include "stage/net/http_client.h"

namespace stage {

void HttpClient::Perform(Request& r) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = unsigned(r.limits.totalTimeoutMs);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url.c_str());
    if (!fetch) {
        r.result.error = "the browser refused the request";
        return;
    }
    r.result.status = fetch->status;
    if (fetch->status == 0) {
        r.result.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > r.maxBytes) {
        r.result.error = "body larger than " + std::to_string(r.maxBytes) + " bytes";
    } else if (fetch->status < 200 || fetch->status > 299) {
        r.result.error = "status " + std::to_string(fetch->status);
    } else {
        r.result.ok = true;
        r.result.body.assign(fetch->data, size_t(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
}

}  // namespace stage
