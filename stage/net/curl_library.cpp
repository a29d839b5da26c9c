/*
 * Opens libcurl with dlopen on the first call of Get() or OpenError(), fills the table of function
 * pointers by name and runs the library's global set-up. The outcome, table or error text, is kept
 * for the rest of the process. A failed opening is therefore not tried again.
 */
#include "stage/net/curl_library.h"

#include <dlfcn.h>

namespace stage {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

struct Opened {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

Opened Open() {
    Opened o;
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        o.error = std::string("cannot open ") + kSoname + ": " + (why ? why : "unknown error");
        return o;
    }
    std::string missing;
// Gathers the missing names instead of stopping at the first, so the error reads like
// "libcurl.so.4 lacks a, b".
#define STAGE_CURL_LOOKUP(member, name)                                                    \
    o.library.member = reinterpret_cast<decltype(o.library.member)>(dlsym(handle, #name)); \
    if (!o.library.member) missing += std::string(missing.empty() ? "" : ", ") + #name;
    STAGE_CURL_FUNCTIONS(STAGE_CURL_LOOKUP)
#undef STAGE_CURL_LOOKUP
    if (!missing.empty()) {
        o.error = std::string(kSoname) + " lacks " + missing;
        return o;
    }
    const CURLcode init = o.library.globalInit(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) {
        o.error = "curl_global_init failed (" + std::to_string(int(init)) + ")";
        return o;
    }
    o.ok = true;
    return o;
}

const Opened& Library() {
    // A function-local static is initialised once, even when two workers arrive together; the
    // second waits for the first.
    static const Opened opened = Open();
    return opened;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    return Library().ok ? &Library().library : nullptr;
}

const std::string& CurlLibrary::OpenError() {
    return Library().error;
}

}  // namespace stage
