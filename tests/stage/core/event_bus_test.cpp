/*
 * Checks that a broadcast reaches the listeners present when it began, using a listener that
 * subscribes another one while it is being called.
 */
#include "stage/core/event_bus.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

class EventBusTest : public ::testing::Test {
protected:
    Harness h;
};

struct Ping {
    int value = 0;
};

TEST_F(EventBusTest, EventBusBroadcastsToCurrentSubscribersOnly) {
    EventBus& bus = h.GetEngine().Bus();
    std::vector<int> got;
    SubscriptionId late = 0;
    SubscriptionId first = bus.Subscribe<Ping>([&](Ping& p) {
        got.push_back(p.value);
        late = bus.Subscribe<Ping>([&](Ping& q) { got.push_back(100 + q.value); });
    });
    Ping p{1};
    bus.Broadcast(p);
    EXPECT_EQ(got, (std::vector<int>{1})) << "a listener added during a broadcast waits";
    // Without this, the first listener would record 2 and subscribe yet another one in the next
    // broadcast; now the late one alone answers, with 100 + 2 = 102.
    bus.Unsubscribe<Ping>(first);
    p.value = 2;
    bus.Broadcast(p);
    EXPECT_EQ(got, (std::vector<int>{1, 102}));
    bus.Unsubscribe<Ping>(late);
    EXPECT_EQ(bus.ListenerCount<Ping>(), 0u);
    bus.Broadcast(p);  // nobody listens: nothing happens
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
