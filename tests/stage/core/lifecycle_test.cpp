/*
 * Checks when component hooks run, how objects are destroyed and looked up, and how scene loads
 * and reparenting treat them. The components write "name:Hook" into the shared Calls() list; a
 * test clears it, steps the harness by frames and compares what was written. The fixture empties
 * the list before a test, as it outlives the engine of the test before.
 */
#include <gtest/gtest.h>

#include "tests/stage/core/probe.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace stage::testing {

// Per-frame hooks reached through different class shapes.
class UpdatesOnly : public Component {
    STAGE_COMPONENT(UpdatesOnly, Component)
protected:
    void Update() override { Calls().push_back(Name() + ":Update"); }
};
// Described, overriding nothing itself: gets its base's Update.
class InheritsUpdate : public UpdatesOnly {
    STAGE_COMPONENT(InheritsUpdate, UpdatesOnly)
};
// Not described (its type info is its base's), adding a late hook.
class UndescribedLate : public UpdatesOnly {
protected:
    void LateUpdate() override { Calls().push_back(Name() + ":LateUpdate"); }
};
// Described, with only a late hook.
class LateOnly : public Component {
    STAGE_COMPONENT(LateOnly, Component)
protected:
    void LateUpdate() override { Calls().push_back(Name() + ":LateUpdate"); }
};

// The bodies are empty because these types have no fields or methods to offer by name.
// UndescribedLate has no line here, as it has no description of its own.
STAGE_REGISTER(UpdatesOnly) {}
STAGE_REGISTER(InheritsUpdate) {}
STAGE_REGISTER(LateOnly) {}

}  // namespace stage::testing

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    Harness h;
};

// The label is set after AddComponent returns. On an active object Awake and OnEnable are
// therefore written under the object's name and later hooks under the label: "Second:Awake", then
// "second:Update".
Probe* AddProbe(GameObject* o, const std::string& label) {
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
}

TEST_F(LifecycleTest, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    GameObject* a = GameObject::Create("A");
    // Awake and OnEnable run inside AddComponent, before the label is set.
    a->AddComponent<Probe>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    Calls().clear();
    h.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Start", "A:Update", "A:LateUpdate"}));
    Calls().clear();
    h.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesFollowTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* second = GameObject::Create("Second");
    GameObject* child = GameObject::Create("Child", root);
    // Added in the order second, child, root, so the result shows that updates go depth first
    // through the objects, whatever the order in which components were added. All updates end
    // before the first late update.
    AddProbe(second, "second");
    AddProbe(child, "child");
    AddProbe(root, "root");
    // The first frame uses up the Start calls, leaving pure updates for the second.
    h.Frames(1);
    Calls().clear();
    h.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"root:Update", "child:Update", "second:Update",
                                                 "root:LateUpdate", "child:LateUpdate",
                                                 "second:LateUpdate"}));
}

TEST_F(LifecycleTest, FrameHooksReachEveryClassThatOverridesThem) {
    GameObject::Create("U")->AddComponent<UpdatesOnly>();
    GameObject::Create("I")->AddComponent<InheritsUpdate>();
    // Update comes from the base and LateUpdate from the class itself, so this object writes two
    // lines though its type info is that of UpdatesOnly.
    GameObject::Create("D")->AddComponent<UndescribedLate>();
    GameObject::Create("L")->AddComponent<LateOnly>();
    h.Frames(1);
    Calls().clear();
    h.Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"U:Update", "I:Update", "D:Update", "D:LateUpdate",
                                                 "L:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsOnTheNextOne) {
    GameObject* a = GameObject::Create("A");
    AddProbe(a, "a");
    h.Frames(1);
    // Add from inside the frame through a delayed call (runs after Update).
    h.GetEngine().Calls().Run(0, [&] { AddProbe(GameObject::Create("B"), "b"); });
    Calls().clear();
    h.Frames(1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "b:Start"), 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "b:Update"), 0);
    Calls().clear();
    h.Frames(1);
    // B comes after A in the hierarchy, yet its Start is written before A's Update: pending starts
    // run ahead of the updates.
    EXPECT_EQ(Calls().front(), "b:Start");
}

TEST_F(LifecycleTest, ActivationCallsExactlyTheHooksThatChange) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    // Inactive before the component is added, so Awake is held back until the object first becomes
    // active in the hierarchy. The label is in place by then, hence "c:Awake".
    child->SetActive(false);
    Probe* p = child->AddComponent<Probe>();
    p->label = "c";
    EXPECT_TRUE(Calls().empty()) << "an inactive object's component is not awoken";
    parent->SetActive(false);
    child->SetActive(true);  // parent still inactive
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    Calls().clear();
    p->SetEnabled(false);
    p->SetEnabled(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:OnDisable"}));
    Calls().clear();
    parent->SetActive(false);  // already disabled: nothing changes
    parent->SetActive(true);
    EXPECT_TRUE(Calls().empty());
    p->SetEnabled(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"c:OnEnable"}));
    Calls().clear();
    h.Frames(1);
    // Start was still owed, since no frame had run while the component was switched on and off.
    EXPECT_EQ(Calls().front(), "c:Start");
}

TEST_F(LifecycleTest, DestroyWaitsForTheFrameEndAndImmediateDoesNot) {
    GameObject* a = GameObject::Create("A");
    GameObject* child = GameObject::Create("Kid", a);
    AddProbe(a, "a");
    AddProbe(child, "kid");
    // Refs turn false when their object is destroyed; the plain pointers must not be used after
    // that.
    Ref<GameObject> ra(a), rk(child);
    Ref<Probe> rp(a->GetComponent<Probe>());
    h.Frames(1);
    Destroy(a);
    EXPECT_TRUE(ra) << "Destroy takes effect at the end of the frame";
    Calls().clear();
    // Destroy was called between frames, so the end that counts is that of this next frame.
    h.Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rk) << "the subtree goes too";
    EXPECT_FALSE(rp);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "kid:OnDestroy"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "a:OnDisable"), Calls().end());

    GameObject* b = GameObject::Create("B");
    Ref<GameObject> rb(b);
    DestroyImmediate(b);
    EXPECT_FALSE(rb);
    EXPECT_EQ(FindObject("B"), nullptr);
}

TEST_F(LifecycleTest, LookupsByTypeNameChildrenParentsAndPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    leaf->AddComponent<Probe>();
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    // The search starts at the object itself, so leaf's own transform is found. The true lets it
    // count inactive objects, as leaf is through Mid.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), leaf->GetTransform());
    EXPECT_EQ(root->FindChild("Mid/Leaf"), leaf);
    EXPECT_EQ(root->FindChild("Mid/Nope"), nullptr);
    EXPECT_EQ(leaf->Path(), "Root/Mid/Leaf");
    EXPECT_EQ(FindObject("Leaf"), nullptr) << "inactive objects are not found by name";
    mid->SetActive(true);
    EXPECT_EQ(FindObject("Root/Mid/Leaf"), leaf);
    EXPECT_NE(leaf->GetComponent("Probe"), nullptr);
    EXPECT_NE(leaf->GetComponent("Component"), nullptr) << "base type names match";
    EXPECT_EQ(leaf->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(Log::Contains("unknown component type 'NoSuchType'"));
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_TRUE(leaf->RemoveComponent<Probe>());
    EXPECT_EQ(leaf->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoadsAndCountAsLoaded) {
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Probe>();
    DontDestroyOnLoad(kept);
    GameObject* gone = GameObject::Create("Gone");
    Ref<GameObject> rk(kept), rg(gone);
    // The load replaces the current scene: Gone is destroyed, while Kept and its probe stay and
    // are still found by type.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Fresh"}]})"));
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_NE(FindObject("Fresh"), nullptr);
}

TEST_F(LifecycleTest, SiblingIndexAndReparentingKeepWorldPlacement) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform()->SetLocalPosition({10, 0, 0});
    a->GetTransform()->SetLocalScale({2, 2, 2});
    a->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    b->GetTransform()->SetPosition({10, 5, 0});
    // With true the world position is kept and the local one worked out. B lies (0, 5, 0) from A;
    // undoing the 90 degree turn gives (5, 0, 0), and undoing the scale of 2 gives (2.5, 0, 0).
    b->SetParent(a, true);
    EXPECT_NEAR(b->GetTransform()->Position().x, 10, 1e-4);
    EXPECT_NEAR(b->GetTransform()->Position().y, 5, 1e-4);
    EXPECT_NEAR(b->GetTransform()->LocalPosition().x, 2.5f, 1e-4);  // rotated by -90, halved
    EXPECT_NEAR(b->GetTransform()->LocalPosition().y, 0, 1e-4);
    GameObject* c = GameObject::Create("C", a);
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    // With false the local values are kept and the world position changes: under A this was (10,
    // 2, 0), without a parent it is (1, 0, 0).
    c->SetParent(nullptr, false);
    EXPECT_EQ(c->GetTransform()->Position(), Vec3(1, 0, 0));
    GameObject* d = GameObject::Create("D", a);
    // C has left, so A holds B and D; moving D to the front pushes B from 0 to 1.
    d->SetSiblingIndex(0);
    EXPECT_EQ(a->Child(0), d);
    EXPECT_EQ(b->SiblingIndex(), 1);
}

}  // namespace
