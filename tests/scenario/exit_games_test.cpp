// The exit dialog of the real start screen, by input, with three of the town's games from a
// cross-promotion server on the loopback address: names and icons show under the card, a tap
// on one asks a grown-up first; offline with nothing kept, no entry shows at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "game/services/http_post_and_get.h"
#include "game/services/parental_gate.h"
#include "stage/core/game_object.h"
#include "stage/net/http_client.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "tests/support/harness.h"
#include "tests/support/promo_server.h"

using namespace stage;
using stage::testing::PromoServer;

namespace {

class ExitGamesScenario : public ::testing::Test {
protected:
    void SetUp() override {
        cache = std::filesystem::temp_directory_path() /
                ("wl-exit-games-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(cache);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        h.AddOffscreenRenderer();
    }
    void TearDown() override {
        wl::HttpPostAndGet::SetBaseUrl("");
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(cache);
    }
    // The start screen's door opens the exit dialog; then frames until the network settled.
    void OpenExitDialog() {
        ASSERT_TRUE(h.LoadScene("Start"));
        h.Seconds(1.5f);
        ASSERT_TRUE(h.Tap("Canvas/Panel/group_music_fade/QuitButton"));
        for (int i = 0; i < 3; ++i) {
            h.Frames(10);
            for (int f = 0; f < 3000 && HttpClient::Get().Pending() > 0; ++f) {
                h.Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        h.Seconds(0.5f);
    }
    GameObject* Entry(int i) { return h.Find("ExitConfirm(Clone)/Games/G" + std::to_string(i)); }

    std::filesystem::path cache;
    stage::testing::Harness h;
    PromoServer server;
};

TEST_F(ExitGamesScenario, ThreeServedGamesShowWithTheirIconsAndATapAsksAGrownUp) {
    server.SetApps(PromoServer::Apps(3));
    wl::HttpPostAndGet::SetBaseUrl(server.Base("/good"));
    OpenExitDialog();
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        GameObject* entry = Entry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->ActiveInHierarchy()) << "entry " << i;
        names.insert(h.Find("ExitConfirm(Clone)/Games/G" + std::to_string(i) + "/Name")
                         ->GetComponent<Text>()->GetText());
        auto sprite = h.Find("ExitConfirm(Clone)/Games/G" + std::to_string(i) + "/Icon")
                          ->GetComponent<Image>()->GetSprite();
        ASSERT_TRUE(sprite && sprite->GetTexture());
        EXPECT_EQ(sprite->GetTexture()->Width(), 8) << "entry " << i << " keeps its placeholder";
    }
    EXPECT_EQ(names, (std::set<std::string>{"Game 1", "Game 2", "Game 3"}));

    ASSERT_TRUE(h.Tap("ExitConfirm(Clone)/Games/G1"));
    h.Seconds(0.5f);
    EXPECT_NE(wl::ParentalGate::Current(), nullptr) << "a store link opened without the gate";
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    // Back closes the gate only: the exit dialog is still there, and takes the next back.
    h.Back();
    h.Seconds(0.5f);
    EXPECT_EQ(wl::ParentalGate::Current(), nullptr);
    ASSERT_NE(h.Find("ExitConfirm(Clone)"), nullptr);
    h.Back();
    h.Seconds(0.5f);
    EXPECT_EQ(h.Find("ExitConfirm(Clone)"), nullptr);
    EXPECT_FALSE(h.GetEngine().QuitRequested());
}

TEST_F(ExitGamesScenario, OfflineWithNothingKeptNoEntryShows) {
    wl::HttpPostAndGet::SetBaseUrl("");  // no server given: nothing is fetched
    OpenExitDialog();
    ASSERT_NE(h.Find("ExitConfirm(Clone)/Panel/CloseButton"), nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Entry(i), nullptr);
        EXPECT_FALSE(Entry(i)->ActiveInHierarchy()) << "an empty entry " << i << " shows";
    }
    EXPECT_EQ(server.TotalHits(), 0);
}

// The start screen's more-games button leads to the store only past the gate.
TEST_F(ExitGamesScenario, TheStartScreensMoreGamesButtonAsksAGrownUpFirst) {
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(1.5f);
    ASSERT_TRUE(h.Tap("Canvas/Panel/group_music_fade/MoreButton"));
    h.Seconds(0.5f);
    EXPECT_NE(wl::ParentalGate::Current(), nullptr) << "the store opened without the gate";
    h.Back();
    h.Seconds(0.5f);
    EXPECT_EQ(wl::ParentalGate::Current(), nullptr);
    EXPECT_FALSE(h.GetEngine().QuitRequested());
}

}  // namespace
