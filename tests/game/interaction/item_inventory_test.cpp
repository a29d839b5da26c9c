// Containers: the display of the count, adding beyond capacity, the hand that moves units
// between containers, the bag's swallowing and the watcher of full destinations.
#include "game/interaction/item_inventory.h"

#include <gtest/gtest.h>

#include "game/interaction/item_enters_inventory.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/interaction/pointer_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// One row of the table below: a count and a capacity, with the opacity each of the four pictures
// must then have.
struct AlphaCase {
    int count, capacity;
    std::vector<float> alphas;  // of four pictures
};

TEST(ItemInventoryDisplay, PicturesFillUpInTurn) {
    // The expected values follow clamp(count / capacity * 4 - i, 0, 1) for picture i. For 3 of 10
    // that is 1.2 - i: picture 0 is opaque, picture 1 has 0.2 and the others nothing. Counts below
    // zero or above the capacity are held at empty and full. With a capacity of 0 there is no
    // quotient, so one unit counts as full and none as empty.
    const AlphaCase cases[] = {
        {3, 10, {1, 0.2f, 0, 0}},  // fill 0.3: the second picture a fifth in
        {0, 10, {0, 0, 0, 0}},    {5, 10, {1, 1, 0, 0}},
        {10, 10, {1, 1, 1, 1}},   {12, 10, {1, 1, 1, 1}},
        {-1, 10, {0, 0, 0, 0}},   {1, 0, {1, 1, 1, 1}},  // no capacity: full
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ItemInventory::DisplayAlpha(i, 4, c.count, c.capacity), c.alphas[size_t(i)],
                        1e-5f)
                << "count " << c.count << " of " << c.capacity << ", picture " << i;
}

// Containers built from scene data, each with two pictures, so that a picture stands for half of
// the capacity.
class ItemInventoryTest : public PointerFixture {
protected:
    // Scene data for one container of 200 x 200 with the pictures P0 and P1 inside it. The display
    // paths are written as "Canvas/" plus the name, so the container has to be a direct child of
    // the canvas, and two containers in one scene need different names.
    static std::string Jar(const std::string& name, int x, int count, int max, int y = 0) {
        return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + std::to_string(x) + "," +
               std::to_string(y) + R"(], "size": [200, 200]}, "components": [{"type": "Image"},
                 {"type": "ItemInventory", "itemCount": )" +
               std::to_string(count) + R"(, "itemCountMax": )" + std::to_string(max) +
               R"(, "displayArray": [")" + "Canvas/" + name + R"(/P0", "Canvas/)" + name +
               R"(/P1"]}], "children": [{"name": "P0", "rect": {"size": [10, 10]}},
                                        {"name": "P1", "rect": {"size": [10, 10]}}]})";
    }
    // The scene data gives the pictures no CanvasGroup; the one read here is added at run time, so
    // let a frame pass after Load before calling this.
    float AlphaOf(const std::string& path) {
        return h.Find(path)->GetComponent<CanvasGroup>()->alpha;
    }
    ItemInventory* Inv(const std::string& path) {
        return h.Find(path)->GetComponent<ItemInventory>();
    }
};

TEST_F(ItemInventoryTest, StartShowsTheCountAtOnceAndAdditionsFade) {
    // One unit of 4 over two pictures is 0.25 * 2 = 0.5: P0 half visible, P1 not at all.
    Load(Jar("Jar", 0, 1, 4));
    h.Frames(1);
    EXPECT_FLOAT_EQ(AlphaOf("Canvas/Jar/P0"), 0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("Canvas/Jar/P1"), 0);
    // Two of 4 make 0.5 * 2 = 1, so P0 is now on its way from 0.5 to 1. One frame must leave it
    // short of that, while 0.6 s is enough to arrive.
    Inv("Canvas/Jar")->AddItem();
    h.Frames(1);
    EXPECT_LT(AlphaOf("Canvas/Jar/P0"), 1) << "fading, not set";
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(AlphaOf("Canvas/Jar/P0"), 1);
    // The count goes back to 1, whose display is 0.5 again. UpdateDisplay(0) has to show that
    // without a frame in between.
    Inv("Canvas/Jar")->RemoveItem();
    Inv("Canvas/Jar")->UpdateDisplay(0);
    EXPECT_FLOAT_EQ(AlphaOf("Canvas/Jar/P0"), 0.5f) << "an instant update stops the fade";
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(AlphaOf("Canvas/Jar/P0"), 0.5f);
}

TEST_F(ItemInventoryTest, AddingBeyondCapacityKeepsCountingAndReportsFullEachTime) {
    Load(Jar("Jar", 0, 1, 2));
    h.Frames(1);
    ItemInventory* jar = Inv("Canvas/Jar");
    int full = 0;
    // Attached before the first AddItem, because that call already brings the count from 1 to the
    // capacity of 2 and reports full.
    jar->fullEvent.AddListener([&] { ++full; });
    jar->AddItem();
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(jar->HaveSpace());
    // Two more units take the count from 2 to 4. The event comes with each of them, not just when
    // the limit is first reached, hence 1 + 2 = 3 reports.
    jar->AddItem();
    jar->AddItem();
    EXPECT_EQ(jar->itemCount, 4);
    EXPECT_EQ(full, 3);
    // Six removals from 4 end at -2. RemoveItem does not stop at zero, so a caller that must not
    // go below it has to ask HaveItem first.
    for (int i = 0; i < 6; ++i) jar->RemoveItem();
    EXPECT_EQ(jar->itemCount, -2) << "no lower bound either";
    EXPECT_FALSE(jar->HaveItem());
}

// One finger drags a hand between containers. ItemCarry2 takes a unit at a StartingPoint target
// (step 1) and hands it over at an EndPoint target (step 2), while ItemDrag2InventoryType2 on the
// same object sends finishMessage once the containers in EndInvs are full.
class ItemCarry2Test : public ItemInventoryTest {
protected:
    // A full source jar on the left, an empty one above the way, a destination with room for 2, a hand.
    void LoadJars() {
        // Src and Dst lie on the line y = 0, and Empty sits 350 higher, covering y from 250 to
        // 450. A glide between Src and Dst therefore never touches it.
        Load(Jar("Src", -600, 2, 2) + "," + Jar("Empty", -200, 0, 2, 350) + "," +
             Jar("Dst", 500, 0, 2) + R"(,
             {"name": "Hand", "rect": {"pos": [0, -400], "size": [100, 100]},
              "components": [{"type": "Image"}, {"type": "ItemCarry2", "Hand": "Canvas/Hand",
                  "followStartType": "ClickStart",
                  "StartingPoint": {"targetTriggers": ["Canvas/Src", "Canvas/Empty"], "checkPoint": "Canvas/Hand"},
                  "EndPoint": {"targetTriggers": ["Canvas/Dst"], "checkPoint": "Canvas/Hand"}},
                  {"type": "ItemDrag2InventoryType2", "EndInvs": ["Canvas/Dst"],
                   "finishMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]})");
        h.Frames(1);
        carry = h.Find("Canvas/Hand")->GetComponent<ItemCarry2>();
    }
    // Presses the hand and takes it to `path`, pausing past the touch's short action.
    void Grab() { Press(Pos("Canvas/Hand")); }
    // The finger stays down: neither Grab nor Visit lifts it, so several visits form a single
    // drag.
    void Visit(const std::string& path) {
        Glide(Pos(path), 6);
        h.Seconds(0.25f);
    }
    // Null until LoadJars has run.
    ItemCarry2* carry = nullptr;
};

TEST_F(ItemCarry2Test, UnitsMoveFromSourceToDestinationUntilFull) {
    LoadJars();
    Grab();
    EXPECT_TRUE(carry->IsActive());
    // A trip carries one unit. After the first, Src and Dst hold 1 each; after the second, Src
    // holds 0 and Dst has its 2 of 2, which triggers the ping.
    for (int trip = 1; trip <= 2; ++trip) {
        Visit("Canvas/Src");
        EXPECT_TRUE(carry->IsHaveGoods());
        Visit("Canvas/Dst");
        EXPECT_EQ(Inv("Canvas/Dst")->itemCount, trip);
    }
    EXPECT_EQ(Inv("Canvas/Src")->itemCount, 0);
    EXPECT_EQ(Ctrl()->pings, 1) << "all destinations full";
}

TEST_F(ItemCarry2Test, AnEmptySourceGivesNothingToADestination) {
    LoadJars();
    Grab();
    Visit("Canvas/Empty");
    // Reaching the source ends step 1 even though there was nothing to take. The destination then
    // brings the carrier back to step 1 without changing its count, so the hand is not stuck after
    // an empty container.
    EXPECT_EQ(carry->CurrentStep(), 2) << "the hand goes on to a destination";
    EXPECT_FALSE(carry->IsHaveGoods());
    Visit("Canvas/Dst");
    EXPECT_EQ(Inv("Canvas/Dst")->itemCount, 0) << "no unit from nowhere";
    EXPECT_EQ(carry->CurrentStep(), 1);
}

TEST_F(ItemCarry2Test, LiftingTheFingerReturnsACarriedUnitOnce) {
    LoadJars();
    Grab();
    Visit("Canvas/Src");
    // The unit leaves the source at the pick-up, not at the delivery: 2 becomes 1 while the hand
    // is still holding it.
    EXPECT_EQ(Inv("Canvas/Src")->itemCount, 1);
    Release();
    EXPECT_EQ(Inv("Canvas/Src")->itemCount, 2) << "returned";
    EXPECT_FALSE(carry->IsActive());
    // The hand was authored at y = -400, so a zero here tells its home apart from the place where
    // it was picked up.
    EXPECT_NEAR(h.Find("Canvas/Hand")->GetRectTransform()->LocalPosition().y, 0, 1e-4f)
        << "a click-started hand goes home to local (0, 0, 0)";
    // The release has already given the unit back. A second cancel must not return it again, or
    // Src would hold 3.
    carry->Cancel();
    EXPECT_EQ(Inv("Canvas/Src")->itemCount, 2) << "nothing more without a new pick-up";
}

// A bag with a mouth above it and a place inside, and two loose things to put in. `finished`
// counts the bag's finishEvent.
class ItemEntersInventoryTest : public PointerFixture {
protected:
    void SetUp() override {
        Load(R"({"name": "Bag", "rect": {"pos": [300, 0], "size": [200, 200]},
                 "components": [{"type": "Image"}, {"type": "ItemEntersInventory", "Entranc": "Canvas/Bag/Mouth",
                                 "Inner": "Canvas/Bag/In", "soundName": "shua"}],
                 "children": [{"name": "Mouth", "rect": {"pos": [0, 100], "size": [10, 10]}},
                              {"name": "In", "rect": {"size": [10, 10]}}]},
                {"name": "A", "rect": {"pos": [-500, 0], "size": [50, 50]}, "components": [{"type": "Image"}]},
                {"name": "B", "rect": {"pos": [-500, 200], "size": [50, 50]}, "components": [{"type": "Image"}]})");
        h.Frames(1);
        bag = h.Find("Canvas/Bag")->GetComponent<ItemEntersInventory>();
        bag->finishEvent.AddListener([this] { ++finished; });
        a = h.Find("Canvas/A");
        b = h.Find("Canvas/B");
    }
    ItemEntersInventory* bag = nullptr;
    // Held as Ref because the tests look at them after the bag has destroyed them: a Ref then
    // reads as false, where a raw pointer would dangle.
    Ref<GameObject> a, b;
    int finished = 0;
};

TEST_F(ItemEntersInventoryTest, AThingDropsInsideAndGoes) {
    bag->Enter(a->GetTransform());
    h.Seconds(0.25f);
    // The thing has become a child of the inner place as well as lying on it.
    EXPECT_EQ(a->Parent(), h.Find("Canvas/Bag/In"));
    EXPECT_NEAR(Vec3::Distance(a->GetTransform()->Position(), Pos("Canvas/Bag/In")), 0, 1e-3f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Played("shua"), 1);
    // 0.25 + 0.35 = 0.6 s since Enter. The landing came before 0.25 s, so the 0.3 s of vanishing
    // are over by 0.55 s at the latest.
    h.Seconds(0.35f);
    EXPECT_FALSE(a) << "destroyed 0.3 s after landing";
    EXPECT_EQ(finished, 1);
}

TEST_F(ItemEntersInventoryTest, EnterWithinTheVanishingTimeDestroysThePreviousThingAtOnce) {
    bag->Enter(a->GetTransform());
    h.Seconds(0.25f);  // landed; destroyed in another 0.3 s
    ASSERT_EQ(finished, 1);
    // The second Enter settles the first thing inside the call itself, which is why the event
    // count is 2 before another frame runs. Landing gave the first report and this interruption
    // the second.
    bag->Enter(b->GetTransform());
    EXPECT_EQ(finished, 2) << "the previous thing's finishEvent a second time";
    h.Frames(1);
    EXPECT_FALSE(a) << "gone at the end of that frame";
    EXPECT_TRUE(b);
    h.Seconds(0.25f);
    EXPECT_EQ(finished, 3) << "the second thing landed";
    // The second thing vanishes undisturbed, with no further Enter to cut it short, so its landing
    // remains its single report.
    h.Seconds(0.4f);
    EXPECT_FALSE(b);
    EXPECT_EQ(finished, 3);
}

}  // namespace

namespace {

// EditorInit works on the loaded scene without a frame having run. It starts from containers that
// have just an Image and a hand without ItemCarry2, and must add and connect what is missing.
TEST_F(ItemInventoryTest, AuthoringGivesTheContainersInventoriesAndTheHandItsCarrier) {
    Load(
        R"({"name": "Src", "rect": {"pos": [-400, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
            {"name": "Dst", "rect": {"pos": [400, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
            {"name": "Hand", "rect": {"size": [80, 80]}, "components": [{"type": "Image"},
              {"type": "ItemDrag2InventoryType2", "StartInvs": ["Canvas/Src"], "EndInvs": ["Canvas/Dst"],
               "Hand": "Canvas/Hand"}]})");
    h.Find("Canvas/Hand")->GetComponent<ItemDrag2InventoryType2>()->EditorInit();
    EXPECT_NE(Inv("Canvas/Src"), nullptr);
    EXPECT_NE(Inv("Canvas/Dst"), nullptr);
    GameObject* point = h.Find("Canvas/Hand/CheckPoint");
    ASSERT_NE(point, nullptr);
    auto* carry = h.Find("Canvas/Hand")->GetComponent<ItemCarry2>();
    ASSERT_NE(carry, nullptr);
    EXPECT_EQ(carry->followStartType, FollowStartType::ClickStart);
    EXPECT_EQ(carry->Hand.Get(), h.Find("Canvas/Hand"));
    // Asserted rather than expected, since the next line reads element 0.
    ASSERT_EQ(carry->StartingPoint.targetTriggers.size(), 1u);
    EXPECT_EQ(carry->StartingPoint.targetTriggers[0].Get(), h.Find("Canvas/Src"));
    EXPECT_EQ(carry->EndPoint.targetTriggers[0].Get(), h.Find("Canvas/Dst"));
    EXPECT_EQ(carry->EndPoint.checkPoint.Get(), point->GetTransform());
    h.Find("Canvas/Hand")->GetComponent<ItemDrag2InventoryType2>()->EditorInit();
    EXPECT_EQ(h.Find("Canvas/Hand")->ChildCount(), 1u) << "run again, it finds its check point";
}

}  // namespace
