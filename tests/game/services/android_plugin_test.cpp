/*
 * Checks the game's side of the Android plug-in contract against the simulator that answers on a
 * desktop. AndroidPlugin looks at a call first and the simulator records those that pass; its
 * answers come back in later frames as messages to a named object, as dialogs drawn by the game or
 * as a request to quit. A probe component on the named object notes the messages in order, so a
 * test makes its calls, steps the harness and then reads what was heard.
 */
#include "game/services/android_plugin.h"

#include <gtest/gtest.h>

#include "game/services/exit_confirm_dialog.h"
#include "game/services/rate_prompt_dialog.h"
#include "stage/core/type_registry.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using wl::AndroidPlugin;

namespace wl {

// Stands where the ad bridge will: hears the messages on the receiving object.
class BridgeProbe : public Component {
    STAGE_COMPONENT(BridgeProbe, Component)
public:
    // Messages in order of arrival, by method name, so one comparison checks both what came and in
    // which order.
    std::vector<std::string> heard;
    void onOpenSuccess(std::string) { heard.push_back("onOpenSuccess"); }
    void onOpenEnd(std::string) { heard.push_back("onOpenEnd"); }
    void RewardSuccess(std::string) { heard.push_back("RewardSuccess"); }
    void RewardFinish(std::string) { heard.push_back("RewardFinish"); }
    // The only message noted with its payload: "150" becomes "getBannerHeight 150".
    void getBannerHeight(std::string pixels) { heard.push_back("getBannerHeight " + pixels); }
};

// Messages are delivered by these names, so the spelling and the mixed capitals have to match the
// contract exactly.
STAGE_REGISTER(BridgeProbe) {
    t.Method("onOpenSuccess", &BridgeProbe::onOpenSuccess);
    t.Method("onOpenEnd", &BridgeProbe::onOpenEnd);
    t.Method("RewardSuccess", &BridgeProbe::RewardSuccess);
    t.Method("RewardFinish", &BridgeProbe::RewardFinish);
    t.Method("getBannerHeight", &BridgeProbe::getBannerHeight);
}

}  // namespace wl

namespace {

using Strings = std::vector<std::string>;

class AndroidPluginTest : public ::testing::Test {
protected:
    // The result is dereferenced unchecked, so this needs a PluginSimulator as the channel's
    // backend.
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }
    // The default name is the receiver that the contract addresses; another name gives a probe for
    // a receiver chosen by hand.
    wl::BridgeProbe* AddBridge(const std::string& name = AndroidPlugin::kReceiverName) {
        return GameObject::Create(name)->AddComponent<wl::BridgeProbe>();
    }
    Harness h;
};

// Compares the two lists in both directions: a contract call the simulator lacks fails, and so
// does a simulator entry the contract lacks.
TEST_F(AndroidPluginTest, TheDesktopStandInAcceptsEveryCallAndSendsOnlyContractMessages) {
    const PluginSimulator::Table& table = Simulator().GetTable();
    for (const auto& call : AndroidPlugin::Calls())
        EXPECT_TRUE(table.count(call.name)) << call.name << " is not accepted";
    for (const auto& [method, answers] : table) {
        EXPECT_TRUE(AndroidPlugin::IsCall(method)) << method << " is not a call of the contract";
        // An answer with a method name has to be a message of the contract; one without has to
        // quit or open a dialog. A call with an empty list of answers passes, since not every call
        // is answered.
        for (const auto& a : answers) {
            if (!a.method.empty()) {
                EXPECT_TRUE(AndroidPlugin::IsMessage(a.method)) << a.method;
            } else {
                EXPECT_TRUE(a.quit || !a.dialog.empty()) << method << " answers nothing";
            }
        }
    }
}

TEST_F(AndroidPluginTest, AnswersReachTheBridgeObjectBetweenFrames) {
    auto* bridge = AddBridge();
    AndroidPlugin::Call("IsRewardVideoReady");
    AndroidPlugin::Call("ShowBanner");
    // No frame has run since the two calls, so an answer delivered from inside Call would already
    // show here.
    EXPECT_TRUE(bridge->heard.empty());
    h.Seconds(1);
    EXPECT_EQ(bridge->heard, (Strings{"RewardSuccess", "getBannerHeight 150"}))
        << "equal delays: call order";
    AndroidPlugin::Call("ShowRewardVideo");
    h.Seconds(2.5f);
    // Only the last message is compared, so others may come before the finish.
    EXPECT_EQ(bridge->heard.back(), "RewardFinish");
}

TEST_F(AndroidPluginTest, TheAppOpenAdReportsLoadedThenClosed) {
    auto* bridge = AddBridge();
    AndroidPlugin::Call("showOpen");
    h.Seconds(5);
    EXPECT_EQ(bridge->heard, (Strings{"onOpenSuccess", "onOpenEnd"}));
}

TEST_F(AndroidPluginTest, AReceiverChosenBeforeIsKept) {
    // Set before the first call. Both objects then carry a probe, so a call that put the default
    // receiver back would be heard by the wrong one.
    PluginChannel::Get().SetReceiver("Elsewhere");
    auto* elsewhere = AddBridge("Elsewhere");
    auto* bridge = AddBridge();
    AndroidPlugin::Call("IsRewardVideoReady");
    h.Seconds(1);
    EXPECT_EQ(elsewhere->heard, Strings{"RewardSuccess"});
    EXPECT_TRUE(bridge->heard.empty());
}

TEST_F(AndroidPluginTest, CallsOutsideTheContractAreLoggedAndNotMade) {
    struct Case {
        std::string method;
        // Null stands for a call made without an argument, which is not the same as passing an
        // empty string.
        const std::string* argument;
        const char* log;
    };
    const std::string link = "market://details?id=game";
    // In turn: an unknown name, a known name in the wrong case, a missing argument and an argument
    // too many.
    const std::vector<Case> cases{
        {"ShowInterstitial", nullptr, "'ShowInterstitial' is not a plug-in call"},
        {"showbanner", nullptr, "'showbanner' is not a plug-in call"},
        {"ShowNewGame", nullptr, "'ShowNewGame' takes one string argument"},
        {"RateUs", &link, "'RateUs' takes no argument"},
    };
    for (const auto& c : cases) {
        if (c.argument)
            AndroidPlugin::Call(c.method, *c.argument);
        else
            AndroidPlugin::Call(c.method);
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
    }
    // All four were turned down before they reached the simulator, so its record is still empty.
    EXPECT_TRUE(Simulator().Calls().empty());

    // The same method with its argument goes through, which shows that the refusal above was about
    // the argument and that the record does work.
    AndroidPlugin::Call("ShowNewGame", link);
    ASSERT_EQ(Simulator().Calls().size(), 1u);
    EXPECT_EQ(Simulator().Calls()[0].argument, link);
}

// Only one page may be open at a time, so the steps build on each other: the prompt blocks the
// exit dialog, closing it lets the dialog open, and the open dialog blocks a second one.
TEST_F(AndroidPluginTest, TheCommonPageStaysAndTheExitDialogAsksBeforeItQuits) {
    AndroidPlugin::Call("ShowCommon");
    h.Frames(3);
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    auto* prompt = FindObjectOfType<wl::RatePromptDialog>();
    ASSERT_NE(prompt, nullptr) << "the common page is a rating prompt drawn by the game";
    AndroidPlugin::Call("ShowExit");
    h.Frames(2);
    EXPECT_EQ(FindObjectOfType<wl::ExitConfirmDialog>(), nullptr) << "one page at a time";
    prompt->Rate();
    h.Frames(1);
    EXPECT_EQ(FindObjectOfType<wl::RatePromptDialog>(), nullptr) << "rating only closes it";
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    AndroidPlugin::Call("ShowExit");
    h.Frames(2);
    EXPECT_FALSE(h.GetEngine().QuitRequested()) << "the desktop's exit dialog asks first";
    auto* dialog = FindObjectOfType<wl::ExitConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    AndroidPlugin::Call("ShowExit");
    h.Frames(2);
    EXPECT_EQ(FindObjectsOfType<wl::ExitConfirmDialog>().size(), 1u) << "one dialog at a time";
    dialog->Stay();
    h.Frames(1);
    EXPECT_EQ(FindObjectOfType<wl::ExitConfirmDialog>(), nullptr);
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    // Staying must leave nothing behind that blocks the next request.
    AndroidPlugin::Call("ShowExit");
    h.Frames(2);
    ASSERT_NE(FindObjectOfType<wl::ExitConfirmDialog>(), nullptr) << "it opens again";
    // The quit request is read straight after Leave, with no frame in between.
    FindObjectOfType<wl::ExitConfirmDialog>()->Leave();
    EXPECT_TRUE(h.GetEngine().QuitRequested());
}

}  // namespace
