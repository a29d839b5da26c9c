/*
 * Turns a server's answer into a bounded PromoList and decides which addresses may serve as links
 * or icons. Read checks the body level by level and gives up with ok false when the outer
 * structure is wrong, whereas a bad entry costs only that entry or its icon. The address checks
 * are also used where links are opened, so a link meets the same rules on arrival and on a tap.
 */
#include "game/services/promo_list.h"

#include <algorithm>
#include <cctype>

#include "stage/core/json_read.h"
#include "stage/core/log.h"

namespace wl {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (s.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A string member of at most kMaxText bytes, else empty.
std::string Member(const stage::Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return {};
    const auto& s = it->get_ref<const std::string&>();
    return s.size() <= PromoListReader::kMaxText ? s : std::string();
}

bool HasControlOrSpace(const std::string& s) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed, and would
    // count as control characters.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

}  // namespace

bool PromoListReader::IsWebAddress(const std::string& address) {
    if (address.size() > kMaxText || HasControlOrSpace(address)) return false;
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

bool PromoListReader::IsOpenableLink(const std::string& link) {
    if (link.size() > kMaxText || HasControlOrSpace(link)) return false;
    return IsWebAddress(link) || StartsWithNoCase(link, "market://");
}

PromoList PromoListReader::Read(const std::string& body, const std::string& source) {
    PromoList list;
    stage::Json j;
    std::string error;
    auto fail = [&](const std::string& why) {
        stage::Log::Warning(std::string(kFailure) + " " + source + ": " + why);
        return PromoList{};
    };
    if (body.empty()) return fail("empty answer");
    if (!stage::ParseJson(body, j, error)) return fail("not JSON (" + error + ")");
    if (!j.is_object()) return fail("not a JSON object");
    auto status = j.find("status");
    if (status == j.end() || !status->is_string() || *status != "success")
        return fail("status is not \"success\"");
    auto data = j.find("data");
    if (data == j.end() || !data->is_object()) return fail("no \"data\" object");
    auto apps = data->find("apps");
    if (apps == data->end() || !apps->is_array()) return fail("no \"data.apps\" list");
    auto num = data->find("num");
    // A missing "num" leaves the count at 0 and does not fail the list. The clamp below turns a
    // negative count into 0, so that num can be converted to size_t by its users.
    int count = 0;
    if (num == data->end() || !stage::json::ToInt(*num, count))
        stage::Log::Warning("promotion list " + source + ": \"data.num\" is not an integer");
    list.num = std::clamp(count, 0, kMaxApps);

    // The limit is on kept entries, so skipped ones do not use it up.
    for (size_t i = 0; i < apps->size() && list.apps.size() < size_t(kMaxApps); ++i) {
        const stage::Json& record = (*apps)[i];
        std::string where = "promotion list " + source + ": entry " + std::to_string(i);
        if (!record.is_object()) {
            stage::Log::Warning(where + " is not an object; skipped");
            ++list.dropped;
            continue;
        }
        RecommendedApp app;
        app.link = Member(record, "app_link");
        if (!IsOpenableLink(app.link)) {
            stage::Log::Warning(where + " has no http(s) or store link; skipped");
            ++list.dropped;
            continue;
        }
        app.name = Member(record, "app_name");
        app.image = Member(record, "app_image");
        if (!app.image.empty() && !IsWebAddress(app.image)) {
            stage::Log::Warning(where + ": icon address is not http(s); no icon");
            app.image.clear();
            // The entry itself stays, so dropped can be higher than the number of entries skipped.
            ++list.dropped;
        }
        list.apps.push_back(std::move(app));
    }
    list.ok = true;
    return list;
}

}  // namespace wl
