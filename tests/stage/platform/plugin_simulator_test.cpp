#include "stage/platform/plugin_simulator.h"

#include <gtest/gtest.h>

#include "stage/core/type_registry.h"
#include "stage/platform/plugin_channel.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace stage::testing {

// Hears the simulator's answers as "method argument @ unscaled time".
class SimulatorListener : public Component {
    STAGE_COMPONENT(SimulatorListener, Component)
public:
    std::vector<std::string> heard;
    // Runs parallel to heard: at[i] is the unscaled time at which heard[i] arrived.
    std::vector<double> at;

    void Record(const std::string& what) {
        heard.push_back(what);
        at.push_back(Engine::Current().Time().unscaledTime);
    }
    void onOpenSuccess() { Record("onOpenSuccess"); }
    void onOpenFail() { Record("onOpenFail"); }
    void onOpenEnd() { Record("onOpenEnd"); }
    void RewardFinish() { Record("RewardFinish"); }
    void getBannerHeight(std::string pixels) { Record("getBannerHeight " + pixels); }
};

// These names have to match the method names in the answer table, because answers are delivered by
// name.
STAGE_REGISTER(SimulatorListener) {
    t.Method("onOpenSuccess", &SimulatorListener::onOpenSuccess);
    t.Method("onOpenFail", &SimulatorListener::onOpenFail);
    t.Method("onOpenEnd", &SimulatorListener::onOpenEnd);
    t.Method("RewardFinish", &SimulatorListener::RewardFinish);
    t.Method("getBannerHeight", &SimulatorListener::getBannerHeight);
}

}  // namespace stage::testing

namespace {

using Strings = std::vector<std::string>;

class PluginSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        channel = &PluginChannel::Get();
        channel->SetReceiver("Bridge");
        sim = channel->BackendAs<PluginSimulator>();
        listener = GameObject::Create("Bridge")->AddComponent<SimulatorListener>();
        // Each answer is a delay in seconds, a method, its argument and an optional quit flag.
        // RateUs has an empty list, which makes it a known call without answers; a name absent
        // from the table is logged as unknown.
        sim->SetTable({
            {"showOpen", {{1.0f, "onOpenSuccess", ""}, {3.0f, "onOpenEnd", ""}}},
            {"ShowBanner", {{0.0f, "getBannerHeight", "150"}}},
            {"ShowRewardVideo", {{2.0f, "RewardFinish", ""}}},
            {"ShowExit", {{0.0f, "", "", true}}},
            {"RateUs", {}},
        });
    }

    Harness h;
    PluginChannel* channel = nullptr;
    PluginSimulator* sim = nullptr;
    SimulatorListener* listener = nullptr;
};

TEST_F(PluginSimulatorTest, AnswersArriveOnceTheirDelaysHavePassed) {
    channel->Call("showOpen");
    // Both delays count from the call. The clock reaches 0.9, 1.1, 2.9 and 3.1 seconds, just
    // before and after the answers at 1 and 3. If the second delay ran from the first answer,
    // onOpenEnd would not come until 4 seconds.
    h.Seconds(0.9f);
    EXPECT_TRUE(listener->heard.empty());
    h.Seconds(0.2f);
    EXPECT_EQ(listener->heard, Strings{"onOpenSuccess"});
    h.Seconds(1.8f);
    EXPECT_EQ(listener->heard, Strings{"onOpenSuccess"});
    h.Seconds(0.2f);
    EXPECT_EQ(listener->heard, (Strings{"onOpenSuccess", "onOpenEnd"}));
    // An answer is delivered at a frame start, so it can be slightly later than its delay but not
    // earlier.
    EXPECT_GE(listener->at[1], 3.0);
    EXPECT_EQ(sim->PendingAnswers(), 0u);
}

TEST_F(PluginSimulatorTest, AZeroDelayAnswerComesInTheNextFrameNotInTheCall) {
    h.Frames(1);
    channel->Call("ShowBanner");
    EXPECT_TRUE(listener->heard.empty());
    // The simulator itself still holds the answer, so the channel's queue stays empty.
    EXPECT_EQ(channel->PendingCount(), 0u) << "not even queued until a frame begins";
    h.Frames(1);
    EXPECT_EQ(listener->heard, Strings{"getBannerHeight 150"});
}

// Makes one call from its BeginFrame, as the input module does when a tap reaches a button.
class CallingModule : public EngineModule {
public:
    // The same phase as the channel, so the order of installation decides which of the two runs
    // first in a frame.
    ModulePhase Phase() const override { return ModulePhase::Input; }
    bool call = false;
    long long calledFrame = -1;
    void BeginFrame() override {
        if (!call) return;
        // Cleared before calling, so one request makes one call however many frames follow.
        call = false;
        calledFrame = Engine::Current().Time().frameCount;
        PluginChannel::Get().Call("ShowBanner");
    }
};

TEST(PluginSimulatorFrames, ACallMadeEarlierInAFrameIsNotAnsweredInThatFrame) {
    // A bare engine, so the caller can be installed before the channel: both are input
    // modules, and the channel then runs after the caller in each frame.
    Engine engine;
    // The engine takes ownership and hands back the base type, so the cast is needed to reach the
    // call flag.
    auto& caller = static_cast<CallingModule&>(engine.AddModule(std::make_unique<CallingModule>()));
    engine.AddModule(PluginChannel::WithSimulator());
    PluginChannel& channel = PluginChannel::Get();
    channel.SetReceiver("Bridge");
    channel.BackendAs<PluginSimulator>()->SetTable(
        {{"ShowBanner", {{0.0f, "getBannerHeight", "1"}}}});
    auto* listener = GameObject::Create("Bridge")->AddComponent<SimulatorListener>();
    // In the next frame the caller runs first and its zero-delay answer is already due when the
    // channel runs. It must still wait for the frame after, which the last check confirms as
    // calledFrame + 1.
    caller.call = true;
    engine.StepFrames(1);
    EXPECT_TRUE(listener->heard.empty());
    engine.StepFrames(1);
    ASSERT_EQ(listener->heard, Strings{"getBannerHeight 1"});
    EXPECT_EQ(engine.Time().frameCount, caller.calledFrame + 1);
}

TEST_F(PluginSimulatorTest, AnswersUseRealTimeEvenWhenTheGameIsPaused) {
    // With a scale of 0 game time stands still, so the answer can only arrive if its 2 second
    // delay is measured in unscaled time.
    Time::SetTimeScale(0);
    channel->Call("ShowRewardVideo");
    h.Seconds(2.1f);
    EXPECT_EQ(listener->heard, Strings{"RewardFinish"});
    Time::SetTimeScale(1);
}

TEST_F(PluginSimulatorTest, EqualDelaysKeepTheOrderOfTheCalls) {
    // The two answers fall due together but name different methods, so the recorded order shows
    // which call was served first.
    sim->SetAnswers("A", {{0.5f, "onOpenFail", ""}});
    sim->SetAnswers("B", {{0.5f, "onOpenSuccess", ""}});
    channel->Call("A");
    channel->Call("B");
    h.Seconds(1);
    EXPECT_EQ(listener->heard, (Strings{"onOpenFail", "onOpenSuccess"}));
}

TEST_F(PluginSimulatorTest, ASilentSimulatorAcceptsTheCallAndNeverAnswers) {
    // An empty list is a valid entry: the call is logged and counted, and no unknown-method line
    // appears.
    sim->SetAnswers("showOpen", {});
    channel->Call("showOpen");
    h.Seconds(10);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(sim->CallCount("showOpen"), 1);
    EXPECT_TRUE(Log::Contains("plugin call: showOpen"));
    EXPECT_FALSE(Log::Contains("unknown method"));
}

TEST_F(PluginSimulatorTest, AFailingAnswerReplacesTheUsualOnes) {
    // Replaces the whole list for this call. Were the usual answers still there, onOpenSuccess and
    // onOpenEnd would also be heard within the 5 seconds below.
    sim->SetAnswers("showOpen", {{0.5f, "onOpenFail", ""}});
    channel->Call("showOpen");
    h.Seconds(5);
    EXPECT_EQ(listener->heard, Strings{"onOpenFail"});
}

TEST_F(PluginSimulatorTest, TheExitDialogQuitsTheAppInTheNextFrame) {
    // This answer has an empty method and the quit flag, so the engine is asked to quit while the
    // listener hears nothing.
    channel->Call("ShowExit");
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    h.Frames(1);
    EXPECT_TRUE(h.GetEngine().QuitRequested());
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(PluginSimulatorTest, EveryCallIsLoggedAndUnknownOnesDoNothingElse) {
    channel->Call("RateUs");
    channel->Call("ShowNewGame", "market://details?id=x");
    channel->Call("showopen");  // names are case-sensitive
    // Longer than the longest delay in the fixture's table, 3 seconds, so a late answer would have
    // shown up.
    h.Seconds(5);
    EXPECT_TRUE(Log::Contains("plugin call: RateUs"));
    EXPECT_TRUE(Log::Contains("plugin call: ShowNewGame market://details?id=x"));
    EXPECT_TRUE(Log::Contains("plugin simulator: unknown method 'ShowNewGame'"));
    EXPECT_TRUE(Log::Contains("plugin simulator: unknown method 'showopen'"));
    EXPECT_FALSE(Log::Contains("unknown method 'RateUs'"));
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_FALSE(h.GetEngine().QuitRequested());
    // Unknown calls are recorded too, with their arguments.
    ASSERT_EQ(sim->Calls().size(), 3u);
    EXPECT_EQ(sim->Calls()[1].argument, "market://details?id=x");
}

TEST_F(PluginSimulatorTest, TablesLoadFromJsonSkippingBrokenEntries) {
    // A broken entry is logged with its index and skipped, and loading still succeeds. Of the five
    // showOpen entries only the first survives: the others have a negative delay, no method, a
    // string in place of an object and an unknown key. ShowExit needs no method because it quits.
    ASSERT_TRUE(sim->LoadTable(Json::parse(R"({"calls": {
        "showOpen": [{"delay": 0.25, "method": "onOpenEnd"},
                     {"delay": -1, "method": "onOpenFail"},
                     {"delay": 1},
                     "onOpenSuccess",
                     {"method": "onOpenSuccess", "extra": 1}],
        "ShowExit": [{"quit": true}],
        "Broken": 3,
        "Silent": []
      }})"),
                               "test"));
    EXPECT_TRUE(Log::Contains("test: calls.showOpen[1]: bad or unknown key 'delay'"));
    EXPECT_TRUE(Log::Contains("test: calls.showOpen[2]: an answer needs a method"));
    EXPECT_TRUE(Log::Contains("test: calls.showOpen[3]: expected an object"));
    EXPECT_TRUE(Log::Contains("test: calls.showOpen[4]: bad or unknown key 'extra'"));
    EXPECT_TRUE(Log::Contains("test: calls.Broken: expected a list of answers"));
    EXPECT_TRUE(sim->Knows("Silent"));
    EXPECT_FALSE(sim->Knows("Broken"));
    EXPECT_FALSE(sim->Knows("RateUs")) << "the table is replaced";
    ASSERT_EQ(sim->GetTable().at("showOpen").size(), 1u);
    EXPECT_TRUE(sim->GetTable().at("ShowExit").front().quit);

    channel->Call("showOpen");
    // The surviving answer is due after 0.25 seconds, so it alone is heard here.
    h.Seconds(0.5f);
    EXPECT_EQ(listener->heard, Strings{"onOpenEnd"});
}

TEST_F(PluginSimulatorTest, ADialogAnswerCreatesTheTemplateAndDoesNotQuit) {
    ASSERT_TRUE(sim->LoadTable(Json::parse(R"({"calls": {
        "ShowExit": [{"delay": 0.1, "dialog": "Test/Dialog"}],
        "Missing": [{"dialog": "Test/NoSuchDialog"}]}})"),
                               "test"));
    channel->Call("ShowExit");
    // One frame is shorter than the 0.1 second delay, so the dialog must not exist yet.
    h.Frames(1);
    EXPECT_EQ(h.Find("Dialog(Clone)"), nullptr) << "after its delay";
    h.Seconds(0.2f);
    EXPECT_NE(h.Find("Dialog(Clone)"), nullptr);
    EXPECT_FALSE(h.GetEngine().QuitRequested()) << "the dialog decides";

    channel->Call("Missing");
    // This entry gives no delay, and its failure is logged within two frames. A missing template
    // does not fall back to quitting.
    h.Frames(2);
    EXPECT_TRUE(Log::Contains("plugin simulator: no dialog template 'Test/NoSuchDialog'"));
    EXPECT_FALSE(h.GetEngine().QuitRequested());
}

TEST_F(PluginSimulatorTest, AMalformedTableLeavesTheCurrentOne) {
    // The three texts are valid JSON of the wrong shape: a list at the top, "calls" as a list, and
    // no "calls" at all.
    for (const char* text : {R"([1, 2])", R"({"calls": []})", R"({"other": {}})"}) {
        // Cleared each round so that the message found below belongs to this text.
        Log::Clear();
        EXPECT_FALSE(sim->LoadTable(Json::parse(text), "bad")) << text;
        EXPECT_TRUE(Log::Contains("bad: plugin simulator table needs an object \"calls\"")) << text;
        // A refused table must not have emptied the one set in SetUp.
        EXPECT_TRUE(sim->Knows("showOpen")) << text;
    }
}

TEST_F(PluginSimulatorTest, TheShippedTableLoadsCleanly) {
    Log::Clear();
    ASSERT_TRUE(sim->LoadFromResources());
    // Only lines at error level fail the test; clearing the log first leaves out anything logged
    // during set-up.
    for (const auto& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(sim->Knows("showOpen"));
}

}  // namespace
