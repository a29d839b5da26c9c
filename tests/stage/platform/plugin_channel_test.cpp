/*
 * Exercises the message path between a game and its plug-in in both directions. Calls go out
 * through PluginChannel to a back end, here one that records them. Messages come back through
 * Post, wait in a queue and are delivered at the start of a later frame to the components of a
 * named object. ChannelListener writes what it hears and its own updates into one shared timeline,
 * so tests can compare delivery order with frame order. The fixture empties that timeline and
 * installs the recording back end before each of its tests.
 */
#include "stage/platform/plugin_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "stage/core/type_registry.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace stage::testing {

// What the listeners heard, and when their frames ran, in one timeline.
std::vector<std::string>& ChannelEvents() {
    // Static, so it outlives the engine and listeners of a single test; SetUp has to clear it.
    static std::vector<std::string> events;
    return events;
}

class ChannelListener : public Component {
    STAGE_COMPONENT(ChannelListener, Component)
public:
    std::string tag = "L";
    std::thread::id heardOn;
    // Runs during delivery, after the message is recorded, which lets a test post again from
    // inside a handler.
    std::function<void()> onHear;

    void Hear(std::string argument) {
        heardOn = std::this_thread::get_id();
        ChannelEvents().push_back(tag + ":Hear " + argument);
        if (onHear) onHear();
    }
    void Ping() { ChannelEvents().push_back(tag + ":Ping"); }

protected:
    void Update() override { ChannelEvents().push_back(tag + ":Update"); }
};

// Messages find methods by these registered names. A name not listed here, such as "Unheard" in
// the routing cases, has no receiver on the object.
STAGE_REGISTER(ChannelListener) {
    t.Method("Hear", &ChannelListener::Hear);
    t.Method("Ping", &ChannelListener::Ping);
}

}  // namespace stage::testing

namespace {

// Records the calls it gets.
class RecordingBackend : public PluginBackend {
public:
    std::vector<PluginCall> calls;
    void Call(const PluginCall& call, PluginChannel&) override { calls.push_back(call); }
};

class PluginChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChannelEvents().clear();
        channel = &PluginChannel::Get();
        // Replaces the simulator that the Harness installed, so calls are kept for inspection and
        // nothing answers them.
        channel->SetBackend(std::make_unique<RecordingBackend>());
        channel->SetReceiver("Bridge");
    }
    ChannelListener* AddListener(const std::string& object, const std::string& tag) {
        GameObject* o = FindObject(object);
        // An existing object is reused, so listeners A and B added to "Bridge" sit on the same
        // object.
        if (!o) o = GameObject::Create(object);
        auto* l = o->AddComponent<ChannelListener>();
        l->tag = tag;
        return l;
    }

    // Constructed before SetUp runs, so PluginChannel::Get() already finds an engine with a
    // channel.
    Harness h;
    PluginChannel* channel = nullptr;
};

TEST_F(PluginChannelTest, GetAddsOneChannelWithASimulatorBackEnd) {
    EXPECT_EQ(&PluginChannel::Get(), channel);
    EXPECT_EQ(PluginChannel::TryGet(), channel);
}

TEST(PluginChannelSetup, TheInstalledChannelTalksToTheSimulator) {
    {
        // The inner scope ends this engine before the Harness below creates its own.
        Engine bare;
        EXPECT_EQ(PluginChannel::TryGet(), nullptr) << "nothing installs itself on first use";
    }
    Harness h;
    ASSERT_NE(PluginChannel::TryGet(), nullptr);
    EXPECT_NE(PluginChannel::Get().BackendAs<PluginSimulator>(), nullptr);
}

TEST_F(PluginChannelTest, CallsReachTheBackEndWithTheirArgument) {
    channel->Call("RateUs");
    channel->Call("ShowNewGame", "");
    auto* backend = channel->BackendAs<RecordingBackend>();
    ASSERT_EQ(backend->calls.size(), 2u);
    EXPECT_EQ(backend->calls[0].method, "RateUs");
    EXPECT_FALSE(backend->calls[0].hasArgument);
    EXPECT_EQ(backend->calls[1].method, "ShowNewGame");
    EXPECT_TRUE(backend->calls[1].hasArgument) << "an empty argument is still an argument";

    channel->SetBackend(nullptr);
    channel->Call("RateUs");  // without a plug-in a call does nothing
}

TEST_F(PluginChannelTest, MessagesWaitForTheStartOfTheNextFrame) {
    AddListener("Bridge", "L");
    // One frame runs and its entries are dropped, so the timeline below starts with the message
    // under test.
    h.Frames(1);
    ChannelEvents().clear();

    channel->Post("Hear", "a");
    EXPECT_TRUE(ChannelEvents().empty()) << "never delivered inside Post";
    EXPECT_EQ(channel->PendingCount(), 1u);
    h.Frames(1);
    // Hear stands before Update: the queue is emptied before the components update in the same
    // frame.
    EXPECT_EQ(ChannelEvents(), (std::vector<std::string>{"L:Hear a", "L:Update"}));
    EXPECT_EQ(channel->PendingCount(), 0u);
}

TEST_F(PluginChannelTest, MessagePostedMidFrameArrivesBeforeTheNextUpdate) {
    AddListener("Bridge", "L");
    h.Frames(1);
    ChannelEvents().clear();
    // Posted while a frame runs (as a plug-in thread might at any time).
    bool posted = false;
    // Scheduled to run inside the coming frame. The flag proves that it did; otherwise a lone
    // Update would also appear if nothing had been posted.
    h.GetEngine().Calls().Run(0, [&] {
        channel->Post("Hear", "late");
        posted = true;
    });
    h.Frames(1);
    ASSERT_TRUE(posted);
    EXPECT_EQ(ChannelEvents(), (std::vector<std::string>{"L:Update"}));
    h.Frames(1);
    EXPECT_EQ(ChannelEvents(), (std::vector<std::string>{"L:Update", "L:Hear late", "L:Update"}));
}

TEST_F(PluginChannelTest, AMessagePostedByAHandlerWaitsForTheFollowingFrame) {
    auto* l = AddListener("Bridge", "L");
    int hears = 0;
    // Only the first delivery posts again. If the queue were drained until empty, the second
    // message would arrive in the same frame and hears would already be 2.
    l->onHear = [&] {
        if (++hears == 1) channel->Post("Hear", "second");
    };
    channel->Post("Hear", "first");
    h.Frames(1);
    EXPECT_EQ(hears, 1);
    h.Frames(1);
    EXPECT_EQ(hears, 2);
}

TEST_F(PluginChannelTest, PostsFromAnotherThreadArriveInOrderOnTheMainThread) {
    auto* l = AddListener("Bridge", "L");
    std::thread plugin([this] {
        for (int i = 0; i < 200; ++i) channel->Post("Hear", std::to_string(i));
    });
    // Joining first means all 200 messages are queued before the frame begins, so a single frame
    // has to deliver the whole batch.
    plugin.join();
    h.Frames(1);
    std::vector<std::string> heard;
    // The timeline also holds the frame's Update entry. The prefix "L:Hear " is 7 characters long,
    // so substr(7) leaves just the number.
    for (const auto& e : ChannelEvents())
        if (e.starts_with("L:Hear ")) heard.push_back(e.substr(7));
    ASSERT_EQ(heard.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(heard[size_t(i)], std::to_string(i));
    EXPECT_EQ(l->heardOn, std::this_thread::get_id());
}

TEST_F(PluginChannelTest, EveryComponentOfTheReceivingObjectHearsIt) {
    AddListener("Bridge", "A");
    AddListener("Bridge", "B");
    AddListener("Other", "C");
    channel->Post("Ping");
    h.Frames(1);
    // Counts are compared rather than the whole timeline, so the order in which A and B hear the
    // message is left open.
    EXPECT_EQ(std::count(ChannelEvents().begin(), ChannelEvents().end(), "A:Ping"), 1);
    EXPECT_EQ(std::count(ChannelEvents().begin(), ChannelEvents().end(), "B:Ping"), 1);
    EXPECT_EQ(std::count(ChannelEvents().begin(), ChannelEvents().end(), "C:Ping"), 0);
}

struct RoutingCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string channelReceiver;
    // Empty means that the message names no receiver and the channel's own one applies.
    std::string messageReceiver;
    std::string method;
    bool bridgeActive;
    std::string heardBy;  // tag of the listener that hears it, "" for none
    std::string log;      // fragment of the warning, "" for none
};

class PluginChannelRouting : public PluginChannelTest,
                             public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(PluginChannelRouting, RoutesOrDropsWithALogLine) {
    const RoutingCase& c = GetParam();
    AddListener("Bridge", "B");
    AddListener("Other", "O");
    // An inactive object is treated like a missing one: the message is dropped with the same kind
    // of warning.
    FindObject("Bridge")->SetActive(c.bridgeActive);
    channel->SetReceiver(c.channelReceiver);
    channel->Post(PluginMessage{c.messageReceiver, c.method, "x"});
    h.Frames(1);
    int heard = 0;
    // Update entries are skipped. For "B:Hear x" the text before the first colon is "B", which
    // must be the expected listener.
    for (const auto& e : ChannelEvents())
        if (e.find(":Hear") != std::string::npos || e.find(":Ping") != std::string::npos) {
            ++heard;
            EXPECT_EQ(e.substr(0, e.find(':')), c.heardBy) << e;
        }
    EXPECT_EQ(heard, c.heardBy.empty() ? 0 : 1);
    // All the expected warnings contain "plugin message", so a delivered message must leave no
    // such line at all.
    if (!c.log.empty())
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
    else
        EXPECT_FALSE(Log::Contains("plugin message"));
}

// Each row posts the argument "x". In the last one Ping takes no parameter, yet it still runs and
// no warning is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginChannelRouting,
    ::testing::Values(RoutingCase{"DefaultReceiver", "Bridge", "", "Hear", true, "B", ""},
                      RoutingCase{"NamedReceiverWins", "Bridge", "Other", "Hear", true, "O", ""},
                      RoutingCase{"NoReceiverSet", "", "", "Hear", true, "",
                                  "plugin message 'Hear' dropped: no receiver is set"},
                      RoutingCase{"MissingObject", "Nowhere", "", "Hear", true, "",
                                  "plugin message 'Hear' dropped: no active object 'Nowhere'"},
                      RoutingCase{"InactiveObject", "Bridge", "", "Hear", false, "",
                                  "plugin message 'Hear' dropped: no active object 'Bridge'"},
                      RoutingCase{"NoComponentTakesIt", "Bridge", "", "Unheard", true, "",
                                  "plugin message 'Unheard' has no receiver on 'Bridge'"},
                      RoutingCase{"ArgumentIgnoredByParameterlessMethod", "Bridge", "", "Ping",
                                  true, "B", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
