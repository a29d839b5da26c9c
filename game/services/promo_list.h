#pragma once
// The cross-promotion list as the server sends it, read with checks: a body that is not the
// expected JSON fails the list (logged "获取数据失败"); an entry without a usable link is
// skipped with a log line; an icon address that is not http(s) is dropped (the entry keeps
// its authored picture). What is kept is bounded: kMaxApps entries, kMaxText bytes a field.
//
//   {"status": "success", "data": {"num": 7, "apps": [
//     {"app_name": "...", "app_image": "https://.../icon.png", "app_link": "market://..."}]}}
#include <string>
#include <vector>

namespace wl {

struct RecommendedApp {
    std::string name;
    std::string image;  // icon address, empty when none usable
    std::string link;   // an openable link (IsOpenableLink)
};

struct PromoList {
    bool ok = false;
    int num = 0;  // the server's count, 0 ... kMaxApps
    std::vector<RecommendedApp> apps;
    int dropped = 0;  // entries skipped and icon addresses dropped, each logged
};

class PromoListReader {
public:
    static constexpr int kMaxApps = 200;
    static constexpr size_t kMaxText = 2048;
    // Failure log line of a list that cannot be used.
    static constexpr const char* kFailure = "获取数据失败";

    // `source` names the body in log lines.
    static PromoList Read(const std::string& body, const std::string& source);
    // An http(s) address without spaces or control characters.
    static bool IsWebAddress(const std::string& address);
    // Links the game may hand on: http(s) addresses and store pages (market://).
    static bool IsOpenableLink(const std::string& link);
};

}  // namespace wl
