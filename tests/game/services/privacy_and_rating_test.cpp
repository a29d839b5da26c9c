/*
 * Plays through the consent screen, the rating prompt and the support buttons, and checks what
 * reaches the plug-in, the settings store and the opened addresses. Loading a scene again within
 * one test stands for the next start of the app: the store and the simulator's call counts live on
 * in the harness, the scene objects do not. Whatever leads out of the app has to pass the parental
 * gate first, so these tests look twice, before and after PassGate.
 */
#include "game/services/privacy_and_rating.h"

#include <gtest/gtest.h>

#include "game/services/android_plugin.h"
#include "game/services/parental_gate.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/settings_store.h"
#include "stage/platform/application.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using namespace wl;

namespace {

// StartButton is active and Consent inactive as authored, the opposite of what a first start must
// show. What the test finds after a few frames is thus the work of PrivacyPolicyView, not of the
// scene.
const char* kConsentScene = R"({"objects": [
  {"name": "MyADManager"},
  {"name": "Canvas", "rect": {"size": [1920, 1080]},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
     {"type": "PrivacyPolicyView", "comitBtn": "Canvas/Consent/Agree",
      "cancelBtn": "Canvas/Consent/Disagree", "linkBtn": "Canvas/Consent/Read",
      "privacyPolicyGO": "Canvas/Consent", "StartGOArray": ["Canvas/StartButton"]}],
   "children": [
     {"name": "StartButton", "rect": {"size": [300, 100]},
      "components": [{"type": "Image"}, {"type": "Button"}]},
     {"name": "Consent", "active": false, "rect": {"size": [1920, 1080]}, "children": [
       {"name": "Agree", "rect": {"pos": [-300, 0], "size": [200, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Disagree", "rect": {"pos": [0, 0], "size": [200, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Read", "rect": {"pos": [300, 0], "size": [200, 100]},
        "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

// RateUsCtrl sits on the panel it shows and hides. "No" and "Close" are its two ways to decline.
const char* kRateScene = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "Rate", "rect": {"size": [1920, 1080]},
      "components": [{"type": "RateUsCtrl", "comitBtn": "Canvas/Rate/Yes",
                      "cancelBtn1": "Canvas/Rate/No", "cancelBtn2": "Canvas/Rate/Close"}],
      "children": [
        {"name": "Yes", "rect": {"pos": [-300, 0], "size": [200, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "No", "rect": {"pos": [0, 0], "size": [200, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Close", "rect": {"pos": [300, 0], "size": [200, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";

class PrivacyAndRatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.AddOffscreenRenderer();
        Store().DeleteKey("Privacy consent");  // a first start
    }
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }
    SettingsStore& Store() { return h.GetEngine().Store(); }
    void PassGate() {
        ParentalGate* gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr);
        // Presses the gate directly, with no taps and so no wait for a click lock. The range is
        // worked out once, before the first press, so the loop does not go back to the gate for
        // its sum while the answer is being judged.
        for (char c : std::to_string(gate->Expected())) gate->Press(c - '0');
        h.Frames(2);
    }
    void TapAndSettle(const std::string& path) {
        ASSERT_TRUE(h.Tap(path)) << path;
        // Lets the button's click lock and any fade finish before the next step.
        h.Frames(40);
    }
    Harness h;
};

TEST_F(PrivacyAndRatingTest, TheFirstStartWaitsForConsentAndAgreeingReleasesIt) {
    ASSERT_TRUE(h.LoadSceneJson(kConsentScene));
    h.Frames(5);
    EXPECT_FALSE(h.Find("Canvas/StartButton")->ActiveSelf());
    EXPECT_TRUE(h.Find("Canvas/Consent")->ActiveSelf());
    // Nothing is asked of the ad plug-in until consent is given; agreeing releases the splash and
    // the banner together.
    EXPECT_EQ(Simulator().CallCount("ShowSplash"), 0);
    TapAndSettle("Canvas/Consent/Agree");
    EXPECT_EQ(Store().GetInt("Privacy consent"), 1);
    EXPECT_TRUE(h.Find("Canvas/StartButton")->ActiveSelf());
    EXPECT_FALSE(h.Find("Canvas/Consent")->ActiveSelf());
    EXPECT_EQ(Simulator().CallCount("ShowSplash"), 1);
    EXPECT_EQ(Simulator().CallCount("ShowBanner"), 1);

    ASSERT_TRUE(h.LoadSceneJson(kConsentScene));  // the next start: released at once
    h.Frames(2);
    EXPECT_TRUE(h.Find("Canvas/StartButton")->ActiveSelf());
    EXPECT_FALSE(h.Find("Canvas/Consent")->ActiveSelf());
    // The count runs over both starts: one call from agreeing and one from this start, which found
    // the stored consent and asked nothing.
    EXPECT_EQ(Simulator().CallCount("ShowSplash"), 2);
}

TEST_F(PrivacyAndRatingTest, ThePolicyPageOpensPastTheGateAndDisagreeingQuits) {
    ASSERT_TRUE(h.LoadSceneJson(kConsentScene));
    h.Frames(5);
    // The list of opened addresses belongs to Application and may already hold entries, so the
    // checks count from here.
    size_t opened = Application::OpenedURLs().size();
    TapAndSettle("Canvas/Consent/Read");
    EXPECT_EQ(Application::OpenedURLs().size(), opened) << "not before the gate";
    PassGate();
    ASSERT_EQ(Application::OpenedURLs().size(), opened + 1);
    EXPECT_EQ(Application::OpenedURLs().back(), PrivacyPolicyView::kPolicyAddress);
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    TapAndSettle("Canvas/Consent/Disagree");
    EXPECT_TRUE(h.GetEngine().QuitRequested());
    // Disagreeing stores nothing, not even a refusal, so the next start asks again.
    EXPECT_FALSE(Store().HasKey("Privacy consent"));
}

TEST_F(PrivacyAndRatingTest, TheRatingPromptShowsOnEveryFourthStartUntilRated) {
    std::vector<int> shownOn;
    for (int start = 1; start <= 12; ++start) {
        ASSERT_TRUE(h.LoadSceneJson(kRateScene));
        // Enough frames for the prompt to fade in fully; the alpha check below needs it finished.
        h.Frames(40);
        auto* rate = h.Find("Canvas/Rate")->GetComponent<RateUsCtrl>();
        if (rate->Showing()) {
            shownOn.push_back(start);
            EXPECT_NEAR(h.Find("Canvas/Rate")->GetComponent<CanvasGroup>()->alpha, 1, 1e-3);
            // Declining closes the prompt for this start without ending the series, which is why
            // it comes back on starts 8 and 12.
            TapAndSettle("Canvas/Rate/No");
            EXPECT_FALSE(rate->Showing());
        }
    }
    // MapLoadTime grows by one with each start, and the prompt shows when it is a multiple of
    // four.
    EXPECT_EQ(shownOn, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(Store().GetInt("MapLoadTime"), 12);
}

TEST_F(PrivacyAndRatingTest, RatingCountsOnlyPastTheGateAndThenThePromptNeverShows) {
    // Three starts already counted make the load below the fourth, on which the prompt shows.
    Store().SetInt("MapLoadTime", 3);
    ASSERT_TRUE(h.LoadSceneJson(kRateScene));
    h.Frames(40);
    TapAndSettle("Canvas/Rate/Yes");
    ASSERT_NE(ParentalGate::Current(), nullptr);
    h.Back();  // the gate cancelled: not rated
    h.Frames(2);
    EXPECT_FALSE(Store().HasKey("RateUs1Time"));
    EXPECT_EQ(Simulator().CallCount("RateUs"), 0);
    // The prompt is still up after the cancelled gate, so the same button can be tapped again. The
    // rating is stored and sent to the plug-in once the gate is passed, not when the button is
    // tapped.
    TapAndSettle("Canvas/Rate/Yes");
    PassGate();
    EXPECT_EQ(Store().GetInt("RateUs1Time"), 1);
    EXPECT_EQ(Simulator().CallCount("RateUs"), 1);
    h.Seconds(2);
    EXPECT_FALSE(h.Find("Canvas/Rate")->GetComponent<RateUsCtrl>()->Showing());
    // Counting on from 4, eight more starts would reach 8 and 12, so a prompt that still followed
    // the counter would show twice in this loop.
    for (int start = 0; start < 8; ++start) {
        ASSERT_TRUE(h.LoadSceneJson(kRateScene));
        h.Frames(40);
        EXPECT_FALSE(h.Find("Canvas/Rate")->GetComponent<RateUsCtrl>()->Showing());
    }
    EXPECT_EQ(Store().GetInt("MapLoadTime"), 4) << "no counting once rated";
}

TEST_F(PrivacyAndRatingTest, TheSupportPanelsMailAndRatingButtonsAskTheGateFirst) {
    GameObject* go = GameObject::Create("Support");
    auto* support = go->AddComponent<CustomerServiceCtrl>();
    // Baseline for the mail address, which must be added after the gate and not by Mail() itself.
    size_t opened = Application::OpenedURLs().size();
    support->Mail();
    h.Frames(20);
    EXPECT_EQ(Application::OpenedURLs().size(), opened);
    PassGate();
    ASSERT_EQ(Application::OpenedURLs().size(), opened + 1);
    EXPECT_EQ(Application::OpenedURLs().back(), "mailto:support@wandlight.org");
    auto* like2 = go->AddComponent<LikeBtn2>();
    like2->Click();
    h.Frames(20);
    EXPECT_EQ(Simulator().CallCount("ShowCommon"), 0);
    PassGate();
    h.Frames(3);
    EXPECT_EQ(Simulator().CallCount("ShowCommon"), 1);
    // An address of a kind that may not be opened is refused at once with false. No gate appears,
    // so a parent is not asked to approve something that would not open anyway.
    EXPECT_FALSE(OpenExternalAddress(go, "file:///etc/passwd"));
    EXPECT_EQ(ParentalGate::Current(), nullptr);
}

}  // namespace
