/*
 * Adds up the catalogue prices of the items on screen, and separately turns a list of numbers into
 * item names. The two functions do not depend on each other.
 */
#include "game/dress_up/dress_up_prices.h"

#include <charconv>

#include "game/common/transform_tools.h"
#include "game/dress_up/dress_up_data_item.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"

namespace wl {

int GetPrice(const TotalGameManager& store, const std::vector<DressUpDataItem*>& items) {
    int total = 0;
    for (const DressUpDataItem* item : items) {
        if (!item) continue;
        const stage::Transform* t = item->GetGameObject()->GetTransform();
        if (!TransformTools::IsActiveTran(t) || !TransformTools::IsActiveTran(t->Parent())) continue;
        // The lookup uses the item name alone; the kind plays no part.
        const DressUpInfo row = store.GetDressUpInfo(item->itemName);
        stage::Log::Info(row.itemName + " price:" + std::to_string(row.price));
        total += row.price;
    }
    stage::Log::Info("priceTotal:" + std::to_string(total));
    return total;
}

std::vector<DressUpItemName> GetDressUpDataItems(const std::string& typeName, const std::string& idValues) {
    // Pieces end at "、" (U+3001, three bytes in UTF-8) or ",".
    static const std::string kIdeographicComma = "\xE3\x80\x81";
    std::vector<DressUpItemName> out;
    size_t start = 0;
    while (start <= idValues.size()) {
        size_t end = start;
        // Without a further separator, next lies one past the size, which ends the outer loop
        // after this piece. A trailing separator leads to one last empty piece, which is skipped.
        size_t next = idValues.size() + 1;
        for (; end < idValues.size(); ++end) {
            if (idValues[end] == ',') { next = end + 1; break; }
            // compare stops at the end of the string, so an incomplete separator in the last bytes
            // simply does not match.
            if (idValues.compare(end, kIdeographicComma.size(), kIdeographicComma) == 0) {
                next = end + kIdeographicComma.size();
                break;
            }
        }
        const std::string piece = idValues.substr(start, end - start);
        int n = 0;
        auto [last, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // The whole piece has to be digits, with an optional minus sign: "3a", " 3" and a number
        // too large for int are all dropped.
        if (!piece.empty() && ec == std::errc() && last == piece.data() + piece.size())
            out.push_back({typeName, typeName + "_" + std::to_string(n - 1)});
        start = next;
    }
    return out;
}

}  // namespace wl
