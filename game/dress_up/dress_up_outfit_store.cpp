// The worn outfit in the settings store: "{kind|item}&" per showing entity.
#include <algorithm>

#include "game/dress_up/dress_up_system_create2.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"

namespace wl {

namespace {
bool Allowed(const std::vector<std::string>& types, const std::string& type) {
    return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

std::string DressUpSystemCreate2::OutfitText() const {
    std::string text;
    for (const auto& entity : entityDataList) {
        if (!entity || !Allowed(saveTypes, entity->typeName)) continue;
        auto* ctrl = entity->GetGameObject()->GetComponent<DressUpEntityCtrl>();
        if (ctrl && ctrl->IsShowing()) text += entity->ToJsonData() + "&";
    }
    return text;
}

void DressUpSystemCreate2::SaveData() {
    stage::Engine::Current().Store().SetString(DataKey, OutfitText());
}

void DressUpSystemCreate2::LoadData() {
    SetDefModel();
    const std::string text = stage::Engine::Current().Store().GetString(LoadDataKey);
    std::vector<std::string> pieces;
    size_t from = 0;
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
        ShowItemImmediate(type, item);
    }
}

void DressUpSystemCreate2::SetDefModel() {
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
    for (const auto& entity : entityDataList) {
        if (!entity) {
            stage::Log::Warning("item is null");
            continue;
        }
        entity->GetGameObject()->SetActive(false);
    }
    for (const auto& item : DefItemList) ShowItemImmediate(item.Get());
    for (const auto& group : DefTypeList)
        if (group) MyUGUI::FadeImmediate(group.Get(), 0);
}

}  // namespace wl
