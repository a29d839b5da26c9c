/*
 * Checks the game manager's bookkeeping: dress-up keys, photo names, gold, level unlocking, scores
 * and the catalogue, together with the saved values behind them. Tests set the manager's public
 * fields or the settings store, call one method and compare the result with what was returned or
 * stored. Two rules run through them: indices outside the tables are harmless, and a stored value
 * of the wrong type or range reads as a default. The manager keeps state between calls, so the
 * order of calls within a test matters.
 */
#include "game/shell/total_game_manager.h"

#include <gtest/gtest.h>

#include "game/localization/my_app_language.h"
#include "game/shell/map_progress.h"
#include "game/shell/player_save_data.h"
#include "game/shell/victory_view.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace wl;

namespace {

class TotalGameManagerTest : public ::testing::Test {
protected:
    stage::SettingsStore& Store() { return h.GetEngine().Store(); }
    TotalGameManager& M() { return *TotalGameManager::Instance(); }
    stage::testing::Harness h;
};

TEST_F(TotalGameManagerTest, PassedLevelIsOnlyEverRaised) {
    PlayerSaveData::SetPassedLevel(5);
    PlayerSaveData::SetPassedLevel(3);
    EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 5);
}

TEST_F(TotalGameManagerTest, TheDressUpListDropsEmptyPiecesAndSavesWithTrailingCommas) {
    // The empty pieces stand at the start, in the middle and at the end, the three places where
    // splitting on commas can produce them.
    Store().SetString("dressUpSaveKey", ",a,,b,");
    EXPECT_EQ(M().GetDressUpKeyList(), (std::vector<std::string>{"a", "b"}));
    M().AddDressUpKey("a");
    EXPECT_EQ(M().GetDressUpKeyList().size(), 2u) << "a key already there is not added";
    M().AddDressUpKey("c,d");
    EXPECT_EQ(M().GetDressUpKeyList().size(), 2u) << "a key with a comma would split on reading";
    EXPECT_TRUE(M().IsDressUpItemUnLock("b"));
    EXPECT_FALSE(M().IsDressUpItemUnLock("c"));
    // Until this call the list is compared in memory; saving writes "a,b,", whose trailing comma
    // gives one more empty piece to drop on the next read.
    M().SaveDressUpKeyList();
    EXPECT_EQ(Store().GetString("dressUpSaveKey"), "a,b,");
    M().ClearDressUpSaveData();
    EXPECT_FALSE(Store().HasKey("dressUpSaveKey"));
}

TEST_F(TotalGameManagerTest, PhotoNamesAlternateInChaptersWithTwoSlots) {
    M().levelIndex = 0;
    // Asking for a name also moves on to the next slot, so two calls in a row need not agree. The
    // name is "image", the chapter index, "_" and the slot.
    EXPECT_EQ(M().GetSaveImageName(), "image0_0");
    EXPECT_EQ(M().GetSaveImageName(), "image0_0") << "chapter index 0 has one slot";
    // Level index 6 is the first of chapter index 1, which has two slots: 0, 1, then 0 again.
    M().levelIndex = 6;
    EXPECT_EQ(M().GetSaveImageName(), "image1_0");
    EXPECT_EQ(M().GetSaveImageName(), "image1_1");
    EXPECT_EQ(M().GetSaveImageName(), "image1_0");
    // The store holds the slot used last. -5 is taken as 0, so the next one is 1.
    Store().SetInt("LastSaveImageName_ChapterIndex_1", -5);
    EXPECT_EQ(M().GetSaveImageName(), "image1_1") << "a negative stored slot counts as 0";
}

TEST_F(TotalGameManagerTest, EvaluationBands) {
    // Values lie on both sides of each band's edge: the level rises at 50, 71, 86 and 95.
    const std::pair<int, int> cases[] = {{0, 0},  {49, 0}, {50, 1}, {70, 1}, {71, 2},
                                         {85, 2}, {86, 3}, {94, 3}, {95, 4}, {100, 4}};
    for (auto [value, level] : cases) EXPECT_EQ(TotalGameManager::GetPingJiaLevel(value), level) << value;
    EXPECT_EQ(TotalGameManager::GetPingJiaStr(95), "完美");
    EXPECT_EQ(TotalGameManager::GetPingJiaStr(10), "失败");
}

TEST_F(TotalGameManagerTest, GoldMayGoNegativeAndTooLittlePlaysTheErrorSound) {
    M().GoldAdd(5);
    // 5 - 8 = -3: the debt is kept and not cut to 0, so even a price of 0 is too much below.
    M().GoldReduce(8);
    EXPECT_EQ(M().GetGoldCoins(), -3);
    EXPECT_FALSE(M().IsGoldCoinsEnough(0));
    // The second purse is separate from the first, which is still at -3. Having exactly the price
    // is enough.
    M().GoldAdd2(4);
    EXPECT_TRUE(M().IsGoldCoinsEnough2(4));
    M().GoldCoinsIsNotEnough();
    h.Frames(1);
    EXPECT_EQ(stage::testing::PlayedCount("错误音"), 1);
}

TEST_F(TotalGameManagerTest, LevelFormulas) {
    EXPECT_EQ(TotalGameManager::GetChapterIndex(5), 0);
    EXPECT_EQ(TotalGameManager::GetChapterIndex(6), 1);
    // Plain integer division would turn -1 into chapter 0, so a negative level has to be handled
    // apart.
    EXPECT_EQ(TotalGameManager::GetChapterIndex(-1), -1);
    // 8 / 6 = 1 and 8 % 6 = 2; both are shown counting from 1, hence "2-3 ".
    M().levelIndex = 8;
    EXPECT_EQ(M().GetTitle2(0), "2-3 ");
    EXPECT_EQ(M().ExperienceValueNeed(), 20);
    // With these maxima, 1 lies far enough back to be fully open (99), while 2 is opened up to 4 +
    // 1 = 5.
    M().passChapterIndexMax = 3;
    M().passLevelIndexMax = 4;
    EXPECT_EQ(M().OpenLevelIndex(1), 99);
    EXPECT_EQ(M().OpenLevelIndex(2), 5);
    EXPECT_TRUE(M().IsLevelOpen(0));
    EXPECT_FALSE(M().IsLevelOpen(3));
    // The score comes first, then the level. A score on level 2 is what opens level 3.
    M().SetScore(50, 2);
    EXPECT_TRUE(M().IsLevelOpen(3)) << "the level before has 50";
    // The sum is 1 + 2 + 3 = 6; the 9 set below is left out of it.
    M().pingGuoPaiFinishTime = 1;
    M().boLuoFanFinishTime = 2;
    M().mangGuoFanFinishTime = 3;
    M().pingGuoChaFinishTime = 9;
    EXPECT_EQ(M().zuHeTaoCan(), 6);
}

TEST_F(TotalGameManagerTest, PassLevelKeepsTheBestScoreSavesAndNeverWritesOutsideTheTable) {
    M().levelIndex = 1;
    M().PassLevel(2);
    // A worse result after a better one: the 2 must stay, both in memory and in the store.
    M().PassLevel(1);
    EXPECT_FLOAT_EQ(M().GetScore(1), 2);
    EXPECT_FLOAT_EQ(Store().GetFloat("starCount_1"), 2);
    EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 1);
    EXPECT_EQ(Store().GetInt("passChapterIndexMax"), 1);
    // Level 18 is chapter 3: slot 18 + 15 = 33, past the table's 30.
    M().levelIndex = 18;
    // Clears earlier entries, so that the "OutOfRange" found below comes from this PassLevel.
    stage::Log::Clear();
    M().PassLevel(3);
    EXPECT_TRUE(stage::Log::Contains("OutOfRange"));
    EXPECT_FALSE(Store().HasKey("starCount_33"));
    // 6 * 5 + 3 = 33, the same slot that PassLevel was refused.
    EXPECT_FLOAT_EQ(M().GetStarCount(6, 3), 0) << "slot 33 reads 0";
    // Writes to level 40, also past the table; the call must simply return.
    M().SetScore(1, 40);
    EXPECT_FLOAT_EQ(M().GetScore(-1), 0);
    EXPECT_FLOAT_EQ(M().GetScoreOnChapter(7), 0);
    // With everything open the chapter score is a fixed 20, whatever has been earned.
    M().openAllLevel = true;
    EXPECT_FLOAT_EQ(M().GetScoreOnChapter(0), 20);
}

TEST_F(TotalGameManagerTest, CatalogueLookupsNeverFail) {
    // Both entries share the key "Top_1". The key alone, or with an empty type, finds the first;
    // the type "Skirt" picks the second. An unknown type gives a blank entry with price 0 and
    // fengGeIndex -1.
    M().dressUpInfos = {{"Top", "Top_1", "", 1, 30, 2}, {"Skirt", "Top_1", "", 0, 50, 1}};
    EXPECT_EQ(M().GetDressUpInfo("Top_1").price, 30);
    EXPECT_EQ(M().GetDressUpInfo("Skirt", "Top_1").price, 50);
    EXPECT_EQ(M().GetDressUpInfo("", "Top_1").price, 30);
    DressUpInfo blank = M().GetDressUpInfo("Hat", "Top_1");
    EXPECT_EQ(blank.price, 0);
    EXPECT_EQ(blank.fengGeIndex, -1);
}

TEST_F(TotalGameManagerTest, TheOwnedTextFollowsTheLanguage) {
    MyAppLanguage::Set(MyAppLanguageType::Chinese);
    EXPECT_EQ(TotalGameManager::GetYiYongYou(), "已拥有");
    MyAppLanguage::Set(MyAppLanguageType::English);
    EXPECT_EQ(TotalGameManager::GetYiYongYou(), "Already owned");
}

TEST_F(TotalGameManagerTest, SavedProgressIsReadBackAndHostileValuesReadAsTheScenesOwn) {
    // Stored before the first M() call of this test, so that the manager meets these values when
    // it reads its progress.
    Store().SetFloat("starCount_1", 3);
    Store().SetFloat("starCount_2", -1);
    Store().SetString("starCount_3", "3");
    Store().SetFloat("starCount_4", 1e9f);
    Store().SetInt("goldCoin", 12);
    Store().SetInt("passLevelIndexMax", 99999);
    Store().SetString("goldCoin2", "lots");
    Store().SetString("LastLevel", "Level2");
    EXPECT_FLOAT_EQ(M().LevelScore(1), 3);
    // Negative, text instead of a number, and far too large: all three count as no score.
    for (int level : {2, 3, 4}) EXPECT_FLOAT_EQ(M().LevelScore(level), 0) << level;
    EXPECT_EQ(M().goldCoin, 12);
    EXPECT_EQ(M().goldCoin2, 0);
    EXPECT_EQ(M().passLevelIndexMax, -1);
    EXPECT_EQ(PlayerSaveData::GetLastLevel(), 0);
    EXPECT_EQ(Store().GetString("starCount_3"), "3") << "nothing is rewritten by reading";
}

TEST_F(TotalGameManagerTest, VictoryRecordsTheChapterOfItsScene) {
    // The name has to be "Level" plus a number from 1 up and nothing after it; the chapter is that
    // number minus 1. Anything else gives -1.
    const std::pair<const char*, int> cases[] = {
        {"Level1", 0}, {"Level7", 6}, {"Level", -1}, {"Level0", -1}, {"Level2b", -1}, {"Map", -1}};
    for (auto [name, chapter] : cases) EXPECT_EQ(VictoryView::ChapterOfScene(name), chapter) << name;
    EXPECT_EQ(StarsOfScore(0), 0);
    // Fractions are dropped and the result is held between 0 and 3, so 50 gives 3 and -1 gives 0.
    EXPECT_EQ(StarsOfScore(2.4f), 2);
    EXPECT_EQ(StarsOfScore(50), 3);
    EXPECT_EQ(StarsOfScore(-1), 0);
}

}  // namespace
