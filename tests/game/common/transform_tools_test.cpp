/*
 * Checks helpers that treat a set of transforms as alternatives: finding the visible one, showing
 * one by name or index, converting between transforms and objects, shuffling places and changing
 * parents. The fixture makes four siblings with one name used twice, and keeps them in a vector
 * whose order equals their child order. The same index can therefore be expected from the vector
 * form and the parent form. Active states are read back as a row of flags after each switch.
 */
#include "game/common/transform_tools.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using wl::TransformTools;

namespace {

class TransformToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = GameObject::Create("Group")->GetTransform();
        // B appears twice, so a lookup by name shows whether it gives the first match or the last.
        for (const char* name : {"A", "B", "C", "B"})
            set.push_back(GameObject::Create(name, parent->GetGameObject())->GetTransform());
    }
    // Reads each object's own flag, in the order of the set; the state of the parent plays no
    // part.
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (Transform* t : set) out.push_back(t->GetGameObject()->ActiveSelf());
        return out;
    }
    Harness h;
    Transform* parent = nullptr;
    std::vector<Transform*> set;
};

TEST_F(TransformToolsTest, IsActiveTranLooksAtTheObjectItselfAndItsCanvasGroup) {
    struct Case {
        const char* what;
        bool active;
        float alpha;  // < 0: no canvas group
        bool parentActive;
        bool expected;
    };
    // The limit is strict: alpha 0.3 counts as hidden and 0.31 as shown. In the last row the
    // parent is off, which does not matter to the result.
    const std::vector<Case> cases{
        {"active, no group", true, -1, true, true},
        {"inactive", false, -1, true, false},
        {"alpha exactly 0.3", true, 0.3f, true, false},
        {"alpha above 0.3", true, 0.31f, true, true},
        {"invisible", true, 0, true, false},
        {"active itself under an inactive parent", true, 1, false, true},
    };
    for (const auto& c : cases) {
        GameObject* p = GameObject::Create("P");
        GameObject* o = GameObject::Create("O", p);
        // Zero has to pass this condition, because the invisible row needs a group whose alpha is
        // 0.
        if (c.alpha >= 0) o->AddComponent<CanvasGroup>()->alpha = c.alpha;
        o->SetActive(c.active);
        p->SetActive(c.parentActive);
        EXPECT_EQ(TransformTools::IsActiveTran(o->GetTransform()), c.expected) << c.what;
    }
}

TEST_F(TransformToolsTest, FirstActiveElementOrChild) {
    // A is off and the first B has alpha 0.1, below the limit, so C at index 2 is the first that
    // counts.
    set[0]->GetGameObject()->SetActive(false);
    set[1]->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.1f;
    EXPECT_EQ(TransformTools::GetActiveTran(set), set[2]);
    EXPECT_EQ(TransformTools::GetActiveTranIndex(set), 2);
    EXPECT_EQ(TransformTools::GetActiveTran(parent), set[2]);
    EXPECT_EQ(TransformTools::GetActiveTranIndex(parent), 2);
    for (Transform* t : set) t->GetGameObject()->SetActive(false);
    EXPECT_EQ(TransformTools::GetActiveTran(set), nullptr);
    EXPECT_EQ(TransformTools::GetActiveTranIndex(parent), -1);
}

TEST_F(TransformToolsTest, SetActiveTranByNameAndByIndex) {
    EXPECT_EQ(TransformTools::SetActiveTran(set, std::string("B")), set[3]) << "the last one";
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false, true}));
    // A name that matches nothing still switches the whole set off.
    EXPECT_EQ(TransformTools::SetActiveTran(set, std::string("Z")), nullptr);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));

    // The objects belong to the same four transforms, so Active() also shows what the object form
    // does.
    std::vector<GameObject*> objects = TransformTools::Tran2Object(set);
    EXPECT_EQ(TransformTools::SetActiveTran(objects, std::string("A")), objects[0]);
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false, false}));

    TransformTools::SetActiveTran(set, 2);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, false}));
    // Index 9 is past the end of four elements. It matches none of them, so all go off.
    TransformTools::SetActiveTran(set, 9);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(TransformToolsTest, GetTranAndConversionsSkipMissingElements) {
    // This returns the first B, set[1], while SetActiveTran by name returns the last, set[3].
    EXPECT_EQ(TransformTools::GetTran(set, "B"), set[1]);
    EXPECT_EQ(TransformTools::GetTran(set, "b"), nullptr);
    std::vector<GameObject*> objects{set[0]->GetGameObject(), nullptr, set[2]->GetGameObject()};
    // Nulls are dropped rather than kept as gaps, so positions in the result need not match those
    // in the input: set[2] moves up to index 1.
    EXPECT_EQ(TransformTools::Object2Tran(objects), (std::vector<Transform*>{set[0], set[2]}));
    EXPECT_EQ(TransformTools::Tran2Object({nullptr, set[1]}),
              std::vector<GameObject*>{set[1]->GetGameObject()});
}

TEST_F(TransformToolsTest, RandomOrderSwapsPlacesWithoutLosingAny) {
    // Each element starts at an x equal to its index, so the sorted x values must read 0, 1, 2, 3
    // after a shuffle. A lost or doubled place would break that row.
    std::vector<float> before, after;
    for (size_t i = 0; i < set.size(); ++i) {
        set[i]->SetPosition({float(i), 0, 0});
        before.push_back(float(i));
    }
    bool moved = false;
    // The places are not reset between seeds, so each shuffle works on the result of the last. One
    // shuffle may leave everything where it was, so a single move in five rounds is enough.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Random::Seed(seed);
        TransformTools::RandomOrder(set);
        after.clear();
        for (size_t i = 0; i < set.size(); ++i) {
            after.push_back(set[i]->Position().x);
            moved = moved || set[i]->Position().x != float(i);
        }
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before) << "a permutation of the places";
    }
    EXPECT_TRUE(moved);
}

TEST_F(TransformToolsTest, SetParentOnlyWhenTheParentDiffers) {
    Transform* other = GameObject::Create("Other")->GetTransform();
    other->SetPosition({10, 0, 0});
    set[0]->SetPosition({1, 2, 0});
    TransformTools::SetParent(set[0], parent);
    EXPECT_EQ(set[0]->SiblingIndex(), 0) << "same parent: left where it was";
    // Other stands at x = 10, so keeping the local position instead of the world one would put the
    // object at x = 11.
    TransformTools::SetParent(set[0], other);
    EXPECT_EQ(set[0]->Parent(), other);
    EXPECT_EQ(set[0]->Position(), Vec3(1, 2, 0)) << "world placement kept";
}

}  // namespace
