/*
 * Fetches promotion lists and icons over HTTP and keeps copies on disk for when the server gives
 * nothing usable. Lists go to the network first and fall back to the kept copy, while icons are
 * looked up on disk first and fetched only when no usable file is there. Both build on HttpGet,
 * which folds a failure into an empty body, and on the base URL, whose absence turns fetching off.
 * Downloaded icons are written to disk and read back through the same check as kept ones.
 */
#include "game/services/http_post_and_get.h"

#include <cstdio>
#include <filesystem>

#include "stage/core/file_replace.h"
#include "stage/core/log.h"
#include "stage/net/http_client.h"
#include "stage/platform/paths.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace wl {
namespace {

std::string& Base() {
    static std::string base;
    return base;
}

// Creates the folder on each call and ignores a failure, which then shows up when the file is read
// or written. "icons" gives promo/icons, and an empty name gives promo itself without a trailing
// slash.
std::string CacheFolder(const char* sub) {
    std::string dir = stage::Paths::CacheDir() + "/promo" + (sub[0] ? "/" : "") + sub;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// 64-bit FNV-1a: a stable file name for an address.
std::string NameOf(const std::string& text) {
    unsigned long long h = 1469598103934665603ull;
    // The bytes are taken as unsigned so that one above 127 is not sign-extended, which would
    // change the file name.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Room for 16 hex digits and the terminating zero.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", h);
    return out;
}

// The picture in the file at `path`, or null (with the reason logged) when it is none.
std::shared_ptr<stage::Texture> ReadIcon(const std::string& path, const std::string& url) {
    int w = 0, h = 0;
    std::string error;
    // The size is read ahead of the decoding so that an oversized picture is turned away before
    // its pixels are unpacked. A side of 1024 passes and 1025 does not.
    if (!stage::ReadPngSize(path, w, h, error)) {
        stage::Log::Warning("promotion icon " + url + " is not a picture (" + error + "); skipped");
        return nullptr;
    }
    if (w > HttpPostAndGet::kMaxIconSide || h > HttpPostAndGet::kMaxIconSide) {
        stage::Log::Warning("promotion icon " + url + " is " + std::to_string(w) + " x " +
                            std::to_string(h) + ", larger than an icon; skipped");
        return nullptr;
    }
    stage::RasterImage image;
    if (!stage::DecodePngFile(path, image, error)) {
        stage::Log::Warning("promotion icon " + url + " is not a picture (" + error + "); skipped");
        return nullptr;
    }
    return stage::Texture::FromImage(std::move(image), "promo:" + url);
}

}  // namespace

const std::string& HttpPostAndGet::BaseUrl() {
    return Base();
}

void HttpPostAndGet::SetBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    // The list path begins with its own slash, so one left at the end here would be doubled.
    Base() = std::move(url);
}

std::string HttpPostAndGet::ListCachePath(int type) {
    return CacheFolder("") + "/list-" + std::to_string(type) + ".json";
}

std::string HttpPostAndGet::IconCachePath(const std::string& url) {
    return CacheFolder("icons") + "/" + NameOf(url) + ".png";
}

// A successful answer with an empty body looks the same to `done` as a failure.
void HttpPostAndGet::HttpGet(const std::string& url, const std::string& data, stage::Owner owner,
                             std::function<void(const std::string&)> done, size_t maxBytes) {
    std::string full = data.empty() ? url : url + "?" + data;
    stage::HttpClient::Get().Fetch(
        full, owner,
        [done = std::move(done)](const stage::HttpResult& r) { done(r.ok ? r.body : ""); },
        maxBytes);
}

// Without a base URL `done` runs before this returns; otherwise it runs later, from the fetch's
// callback. Callers must cope with both.
void HttpPostAndGet::FetchList(int type, stage::Owner owner,
                               std::function<void(const PromoList&)> done) {
    // Captures by value because the network callback keeps a copy that is used after FetchList has
    // returned.
    auto fromCache = [type, done](const std::string& why) {
        std::string path = ListCachePath(type), text, error;
        if (!std::filesystem::exists(path) || !stage::ReadWholeFile(path, text, error)) {
            stage::Log::Info("promotion list " + std::to_string(type) + ": " + why +
                             ", and none kept");
            done(PromoList{});
            return;
        }
        stage::Log::Info("promotion list " + std::to_string(type) + ": " + why +
                         "; showing the kept one");
        done(PromoListReader::Read(text, path));
    };
    if (BaseUrl().empty()) {
        // In the frame of the call: nothing waits, nothing to wait for.
        fromCache("no promotion server set");
        return;
    }
    std::string url = BaseUrl() + kListPath + std::to_string(type);
    HttpGet(url, "", owner, [type, url, done, fromCache](const std::string& body) {
        PromoList list = PromoListReader::Read(body, url);
        if (!list.ok) {
            fromCache("the server's list is unusable");
            return;
        }
        std::string error;
        // Reached only with a list that read well, so an unusable answer cannot overwrite the kept
        // one. The raw body is stored, and fromCache reads it again with the same reader. A failed
        // write costs only the copy: `done` still gets the list.
        if (!stage::ReplaceFileContents(ListCachePath(type), body, error))
            stage::Log::Warning("promotion list " + std::to_string(type) + " not kept: " + error);
        done(list);
    });
}

// For a kept icon `done` runs before this returns. On failure it is not called at all, so a caller
// must not wait for it.
void HttpPostAndGet::FetchIcon(const std::string& url, stage::Owner owner,
                               std::function<void(std::shared_ptr<stage::Texture>)> done) {
    std::string path = IconCachePath(url);
    if (std::filesystem::exists(path)) {
        if (auto texture = ReadIcon(path, url)) {
            done(std::move(texture));
            return;
        }
        // A kept file that no longer reads as an icon is deleted, and control falls through to a
        // fresh download.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    if (BaseUrl().empty()) return;  // offline: only what is kept
    HttpGet(
        url, "", owner,
        [url, path, done](const std::string& body) {
            if (body.empty()) return;  // the client logged why
            std::string error;
            // The file has to be written before the picture can be read from it, so a failed write
            // means no icon this time, even though the download succeeded.
            if (!stage::ReplaceFileContents(path, body, error)) {
                stage::Log::Warning("promotion icon " + url + " not kept: " + error);
                return;
            }
            if (auto texture = ReadIcon(path, url)) {
                done(std::move(texture));
                return;
            }
            // Deletes the refused download, so the next request does not find it in the cache.
            std::error_code ec;
            std::filesystem::remove(path, ec);
        },
        kMaxIconBytes);
}

}  // namespace wl
