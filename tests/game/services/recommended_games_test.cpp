/*
 * Runs the three panels of recommended games against a local PromoServer and checks what each
 * entry shows in the end. A test loads the panels with a path that picks how the server answers,
 * shows a panel, and settles until the list and the icons have come in. Every entry starts with
 * the text "authored", so a text still reading that means it was not filled. Each test has a cache
 * directory of its own, which the offline test relies on. Lists and icons arrive over real
 * sockets, so frames alone are not enough to wait for them.
 */
#include "game/services/recommended_games.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "game/services/http_post_and_get.h"
#include "game/services/parental_gate.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/net/http_client.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"
#include "tests/support/promo_server.h"

using namespace stage;
using namespace stage::testing;
using namespace wl;

namespace {

// An entry with an authored picture and text.
std::string Item(const std::string& parent, const std::string& name, int x) {
    // Components refer to other objects by their full path from the canvas, so the entry must be
    // told the path of the parent it will be placed under.
    std::string path = parent + "/" + name;
    return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) +
           R"(, 0], "size": [200, 200]},
      "components": [{"type": "Image", "sprite": "common/button"}, {"type": "Button"},
                     {"type": "RecommendedGameDisplayItem", "image": ")" +
           path + R"(", "txt": ")" + path + R"(/Label"}],
      "children": [{"name": "Label", "rect": {"size": [200, 60]},
                    "components": [{"type": "Text", "text": "authored"}]}]})";
}

// `children` is pasted between the brackets as it is: the caller puts commas between several
// objects and none at the ends. The default gives an empty array.
std::string View(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "rect": {"size": [1600, 900]},
      "components": [{"type": "ViewItemDisplay", "displayAnimType": "Fade"}], "children": [)" +
           children + "]}";
}

// The three panels on one canvas.
std::string PanelsScene() {
    // The entries' paths name their future parents, so a change to a panel's name in the scene
    // below has to be made here too.
    std::string exitItems = Item("Canvas/Exit/Scale", "I0", -300) + "," +
                            Item("Canvas/Exit/Scale", "I1", 0) + "," +
                            Item("Canvas/Exit/Scale", "I2", 300);
    std::string overItems =
        Item("Canvas/Over/Scale", "I0", -150) + "," + Item("Canvas/Over/Scale", "I1", 150);
    std::string topItems = Item("Canvas/More/Scale", "T0", -300) + "," +
                           Item("Canvas/More/Scale", "T1", 0) + "," +
                           Item("Canvas/More/Scale", "T2", 300);
    // Each panel lists its entries by path. "More" also has an inactive Template, from which the
    // grid under Content is filled, so its number of grid items depends on the list and not on the
    // scene.
    return R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "Exit", "rect": {"size": [1920, 1080]},
         "components": [{"type": "ExitWithRecommendedGame", "BGView": "Canvas/Exit/BG",
            "scaleView": "Canvas/Exit/Scale",
            "displayItems": ["Canvas/Exit/Scale/I0", "Canvas/Exit/Scale/I1", "Canvas/Exit/Scale/I2"]}],
         "children": [)" +
           View("BG") + "," + View("Scale", exitItems) + R"(]},
        {"name": "Over", "rect": {"size": [1920, 1080]},
         "components": [{"type": "GameOverWithRecommendedGame", "BGView": "Canvas/Over/BG",
            "scaleView": "Canvas/Over/Scale",
            "displayItems": ["Canvas/Over/Scale/I0", "Canvas/Over/Scale/I1"]}],
         "children": [)" +
           View("BG") + "," + View("Scale", overItems) + R"(]},
        {"name": "More", "rect": {"size": [1920, 1080]},
         "components": [{"type": "RecommendedGameListCtrl", "scaleView": "Canvas/More/Scale",
            "topViewItems": ["Canvas/More/Scale/T0", "Canvas/More/Scale/T1", "Canvas/More/Scale/T2"],
            "itemTemplate": "Canvas/More/Scale/Template",
            "subViewContent": "Canvas/More/Scale/Content/Grid",
            "ScrollViewContent": "Canvas/More/Scale/Content"}],
         "children": [)" +
           View("Scale", topItems + "," +
                             R"({"name": "Template", "active": false, "rect": {"size": [200, 200]},
              "components": [{"type": "Image"}, {"type": "Button"},
                {"type": "RecommendedGameDisplayItem", "image": "Canvas/More/Scale/Template",
                 "txt": "Canvas/More/Scale/Template/Label"}],
              "children": [{"name": "Label", "rect": {"size": [200, 60]},
                            "components": [{"type": "Text"}]}]},
             {"name": "Content", "rect": {"size": [1600, 300]}, "children": [
               {"name": "Grid", "rect": {"size": [1600, 100]}}]})") +
           R"(]}
      ]}]})";
}

class RecommendedGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // cache. The directory is removed before use as well, in case an earlier process with the
        // same id left one behind.
        cache = std::filesystem::temp_directory_path() /
                ("wl-promo-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cache);
        // Set before any panel is loaded, so that lists and icons are kept in this directory and
        // not in the user's own cache.
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        h.AddOffscreenRenderer();
        server.SetApps(PromoServer::Apps(7));
    }
    void TearDown() override {
        // The base address and the environment variable belong to the whole process, not to the
        // fixture, and would reach into the next test.
        HttpPostAndGet::SetBaseUrl("");
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(cache);
    }
    void Load(const std::string& way) {
        // `way` becomes the first part of the address and tells the server how to answer. It is
        // set before the scene loads, so no panel can fetch with the address of the load before.
        HttpPostAndGet::SetBaseUrl(server.Base(way));
        ASSERT_TRUE(h.LoadSceneJson(PanelsScene(), "Panels"));
        h.Frames(2);
    }
    // Frames until nothing is pending (the network answered, icons included), then a few more.
    void Settle() {
        // The answers take real time, so each turn sleeps 1 ms besides running a frame. The limit
        // of 2000 turns keeps a request that does not end from hanging the test; the checks that
        // follow then fail instead.
        for (int i = 0; i < 2000 && HttpClient::Get().Pending() > 0; ++i) {
            h.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A list that has just arrived leads to requests for its icons in the frames after it.
        // Pending() can therefore be 0 between the two, and a single wait would stop too early.
        h.Frames(10);
        for (int i = 0; i < 2000 && HttpClient::Get().Pending() > 0; ++i) {
            h.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.Frames(5);
    }
    std::string TextOf(const std::string& item) {
        return h.Find(item + "/Label")->GetComponent<Text>()->GetText();
    }
    bool HasIcon(const std::string& item) {
        auto sprite = h.Find(item)->GetComponent<Image>()->GetSprite();
        // The server's icons are 8 pixels wide and the authored picture is not, so the width tells
        // which of the two is shown.
        return sprite && sprite->GetTexture() && sprite->GetTexture()->Width() == 8;
    }
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }

    // Members are destroyed in reverse order: the server goes first, then the harness.
    std::filesystem::path cache;
    Harness h;
    PromoServer server;
};

TEST_F(RecommendedGamesTest, TheExitDialogShowsThreeDistinctGamesWithTheirIcons) {
    Load("/good");
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    std::set<std::string> names;
    for (const char* i : {"I0", "I1", "I2"}) {
        std::string item = std::string("Canvas/Exit/Scale/") + i;
        names.insert(TextOf(item));
        EXPECT_TRUE(HasIcon(item)) << item;
    }
    // Three names in a set mean that no game was picked twice; the check below rules out that one
    // of the three is the authored text.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_FALSE(names.count("authored"));
    EXPECT_EQ(ExitWithRecommendedGame::Instance->appInfoList.size(), 7u);
    // Shown again in the same scene, the dialog uses the list it already has. A newly loaded scene
    // would fetch once more.
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    EXPECT_EQ(server.Hits("/good/port/api/appList?type=1"), 1) << "one fetch per scene lifetime";
}

TEST_F(RecommendedGamesTest, TwoRecordsFillTwoEntriesAndTheThirdKeepsItsAuthoredContent) {
    server.SetApps(PromoServer::Apps(2));
    Load("/good");
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    EXPECT_NE(TextOf("Canvas/Exit/Scale/I0"), "authored");
    EXPECT_NE(TextOf("Canvas/Exit/Scale/I1"), "authored");
    // With two records for three entries the third is left as authored, neither emptied nor filled
    // with a repeat.
    EXPECT_EQ(TextOf("Canvas/Exit/Scale/I2"), "authored");
    EXPECT_FALSE(HasIcon("Canvas/Exit/Scale/I2"));
}

TEST_F(RecommendedGamesTest, TheMoreGamesScreenSizesItsGridAndFetchesOnce) {
    Load("/good");
    auto* more = RecommendedGameListCtrl::Instance;
    more->Show();
    // The second Show comes before the first one's answers, so it must notice requests that are
    // still under way and not just lists that have arrived.
    more->Show();
    Settle();
    // This panel needs two lists, type 2 and type 5, and asks for each once.
    EXPECT_EQ(server.Hits("/good/port/api/appList?type=2"), 1);
    EXPECT_EQ(server.Hits("/good/port/api/appList?type=5"), 1);
    EXPECT_FLOAT_EQ(more->subViewContent->Size().y, 420);
    // Half of the height of 420, downwards, which keeps the upper edge of the grid in place as it
    // grows.
    EXPECT_FLOAT_EQ(more->subViewContent->AnchoredPosition().y, -210);
    EXPECT_FLOAT_EQ(more->ScrollViewContent->Size().y, 814);
    ASSERT_EQ(more->GridItems().size(), 7u);
    EXPECT_EQ(more->GridItems()[6]->txt->GetText(), "Game 7");
    EXPECT_EQ(TextOf("Canvas/More/Scale/T0"), "Game 1");
    EXPECT_EQ(TextOf("Canvas/More/Scale/T2"), "Game 3");
}

TEST_F(RecommendedGamesTest, ACountAboveTheRecordsFillsOnlyTheRecords) {
    // The second argument is the count the server announces, here 9 for two records.
    server.SetApps(PromoServer::Apps(2), 9);
    Load("/good");
    RecommendedGameListCtrl::Instance->Show();
    Settle();
    EXPECT_EQ(RecommendedGameListCtrl::Instance->GridItems().size(), 2u);
    // The same height as with seven games, although just two items exist. The number of items
    // follows the records, so code that walks the grid must go by GridItems() and not by the
    // announced count.
    EXPECT_FLOAT_EQ(RecommendedGameListCtrl::Instance->subViewContent->Size().y, 420);
    EXPECT_EQ(TextOf("Canvas/More/Scale/T2"), "authored");
}

TEST_F(RecommendedGamesTest, EveryBadAnswerKeepsTheAuthoredEntriesAndAGoodListShowsAfter) {
    // Set before the first request, so that all the bad answers below are judged by the same
    // limits. The size of a body keeps its default.
    HttpClient::Get().SetLimits({2000, 1500, HttpLimits{}.maxBodyBytes, 3});
    // The bad answers come before the good one on purpose. A good list is kept in the cache and
    // shown when a later fetch fails, so after "/good" the entries would no longer read
    // "authored".
    for (const char* way :
         {"/truncated", "/oversized", "/wrongtype", "/loop", "/tofile", "/status500", "/slow"}) {
        Log::Clear();
        Load(way);
        GameOverWithRecommendedGame::Instance->Show();
        Settle();
        EXPECT_EQ(TextOf("Canvas/Over/Scale/I0"), "authored") << way;
        // Which line appears depends on where it went wrong: the list reader logs a body it cannot
        // use, the network side a request that failed.
        EXPECT_TRUE(Log::Contains("获取数据失败") || Log::Contains("failed")) << way;
    }
    server.Release();
    Load("/good");
    GameOverWithRecommendedGame::Instance->Show();
    Settle();
    EXPECT_NE(TextOf("Canvas/Over/Scale/I0"), "authored");
    EXPECT_TRUE(HasIcon("Canvas/Over/Scale/I0"));
}

TEST_F(RecommendedGamesTest, OfflineTheKeptListAndIconsShow) {
    Load("/good");
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    std::string shown = TextOf("Canvas/Exit/Scale/I0");
    ASSERT_NE(shown, "authored");
    // Counted after the first scene has settled, with its icon requests included.
    int hits = server.TotalHits();
    Load("/nothing-here");  // the server no longer answers lists or icons
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    EXPECT_NE(TextOf("Canvas/Exit/Scale/I0"), "authored");
    EXPECT_TRUE(HasIcon("Canvas/Exit/Scale/I0")) << "icons come from the cache";
    // One request more: the panel still tries for a new list, falls back on the kept one when that
    // fails, and takes the icons from the cache without asking.
    EXPECT_EQ(server.TotalHits(), hits + 1) << "only the list was asked for";
}

TEST_F(RecommendedGamesTest, AnIconThatIsNotAPictureLeavesTheAuthoredPicture) {
    auto apps = PromoServer::Apps(3);
    // substr(5) cuts off "Game ", so "Game 1" asks for bad-1.png. Each entry has its own address,
    // and none of them can be served by another's icon.
    for (auto& a : apps) a.image = "/good/icon/bad-" + a.name.substr(5) + ".png";
    server.SetApps(apps);
    Load("/good");
    Log::Clear();
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    EXPECT_NE(TextOf("Canvas/Exit/Scale/I0"), "authored");
    // The entry takes its name from the record even though the icon is unusable, and keeps a valid
    // sprite. A failed icon must not leave the picture empty.
    auto sprite = h.Find("Canvas/Exit/Scale/I0")->GetComponent<Image>()->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_NE(sprite->GetTexture()->Width(), 8);
    EXPECT_TRUE(Log::Contains("is not a picture"));
}

TEST_F(RecommendedGamesTest, AnEntryOpensItsStoreLinkOnlyPastTheParentalGate) {
    Load("/good");
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    auto* item = h.Find("Canvas/Exit/Scale/I0")->GetComponent<RecommendedGameDisplayItem>();
    item->Click();
    h.Frames(20);
    ASSERT_NE(ParentalGate::Current(), nullptr);
    EXPECT_EQ(Simulator().CallCount("ShowNewGame"), 0);
    ParentalGate* gate = ParentalGate::Current();
    for (char c : std::to_string(gate->Expected())) gate->Press(c - '0');
    h.Frames(2);
    ASSERT_EQ(Simulator().CallCount("ShowNewGame"), 1);
    // The plug-in is given the entry's link unchanged.
    EXPECT_EQ(Simulator().Calls().back().argument, item->link);

    // Written straight into the entry, past the reader that would have dropped such a record. The
    // entry checks its link again when clicked, before any gate opens.
    item->link = "javascript:alert(1)";
    item->Click();
    h.Frames(20);
    EXPECT_EQ(ParentalGate::Current(), nullptr) << "a refused link asks nothing";
    EXPECT_EQ(Simulator().CallCount("ShowNewGame"), 1);
}

TEST_F(RecommendedGamesTest, WithoutAServerNothingIsFetched) {
    HttpPostAndGet::SetBaseUrl("");
    ASSERT_TRUE(h.LoadSceneJson(PanelsScene(), "Panels"));
    ExitWithRecommendedGame::Instance->Show();
    Settle();
    // The server is running and counting, so zero hits means that no request was sent, not that
    // one failed.
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_EQ(TextOf("Canvas/Exit/Scale/I0"), "authored");
}

}  // namespace
