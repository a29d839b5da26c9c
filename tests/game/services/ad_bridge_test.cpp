// The ad bridge against the desktop stand-in: start-up, interstitial pacing, background
// returns, the rewarded-video protocol and the banner's layout.
#include "game/services/my_ad_manager.h"

#include <algorithm>
#include <ctime>

#include <gtest/gtest.h>

#include "game/common/my_ad_event.h"
#include "game/services/ad_panels.h"
#include "game/services/ad_setup.h"
#include "game/services/my_ad_banner.h"
#include "stage/core/resources.h"
#include "stage/core/settings_store.h"
#include "stage/platform/application.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using namespace wl;

namespace {

// Holds a canvas and nothing else. The bridge does not come from the scene: AdSetup::Begin makes
// it, which lets a test load this scene and still have no bridge.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]}]})";

// GoogleTest builds a new fixture, and with it a new Harness, for each test. The loops inside a
// test share one, so plug-in call counts and stored settings carry over from case to case. Looping
// tests therefore compare counts with a value taken before the step, or destroy the bridge before
// the next case.
class AdBridgeTest : public ::testing::Test {
protected:
    // A bridge in `mode` (nothing answers in "offline"), without the start-up loading bar
    // unless `loading`.
    MyADManager* Begin(const std::string& mode = "offline", bool loading = false) {
        EXPECT_TRUE(h.LoadSceneJson(kScene));
        EXPECT_TRUE(AdSetup::Begin(mode));
        MyADManager* bridge = MyADManager::Instance();
        EXPECT_NE(bridge, nullptr);
        // The instance exists as soon as Begin returns, so the flag can be set before the frame
        // below runs. Set after that frame, it would come too late for whatever the bridge does in
        // its first one.
        if (bridge) bridge->isAutoShowOpen = loading;
        h.Frames(1);
        return bridge;
    }
    // Usable while the channel's back end is the simulator. The test that installs CallsKept reads
    // its own list of calls instead.
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }
    SettingsStore& Store() { return h.GetEngine().Store(); }
    // Scripts what the simulator posts back once `call` is made. Each answer pairs a delay in
    // seconds with a message, so {1.0f, "RewardFinish"} arrives one second after the call.
    void Answer(const std::string& call, std::vector<PluginAnswer> answers) {
        Simulator().SetAnswers(call, std::move(answers));
    }
    Harness h;
};

// ---- Interstitials ----

TEST_F(AdBridgeTest, EveryFifthInterstitialGoesToTheSecondNetwork) {
    // `stored` is the counter before the request, and the turn is decided by the number the
    // request will get. Stored 4 and 9 make it the 5th and 10th, which go to
    // ShowChartBoostInterstitial; stored 0, 3 and 10 make it the 1st, 4th and 11th, which go to
    // ShowAdmobInterstitial.
    struct Case {
        int stored;
        const char* network;
    };
    for (const Case c : {Case{0, "ShowAdmobInterstitial"}, Case{3, "ShowAdmobInterstitial"},
                         Case{4, "ShowChartBoostInterstitial"}, Case{9, "ShowChartBoostInterstitial"},
                         Case{10, "ShowAdmobInterstitial"}}) {
        MyADManager* bridge = Begin();
        Store().SetInt(MyADManager::kShowADTimeKey, c.stored);
        // A new bridge holds interstitials back for its first 30 s, so without this wait the
        // request would be refused whatever the counter says.
        h.Seconds(31);
        // Taken before the request because the simulator's counts still hold the calls of the
        // earlier cases.
        const int admob = Simulator().CallCount("ShowAdmobInterstitial");
        const int cb = Simulator().CallCount("ShowChartBoostInterstitial");
        bridge->ShowADWhenTimeOver();
        EXPECT_EQ(Simulator().CallCount(c.network),
                  (std::string(c.network) == "ShowAdmobInterstitial" ? admob : cb) + 1)
            << "stored " << c.stored;
        // The sum rises by exactly one, which rules out a request that goes to both networks.
        EXPECT_EQ(Simulator().CallCount("ShowAdmobInterstitial") +
                      Simulator().CallCount("ShowChartBoostInterstitial"),
                  admob + cb + 1);
        EXPECT_EQ(Store().GetInt(MyADManager::kShowADTimeKey), c.stored + 1);
        // The bridge outlives a scene change, so loading the scene again in Begin would not remove
        // it. It has to be destroyed here for the next case to start with a new 30 s wait.
        Destroy(bridge->GetGameObject());
        h.Frames(1);
    }
}

TEST_F(AdBridgeTest, InterstitialsWaitThirtySecondsFromStartAndFromEachOther) {
    MyADManager* bridge = Begin();
    // Adds up both networks, so the spacing checks do not depend on whose turn it is.
    auto shown = [&] {
        return Simulator().CallCount("ShowAdmobInterstitial") +
               Simulator().CallCount("ShowChartBoostInterstitial");
    };
    // Seconds since the start: refused at 20, shown at 31, refused at 41, shown at 62. A refused
    // request does not restart the wait. Had the one at 41 done so, the request at 62 would come
    // just 21 s later and be refused too.
    h.Seconds(20);
    bridge->ShowADWhenTimeOver();
    EXPECT_EQ(shown(), 0) << "none in the first 30 s";
    h.Seconds(11);
    bridge->ShowADWhenTimeOver();
    EXPECT_EQ(shown(), 1);
    h.Seconds(10);
    bridge->ShowADWhenTimeOver();
    EXPECT_EQ(shown(), 1) << "10 s after the last";
    // A direct request (a scene's MyInterADShow) is held to the same spacing.
    bridge->ShowAdmobInterstitial();
    EXPECT_EQ(shown(), 1);
    h.Seconds(21);
    bridge->ShowADWhenTimeOver();
    EXPECT_EQ(shown(), 2);
    bridge->ResetTimeOver();
    h.Seconds(29);
    bridge->ShowADWhenTimeOver();
    EXPECT_EQ(shown(), 2) << "the reset restarts the spacing";
}

TEST_F(AdBridgeTest, StaticEntriesDoNothingWithoutABridge) {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    // Waits out the 30 s spacing, so that it cannot be the reason why no call is made. What
    // remains is the absent bridge, which the static entries have to tolerate.
    h.Seconds(31);
    MyADManager::StaticShowADWhenTimeOver();
    MyADManager::StaticShowBanner();
    MyADManager::StaticShowAdmobInterstitial();
    EXPECT_TRUE(Simulator().Calls().empty());
}

// ---- Background ----

TEST_F(AdBridgeTest, ALongStayInTheBackgroundShowsTheAppOpenAdOnGoogleOnly) {
    // 119 s and 121 s bracket the limit of about two minutes for ADType::Google. The two other
    // types stay silent even past it, Honor after a full ten minutes.
    struct Case {
        ADType type;
        int secondsAway;
        int expected;
    };
    for (const Case c : {Case{ADType::Google, 119, 0}, Case{ADType::Google, 121, 1},
                         Case{ADType::Tencent, 121, 0}, Case{ADType::Honor, 600, 0}}) {
        MyADManager* bridge = Begin();
        bridge->aDType = c.type;
        const int before = Simulator().CallCount("showOpenBack");
        // Pausing does two things that the resume relies on: it raises isHouTai2QianTai and writes
        // the current time as text under dateTimeKey.
        Application::NotifyPause(true);
        EXPECT_TRUE(bridge->isHouTai2QianTai);
        long long stored = 0;
        ASSERT_TRUE(MyADManager::ParseDateTime(Store().GetString(bridge->dateTimeKey, ""), stored));
        // The clock may move on between the write and this check, and the text form may drop
        // fractions, so two seconds of difference are allowed.
        EXPECT_LE(std::llabs(stored - std::time(nullptr)), 2);
        // As if the app had left that long ago.
        Store().SetString(bridge->dateTimeKey,
                          MyADManager::FormatDateTime(std::time(nullptr) - c.secondsAway));
        // The resume works out the absence from the stored text, not from a time kept in memory.
        // That is why rewriting the key is enough to act out a long stay, with no waiting in the
        // test.
        Application::NotifyPause(false);
        EXPECT_FALSE(bridge->isHouTai2QianTai);
        EXPECT_EQ(Simulator().CallCount("showOpenBack") - before, c.expected)
            << int(c.type) << " after " << c.secondsAway << " s";
        Destroy(bridge->GetGameObject());
        h.Frames(1);
    }
}

TEST_F(AdBridgeTest, AnUnreadableBackgroundTimeShowsNothing) {
    MyADManager* bridge = Begin();
    Application::NotifyPause(true);
    // Written after the pause, because the pause itself stores a valid time and would overwrite
    // it. The resume must then show no ad instead of working out an absence from text that is not
    // a date.
    Store().SetString(bridge->dateTimeKey, "yesterday");
    Application::NotifyPause(false);
    EXPECT_EQ(Simulator().CallCount("showOpenBack"), 0);
    Application::NotifyPause(false);  // a resume without a pause
    EXPECT_EQ(Simulator().CallCount("showOpenBack"), 0);
}

// ---- Start-up ----

TEST_F(AdBridgeTest, TheAppOpenAdWaitsForThirtyPercentOfTheLoadingBar) {
    MyADManager* bridge = Begin("offline", true);
    LoadingAnim* loading = LoadingAnim::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(bridge->isLoading);
    // The ad is ready from the start, so the bar's progress is all that can hold it back.
    PluginChannel::Get().Post("onOpenSuccess");
    h.Seconds(1);
    EXPECT_EQ(Simulator().CallCount("showOpen"), 0) << "before 30 % of 7 s";
    // 1 s and 1.3 s make 2.3 s, past the mark at 0.3 * 7 = 2.1 s; the check above, at 1 s, came
    // well before it.
    h.Seconds(1.3f);
    EXPECT_EQ(Simulator().CallCount("showOpen"), 1);
    // The bar stops as soon as the ad is asked for, but isLoading stays true until the plug-in
    // reports onOpenEnd. The two states are separate: a stopped bar does not mean that the loading
    // is over.
    EXPECT_FALSE(loading->isPlaying);
    EXPECT_TRUE(bridge->isLoading) << "the ad is on";
    PluginChannel::Get().Post("onOpenEnd");
    h.Frames(2);
    EXPECT_FALSE(bridge->isLoading);
    EXPECT_EQ(Simulator().CallCount("ShowBanner"), 0);
    h.Seconds(1.1f);
    EXPECT_EQ(Simulator().CallCount("ShowBanner"), 1) << "the banner a second after";
    // The banner follows from the end of the loading. Ten more seconds outlast the whole 7 s bar,
    // so if the bar ran on and ended the loading again, a second ShowBanner would be counted here.
    h.Seconds(10);
    EXPECT_EQ(Simulator().CallCount("ShowBanner"), 1) << "the loading ends once";
}

TEST_F(AdBridgeTest, TheLoadingBarEndsWhateverThePlugInDoes) {
    struct Case {
        const char* what;
        const char* message;  // posted after 0.5 s; null: none
        float stillAt, doneBy;  // seconds after the start
    };
    // The ad asked for at 30 % of 7 s and never closed: the time-out ends the loading.
    const float timeout = 2.1f + MyADManager::kAnswerTimeout;
    // Each case is checked just before and just after the moment it should end. With no answer the
    // bar runs its full 7 s, between 6.8 and 7.3. With onOpenFail at 0.5 s it ends at once,
    // between 0.4 and 0.6. With an ad that opens and stays open it ends at 2.1 s plus
    // kAnswerTimeout.
    for (const Case c : {Case{"no answer", nullptr, 6.8f, 7.3f},
                         Case{"no fill", "onOpenFail", 0.4f, 0.6f},
                         Case{"an ad that never closes", "onOpenSuccess", timeout - 0.2f,
                              timeout + 0.3f}}) {
        MyADManager* bridge = Begin("offline", true);
        float now = 0;
        // Moves on to `t`, counted from the start of the case, and splits the step at 0.5 s so
        // that the message is posted exactly then. For "no fill", until(0.4) just waits, then
        // until(0.6) runs 0.1 s, posts, and runs the last 0.1 s. Once `now` has reached 0.5 the
        // branch cannot run again, so the message goes out once. `t` must not go backwards.
        auto until = [&](float t) {
            if (now < 0.5f && t >= 0.5f) {
                h.Seconds(0.5f - now);
                now = 0.5f;
                if (c.message) PluginChannel::Get().Post(c.message);
            }
            h.Seconds(t - now);
            now = t;
        };
        until(c.stillAt);
        EXPECT_TRUE(bridge->isLoading) << c.what << ": not yet";
        until(c.doneBy);
        EXPECT_FALSE(bridge->isLoading) << c.what;
        Destroy(bridge->GetGameObject());
        h.Frames(1);
    }
}

// ---- Rewarded video ----

struct Outcome {
    // Counts instead of flags, so a callback that runs twice shows up as 2.
    int finished = 0, closed = 0;
};

TEST_F(AdBridgeTest, AVideoClosedEarlyRunsOnlyTheCloseCallback) {
    MyADManager* bridge = Begin("early");  // the plug-in closes every video before its end
    Outcome o;
    auto tap = [&] { bridge->ShowRewardVideo([&] { ++o.finished; }, [&] { ++o.closed; }); };
    tap();  // asks for a video
    // Long enough for the simulator's "early" mode to report a video ready, and past the one
    // second in which a further tap is ignored.
    h.Seconds(1.1f);
    ASSERT_TRUE(bridge->RewardIsStandBY);
    tap();
    h.Seconds(2);
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 1);
    EXPECT_EQ(o.finished, 0);
    EXPECT_EQ(o.closed, 1);
    // By now the video is over and its callbacks are spent. A late message must not find the
    // finish callback still waiting, or the reward would be granted for a video that was closed
    // early.
    PluginChannel::Get().Post("RewardFinish");  // a stray message later grants nothing
    h.Frames(2);
    EXPECT_EQ(o.finished, 0);
}

TEST_F(AdBridgeTest, AWatchedVideoRunsFinishThenCloseOnce) {
    MyADManager* bridge = Begin();
    // The second RewardFinish comes half a second after the first, and both arrive within the 2 s
    // run below. Comparing the whole `order` list then proves two things at once: finish runs
    // before close, and the repeat runs neither again.
    Answer("ShowRewardVideo", {{1.0f, "RewardFinish"}, {1.5f, "RewardFinish"}});
    // Puts the bridge in the ready state without a request, so the ShowRewardVideo below plays at
    // once instead of asking for a video first.
    bridge->RewardSuccessTest();
    std::vector<std::string> order;
    bridge->ShowRewardVideo([&] { order.push_back("finish"); }, [&] { order.push_back("close"); });
    ASSERT_TRUE(WaitView::HasInstance());
    EXPECT_TRUE(WaitView::Instance()->Showing()) << "the wait panel while it starts";
    h.Seconds(2);
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "close"}));
    EXPECT_FALSE(WaitView::Instance()->Showing());
    EXPECT_FALSE(bridge->RewardIsStandBY) << "the next video needs asking for";
}

TEST_F(AdBridgeTest, WithoutAReadyVideoTheNoVideoPanelShowsAndReadinessIsAskedOnce) {
    MyADManager* bridge = Begin();
    Outcome o;
    auto tap = [&] { bridge->ShowRewardVideo([&] { ++o.finished; }, [&] { ++o.closed; }); };
    // With nothing ready, a tap opens the no-video panel and asks the plug-in for a video. The
    // callbacks given here are not kept for later, so the player has to tap again.
    tap();
    EXPECT_TRUE(MissRewardView::Instance()->Showing());
    EXPECT_EQ(Simulator().CallCount("IsRewardVideoReady"), 1);
    h.Seconds(0.3f);
    tap();  // within a second: ignored
    // The next tap comes 1.8 s after the first, past the one-second limit, so it is handled. It
    // still must not ask again, because the first request has not been answered.
    h.Seconds(1.5f);
    tap();  // later, still loading: no second request
    EXPECT_EQ(Simulator().CallCount("IsRewardVideoReady"), 1);
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 0) << "the request is not queued";
    PluginChannel::Get().Post("RewardSuccess");
    // Delivers the message and also lets the one-second limit from the last tap run out; a tap
    // made right after the Post could be ignored for that reason alone.
    h.Seconds(1.1f);
    // The video lasts 2 s, so the tap at 1.2 s falls inside it. That tap is past the one-second
    // limit, and the running video is what has to refuse it; the second of the two quick taps is
    // caught by the limit.
    Answer("ShowRewardVideo", {{2.0f, "RewardFinish"}});
    tap();
    tap();
    h.Seconds(1.2f);
    tap();  // while it plays
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 1);
    EXPECT_EQ(Simulator().CallCount("IsRewardVideoReady"), 1);
    // 1.2 s and 1 s make 2.2 s, just past the RewardFinish at 2.0 s.
    h.Seconds(1);
    EXPECT_EQ(o.finished, 1);
    EXPECT_FALSE(MissRewardView::Instance()->Showing());
}

TEST_F(AdBridgeTest, SkippingVideosGrantsAtOnce) {
    MyADManager* bridge = Begin();
    bridge->skipRewardVideo = true;
    Outcome o;
    // Both callbacks run inside this call: no frame is run before the counters are read. Callers
    // must be ready for their callbacks before ShowRewardVideo returns.
    bridge->ShowRewardVideo([&] { ++o.finished; }, [&] { ++o.closed; });
    EXPECT_EQ(o.finished, 1);
    EXPECT_EQ(o.closed, 1);
    EXPECT_EQ(Simulator().CallCount("ShowRewardVideo"), 0);
}

// ---- Banner ----

TEST_F(AdBridgeTest, TheBannerHeightComesInScreenPixelsAndAZeroNeverReplacesIt) {
    // The height arrives in pixels of this surface, so its size decides the result: 60 * 1080 /
    // 720 = 90 canvas units. Another surface height would change the numbers expected below.
    h.AddOffscreenRenderer(1280, 720);
    MyADManager* bridge = Begin();
    MyADBannerManager* banner = MyADBannerManager::Instance();
    EXPECT_EQ(banner->GetBannerWithOtherHeight(), 0);
    bridge->ShowBanner();
    EXPECT_TRUE(banner->IsBannerShowing);
    // A banner can be on while its height is still unknown. The total is then 0, not the divider's
    // 15, so no layout makes room for a line without a banner.
    EXPECT_EQ(banner->GetBannerWithOtherHeight(), 0) << "no height known yet";
    PluginChannel::Get().Post("getBannerHeight", "60");
    h.Frames(2);
    EXPECT_EQ(banner->BannerHeight, 90) << "60 px of 720 in a 1080-unit canvas";
    EXPECT_EQ(banner->GetBannerWithOtherHeight(), 90 + 15);
    // After each of these messages the last good height still stands, so one bad report does not
    // make the layout close up under a visible banner.
    for (const char* bad : {"0", "-5", "sixty", "60px", ""}) {
        PluginChannel::Get().Post("getBannerHeight", bad);
        h.Frames(2);
        EXPECT_EQ(banner->BannerHeight, 90) << "'" << bad << "'";
    }
    bridge->HideBanner();
    // Hiding changes what the getters answer. The stored BannerHeight may keep its value, so
    // layout code should ask the getters and not read the field.
    EXPECT_EQ(banner->GetBannerHeight(), 0);
    EXPECT_EQ(banner->GetBannerWithOtherHeight(), 0) << "hidden, whatever is stored";
    // Post puts the message in a queue. It is delivered in the frames below, after the ShowBanner
    // call, and so the plug-in's hide has the last word.
    PluginChannel::Get().Post("HideBanner");
    bridge->ShowBanner();
    h.Frames(2);
    EXPECT_FALSE(banner->IsBannerShowing) << "the plug-in's own HideBanner";
}

TEST_F(AdBridgeTest, TheDividerSitsOnTheBannersEdge) {
    const char* scene = R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Line", "rect": {"size": [0, 15]},
          "components": [{"type": "MyADSlitLine", "BGImg": "Canvas/Line/BG", "lineHeight": 15}],
          "children": [{"name": "BG", "rect": {"size": [0, 0]}}]},
         {"name": "Panel", "rect": {"stretch": true}, "components": [{"type": "ViewDisplayWithADBanner"}]}]}]})";
    // Begin loads the bare scene and makes the bridge, which survives the change to the layout
    // scene loaded next.
    MyADManager* bridge = Begin();
    ASSERT_TRUE(h.LoadSceneJson(scene));
    h.Frames(2);
    MyADBannerManager* banner = MyADBannerManager::Instance();
    auto* line = h.Find("Canvas/Line")->GetRectTransform();
    auto* bg = h.Find("Canvas/Line/BG")->GetRectTransform();
    auto* panel = h.Find("Canvas/Panel")->GetRectTransform();
    bridge->ShowBanner();
    banner->SetBannerHeight(100);
    // Whole numbers here, fractions below. The line's centre is at 100 + 15 / 2 with the half
    // dropped, so 107. The background hangs from the line, at -(100 + 15) / 2 = -57.5. The panel
    // loses 115 of its height and moves up by half of that, again without the half: 57.
    EXPECT_FLOAT_EQ(line->AnchoredPosition().y, 107);
    EXPECT_FLOAT_EQ(bg->AnchoredPosition().y, -57.5f);
    EXPECT_FLOAT_EQ(bg->Size().y, 100);
    EXPECT_FLOAT_EQ(panel->Size().y, 1080 - 115) << "the panel gives up the banner and line";
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 57);
    // BannerPos is a plain field, and setting it moves nothing. UpdateHeight makes the line and
    // the panel lay themselves out again, whereas SetBannerHeight and HideBanner have their effect
    // at once. At the top the same offsets apply with the opposite sign.
    banner->BannerPos = UIPosition::Top;
    MyADEvent::UpdateHeight();
    EXPECT_FLOAT_EQ(line->AnchoredPosition().y, -107);
    EXPECT_FLOAT_EQ(bg->AnchoredPosition().y, 57.5f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, -57);
    bridge->HideBanner();
    EXPECT_FLOAT_EQ(panel->Size().y, 1080);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(bg->Size().y, 0);
}

TEST_F(AdBridgeTest, OneBridgePerAppAndItOutlivesScenes) {
    MyADManager* bridge = Begin();
    ASSERT_TRUE(h.LoadSceneJson(kScene, "Other"));
    h.Frames(1);
    EXPECT_EQ(MyADManager::Instance(), bridge);
    // Makes a second bridge from the template. It has to give way to the first within the two
    // frames below, leaving one in the scene and Instance() unchanged.
    ASSERT_NE(Resources::Instantiate(AdSetup::kBridgeTemplate), nullptr);
    h.Frames(2);
    EXPECT_EQ(MyADManager::Instance(), bridge);
    EXPECT_EQ(FindObjectsOfType<MyADManager>().size(), 1u);
}

TEST_F(AdBridgeTest, TheShippedAdModesHoldOnlyTheContractsCallsAndMessages) {
    EXPECT_EQ(AdSetup::CheckModes(), 0);
}

TEST_F(AdBridgeTest, AnUnknownModeMakesNoBridge) {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    // An unknown name is an error and returns false. "none" is a known mode, so it returns true,
    // although over the simulator it makes no bridge either. The result of Begin therefore does
    // not tell whether a bridge exists.
    EXPECT_FALSE(AdSetup::Begin("always"));
    EXPECT_TRUE(AdSetup::Begin("none"));
    EXPECT_EQ(MyADManager::Instance(), nullptr);
}

// A back end other than the stand-in: the phone's plug-in, which answers for itself.
class CallsKept : public PluginBackend {
public:
    // Writes into a list owned by the test, because the back end itself is handed over to the
    // channel.
    explicit CallsKept(std::vector<std::string>& calls) : calls_(calls) {}
    // Keeps the method name and posts nothing back, so the bridge runs without a single answer.
    void Call(const PluginCall& call, PluginChannel&) override { calls_.push_back(call.method); }

private:
    std::vector<std::string>& calls_;
};

TEST_F(AdBridgeTest, OverARealPlugInTheBridgeIsMadeInEveryModeAndTheStandInsAnswersStayOut) {
    std::vector<std::string> calls;
    // The back end has to be in place before Begin, which decides by it: over the simulator "none"
    // makes no bridge, over any other back end the mode asked for gives way to "plugin" and the
    // bridge is made.
    PluginChannel::Get().SetBackend(std::make_unique<CallsKept>(calls));
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    EXPECT_TRUE(AdSetup::Begin("none"));
    ASSERT_NE(MyADManager::Instance(), nullptr);
    EXPECT_EQ(AdSetup::Mode(), "plugin");
    h.Frames(2);
    // kAppStart has its use with the simulator. A plug-in that answers for itself must not receive
    // it, not even in the frames after the start.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), AdSetup::kAppStart), 0);
}

}  // namespace
