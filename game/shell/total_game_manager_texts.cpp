// The progress store's lookups: evaluation of a score, the dress-up catalogue, photo names
// and the fixed texts.
#include <algorithm>

#include "game/localization/my_app_language.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/engine.h"
#include "stage/core/settings_store.h"

namespace wl {

int TotalGameManager::GetPingJiaLevel(int value) {
    if (value > 94) return 4;
    if (value >= 86) return 3;
    if (value >= 71) return 2;
    if (value >= 50) return 1;
    return 0;
}

std::string TotalGameManager::GetPingJiaStr(int value) {
    static const char* const kWords[] = {"失败", "一般", "可口", "超赞", "完美"};
    return kWords[GetPingJiaLevel(value)];
}

DressUpInfo TotalGameManager::GetDressUpInfo(const std::string& itemName) const {
    for (const DressUpInfo& row : dressUpInfos)
        if (row.itemName == itemName) return row;
    return {};
}

DressUpInfo TotalGameManager::GetDressUpInfo(const std::string& typeName,
                                             const std::string& itemName) const {
    for (const DressUpInfo& row : dressUpInfos)
        if (row.itemName == itemName && (typeName.empty() || row.typeName == typeName)) return row;
    return {};
}

std::string TotalGameManager::GetSaveImageName() {
    const int c = GetChapterIndex(levelIndex);
    const std::string key = "LastSaveImageName_ChapterIndex_" + std::to_string(c);
    // Chapters 1 and 3 (indices 0 and 2) have one photo slot, the others two.
    const int slots = (c == 0 || c == 2) ? 1 : 2;
    stage::SettingsStore& store = stage::Engine::Current().Store();
    int slot = 0;
    if (store.HasKey(key)) {
        // A stored slot that is negative or of another type counts as 0 before the step.
        const int stored = std::max(0, store.GetInt(key, 0));
        slot = int((static_cast<long long>(stored) + 1) % slots);
    }
    store.SetInt(key, slot);
    return "image" + std::to_string(c) + "_" + std::to_string(slot);
}

std::string TotalGameManager::GetYiYongYou() {
    return MyAppLanguage::Get() == MyAppLanguageType::Chinese ? "已拥有" : "Already owned";
}

std::string TotalGameManager::GetTitle2(int) const {
    return std::to_string(levelIndex / 6 + 1) + "-" + std::to_string(levelIndex % 6 + 1) + " ";
}

}  // namespace wl
