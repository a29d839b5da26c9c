#pragma once
// Internal to stage/net: the libcurl calls, opened at the first request rather than at
// process start. Most runs fetch nothing, and loading libcurl with its thirty-odd
// dependencies (TLS, Kerberos, LDAP, SSH) costs every start a few milliseconds.
#include <curl/curl.h>

#include <string>

namespace stage {

// Each call as X(member, libcurl's function).
#define STAGE_CURL_FUNCTIONS(X)         \
    X(globalInit, curl_global_init)     \
    X(easyInit, curl_easy_init)         \
    X(easySetopt, curl_easy_setopt)     \
    X(easyPerform, curl_easy_perform)   \
    X(easyGetinfo, curl_easy_getinfo)   \
    X(easyStrerror, curl_easy_strerror) \
    X(easyCleanup, curl_easy_cleanup)   \
    X(slistAppend, curl_slist_append)   \
    X(slistFreeAll, curl_slist_free_all)

struct CurlLibrary {
#define STAGE_CURL_POINTER(member, name) decltype(&::name) member = nullptr;
    STAGE_CURL_FUNCTIONS(STAGE_CURL_POINTER)
#undef STAGE_CURL_POINTER

    // The library, opened and set up (curl_global_init) once per process, from any thread;
    // null when it cannot be, with the reason in OpenError(). Logs nothing.
    static const CurlLibrary* Get();
    static const std::string& OpenError();
};

}  // namespace stage
