/*
 * Tests a limiter that decides whether a named action may run again for a given owner. The tests
 * set the engine clock by hand and ask with a key, an interval and an owner; a granted request
 * opens a new window, a refused one leaves the old window alone. The remaining tests cover
 * separate owners and keys, destroyed owners and the single instance of a scene.
 */
#include "game/presentation/limit_exec.h"

#include <gtest/gtest.h>

#include "stage/core/type_registry.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using wl::LimitExec;

namespace wl {

// A component that asks for permission.
class LimitOwner : public Component {
    STAGE_COMPONENT(LimitOwner, Component)
};
// The body is empty because nothing is looked up by name here; the tests need only distinct
// owners.
STAGE_REGISTER(LimitOwner) {}

}  // namespace wl

namespace {

class LimitExecTest : public ::testing::Test {
protected:
    // Sets the time without running a frame, so requests fall on exact instants and a later case
    // can go back to 0.
    void At(double seconds) { h.GetEngine().Time().time = seconds; }
    Component* NewOwner(const std::string& name) {
        return GameObject::Create(name)->AddComponent<wl::LimitOwner>();
    }
    Harness h;
};

TEST_F(LimitExecTest, TimelinesOfOneKey) {
    struct Case {
        const char* what;
        float interval;
        std::vector<double> times;
        std::vector<bool> usable;
    };
    // In the first row the grant at 1.6 opens a new window, so 2.0 is only 0.4 later and is
    // refused. In the third, 1.05 passes because it is measured from 0, not from the refusal at
    // 0.9.
    const std::vector<Case> cases{
        {"capture", 1.5f, {0, 1.0, 1.6, 2.0}, {true, false, true, false}},
        {"exactly the interval is too soon", 1.0f, {0, 1.0, 1.5}, {true, false, true}},
        {"refusals do not move the window", 1.0f, {0, 0.9, 1.05}, {true, false, true}},
        {"zero interval: once per instant", 0.0f, {0, 0, 0.1, 0.1}, {true, false, true, false}},
        {"negative: once per owner", -1.0f, {0, 100, 1000}, {true, false, false}},
        {"first request passes late", 0.25f, {50, 50.2, 50.3}, {true, false, true}},
    };
    for (const auto& c : cases) {
        // The cases share one key and restart the clock, so a fresh owner keeps the records of one
        // case out of the next.
        Component* owner = NewOwner(c.what);
        for (size_t i = 0; i < c.times.size(); ++i) {
            At(c.times[i]);
            EXPECT_EQ(LimitExec::Instance()->IsUsable("Capture", c.interval, owner), c.usable[i])
                << c.what << " at t = " << c.times[i];
        }
    }
}

TEST_F(LimitExecTest, OwnersAndKeysDoNotBlockEachOther) {
    LimitExec* limit = LimitExec::Instance();
    Component* a = NewOwner("A");
    Component* b = NewOwner("B");
    EXPECT_TRUE(limit->IsUsable("Finish", 1, a));
    EXPECT_TRUE(limit->IsUsable("Finish", 1, b));
    EXPECT_TRUE(limit->IsUsable("ShowParticle", 1, a));
    // The clock has not moved since the grants above, so a repeated pair of owner and key is
    // refused.
    EXPECT_FALSE(limit->IsUsable("Finish", 1, a));
    EXPECT_FALSE(limit->IsUsable("Finish", 1, b));

    // No owner means the LimitExec itself.
    EXPECT_TRUE(limit->IsUsable("Finish", 1, nullptr));
    EXPECT_FALSE(limit->IsUsable("Finish", 1, limit));
}

TEST_F(LimitExecTest, RecordsOfADestroyedOwnerStayAndDoNotPassToANewOne) {
    LimitExec* limit = LimitExec::Instance();
    Component* gone = NewOwner("Gone");
    EXPECT_TRUE(limit->IsUsable("ChangeItem", 0.1f, gone));
    DestroyImmediate(gone->GetGameObject());
    EXPECT_EQ(limit->data.size(), 1u);
    // A new component may land at the address of the destroyed one. The time is unchanged, so a
    // record matched by address alone would refuse it.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(limit->IsUsable("ChangeItem", 0.1f, NewOwner("New")));
}

TEST_F(LimitExecTest, OnePerSceneFoundOrCreated) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Limits",
        "components": [{"type": "LimitExec"}]}]})",
                                "First"));
    LimitExec* inScene = h.Find("Limits")->GetComponent<LimitExec>();
    EXPECT_EQ(LimitExec::Instance(), inScene);
    // Leaves a record behind, which gives the check for empty data in the next scene something to
    // catch.
    EXPECT_TRUE(inScene->IsUsable("Capture", 1.5f, nullptr));

    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "Second"));
    LimitExec* fresh = LimitExec::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(h.Find("(singleton) LimitExec"), nullptr);
    EXPECT_TRUE(fresh->data.empty()) << "records start empty in every scene";
    EXPECT_EQ(LimitExec::Instance(), fresh);
}

}  // namespace
