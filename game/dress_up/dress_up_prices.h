#pragma once
// What worn dress-up items cost by the progress store's catalogue, and the item names a list
// of numbers stands for.
#include <string>
#include <vector>

namespace wl {

class DressUpDataItem;
class TotalGameManager;

// A dress-up item by name: kind and item.
struct DressUpItemName {
    std::string typeName;
    std::string itemName;
};

// The summed catalogue price of the items whose object and parent are both shown (each
// logged as "<item> price:<n>", then "priceTotal:<sum>"); hidden items cost nothing.
int GetPrice(const TotalGameManager& store, const std::vector<DressUpDataItem*>& items);

// "1、3,x,2" of kind Top: Top_0, Top_2, Top_1 (1-based in the text; pieces that are not
// decimal numbers are skipped).
std::vector<DressUpItemName> GetDressUpDataItems(const std::string& typeName, const std::string& idValues);

}  // namespace wl
