// Everything that runs later belongs to an owner and dies with it; the scheduler's channels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "stage/core/dispatch.h"
#include "stage/core/routine_runner.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

struct Ping {
    int value = 0;
};

// On its first frame it leaves one of every kind of pending work, each of which writes
// into `ran` (shared, so a write after the component is gone is still seen).
class Busy : public Component {
    STAGE_COMPONENT(Busy, Component)
public:
    std::shared_ptr<std::vector<std::string>> ran = std::make_shared<std::vector<std::string>>();
    // Reached only by its registered name, through Invoke("Mark"), so the string there and the one
    // in the registration must agree.
    void Mark() { ran->push_back("invoke"); }

protected:
    // No call here names an owner. The work belongs to this component because its Start is what is
    // running, and that is what the test relies on.
    void Start() override {
        // The callbacks capture this copy and not `this`, so one that ran after the component's
        // end would leave a visible entry instead of touching freed memory.
        auto out = ran;
        Engine& e = Engine::Current();
        e.Calls().Run(0.5f, [out] { out->push_back("delayed"); });
        e.Calls().RunUnscaled(0.5f, [out] { out->push_back("unscaled"); });
        e.Calls().EndOfFrame([out] { out->push_back("end of frame"); });
        Invoke("Mark", 0.5f);
        // The tween changes nothing; only its completion is recorded.
        Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.5f).OnComplete([out] {
            out->push_back("tween");
        });
        StartRoutine(Later(out));
        e.Bus().Subscribe<Ping>([out](Ping&) { out->push_back("subscription"); });
    }

private:
    // `out` is taken by value so that the coroutine's frame holds its own share across the wait.
    Routine Later(std::shared_ptr<std::vector<std::string>> out) {
        co_await WaitSeconds{0.5f};
        out->push_back("routine");
    }
};
STAGE_REGISTER(Busy) {
    t.Method("Mark", &Busy::Mark);
}

class OwnershipTest : public ::testing::Test {
protected:
    Harness h;
    void Broadcast() {
        Ping p;
        h.GetEngine().Bus().Broadcast(p);
    }
};

TEST_F(OwnershipTest, ADestroyedObjectRunsNoneOfItsPendingWork) {
    auto* gone = GameObject::Create("Gone")->AddComponent<Busy>();
    // The control: without a living twin doing the same work, an empty record would also pass if
    // nothing had been scheduled at all.
    auto* kept = GameObject::Create("Kept")->AddComponent<Busy>();
    // Copied out now because `gone` may not be read once its object is destroyed.
    auto goneRan = gone->ran;
    h.Frames(1);  // Start schedules; the end-of-frame call of this frame has run
    // Drops the "end of frame" entry of the first frame; the expected list below therefore has six
    // entries and not seven.
    goneRan->clear();
    kept->ran->clear();
    // Takes effect at the end of the next frame, long before the work due after 0.5 s.
    Destroy(gone->GetGameObject());
    h.Seconds(1);
    Broadcast();
    // The message is evaluated only when the check fails, and then there is a front() to show.
    EXPECT_TRUE(goneRan->empty()) << goneRan->front();
    std::vector<std::string> all{"delayed", "invoke", "unscaled",
                                 "routine", "tween",  "subscription"};
    std::vector<std::string> got = *kept->ran;
    // Which kind of work comes first is not the point here, so both lists are sorted.
    std::sort(got.begin(), got.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(got, all) << "the same work of a living object runs";
    // One subscription is left of two: the dead component's is removed and not just silent.
    EXPECT_EQ(h.GetEngine().Bus().ListenerCount<Ping>(), 1u);
}

TEST_F(OwnershipTest, AnUnloadedSceneTakesItsWorkWithItAndKeptObjectsKeepTheirs) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Thing"}]})", "First"));
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    Scheduler& calls = h.GetEngine().Calls();
    std::vector<std::string> ran;
    calls.Run(0.5f, [&] { ran.push_back("scene call"); });  // no component runs: the scene's
    Tweens::DelayedCall(0.5f, [&] { ran.push_back("scene tween"); });
    h.GetEngine().Bus().Subscribe<Ping>([&](Ping&) { ran.push_back("scene subscription"); });
    // Dispatch makes `kept` the running object for the length of the lambda, so the same three
    // calls as above now belong to it.
    Dispatch("test", kept, [&] {
        calls.Run(0.5f, [&] { ran.push_back("kept call"); });
        Tweens::DelayedCall(0.5f, [&] { ran.push_back("kept tween"); });
        h.GetEngine().Bus().Subscribe<Ping>([&](Ping&) { ran.push_back("kept subscription"); });
    });
    // One call of the scene and one of `kept`; tweens and subscriptions are not counted by the
    // scheduler.
    EXPECT_EQ(calls.PendingCount(), 2u);
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "Second"));
    EXPECT_EQ(calls.PendingCount(), 1u) << "the first scene's call went with it";
    h.Seconds(1);
    // After the second has passed, so the subscription's entry comes last.
    Broadcast();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept call", "kept tween", "kept subscription"}));
}

TEST_F(OwnershipTest, ConnectionsEndSubscriptionsWhenAskedOrWhenTheirHolderGoes) {
    EventBus& bus = h.GetEngine().Bus();
    int heard = 0;
    Connection plain = bus.Subscribe<Ping>([&](Ping&) { ++heard; });
    {
        // Adds 10 where the plain one adds 1, so the total shows who heard: 11 with both, then 12
        // after one more broadcast to the plain one alone.
        ScopedConnection scoped = bus.Subscribe<Ping>([&](Ping&) { heard += 10; });
        EXPECT_TRUE(scoped.Connected());
        Broadcast();
        EXPECT_EQ(heard, 11);
    }
    Broadcast();
    EXPECT_EQ(heard, 12) << "the scoped subscription ended with its holder";
    EXPECT_TRUE(plain.Connected());
    plain.Disconnect();
    EXPECT_FALSE(plain.Connected());
    Broadcast();
    EXPECT_EQ(heard, 12);
    EXPECT_EQ(bus.ListenerCount<Ping>(), 0u);
}

TEST_F(OwnershipTest, ACallbackKeptElsewhereAndBoundToItsOwnerDoesNothingOnceItIsGone) {
    GameObject* owner = GameObject::Create("Owner");
    std::vector<int> got;
    int later = 0;
    // Held by the test and by no list or scheduler, so nothing can remove it when the owner goes;
    // the wrapper itself has to notice.
    std::function<void(int)> kept = BindToOwner(
        [&](int n) {
            got.push_back(n);
            h.GetEngine().Calls().Run(0.1f, [&] { ++later; });  // owned by `owner`
        },
        owner);
    kept(1);
    // No frame has passed since kept(1), so the call it scheduled is still pending and must die
    // here.
    DestroyImmediate(owner);
    kept(2);
    h.Seconds(0.5f);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_EQ(later, 0);
}

TEST(OwnershipAcrossEngines, AConnectionOutlivingItsEngineDisconnectsHarmlessly) {
    // Declared outside the block so that it outlives the harness and the engine in it.
    ScopedConnection kept;
    {
        Harness h;
        kept = h.GetEngine().Bus().Subscribe<Ping>([](Ping&) {}, Owner());
        EXPECT_TRUE(kept.Connected());
    }
    // The bus is gone by now, so neither this question, nor the disconnect, nor the destructor
    // afterwards may reach for it.
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();
}

TEST_F(OwnershipTest, ChannelsRunOnTheirOwnClockAndGroupsKeepTheirTagsApart) {
    Scheduler& calls = h.GetEngine().Calls();
    std::vector<std::string> ran;
    // Stops game time while unscaled time runs on.
    Time::SetTimeScale(0);
    calls.Run(0.1f, [&] { ran.push_back("game"); });
    calls.RunUnscaled(0.1f, [&] { ran.push_back("unscaled"); });
    calls.NextFrame([&] { ran.push_back("next frame"); });
    h.Seconds(0.5f);
    // The next-frame call comes first because the unscaled one still has 0.1 s to wait.
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "unscaled"})) << "game time stands";
    Time::SetTimeScale(1);
    // Half a second passed with the clock stopped and counted for nothing, so the game call still
    // needs its full 0.1 s.
    h.Seconds(0.2f);
    EXPECT_EQ(ran.back(), "game");

    // Same tag in two groups: each front cancels only its own.
    int general = 0, game = 0;
    calls.Run(
        0.1f, [&] { ++general; }, "step");
    calls.Schedule(0.1f, [&] { ++game; }, Owner(), {Channel::GameTime, "step", CallGroup::Game});
    // Returns how many calls it cancelled: 1 and not 2, as the call made by Run with the same tag
    // is outside the Game group.
    EXPECT_EQ(calls.KillTag("step", CallGroup::Game), 1);
    h.Seconds(0.2f);
    EXPECT_EQ(general, 1);
    EXPECT_EQ(game, 0);
}

// Writes into `order` from its hooks, so end-of-frame calls can be placed in the frame.
class FrameOrderProbe : public Component {
    STAGE_COMPONENT(FrameOrderProbe, Component)
public:
    std::vector<std::string>* order = nullptr;

protected:
    void Update() override {
        if (!order) return;
        order->push_back("update");
        // Scheduled during Update, yet expected after LateUpdate of the same frame. It captures
        // the pointer's value, so it does not need the component when it runs.
        Engine::Current().Calls().EndOfFrame([o = order] { o->push_back("end of frame"); });
    }
    void LateUpdate() override {
        if (order) order->push_back("late update");
    }
};
STAGE_REGISTER(FrameOrderProbe) {}

TEST_F(OwnershipTest, EndOfFrameCallsRunAfterTheLateUpdatesOfTheSameFrame) {
    std::vector<std::string> order;
    auto* r = GameObject::Create("R")->AddComponent<FrameOrderProbe>();
    // Passes with `order` still null, so the record holds exactly the one frame that follows.
    h.Frames(1);
    r->order = &order;
    h.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "late update", "end of frame"}));
    // `order` is local and dies before the fixture's harness, so the probe must let go of it
    // first.
    r->order = nullptr;
}

}  // namespace
