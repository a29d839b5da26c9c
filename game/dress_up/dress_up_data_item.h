#pragma once
// The name of a garment on a category button, an item button or a worn picture: a kind
// (typeName) and an item (itemName, "<kind>_<n>" from 0, or "Clear" for wearing nothing of
// the kind). An outfit is stored as records "{kind|item}" each followed by "&".
#include <string>

#include "game/dress_up/dress_catalogue.h"
#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class DressUpDataItem : public stage::Component {
    STAGE_COMPONENT(DressUpDataItem, stage::Component)
public:
    DressUpLayer dressUpLayer = DressUpLayer::Class1;
    std::string typeName;
    std::string itemName;

    // typeName + "|" + itemName: the key of an unlocked item.
    std::string FullKey() const { return typeName + "|" + itemName; }
    // The item name is "clear" in any case.
    bool isClearItem() const { return IsClearName(itemName); }
    static bool IsClearName(const std::string& itemName);
    // "{" + typeName + "|" + itemName + "}", unescaped.
    std::string ToJsonData() const {
        std::string out = "{";  // appended: GCC 12 misreads "{" + std::string (-Wrestrict)
        out += FullKey();
        out += '}';
        return out;
    }
    // Reads a record; a text without "{", "|" or "}" is logged ("Data Error:") and changes
    // nothing. False then.
    bool FromJsonData(const std::string& text);
    // The same reading into plain strings.
    static bool ParseRecord(const std::string& text, std::string& typeName, std::string& itemName);
};

}  // namespace wl
