// Code listeners of event lists: bound to an owner they die with it; the list may change
// while it is invoked.
#include "stage/core/event_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "stage/core/scheduler.h"
#include "tests/stage/core/probe.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// Each entry in `heard` is a listener's label followed by the argument it got, so "kept2" means
// that "kept" ran in Invoke(2). Comparing the whole vector checks who ran, in which invoke and in
// what order.
class EventListTest : public ::testing::Test {
protected:
    Harness h;
    EventListOf<int> list;
    std::vector<std::string> heard;
    // A new object for every probe, so that one owner can be destroyed without taking another
    // along.
    Probe* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Probe>(); }
    void Listen(const std::string& label, Object* owner) {
        list.AddListener([this, label](int n) { heard.push_back(label + std::to_string(n)); },
                         owner);
    }
};

// How an owner goes before the list is invoked.
struct Ending {
    const char* name;
    // `kept` is passed as well because unloading the scene would take both objects; that ending
    // has to exempt it first.
    void (*end)(Harness& h, Probe* owner, Probe* kept);
};

// Each ending runs the same test body, so all ways of losing an owner must give the same result.
class BoundListenerEnding : public EventListTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(BoundListenerEnding, NeverRunsOnceItsOwnerIsGone) {
    Probe* gone = Make("Gone");
    Probe* kept = Make("Kept");
    Listen("gone", gone);
    Listen("kept", kept);
    // Bound to no owner, so none of the endings may remove it. It is one of the two listeners
    // counted at the end.
    list.AddListener([this](int n) { heard.push_back("unbound" + std::to_string(n)); });
    list.Invoke(1);
    GetParam().end(h, gone, kept);
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"gone1", "kept1", "unbound1", "kept2", "unbound2"}));
    // The listener of the lost owner must leave the list and not merely be skipped: three were
    // added, two remain.
    EXPECT_EQ(list.ListenerCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Endings, BoundListenerEnding,
                         ::testing::Values(Ending{"DestroyedAtTheEndOfTheFrame",
                                                  [](Harness& h, Probe* p, Probe*) {
                                                      Destroy(p);
                                                      // Destroy only marks the component until the end of
                                                      // the frame, so a frame has to pass before the
                                                      // second invoke.
                                                      h.Frames(1);
                                                  }},
                                           Ending{"ItsObjectDestroyedAtOnce",
                                                  [](Harness&, Probe* p, Probe*) {
                                                      DestroyImmediate(p->GetGameObject());
                                                  }},
                                           Ending{"ItsSceneUnloaded",
                                                  [](Harness& h, Probe*, Probe* kept) {
                                                      // Must come before the load, or the kept owner would
                                                      // go with the old scene and "kept2" would be
                                                      // missing.
                                                      DontDestroyOnLoad(kept->GetGameObject());
                                                      ASSERT_TRUE(
                                                          h.LoadSceneJson(R"({"objects": []})"));
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListTest, AnOwnerDestroyedByAnEarlierListenerMissesTheSameInvoke) {
    Probe* victim = Make("Victim");
    // Has an owner of its own and stands first in the list, so the victim dies while the list is
    // being walked and before its turn comes.
    list.AddListener([&](int) { DestroyImmediate(victim); }, Make("Killer"));
    Listen("victim", victim);
    Listen("after", Make("After"));
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"after1"}));
}

TEST_F(EventListTest, ListenersAddedDuringAnInvokeWaitAndRemovedOnesAreSkipped) {
    Probe* owner = Make("Owner");
    // Declared before the lambda, which captures them by reference: `second` gets its id only
    // after the first listener is added, but is read when the list is invoked.
    ListenerId second = 0, self = 0;
    self = list.AddListener(
        [&](int n) {
            heard.push_back("first" + std::to_string(n));
            // The listener goes on using its captures after removing itself, so removal must not
            // destroy a callable that is still running.
            list.RemoveListener(self);
            list.RemoveListener(second);
            // Appended while Invoke(1) is under way, it must wait for the next one: "added2" is
            // expected and "added1" is not.
            list.AddListener([&](int m) { heard.push_back("added" + std::to_string(m)); }, owner);
        },
        owner);
    second = list.AddListener([&](int n) { heard.push_back("second" + std::to_string(n)); }, owner);
    list.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1"}));
    list.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "added2"}));
    // Three were added in all and two removed, which leaves the one added during the invoke.
    EXPECT_EQ(list.ListenerCount(), 1u);
}

TEST_F(EventListTest, ABoundListenerRunsAsItsOwnersCode) {
    // What it schedules belongs to its owner, not to the code that invoked the list.
    Probe* owner = Make("Owner");
    int later = 0;
    // The list is invoked from the test body, where no component's code runs. The call can
    // therefore get `owner` as its owner only from the listener's binding.
    list.AddListener([&](int) { h.GetEngine().Calls().Run(0.1f, [&] { ++later; }); }, owner);
    list.Invoke(0);
    DestroyImmediate(owner);
    // Well past the 0.1 s delay, so the call would have run by now if it had outlived its owner.
    h.Seconds(0.5f);
    EXPECT_EQ(later, 0);
}

TEST_F(EventListTest, AFailingBoundListenerIsLoggedAndTheRestStillRun) {
    Probe* owner = Make("Owner");
    list.AddListener([](int) { throw std::runtime_error("broken listener"); }, owner);
    Listen("next", owner);
    list.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"next3"}));
    // The message names the owner's object and its component type, which is how a failing listener
    // is traced; it is logged once for the one failed call.
    EXPECT_EQ(Log::Count("event listener failed on 'Owner' (Probe): broken listener"), 1);
}

}  // namespace
