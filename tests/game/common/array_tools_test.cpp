/*
 * Checks the collection helpers of ArrayTools: random draws, destruction from the last item, and
 * sorting by name. Draws are tested for what must hold whatever comes out, such as membership and
 * no position used twice, and a fixed seed makes the runs repeatable. Destruction is followed
 * through a shared event list that the probe components write to, so a test clears it before the
 * step it measures. Sorting is compared with complete expected lists, and the text comparison is
 * tested directly in both directions.
 */
#include "game/common/array_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "stage/core/transform.h"
#include "tests/game/common/helper_probe.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using wl::ArrayTools;
using wl::testing::HelperEvents;
using wl::testing::HelperProbe;

namespace {

using Strings = std::vector<std::string>;

class ArrayToolsTest : public ::testing::Test {
protected:
    // The event list and the random generator are shared beyond one test, so both are reset here;
    // otherwise results would depend on which tests ran before.
    void SetUp() override {
        HelperEvents().clear();
        Random::Seed(11);
    }
    Harness h;
};

TEST_F(ArrayToolsTest, RandomItemComesFromTheCollectionAndCoversIt) {
    const std::vector<int> items{4, 8, 15};
    std::set<int> seen;
    // With three equally likely items, the chance that 200 draws miss a given one is (2/3)^200,
    // practically none.
    for (int i = 0; i < 200; ++i) {
        int v = ArrayTools::GetRandomItem(items);
        EXPECT_TRUE(std::count(items.begin(), items.end(), v)) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(ArrayTools::GetRandomItem(std::array<int, 1>{42}), 42);
}

TEST_F(ArrayToolsTest, RandomItemsAreDistinctByPosition) {
    // `count` is how many items are asked for and `size` how many come back, the smaller of
    // `count` and the number of items: 10 out of 3 gives 3, and 2 out of none gives 0.
    struct Case {
        std::vector<std::string> items;
        int count;
        size_t size;
    };
    const std::vector<Case> cases{
        {{"a", "b", "c", "d", "e"}, 3, 3},
        {{"a", "b", "c"}, 10, 3},  // every element once
        {{"x", "x", "y"}, 3, 3},   // equal values at different positions both come
        {{"a", "b"}, 0, 0},
        {{}, 2, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> drawn = ArrayTools::GetRandomItem(c.items, c.count);
        ASSERT_EQ(drawn.size(), c.size);
        // Each drawn item is struck off a copy of the input. With x, x, y both x can be struck
        // off, but a third x would find none left.
        std::vector<std::string> left = c.items;
        for (const auto& d : drawn) {
            auto it = std::find(left.begin(), left.end(), d);
            ASSERT_NE(it, left.end()) << d << " drawn more often than it is there";
            left.erase(it);
        }
    }
    bool shuffled = false;
    const std::vector<int> ordered{1, 2, 3, 4, 5, 6};
    // A single draw of all six may match the stored order by chance, 1 in 720 if all orders are
    // equally likely; ten draws make that negligible.
    for (int i = 0; i < 10; ++i) shuffled |= ArrayTools::GetRandomItem(ordered, 6) != ordered;
    EXPECT_TRUE(shuffled) << "in the order drawn, not the order stored";
}

TEST_F(ArrayToolsTest, DestoryAllItemsFromTheLast) {
    // Braced lists are evaluated from left to right, so A exists before B, and the reverse order
    // expected below comes from the helper.
    std::vector<HelperProbe*> components{GameObject::Create("A")->AddComponent<HelperProbe>(),
                                         GameObject::Create("B")->AddComponent<HelperProbe>()};
    HelperEvents().clear();
    ArrayTools::DestoryAllItems(components);
    EXPECT_EQ(HelperEvents(),
              (Strings{"B:OnDisable", "B:OnDestroy", "A:OnDisable", "A:OnDestroy"}));
    EXPECT_NE(FindObject("A"), nullptr) << "only the components go";
    EXPECT_EQ(FindObject("A")->GetComponent<HelperProbe>(), nullptr);

    HelperEvents().clear();
    std::vector<GameObject*> objects{GameObject::Create("C"), GameObject::Create("D")};
    for (GameObject* o : objects) o->AddComponent<HelperProbe>();
    ArrayTools::DestoryAllItems(objects);
    // The vector keeps its two pointers, but after the next frame they point to destroyed objects,
    // so the later checks go by name.
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_NE(FindObject("C"), nullptr) << "objects go at the end of the frame";
    h.Frames(1);
    EXPECT_EQ(FindObject("C"), nullptr);
    Strings destroyed;
    // Only the OnDestroy entries are picked out; how OnDisable falls between them for whole
    // objects is left open.
    for (const auto& e : HelperEvents())
        if (e.ends_with("OnDestroy")) destroyed.push_back(e);
    EXPECT_EQ(destroyed, (Strings{"D:OnDestroy", "C:OnDestroy"}));
}

TEST_F(ArrayToolsTest, SortIsAStableSelectionByName) {
    const Strings words{"b", "Banana", "A", "apple", "B", "a", "10", "2"};
    // Case is ignored at first and lower case wins a tie, hence a, A, apple. Digits compare as
    // characters, so 10 comes before 2.
    EXPECT_EQ(ArrayTools::Sort(words), (Strings{"10", "2", "a", "A", "apple", "b", "B", "Banana"}));

    std::vector<GameObject*> objects;
    for (const char* name : {"Tom", "ann", "Tom", "Bob"})
        objects.push_back(GameObject::Create(name));
    std::vector<GameObject*> sorted = ArrayTools::Sort(objects);
    // The order is ann, Bob, then the Toms from positions 0 and 2. A sort that swapped distant
    // items could have put the later Tom first.
    EXPECT_EQ(sorted, (std::vector<GameObject*>{objects[1], objects[3], objects[0], objects[2]}))
        << "objects sharing a name keep their order";
    EXPECT_EQ(objects[0]->Name(), "Tom") << "the input is left as it was";

    std::vector<Transform*> transforms{objects[0]->GetTransform(), objects[1]->GetTransform()};
    EXPECT_EQ(ArrayTools::Sort(transforms)[0], objects[1]->GetTransform());

    EXPECT_EQ(ArrayTools::Sort(std::vector<int>{3, 1, 2}), (std::vector<int>{3, 1, 2}))
        << "other element types compare equal";
}

TEST(ArrayToolsText, CompareTextOrdersAsReadersExpect) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    for (const Case& c : std::vector<Case>{{"a", "A", -1},
                                           {"A", "apple", -1},
                                           {"apple", "Banana", -1},
                                           {"Banana", "b", 1},
                                           {"same", "same", 0},
                                           {"", "a", -1},
                                           {"item10", "item9", -1}}) {
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1. Swapping the
        // arguments must flip it, since a sort cannot rely on a comparison that contradicts
        // itself.
        int r = ArrayTools::CompareText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        int back = ArrayTools::CompareText(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

}  // namespace
