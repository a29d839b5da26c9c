/*
 * Runs the transform helpers against one small tree and compares the transforms they return with
 * those found by path. The tree is rebuilt for each test and repeats some names at several depths
 * and in both letter cases, so search order, depth and case rules show in the results. Later tests
 * add children, positions or probes of their own before they query. Destruction order is read from
 * the hooks that the probes record.
 */
#include "game/common/method_extension_for_transform.h"

#include <gtest/gtest.h>

#include <map>

#include "stage/core/random.h"
#include "tests/game/common/helper_probe.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using T = wl::MethodExtensionForTransform;

namespace {

using Names = std::vector<std::string>;

// Turns a result into names, so a failed comparison prints readable text. A null element becomes
// "null" instead of being dereferenced.
Names NamesOf(const std::vector<Transform*>& set) {
    Names out;
    for (Transform* t : set) out.push_back(t ? t->GetGameObject()->Name() : "null");
    return out;
}

// Root
//   Panel: Btn_Ok, btn_cancel, Icon (Btn_Inner, Star), Star
//   Star, star, Extra
class MethodExtensionForTransformTest : public ::testing::Test {
protected:
    // The order of these calls fixes the sibling order that the traversal tests expect. Star
    // stands at three depths, and star differs from the one beside it in case alone.
    void SetUp() override {
        root = GameObject::Create("Root")->GetTransform();
        panel = Add("Panel", root);
        Add("Btn_Ok", panel);
        Add("btn_cancel", panel);
        Transform* icon = Add("Icon", panel);
        Add("Btn_Inner", icon);
        Add("Star", icon);
        Add("Star", panel);
        Add("Star", root);
        Add("star", root);
        Add("Extra", root);
    }
    static Transform* Add(const std::string& name, Transform* parent) {
        return GameObject::Create(name, parent->GetGameObject())->GetTransform();
    }
    Harness h;
    Transform* root = nullptr;
    Transform* panel = nullptr;
};

TEST_F(MethodExtensionForTransformTest, RootAndAddedChildren) {
    EXPECT_EQ(T::GetRoot(root->Find("Panel/Icon/Star")), root);
    EXPECT_EQ(T::GetRoot(root), root);

    // The parent is scaled and moved first: a new child that kept its world placement would then
    // show a local position other than zero and a scale other than one.
    panel->SetLocalScale({2, 2, 2});
    panel->SetPosition({5, 1, 0});
    Transform* added = T::AddChild(panel, "New");
    EXPECT_EQ(added->Parent(), panel);
    EXPECT_EQ(added->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(added->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(added->GetGameObject()->Name(), "New");
    EXPECT_NE(T::AddChildRect(panel, "Ui"), nullptr);
}

TEST_F(MethodExtensionForTransformTest, FindOrAddFindsPathsAndAddsOnce) {
    EXPECT_EQ(T::FindOrAddChild(root, "Panel/Icon"), root->Find("Panel/Icon"));
    size_t before = root->ChildCount();
    Transform* made = T::FindOrAddChild(root, "Made");
    EXPECT_EQ(root->ChildCount(), before + 1);
    EXPECT_EQ(T::FindOrAddChild(root, "Made"), made);

    RectTransform* rect = T::FindOrAddChildRect(root, "Rect");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(T::FindOrAddChildRect(root, "Rect"), rect);
    // Extra exists already, but as a plain object. The name is therefore found, the result is
    // still null, and the log gives the full path.
    EXPECT_EQ(T::FindOrAddChildRect(root, "Extra"), nullptr);
    EXPECT_TRUE(Log::Contains("FindOrAddChildRect: 'Root/Extra' is not a UI object"));
}

TEST_F(MethodExtensionForTransformTest, NameQueries) {
    struct Case {
        const char* what;
        std::vector<Transform*> got;
        Names expected;
    };
    // The queries run while this table is built, before the loop makes its first comparison.
    const std::vector<Case> cases{
        {"FindChilds: exact name, depth first",
         T::FindChilds(root, "Star"),
         {"Star", "Star", "Star"}},
        {"FindChilds: none", T::FindChilds(root, "Nope"), {}},
        {"FindAllChildWithStartName lowers both",
         T::FindAllChildWithStartName(root, "BTN"),
         {"Btn_Ok", "btn_cancel", "Btn_Inner"}},
        {"FindAllChildWith: ending in own case",
         T::FindAllChildWith(root, "btn", "_Ok"),
         {"Btn_Ok"}},
        {"FindAllChildWith: ending is case-sensitive", T::FindAllChildWith(root, "btn", "_OK"), {}},
        {"GetAllChild: children in order",
         T::GetAllChild(panel),
         {"Btn_Ok", "btn_cancel", "Icon", "Star"}},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesOf(c.got), c.expected) << c.what;
    Names parents;
    // The three hits share one name, so their order can be seen only through their parents. Icon
    // lies inside Panel ahead of Panel's own Star, and Root's Star comes after the whole of Panel.
    for (Transform* t : T::FindChilds(root, "Star"))
        parents.push_back(t->Parent()->GetGameObject()->Name());
    EXPECT_EQ(parents, (Names{"Icon", "Panel", "Root"})) << "each parent before its children";
}

TEST_F(MethodExtensionForTransformTest, FindWithStartNameComparesWithThePrefixAsPassed) {
    // Btn_Ok is compared as btn_ok. btn_cancel would match as well, but it is the later child.
    // Btn_Inner would fit btn_i, yet it sits one level deeper, under Icon.
    EXPECT_EQ(T::FindWithStartName(panel, "btn"), panel->Find("Btn_Ok"));
    EXPECT_EQ(T::FindWithStartName(panel, "Btn"), nullptr) << "names are lowered, the prefix not";
    EXPECT_EQ(T::FindWithStartName(panel, "btn_i"), nullptr) << "children only";
}

TEST_F(MethodExtensionForTransformTest, FindFuzzyTriesEachNameThenItsLowerCase) {
    EXPECT_EQ(T::FindFuzzy(root, {"STAR"}), root->Find("star"));
    EXPECT_EQ(T::FindFuzzy(root, {"Star"}), root->Find("Star"));
    EXPECT_EQ(T::FindFuzzy(root, {"Missing", "STAR", "Panel"}), root->Find("star"))
        << "a name's lower case comes before the next name";
    // EXTRA becomes extra while the child is called Extra, so neither spelling matches and the
    // search moves on to Panel.
    EXPECT_EQ(T::FindFuzzy(root, {"EXTRA", "Panel"}), panel) << "only the lower case is tried";
    EXPECT_EQ(T::FindFuzzy(root, {"Missing"}), nullptr);
}

TEST_F(MethodExtensionForTransformTest, ClosestChildKeepsTheEarlierOnATie) {
    Transform* a = Add("A", root);
    Transform* b = Add("B", root);
    Transform* c = Add("C", root);
    a->SetPosition({3, 0, 0});
    b->SetPosition({0, 0, 3});  // same 3D distance as a
    c->SetPosition({0, 4, 0});
    // c is 4 away and a and b are both 3, so list order decides: a here, b in the next call, which
    // also steps over a null. A distance that ignored z would put b at 0 and make it win here too.
    EXPECT_EQ(T::GetClosestChild(root, {c, a, b}), a);
    EXPECT_EQ(T::GetClosestChild(root, {c, nullptr, b, a}), b);
    EXPECT_EQ(T::GetClosestChild(root, {}), nullptr);
}

TEST_F(MethodExtensionForTransformTest, ChildListsOfEveryKind) {
    GameObject::Create("Ui", panel->GetGameObject(), ObjectKind::Rect);
    panel->Find("Icon")->GetGameObject()->AddComponent<wl::testing::HelperProbe>();
    std::vector<RectTransform*> rects = T::GetAllChildRect(panel);
    // The lists keep one slot per child, null where the wanted type is missing, so an index means
    // the same child in each list: 2 is Icon and 4 is the Ui object just added.
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[0], nullptr);
    EXPECT_NE(rects[4], nullptr);
    std::vector<wl::testing::HelperProbe*> probes = T::GetAllChild<wl::testing::HelperProbe>(panel);
    ASSERT_EQ(probes.size(), 5u);
    EXPECT_EQ(probes[0], nullptr);
    EXPECT_NE(probes[2], nullptr);
    std::vector<GameObject*> objects = T::GetAllChildGO(panel);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[2]->Name(), "Icon");
}

TEST_F(MethodExtensionForTransformTest, RandomPicksCoverEveryChild) {
    // The fixed seed makes the counts repeatable. 400 picks over four children average 100 each,
    // so a floor of 60 leaves room for chance.
    Random::Seed(7);
    std::map<Transform*, int> hits;
    for (int i = 0; i < 400; ++i) ++hits[T::GetRandomChild(panel)];
    EXPECT_EQ(hits.size(), 4u);
    for (const auto& [t, n] : hits) {
        EXPECT_EQ(t->Parent(), panel);
        EXPECT_GT(n, 60) << "roughly uniform";
    }
    EXPECT_EQ(T::GetRandomTran({}), nullptr);
    Transform* only = panel->Find("Icon");
    EXPECT_EQ(T::GetRandomTran({only}), only);
}

TEST_F(MethodExtensionForTransformTest, DestoryAllChildGoesAtOnceFromTheLast) {
    // SetUp in this fixture does not touch the shared list, so it is emptied here before the
    // probes are added.
    wl::testing::HelperEvents().clear();
    for (Transform* c : T::GetAllChild(panel))
        c->GetGameObject()->AddComponent<wl::testing::HelperProbe>();
    T::DestoryAllChild(panel);
    EXPECT_EQ(panel->ChildCount(), 0u);
    Names destroyed;
    // The probes record other hooks too, so only the destroy entries are kept and cut at the
    // colon: "Star:OnDestroy" becomes "Star".
    for (const auto& e : wl::testing::HelperEvents())
        if (e.ends_with(":OnDestroy")) destroyed.push_back(e.substr(0, e.find(':')));
    EXPECT_EQ(destroyed, (Names{"Star", "Icon", "btn_cancel", "Btn_Ok"}));
}

}  // namespace
