// The game remembers the child: chapter 2 played to its end, then the game started again on
// the same settings file shows chapter 2's stars on the map, marks chapter 3 as next and
// opens scrolled to chapter 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/shell/total_game_manager.h"
#include "stage/core/game_object.h"
#include "stage/core/settings_store.h"
#include "stage/store/sqlite_settings_store.h"
#include "stage/ui/scroll_rect.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// Holds the path of a settings file named after the process id, so that test processes running
// side by side don't share one. Declare it before any harness that uses the file: locals are
// destroyed in reverse order, so the engine goes first and the file is deleted after it.
struct TempStore {
    std::string path = (std::filesystem::temp_directory_path() / ("wandlight_progress_test_" + std::to_string(::getpid()) + ".db")).string();
    TempStore() { Clean(); }
    ~TempStore() { Clean(); }
    void Clean() const {
        // SQLite may keep "-wal" and "-shm" files beside the database, and leftovers could reach
        // the next run. Removing a file that doesn't exist is not an error.
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    }
};

const std::string kButtons = "Canvas/ScrollView/Viewport/Content/Buttons/";

// A missing object counts as not shown, so an expectation of false also holds when the path names
// nothing.
bool Shown(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    return o && o->ActiveInHierarchy();
}

TEST(ProgressScenario, AFinishedChapterShowsItsStarsOnTheMapAfterARestart) {
    TempStore file;
    {
        // The block destroys the first engine before the second opens the same file, so what the
        // map shows later can only have come through that file.
        stage::testing::Harness h;
        // Swapped in before the script plays, so the chapter's progress is written to the file.
        h.GetEngine().ReplaceStore(OpenSettingsFile(file.path));
        // Something else the store holds stays through it all.
        h.GetEngine().Store().SetString("DressUpData", "{Top|Top_1}&");
        std::string failure;
        ASSERT_TRUE(h.PlayScript("chapter2", failure)) << failure;
    }
    stage::testing::Harness h;
    h.GetEngine().ReplaceStore(OpenSettingsFile(file.path));
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Seconds(1.0f);
    // Objects are numbered from 0, so "1" is chapter 2 and "2" below is chapter 3.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Shown(h, kButtons + "1/Stars/Star" + std::to_string(k))) << k;
    for (int chapter : {0, 2, 3, 4, 5, 6})
        EXPECT_FALSE(Shown(h, kButtons + std::to_string(chapter) + "/Stars")) << chapter;
    EXPECT_TRUE(Shown(h, kButtons + "2/Next")) << "the chapter after the one finished";
    EXPECT_FALSE(Shown(h, kButtons + "0/Next"));
    EXPECT_FALSE(Shown(h, kButtons + "1/Next"));
    auto* scroll = h.Find("Canvas/ScrollView")->GetComponent<ScrollRect>();
    // Chapter index 1 of 7 gives about 0.143, and the tolerance accepts roughly 0.123 to 0.163.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f / 7.0f, 0.02f) << "opened at chapter 2";
    EXPECT_EQ(h.GetEngine().Store().GetString("DressUpData"), "{Top|Top_1}&");
}

TEST(ProgressScenario, TheNameUnderAMedallionOpensItsChapter) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Seconds(1.0f);
    ASSERT_TRUE(h.Tap(kButtons + "0/Name"));
    h.Seconds(0.1f);
    // The default of -1 tells a key never written from a stored 0, which is the first chapter's
    // index.
    EXPECT_EQ(h.GetEngine().Store().GetInt("LastLevel", -1), 0) << "the word chose chapter 1";
}

TEST(ProgressScenario, HostileSavedProgressShowsAnEmptyMapAndLosesNothingElse) {
    stage::testing::Harness h;
    SettingsStore& store = h.GetEngine().Store();
    // Each entry is bad in its own way: words where a number belongs, a float far beyond the int
    // range, negatives and the text "nan". They must be in the store before the map loads.
    store.SetString("starCount_0", "three");
    store.SetFloat("starCount_1", 1e30f);
    store.SetFloat("starCount_2", -3);
    store.SetString("starCount_3", "nan");
    store.SetInt("passChapterIndexMax", -7);
    store.SetString("LastLevel", "x");
    // A valid setting among the bad ones, checked at the end to show that it survives.
    store.SetInt("MyAppLanguage", 1);
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Seconds(1.0f);
    for (int chapter = 0; chapter < 7; ++chapter)
        EXPECT_FALSE(Shown(h, kButtons + std::to_string(chapter) + "/Stars")) << chapter;
    EXPECT_TRUE(Shown(h, kButtons + "0/Next"));
    // The stored -7 must come out as 0, which fits the first chapter being marked as next.
    EXPECT_EQ(wl::TotalGameManager::Instance()->passChapterIndexMax, 0);
    EXPECT_EQ(store.GetString("starCount_0"), "three") << "read as nothing, not rewritten";
    EXPECT_EQ(store.GetInt("MyAppLanguage"), 1);
}

}  // namespace
