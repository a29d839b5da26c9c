#pragma once
// The game's HTTP: the cross-promotion lists and their icons, fetched off the frame thread
// (stage/net) and handed back between frames to the component that asked, never to one that
// is gone.
//
// A list is base URL + "/port/api/appList?type=" + type. A good list is kept in the cache
// folder (Paths::CacheDir()/promo/list-<type>.json) and replaces the last one; when the
// server cannot be reached or answers something unusable, the kept list is shown instead.
// Icons are kept there too (promo/icons/), so an offline start shows them from the cache.
// An icon that is not a PNG picture of at most kMaxIconSide pixels a side is skipped with a
// log line and not kept.
//
// The base URL is empty until set (--promo-url): without it nothing is fetched and the
// panels show the cached list, if any.
#include <functional>
#include <memory>
#include <string>

#include "game/services/promo_list.h"
#include "stage/core/owner.h"

namespace stage {
class Texture;
}

namespace wl {

class HttpPostAndGet {
public:
    static constexpr const char* kListPath = "/port/api/appList?type=";
    static constexpr size_t kMaxListBytes = 256 * 1024;
    static constexpr size_t kMaxIconBytes = 512 * 1024;
    static constexpr int kMaxIconSide = 1024;

    static const std::string& BaseUrl();
    // Scheme and host, e.g. "http://127.0.0.1:8080"; a trailing "/" is dropped.
    static void SetBaseUrl(std::string url);

    // GET `url` (+ "?" + `data` when not empty); `done` gets the body, or "" on any failure.
    static void HttpGet(const std::string& url, const std::string& data, stage::Owner owner,
                        std::function<void(const std::string&)> done,
                        size_t maxBytes = kMaxListBytes);
    // Fetches list `type`; `done` gets the server's list when usable, else the cached one,
    // else a list with ok false.
    static void FetchList(int type, stage::Owner owner, std::function<void(const PromoList&)> done);
    // The icon at `url` from the cache, else from the network; `done` is called only with a
    // picture.
    static void FetchIcon(const std::string& url, stage::Owner owner,
                          std::function<void(std::shared_ptr<stage::Texture>)> done);

    static std::string ListCachePath(int type);
    static std::string IconCachePath(const std::string& url);
};

}  // namespace wl
