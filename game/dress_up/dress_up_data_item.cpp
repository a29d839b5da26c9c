/*
 * Recognises the item name that means wearing nothing, and splits one stored record into its kind
 * and item, either into plain strings or into the component's own fields.
 */
#include "game/dress_up/dress_up_data_item.h"

#include <cctype>

#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(DressUpDataItem) {
    t.Field("dressUpLayer", &DressUpDataItem::dressUpLayer)
        .Field("typeName", &DressUpDataItem::typeName)
        .Field("itemName", &DressUpDataItem::itemName);
}

bool DressUpDataItem::IsClearName(const std::string& itemName) {
    std::string lower = itemName;
    // The cast is needed because std::tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "clear";
}

bool DressUpDataItem::ParseRecord(const std::string& text, std::string& type, std::string& item) {
    const size_t open = text.find('{');
    const size_t bar = text.find('|');
    const size_t close = text.find('}');
    // Out of order marks cannot frame the two names either.
    if (open == std::string::npos || bar == std::string::npos || close == std::string::npos ||
        !(open < bar && bar < close)) {
        stage::Log::Warning("Data Error:" + text);
        return false;
    }
    // For "{hat|hat_2}" the marks are at 0, 4 and 10, giving "hat" and "hat_2". Both outputs are
    // written after the check, so a bad record leaves them unchanged.
    type = text.substr(open + 1, bar - open - 1);
    item = text.substr(bar + 1, close - bar - 1);
    return true;
}

bool DressUpDataItem::FromJsonData(const std::string& text) {
    return ParseRecord(text, typeName, itemName);
}

}  // namespace wl
