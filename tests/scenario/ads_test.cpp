// Ads as a child meets them, by input and time only: the start-up loading bar with the
// app-open ad, a locked dress-up item unlocked by a rewarded video (closed early first),
// the video that ends after the child left the scene, and interstitials across scene
// changes never closer than thirty seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/dress_up/reward_btn.h"
#include "game/services/ad_panels.h"
#include "game/services/ad_setup.h"
#include "game/services/ad_stand_ins.h"
#include "game/services/my_ad_manager.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/core/time.h"
#include "stage/platform/paths.h"
#include "stage/platform/screen.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

constexpr const char* kList = "Canvas/DressUp/ItemList/Viewport/Content/";
constexpr const char* kCats = "Canvas/DressUp/Class1Panel/";
constexpr const char* kMissOk = "MyADManager/MissRewardView/Card/OkButton";

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { h.AddOffscreenRenderer(); }
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }
    SettingsStore& Store() { return h.GetEngine().Store(); }
    std::string Scene() { return h.GetEngine().Scenes().ActiveScene()->Name(); }
    // Steps frames until `done` (at most `seconds`); false when it never came.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) h.Frames(1);
        return done();
    }
    bool Shown(const std::string& path) {
        GameObject* o = h.Find(path);
        return o && o->ActiveInHierarchy() && CanvasGroup::EffectiveAlpha(o) > 0.9f;
    }
    // The badge over a locked item of the list, or empty when there is none.
    std::string Badge(const std::string& item) {
        GameObject* o = h.Find(std::string(kList) + item);
        auto* b = o ? o->GetComponent<RewardBtn>() : nullptr;
        return b && b->btnEntity ? std::string(kList) + item + "/" + b->btnEntity->Name() : "";
    }
    AdCardStandIn* Card() { return FindObjectOfType<AdCardStandIn>(); }
    // A finger dragged from an object by `by` (1080-unit screen heights), over `seconds`.
    void Drag(const std::string& from, Vec2 by, float seconds = 0.4f) {
        Vec2 p;
        ASSERT_TRUE(h.ScreenPointOf(from, p));
        const Vec2 to = p + by * (float(Screen::Height()) / 1080.0f);
        h.PointerDown(p);
        const int steps = std::max(1, int(seconds * 60));
        for (int i = 1; i <= steps; ++i) {
            h.PointerMove(p + (to - p) * (float(i) / float(steps)));
            h.Frames(1);
        }
        h.PointerUp(to);
        h.Frames(1);
    }
    stage::testing::Harness h;
};

TEST_F(AdsTest, ALockedItemOpensOnlyForAVideoWatchedToTheEnd) {
    ASSERT_TRUE(h.LoadScene("DressUp"));
    ASSERT_TRUE(AdSetup::Begin("fill"));
    // Start-up: the loading bar, the app-open ad over it, then the banner.
    h.Seconds(1.5f);
    EXPECT_TRUE(Shown("MyADManager/Loading"));
    ASSERT_TRUE(Until([&] { return Card() != nullptr; }, 2)) << "the app-open ad";
    EXPECT_EQ(Card()->kind, AdCardKind::AppOpen);
    ASSERT_TRUE(Until([&] { return FindObjectOfType<BannerStandIn>() != nullptr; }, 6));
    EXPECT_FALSE(Shown("MyADManager/Loading"));
    EXPECT_EQ(Card(), nullptr);
    h.Seconds(0.5f);  // the scene settles above the banner

    ASSERT_TRUE(h.Tap(std::string(kCats) + "Cat_项链"));
    h.Seconds(0.8f);
    Drag(std::string(kList) + "Item_项链_1", {0, 500});  // the last necklaces into view
    h.Seconds(1.2f);
    const std::string badge = Badge("Item_项链_3");
    ASSERT_FALSE(badge.empty()) << "locked";
    EXPECT_TRUE(Badge("Item_项链_1").empty()) << "the others are free";

    // No video yet: the panel says so and a video is asked for, once.
    ASSERT_TRUE(h.Tap(badge));
    EXPECT_TRUE(MissRewardView::Instance()->Showing());
    h.Seconds(0.4f);
    ASSERT_TRUE(h.Tap(badge));  // lands on the panel
    EXPECT_EQ(Simulator().CallCount("IsRewardVideoReady"), 1);
    h.Seconds(1);
    ASSERT_TRUE(h.Tap(kMissOk));
    EXPECT_FALSE(MissRewardView::Instance()->Showing());

    // Ready now: the wait panel, then the video; closed early it unlocks nothing.
    ASSERT_TRUE(h.Tap(badge));
    EXPECT_TRUE(WaitView::Instance()->Showing());
    ASSERT_TRUE(h.Tap(badge));  // a second tap while it starts asks for nothing more
    ASSERT_TRUE(Until([&] { return Card() != nullptr; }, 1));
    EXPECT_EQ(Card()->kind, AdCardKind::Rewarded);
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 1);
    h.Seconds(2);
    ASSERT_TRUE(h.Tap(Card()->closeBtn->GetGameObject()->Path()));
    h.Frames(3);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Badge("Item_项链_3"), badge) << "closed early: still locked";
    EXPECT_FALSE(Store().HasKey("项链|项链_3"));

    // Watched to the end: unlocked, for good.
    ASSERT_TRUE(h.Tap(badge));
    EXPECT_EQ(Simulator().CallCount("IsRewardVideoReady"), 2) << "the next video is asked for";
    h.Seconds(1.2f);
    ASSERT_TRUE(h.Tap(kMissOk));
    ASSERT_TRUE(h.Tap(badge));
    ASSERT_TRUE(Until([&] { return Card() != nullptr; }, 1));
    ASSERT_TRUE(Until([&] { return Card() == nullptr; }, 6)) << "the video ends by itself";
    h.Frames(3);
    EXPECT_TRUE(Badge("Item_项链_3").empty());
    EXPECT_EQ(Store().GetInt("项链|项链_3"), 1);
    EXPECT_TRUE(TotalGameManager::Instance()->IsDressUpItemUnLock("项链|项链_3"));
    ASSERT_TRUE(h.Tap(std::string(kList) + "Item_项链_3"));
    h.Seconds(0.5f);
    GameObject* worn = h.Find("Canvas/DressUp/Stage/Model/Entity_项链/项链_3");
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->ActiveInHierarchy()) << "the unlocked necklace is worn";
}

// Chapter 1's own script up to its dress-up screen, as a file of its own.
std::string ChapterOneToTheDressUp() {
    std::ifstream in(Paths::ContentDir() + "/autoplay/chapter1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = R"({"waitVisible": "Canvas/DressUpRoom/DressUp/Class1Panel")";
    const size_t at = text.find(marker);
    if (at == std::string::npos) return "";
    text = text.substr(0, at) + marker + R"(, "alpha": 0.9}, {"wait": 0.6}]})";
    const std::string path = ::testing::TempDir() + "chapter1_to_dress_up.json";
    std::ofstream(path) << text;
    return path;
}

TEST_F(AdsTest, AVideoEndingAfterTheChildLeftStillUnlocksTheItem) {
    const std::string script = ChapterOneToTheDressUp();
    ASSERT_FALSE(script.empty());
    bool begun = false;
    std::string failure;
    ASSERT_TRUE(h.PlayScript(script, failure, [&] {
        if (begun) return;
        begun = true;
        ASSERT_TRUE(AdSetup::Begin("fill"));
        MyADManager::Instance()->isAutoShowOpen = false;
    })) << failure;
    // A plug-in that plays the video in a window of its own, answering after four seconds.
    Simulator().SetAnswers("ShowRewardVideo", {{4.0f, "RewardFinish"}});
    const std::string list = "Canvas/DressUpRoom/DressUp/ItemList/Viewport/Content/";
    ASSERT_TRUE(h.Tap("Canvas/DressUpRoom/DressUp/Class1Panel/Cat_裙子"));
    h.Seconds(0.8f);
    Drag(list + "Item_裙子_1", {0, 500});
    h.Seconds(1.2f);
    auto* locked = h.Find(list + "Item_裙子_3")->GetComponent<RewardBtn>();
    ASSERT_TRUE(locked && locked->btnEntity);
    const std::string badge = list + "Item_裙子_3/" + locked->btnEntity->Name();
    ASSERT_TRUE(h.Tap(badge));
    h.Seconds(1.2f);
    ASSERT_TRUE(h.Tap(kMissOk));
    ASSERT_TRUE(h.Tap(badge));
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 1);
    const int errors = Log::ErrorCount();
    h.Back();  // the child leaves for the map while the video plays
    ASSERT_TRUE(Until([&] { return Scene() == "Map"; }, 4)) << Scene();
    h.Seconds(3);
    EXPECT_EQ(Store().GetInt("裙子|裙子_3"), 1) << "unlocked though its scene is gone";
    EXPECT_TRUE(TotalGameManager::Instance()->IsDressUpItemUnLock("裙子|裙子_3"));
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(AdsTest, InterstitialsStayThirtySecondsApartAcrossSceneChanges) {
    Store().SetInt("RateUs1Time", 1);
    ASSERT_TRUE(h.LoadScene("Map"));
    ASSERT_TRUE(AdSetup::Begin("fill"));
    MyADManager::Instance()->isAutoShowOpen = false;
    std::vector<float> shownAt;
    // Frames of the loading screen with the banner up, past the first of each visit (the
    // plug-in takes the banner away a frame after it is asked to).
    int loadingFramesWithBanner = 0, loadingFrames = 0, intoLoading = 0;
    auto watch = [&] {
        intoLoading = Scene() == "Loading" ? intoLoading + 1 : 0;
        if (intoLoading > 1) {
            ++loadingFrames;
            if (FindObjectOfType<BannerStandIn>()) ++loadingFramesWithBanner;
        }
        const size_t n = size_t(Simulator().CallCount("ShowAdmobInterstitial") +
                                Simulator().CallCount("ShowChartBoostInterstitial"));
        while (shownAt.size() < n) shownAt.push_back(Time::Now());
    };
    auto wait = [&](float s) {
        for (int i = 0; i < int(s * 60); ++i) {
            h.Frames(1);
            watch();
        }
    };
    auto closeCard = [&] {
        if (AdCardStandIn* card = Card()) {
            ASSERT_TRUE(h.Tap(card->closeBtn->GetGameObject()->Path()));
        }
    };
    auto openChapter = [&](int i, const std::string& scene) {
        Vec2 from;
        ASSERT_TRUE(h.ScreenPointOf("Canvas/TopBar/group_badge_scale/TitleBadge", from));
        h.PointerDown(from);
        for (int k = 1; k <= 20; ++k) {
            h.PointerMove(from + Vec2{0, 80.0f * float(k)});
            h.Frames(2);
        }
        h.PointerUp(from + Vec2{0, 1600});
        wait(1.5f);
        ASSERT_TRUE(h.Tap("Canvas/ScrollView/Viewport/Content/Buttons/" + std::to_string(i)));
        for (int k = 0; k < 600 && Scene() != scene; ++k) {
            wait(1.0f / 60);
            closeCard();
        }
        ASSERT_EQ(Scene(), scene);
        wait(1);
        closeCard();
    };
    auto backToMap = [&] {
        h.Back();
        for (int k = 0; k < 600 && Scene() != "Map"; ++k) {
            wait(1.0f / 60);
            closeCard();
        }
        ASSERT_EQ(Scene(), "Map");
        wait(1.2f);
        closeCard();
    };
    wait(1.2f);
    openChapter(0, "Level1");  // the first scene change: within 30 s of the start, none
    backToMap();
    wait(31 - Time::Now());
    openChapter(1, "Level2");  // one now
    backToMap();               // a few seconds later: none
    openChapter(0, "Level1");
    backToMap();
    wait(shownAt.empty() ? 0 : shownAt.back() + 31 - Time::Now());
    openChapter(1, "Level2");  // due again
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_GE(shownAt[1] - shownAt[0], 30);
    EXPECT_GT(shownAt[0], 30);
    EXPECT_GT(loadingFrames, 0);
    EXPECT_EQ(loadingFramesWithBanner, 0) << "the banner goes while a scene loads";
    EXPECT_NE(FindObjectOfType<BannerStandIn>(), nullptr) << "and comes back with the scene";
}

}  // namespace

namespace {

// The scripts that show each ad path (run with --ads fill) keep passing.
TEST(AdScripts, TheAdToursPlayWithEveryAdFilled) {
    for (const char* script : {"ads_dressup", "ads_tour"}) {
        stage::testing::Harness h;
        bool begun = false;
        std::string failure;
        EXPECT_TRUE(h.PlayScript(script, failure, [&] {
            if (!begun) begun = AdSetup::Begin("fill");
        })) << script << ": " << failure;
        EXPECT_TRUE(begun);
    }
}

}  // namespace
