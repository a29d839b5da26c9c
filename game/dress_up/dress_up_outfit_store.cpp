// The worn outfit in the settings store: "{kind|item}&" per entity on screen.
#include <algorithm>

#include "game/dress_up/dress_names.h"
#include "game/dress_up/dress_up_screen.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"

namespace wl {

using dress_names::Holds;

namespace {
// An empty list means no restriction: all kinds pass.
bool Allowed(const std::vector<std::string>& types, const std::string& type) {
    return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

// Two worn entities give "{Hair|Hair_1}&{Coat|Coat_2}&", with a separator after the last one too,
// which LoadData tolerates. Null entries, kinds outside saveTypes and entities not on screen leave
// no trace in the text.
std::string DressUpSystemCreate2::OutfitText() const {
    std::string text;
    for (const auto& entity : entityDataList) {
        if (!entity || !Allowed(saveTypes, entity->typeName)) continue;
        if (OnScreen(entity.Get())) text += entity->ToJsonData() + "&";
    }
    return text;
}

void DressUpSystemCreate2::SaveData() {
    // Saving writes to DataKey while loading reads LoadDataKey, so a screen gets its own outfit
    // back only when both hold the same key. The text replaces the whole stored value.
    stage::Engine::Current().Store().SetString(DataKey, OutfitText());
}

void DressUpSystemCreate2::LoadData() {
    // The default outfit goes on first: kinds missing from the record keep their default, and
    // ResolveExclusions reads what is on screen at that moment.
    SetDefModel();
    const std::string text = stage::Engine::Current().Store().GetString(LoadDataKey);
    std::vector<std::string> pieces;
    size_t from = 0;
    // For "a&b&" this yields a and b: after the last separator, from equals the size, the empty
    // piece is dropped and from moves past the end. An empty text gives no pieces.
    while (from <= text.size()) {
        size_t amp = text.find('&', from);
        if (amp == std::string::npos) amp = text.size();
        if (amp > from) pieces.push_back(text.substr(from, amp - from));
        from = amp + 1;
    }
    if (pieces.empty()) {
        stage::Log::Info("没有服装存档,使用默认服装");
        return;
    }
    std::vector<Record> records;
    for (const auto& piece : pieces) {
        std::string type, item;
        if (!DressUpDataItem::ParseRecord(piece, type, item)) continue;
        if (type.empty() || item.empty() || !Allowed(loadTypes, type)) continue;
        // A kind or item the model does not have (an older catalogue) is left out.
        const auto entities = EntitiesOf(type);
        if (std::none_of(entities.begin(), entities.end(),
                         [&](DressUpDataItem* e) { return e->itemName == item; })) {
            stage::Log::Warning("DressUpData: no entity " + type + "|" + item);
            continue;
        }
        records.emplace_back(type, item);
    }
    // Has to run before the records are shown, since it uses the default outfit still on screen to
    // break ties.
    ResolveExclusions(records);
    for (const auto& [type, item] : records) ShowItemImmediate(type, item);
}

bool DressUpSystemCreate2::IsDefault(const Record& record) const {
    // A kind without a default item counts as not default.
    const DressUpDataItem* def = DefaultItem(record.first);
    return def && def->itemName == record.second;
}

// Older saves stored pictures hidden by an exclusion rule as worn. The record does not say
// which side was put on last, except that a side of default items only was there from the
// start; when that does not tell, the side the default outfit shows (on screen now, before
// the record is worn) wins.
void DressUpSystemCreate2::ResolveExclusions(std::vector<Record>& records) const {
    // Rules apply in list order, each to the records the earlier ones left.
    for (const auto& rule : MEList) {
        auto onSide = [&](const std::vector<std::string>& side) {
            std::vector<Record> out;
            for (const auto& r : records)
                if (Holds(side, r.first)) out.push_back(r);
            return out;
        };
        const auto first = onSide(rule.type1List), second = onSide(rule.type2List);
        // There is a conflict only when the record wears something from both sides.
        if (first.empty() || second.empty()) continue;
        auto allDefault = [this](const std::vector<Record>& side) {
            return std::all_of(side.begin(), side.end(),
                               [this](const Record& r) { return IsDefault(r); });
        };
        auto shownNow = [this](const std::vector<std::string>& side) {
            return std::any_of(side.begin(), side.end(),
                               [this](const std::string& kind) { return WornItem(kind); });
        };
        // If only one side is all defaults, the other wins: a default dress against a chosen top
        // keeps the top. Otherwise the side on screen wins, and the first side is kept when both
        // or neither are shown.
        bool keepFirst;
        if (allDefault(first) != allDefault(second))
            keepFirst = allDefault(second);
        else
            keepFirst = shownNow(rule.type1List) || !shownNow(rule.type2List);
        const std::vector<std::string>& kept = keepFirst ? rule.type1List : rule.type2List;
        const std::vector<std::string>& dropped = keepFirst ? rule.type2List : rule.type1List;
        std::string names;
        for (const auto& kind : kept) names += (names.empty() ? "" : ", ") + kind;
        stage::Log::Warning("DressUpData: the stored outfit wears both sides of an exclusion; "
                            "wearing " + names);
        // Removes the losing side's records, so the loop in LoadData does not put them on.
        std::erase_if(records, [&](const Record& r) { return Holds(dropped, r.first); });
    }
}

void DressUpSystemCreate2::SetDefModel() {
    // Without a default list, the first button of each kind becomes its default. Buttons Hair_0,
    // Hair_1, Coat_0 in that order put on Hair_0 and Coat_0.
    if (DefItemList.empty()) {
        std::vector<std::string> done;
        for (const auto& button : class2DataList) {
            if (!button || std::find(done.begin(), done.end(), button->typeName) != done.end())
                continue;
            done.push_back(button->typeName);
            ShowItemImmediate(button.Get());
        }
        return;
    }
    // Each entity is hidden before the listed defaults are shown, so a picture left active in the
    // scene does not stay on beside them.
    for (const auto& entity : entityDataList) {
        if (!entity) {
            stage::Log::Warning("item is null");
            continue;
        }
        entity->GetGameObject()->SetActive(false);
    }
    for (const auto& item : DefItemList) ShowItemImmediate(item.Get());
    // Comes after the defaults are shown, and is not reached when the default list is empty.
    for (const auto& group : DefTypeList)
        if (group) MyUGUI::FadeImmediate(group.Get(), 0);
}

}  // namespace wl
