/*
 * Checks the helpers that fetch, add and remove components, by C++ type or by class name, and the
 * walk over an object tree. The tests build a few objects on a Harness and then compare pointers,
 * enabled flags, log text or recorded hooks. Between calls the probe is disabled by hand, which
 * tells a fetch that enables from one that merely returns the component.
 */
#include "game/common/method_extension_for_scene.h"

#include <gtest/gtest.h>

#include "tests/game/common/helper_probe.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using wl::MethodExtensionForComponent;
using wl::MethodExtensionForScene;
using wl::testing::HelperProbe;

namespace {

class MethodExtensionForSceneTest : public ::testing::Test {
protected:
    // The event list is static and outlives a test, so hooks left by an earlier one would
    // otherwise be read here.
    void SetUp() override { wl::testing::HelperEvents().clear(); }
    Harness h;
};

TEST_F(MethodExtensionForSceneTest, GetOrAddReturnsTheSameComponentAndEnablesIt) {
    GameObject* go = GameObject::Create("Go");
    HelperProbe* added = MethodExtensionForScene::GetOrAddComponent<HelperProbe>(go);
    ASSERT_NE(added, nullptr);
    added->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForScene::GetOrAddComponent<HelperProbe>(go), added);
    EXPECT_TRUE(added->Enabled());
    EXPECT_EQ(go->GetComponents<HelperProbe>().size(), 1u);

    added->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForScene::GetOrAddComponent<HelperProbe>(go->GetTransform()), added);
    EXPECT_TRUE(added->Enabled());
}

TEST_F(MethodExtensionForSceneTest, TheComponentFormEnablesOnlyWhenAsked) {
    GameObject* go = GameObject::Create("Go");
    // The object is reached through another component on it, here its Transform, rather than
    // passed directly.
    Component* any = go->GetTransform();
    HelperProbe* p = MethodExtensionForComponent::GetOrAddComponent<HelperProbe>(any, true);
    p->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForComponent::GetOrAddComponent<HelperProbe>(any, false), p);
    EXPECT_FALSE(p->Enabled());
    MethodExtensionForComponent::GetOrAddComponent<HelperProbe>(any, true);
    EXPECT_TRUE(p->Enabled());
}

TEST_F(MethodExtensionForSceneTest, AMissingObjectIsLoggedWithTheTypeName) {
    EXPECT_EQ(
        MethodExtensionForScene::GetOrAddComponent<HelperProbe>(static_cast<GameObject*>(nullptr)),
        nullptr);
    EXPECT_TRUE(Log::Contains("__type:HelperProbe"));
}

TEST_F(MethodExtensionForSceneTest, RemoveComponentTryDestroysAtOnce) {
    GameObject* go = GameObject::Create("Go");
    MethodExtensionForScene::RemoveComponentTry<HelperProbe>(go);  // nothing to remove
    go->AddComponent<HelperProbe>();
    MethodExtensionForScene::RemoveComponentTry<HelperProbe>(go);
    // No frame is run after the removal, so a destroy put off to the end of the frame would fail
    // both checks.
    EXPECT_EQ(go->GetComponent<HelperProbe>(), nullptr);
    EXPECT_EQ(wl::testing::HelperEvents().back(), "Go:OnDestroy");
}

TEST_F(MethodExtensionForSceneTest, WalkIsPreOrderAndReadsEachChildCountOnce) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject::Create("A1", a);
    GameObject::Create("B", root);
    std::vector<std::string> seen;
    // Root has two children when its count is read, so Late, added as a third while A is visited,
    // is passed over. B receives B1 during its own visit, before its children are counted, so B1
    // is walked.
    MethodExtensionForScene::walk(root, [&](GameObject* o) {
        seen.push_back(o->Name());
        if (o->Name() == "A") GameObject::Create("Late", root);  // after Root's count was read
        if (o->Name() == "B") GameObject::Create("B1", o);       // before B's count is read
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Root", "A", "A1", "B", "B1"}));
}

TEST_F(MethodExtensionForSceneTest, ComponentsByClassName) {
    GameObject* go = GameObject::Create("Go");
    Component* added = MethodExtensionForScene::AddComponentWithName(go, "HelperProbe");
    // The cast gives null both for a failed add and for a component of another type, so one check
    // covers the two.
    ASSERT_NE(dynamic_cast<HelperProbe*>(added), nullptr);
    added->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForScene::GetOrAddComponentWithName(go->GetTransform(), "HelperProbe"),
              added);
    EXPECT_TRUE(added->Enabled());
    EXPECT_NE(MethodExtensionForScene::AddComponentWithName(go->GetTransform(), "HelperProbe"),
              added)
        << "the add form always adds";

    EXPECT_EQ(MethodExtensionForScene::GetOrAddComponentWithName(go, "NoSuchClass"), nullptr);
    EXPECT_TRUE(Log::Contains("unknown component type 'NoSuchClass'"));
}

}  // namespace
