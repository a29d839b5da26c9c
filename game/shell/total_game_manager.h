#pragma once
// The progress store: the game-wide state of a level-and-chapter game kept in the settings
// store (levels and chapters passed, a table of 30 scores, two purses of gold, purchases,
// unlocked dress-up keys), its catalogue of dress-up prices and a few fixed texts.
//
// Levels: GetChapterIndex(l) = l / 6; the score of level l sits in slot l + 5 * (l / 6). The
// table has kScoreSlots entries: an index outside it reads 0 and writes nothing (logged).
// Save() writes the progress; on creation the saved scores, chapter progress, purses and
// purchase count are read back, a saved value that cannot be one (of another type, not a
// number, out of range) read as the scene's value and logged. In this game each chapter is
// one level (levelIndex = chapter index) and its score is the stars it was finished with.
#include <string>
#include <vector>

#include "game/common/singleton.h"

namespace wl {

// One row of the progress store's price and style catalogue.
struct DressUpInfo {
    STAGE_RECORD(DressUpInfo)
    std::string typeName;
    std::string itemName;
    std::string description;
    int starCount = 0;
    int price = 0;
    int fengGeIndex = -1;
};

class TotalGameManager : public Singleton<TotalGameManager> {
    STAGE_COMPONENT(TotalGameManager, stage::Component)
public:
    using DressUpInfo = wl::DressUpInfo;

    static constexpr int kScoreSlots = 30;
    static constexpr int kLevelsPerChapter = 6;

    int guKeIndex = 0;
    int gameType = 0;
    int yuSuanMin = 0, yuSuanMax = 1000, yuSuan = 0;
    int fengGeIndex = 0;
    int score = 0;
    int tiaoWeiFenIndex1 = 0, tiaoWeiFenIndex2 = 0;
    std::vector<int> tiaoWeiFenIndexArray = std::vector<int>(4, 0);
    int styleIndex = 0, styleIndex1 = 0, styleIndex2 = 0;
    int peiCaiIndex = 0;
    int yinLiaoIndex = 0;
    bool isFreeChangeDress = false;
    bool isVictory = false;
    int selectItemIndex = 0;
    bool isPassLevel = false;
    bool changeDisplayImg = false;
    std::string changeDisplayImgName;
    bool isShowNewMark = false;
    bool openAllLevel = false;
    int levelIndex = 0;
    int ExperienceValue = 0;
    int passChapterIndexMax = 0;
    int passLevelIndexMax = -1;
    int goldCoin = 0, goldCoin2 = 0;
    std::vector<float> scoreArray = std::vector<float>(kScoreSlots, 0.0f);
    std::vector<std::string> spriteNameArray;
    bool isTest = false;
    bool isTestData = true;
    int buyItemTime = 0;
    int pingGuoPaiFinishTime = 0, boLuoFanFinishTime = 0, mangGuoFanFinishTime = 0;
    int pingGuoChaFinishTime = 0, boLuoNaiXiFinishTime = 0, mangGuoBingFinishTime = 0;
    std::vector<DressUpInfo> dressUpInfos;
    std::vector<std::string> dressUpKeyList;
    std::string dressUpSaveKey = "dressUpSaveKey";

    // ---- Unlocked dress-up keys ----
    bool IsDressUpItemUnLock(const std::string& dressUpKey);
    // Appends the key when absent (written by the next Save).
    void AddDressUpKey(const std::string& dressUpKey);
    // Read from the store on first use while empty: keys each followed by a comma.
    std::vector<std::string>& GetDressUpKeyList();
    void SaveDressUpKeyList();
    void ClearDressUpSaveData();

    // ---- The store ----
    void Save();
    // Deletes every key of the settings store.
    void ClearSaveData();
    void Load() {}
    void LoadImage() {}
    void UpdateImage() {}

    // ---- Gold ----
    int GetGoldCoins() const { return goldCoin; }
    bool IsGoldCoinsEnough(int value) const { return goldCoin >= value; }
    // No check: the purse may go negative.
    void GoldReduce(int value) { goldCoin -= value; }
    void GoldAdd(int value) { goldCoin += value; }
    void GoldAddAndNoUpdate(int value) { goldCoin += value; }
    void GoldCoinsIsNotEnough();
    void UpdateValue(bool) {}
    void GoldUpdateValue() {}
    int GetGoldCoins2() const { return goldCoin2; }
    bool IsGoldCoinsEnough2(int value) const { return goldCoin2 >= value; }
    void GoldReduce2(int value) { goldCoin2 -= value; }
    void GoldAdd2(int value) { goldCoin2 += value; }
    void GoldAddAndNoUpdate2(int value) { goldCoin2 += value; }
    void GoldCoinsIsNotEnough2();
    void UpdateValue2(bool) {}
    void GoldUpdateValue2() {}
    int BuyItemTime() const { return buyItemTime; }
    void SetBuyItemTime(int value) { buyItemTime = value; }

    // ---- Levels and chapters ----
    static int GetChapterIndex(int level);
    int GetChapterIndex() const { return GetChapterIndex(levelIndex); }
    int chapterIndex() const { return GetChapterIndex(); }
    int ExperienceValueNeed() const { return levelIndex == 0 ? 10 : 20; }
    int OpenLevelIndex(int chapter) const;
    bool IsLevelOpen(int level) const;
    // Records the current level as passed with `value` (the best score stays) and saves.
    void PassLevel(float value);
    int GetPassLevelCountIndex() const { return levelIndex; }
    int GetPassLevelCountIndex_old() const;

    // ---- Scores ----
    void SetScore(float value, int level);
    float GetScore(int level) const;
    float GetScoreOnChapter(int chapter) const;
    float GetStarCount(int chapter, int level) const;
    static int GetArrayIndex(int chapter, int level) { return level + 5 * chapter; }
    int GetArrayIndex() const { return ScoreSlot(levelIndex); }
    int GetBestItemIndex() const { return ScoreSlot(levelIndex); }
    // The slot of level `level`'s score: level + 5 * GetChapterIndex(level).
    static int ScoreSlot(int level) { return GetArrayIndex(GetChapterIndex(level), level); }
    // The best score of level `level` (0 when it has none or the slot is outside the table).
    float LevelScore(int level) const { return Slot(ScoreSlot(level)); }

    // ---- Evaluation of a score 0-100 ----
    static int GetPingJiaLevel(int value);
    static std::string GetPingJiaStr(int value);

    // ---- Dress-up catalogue (a blank row when none matches) ----
    DressUpInfo GetDressUpInfo(const std::string& itemName) const;
    DressUpInfo GetDressUpInfo(const std::string& typeName, const std::string& itemName) const;
    void GetDressUpInfo() {}

    // ---- Photos: "image" + chapter + "_" + slot, chapters with two slots alternate ----
    std::string GetSaveImageName();

    // ---- Texts ----
    static std::string GetQianDaoJieSuoStr() { return "签到解锁"; }
    static std::string GetGuanQiaSuoStr() { return "关卡未解锁"; }
    static std::string GetYiYongYou();
    static std::string GetXieMian() { return "请先选择一个鞋面"; }
    static std::string GetXieDai() { return "不适合本鞋面"; }
    static std::string GetHuanZhuang() { return "请先通过第5关"; }
    static std::string GetTitle(int) { return ""; }
    std::string GetTitle2(int level) const;

    int zuHeTaoCan() const { return pingGuoPaiFinishTime + boLuoFanFinishTime + mangGuoFanFinishTime; }
    static int GetChengJiuStatus(int) { return 0; }

protected:
    void Awake() override;

private:
    float Slot(int slot) const;
    // Reads back what Save wrote.
    void ReadSaved();
};

}  // namespace wl
