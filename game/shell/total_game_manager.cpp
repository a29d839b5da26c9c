/*
 * Holds the game's progress in memory and copies it to and from the settings store. Awake sizes
 * the score table and then reads the saved values over those set in the scene; dress-up keys are
 * loaded later, when first needed. Changes stay in memory until Save writes them, which PassLevel
 * does itself after updating progress and score. Slot returns 0 for an index outside the table, so
 * the score and open-level queries need no range check of their own.
 */
#include "game/shell/total_game_manager.h"

#include <cmath>

#include "game/common/my_play_sound.h"
#include "game/shell/player_save_data.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"

namespace wl {

STAGE_REGISTER(DressUpInfo) {
    t.Field("typeName", &DressUpInfo::typeName)
        .Field("itemName", &DressUpInfo::itemName)
        .Field("description", &DressUpInfo::description)
        .Field("starCount", &DressUpInfo::starCount)
        .Field("price", &DressUpInfo::price)
        .Field("fengGeIndex", &DressUpInfo::fengGeIndex);
}

STAGE_REGISTER(TotalGameManager) {
    using T = TotalGameManager;
    t.Field("guKeIndex", &T::guKeIndex).Field("gameType", &T::gameType)
        .Field("yuSuanMin", &T::yuSuanMin).Field("yuSuanMax", &T::yuSuanMax).Field("yuSuan", &T::yuSuan)
        .Field("fengGeIndex", &T::fengGeIndex).Field("score", &T::score)
        .Field("tiaoWeiFenIndex1", &T::tiaoWeiFenIndex1).Field("tiaoWeiFenIndex2", &T::tiaoWeiFenIndex2)
        .Field("tiaoWeiFenIndexArray", &T::tiaoWeiFenIndexArray)
        .Field("styleIndex", &T::styleIndex).Field("styleIndex1", &T::styleIndex1)
        .Field("styleIndex2", &T::styleIndex2).Field("peiCaiIndex", &T::peiCaiIndex)
        .Field("yinLiaoIndex", &T::yinLiaoIndex).Field("isFreeChangeDress", &T::isFreeChangeDress)
        .Field("isVictory", &T::isVictory).Field("selectItemIndex", &T::selectItemIndex)
        .Field("isPassLevel", &T::isPassLevel).Field("changeDisplayImg", &T::changeDisplayImg)
        .Field("changeDisplayImgName", &T::changeDisplayImgName).Field("isShowNewMark", &T::isShowNewMark)
        .Field("openAllLevel", &T::openAllLevel).Field("levelIndex", &T::levelIndex)
        .Field("ExperienceValue", &T::ExperienceValue)
        .Field("passChapterIndexMax", &T::passChapterIndexMax)
        .Field("passLevelIndexMax", &T::passLevelIndexMax)
        .Field("goldCoin", &T::goldCoin).Field("goldCoin2", &T::goldCoin2)
        .Field("scoreArray", &T::scoreArray).Field("spriteNameArray", &T::spriteNameArray)
        .Field("isTest", &T::isTest).Field("isTestData", &T::isTestData)
        .Field("buyItemTime", &T::buyItemTime)
        .Field("pingGuoPaiFinishTime", &T::pingGuoPaiFinishTime)
        .Field("boLuoFanFinishTime", &T::boLuoFanFinishTime)
        .Field("mangGuoFanFinishTime", &T::mangGuoFanFinishTime)
        .Field("pingGuoChaFinishTime", &T::pingGuoChaFinishTime)
        .Field("boLuoNaiXiFinishTime", &T::boLuoNaiXiFinishTime)
        .Field("mangGuoBingFinishTime", &T::mangGuoBingFinishTime)
        .Field("dressUpInfos", &T::dressUpInfos).Field("dressUpKeyList", &T::dressUpKeyList)
        .Field("dressUpSaveKey", &T::dressUpSaveKey);
    t.Method("Save", &T::Save).Method("ClearSaveData", &T::ClearSaveData)
        .Method("PassLevel", &T::PassLevel).Method("GoldAdd", &T::GoldAdd)
        .Method("GoldReduce", &T::GoldReduce).Method("GoldAdd2", &T::GoldAdd2)
        .Method("GoldReduce2", &T::GoldReduce2).Method("AddDressUpKey", &T::AddDressUpKey)
        .Method("ClearDressUpSaveData", &T::ClearDressUpSaveData);
}

namespace {

stage::SettingsStore& Store() {
    return stage::Engine::Current().Store();
}

std::string StarKey(int i) {
    return "starCount_" + std::to_string(i);
}

// A saved integer in [low, high]; anything else keeps `value` (logged).
void ReadInt(const std::string& key, int low, int high, int& value) {
    if (!Store().HasKey(key)) return;
    // The smallest int lies outside every range ReadSaved passes, so as a fallback it cannot be
    // mistaken for an accepted value. It is written as a subtraction because 2147483648 does not
    // fit in an int.
    constexpr int kUnreadable = -2147483647 - 1;
    const int read = Store().GetInt(key, kUnreadable);
    if (read == kUnreadable) return;  // of another type: the store logged it
    if (read < low || read > high) {
        stage::Log::Warning("TotalGameManager: saved " + key + " " + std::to_string(read) +
                            " is out of range; keeping " + std::to_string(value));
        return;
    }
    value = read;
}

// The purses and counts are ints; a score is a star count or a score of at most 100.
constexpr int kMaxCount = 1000000000;
constexpr float kMaxScore = 100;

}  // namespace

void TotalGameManager::Awake() {
    Record(this);
    // The scene may have set another length. ReadSaved writes to all kScoreSlots entries without a
    // check, so the resize has to come first.
    if (int(scoreArray.size()) != kScoreSlots) scoreArray.resize(kScoreSlots, 0.0f);
    ReadSaved();
}

void TotalGameManager::ReadSaved() {
    const int maxChapter = kScoreSlots;
    ReadInt("passChapterIndexMax", 0, maxChapter, passChapterIndexMax);
    // -1 is the starting value and must be accepted: OpenLevelIndex adds 1 to it and gets level 0.
    ReadInt("passLevelIndexMax", -1, kScoreSlots * kLevelsPerChapter, passLevelIndexMax);
    // GoldReduce may take a purse below zero, so negative amounts are valid here.
    ReadInt("goldCoin", -kMaxCount, kMaxCount, goldCoin);
    ReadInt("goldCoin2", -kMaxCount, kMaxCount, goldCoin2);
    ReadInt("buyItemTime", 0, kMaxCount, buyItemTime);
    for (int i = 0; i < kScoreSlots; ++i) {
        const std::string key = StarKey(i);
        if (!Store().HasKey(key)) continue;
        // NAN as the fallback tells an unreadable value from a saved 0.
        const float read = Store().GetFloat(key, NAN);
        if (std::isnan(read)) continue;  // of another type or malformed: logged by the store
        if (!(read >= 0 && read <= kMaxScore)) {
            stage::Log::Warning("TotalGameManager: saved " + key + " " + std::to_string(read) +
                                " is out of range; reading 0");
            continue;
        }
        scoreArray[size_t(i)] = read;
    }
}

// ---- Unlocked dress-up keys ----

std::vector<std::string>& TotalGameManager::GetDressUpKeyList() {
    // An empty list counts as not loaded yet, so it is parsed from the store again on each call
    // until it holds a key.
    if (!dressUpKeyList.empty()) return dressUpKeyList;
    const std::string stored = Store().GetString(dressUpSaveKey);
    size_t start = 0;
    // For "a,b," the pieces a and b are kept; start then reaches 4, the text's size, where the
    // empty last piece is dropped, and 5 ends the loop.
    while (start <= stored.size()) {
        size_t comma = stored.find(',', start);
        if (comma == std::string::npos) comma = stored.size();
        if (comma > start) dressUpKeyList.push_back(stored.substr(start, comma - start));
        start = comma + 1;
    }
    return dressUpKeyList;
}

bool TotalGameManager::IsDressUpItemUnLock(const std::string& dressUpKey) {
    for (const std::string& key : GetDressUpKeyList())
        if (key == dressUpKey) return true;
    return false;
}

void TotalGameManager::AddDressUpKey(const std::string& dressUpKey) {
    // The saved text is split at commas, so such a key would come back as pieces.
    if (dressUpKey.find(',') != std::string::npos) {
        stage::Log::Warning("TotalGameManager: a dress-up key holds a comma, not kept: " + dressUpKey);
        return;
    }
    // The check also loads the saved keys. Pushing to a list not yet loaded would make it look
    // loaded, and the next save would drop the stored keys.
    if (!IsDressUpItemUnLock(dressUpKey)) dressUpKeyList.push_back(dressUpKey);
}

void TotalGameManager::SaveDressUpKeyList() {
    std::string text;
    // The getter loads an untouched list first, so saving does not wipe keys nobody has asked for
    // yet.
    for (const std::string& key : GetDressUpKeyList()) text += key + ",";
    Store().SetString(dressUpSaveKey, text);
}

void TotalGameManager::ClearDressUpSaveData() {
    Store().DeleteKey(dressUpSaveKey);
}

// ---- The store ----

void TotalGameManager::Save() {
    stage::SettingsStore& store = Store();
    store.SetInt("levelIndex", levelIndex);
    store.SetInt("passChapterIndexMax", passChapterIndexMax);
    store.SetInt("passLevelIndexMax", passLevelIndexMax);
    store.SetInt("goldCoin", goldCoin);
    store.SetInt("goldCoin2", goldCoin2);
    for (int i = 0; i < kScoreSlots; ++i) store.SetFloat(StarKey(i), Slot(i));
    store.SetInt("buyItemTime", buyItemTime);
    SaveDressUpKeyList();
}

void TotalGameManager::ClearSaveData() {
    // PlayerSaveData's keys and ShowOpening live in the same store and go too; the fields in
    // memory keep their values.
    Store().DeleteAll();
}

void TotalGameManager::GoldCoinsIsNotEnough() {
    MyPlaySound::Play("错误音");
}

void TotalGameManager::GoldCoinsIsNotEnough2() {
    MyPlaySound::Play("错误音");
}

// ---- Levels and chapters ----

int TotalGameManager::GetChapterIndex(int level) {
    // Floor, also below zero.
    return level >= 0 ? level / kLevelsPerChapter : -((-level + kLevelsPerChapter - 1) / kLevelsPerChapter);
}

int TotalGameManager::OpenLevelIndex(int chapter) const {
    // With passChapterIndexMax 3 and passLevelIndexMax 1, chapters 0 and 1 give 99 and chapter 2
    // gives 2.
    return chapter < passChapterIndexMax - 1 ? 99 : passLevelIndexMax + 1;
}

bool TotalGameManager::IsLevelOpen(int level) const {
    if (level == 0 || openAllLevel) return true;
    // A level with a score stays open whatever the slot before it holds; one without needs at
    // least 50 there.
    return Slot(level) > 0 || Slot(level - 1) >= 50;
}

void TotalGameManager::PassLevel(float value) {
    PlayerSaveData::SetPassedLevel(levelIndex);
    const int c = GetChapterIndex(levelIndex);
    // From the initial 0 and -1, passing level 0 gives chapter 1 and level 0; level 1 then gives 1
    // and 1. Level 6, the first of the next chapter, gives 2 and 0.
    if (c < passChapterIndexMax || levelIndex < passLevelIndexMax) {
        passLevelIndexMax = levelIndex;
    } else {
        passChapterIndexMax = c + 1;
        passLevelIndexMax = 0;
    }
    // The same slot as ScoreSlot: level 7 is in chapter 1 and goes to 12. Level 17 goes to 27,
    // while level 18 gives 33, outside the 30 slots.
    const int i = levelIndex + c * 5;
    if (i < 0 || i >= int(scoreArray.size()))
        stage::Log::Warning("TotalGameManager: OutOfRange score slot " + std::to_string(i) +
                            " of level " + std::to_string(levelIndex) + "; score not kept");
    else if (value > scoreArray[size_t(i)])
        scoreArray[size_t(i)] = value;
    // Runs even when the score was not kept, since the progress fields have changed.
    Save();
}

int TotalGameManager::GetPassLevelCountIndex_old() const {
    // Stops at the first slot without a score: 3, 2, 0, 1 gives 2.
    int n = 0;
    while (n < int(scoreArray.size()) && scoreArray[size_t(n)] > 0) ++n;
    return n;
}

// ---- Scores ----

float TotalGameManager::Slot(int slot) const {
    if (slot < 0 || slot >= int(scoreArray.size())) return 0;
    return scoreArray[size_t(slot)];
}

void TotalGameManager::SetScore(float value, int level) {
    // A negative argument selects the current level; the range test follows because levelIndex may
    // itself be out of range.
    if (level < 0) level = levelIndex;
    if (level >= int(scoreArray.size()) || level < 0) {
        stage::Log::Warning("TotalGameManager: OutOfRange score slot " + std::to_string(level));
        return;
    }
    // Unlike PassLevel, this also replaces a higher score and does not save.
    scoreArray[size_t(level)] = value;
}

float TotalGameManager::GetScore(int level) const {
    return Slot(level);
}

float TotalGameManager::GetScoreOnChapter(int chapter) const {
    if (openAllLevel) return 20;
    float sum = 0;
    // Chapter 2 sums slots 10 to 14; slots past the table add 0.
    for (int k = 0; k < 5; ++k) sum += Slot(5 * chapter + k);
    return sum;
}

float TotalGameManager::GetStarCount(int chapter, int level) const {
    return Slot(GetArrayIndex(chapter, level));
}

}  // namespace wl
