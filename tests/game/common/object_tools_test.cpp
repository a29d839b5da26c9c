/*
 * Checks how objects are copied, destroyed and switched on or off through the tool functions.
 * Copies are judged by name, parent and local placement, whether they come from an object or a
 * resource path. The destroy forms differ in timing, so liveness is looked at both before and
 * after a frame. Switching is judged by the hooks a probe records, which shows whether a call
 * changed anything.
 */
#include "game/common/object_tools.h"

#include <gtest/gtest.h>

#include "tests/game/common/helper_probe.h"
#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using wl::ObjectTools;
using wl::testing::HelperEvents;
using wl::testing::HelperProbe;

namespace {

class ObjectToolsTest : public ::testing::Test {
protected:
    void SetUp() override { HelperEvents().clear(); }
    Harness h;
};

TEST_F(ObjectToolsTest, CreateEntityPlacesANamedCopyUnderTheParent) {
    // The marker sits in the middle of the name, so trimming just the end would not give CardDeck.
    GameObject* original = GameObject::Create("Card(Clone)Deck");
    // The original is moved and scaled and the parent stands away from the origin, so the zero
    // position and unit scale below cannot come about by chance.
    original->GetTransform()->SetLocalPosition({4, 5, 6});
    original->GetTransform()->SetLocalScale({3, 3, 3});
    GameObject* parent = GameObject::Create("Table");
    parent->GetTransform()->SetPosition({1, 1, 0});

    GameObject* copy = ObjectTools::CreateEntity(original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Name(), "CardDeck") << "every \"(Clone)\" goes";
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vec3(1, 1, 1));

    GameObject* plain = GameObject::Create("Mark");
    EXPECT_EQ(ObjectTools::CreateEntity(plain, parent->GetTransform())->Name(), "Mark");
}

TEST_F(ObjectToolsTest, CreateEntityFromAResourcePath) {
    GameObject* parent = GameObject::Create("Holder");
    GameObject* badge = ObjectTools::CreateEntity(std::string("Test/Badge"), parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Name(), "Badge");
    EXPECT_EQ(badge->Parent(), parent);
    EXPECT_NE(badge->FindChild("Star"), nullptr);

    EXPECT_EQ(ObjectTools::CreateEntity(std::string("Test/Nothing"), parent), nullptr);
    EXPECT_TRUE(Log::Contains("不存在的template"));
}

TEST_F(ObjectToolsTest, DestroyFormsAndTheirTiming) {
    GameObject* later = GameObject::Create("Later");
    auto* onLater = GameObject::Create("Owner")->AddComponent<HelperProbe>();
    ObjectTools::Destroy(later);
    ObjectTools::Destroy(static_cast<Component*>(onLater));
    ObjectTools::Destroy(static_cast<GameObject*>(nullptr));
    EXPECT_TRUE(later->IsAlive()) << "at the end of the frame";
    // The references are taken while both objects still exist. After the frame the raw pointers
    // must not be followed, whereas a Ref can be asked whether its object is gone.
    Ref<GameObject> laterRef(later), ownerRef(onLater->GetGameObject());
    h.Frames(1);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(ownerRef) << "the component's whole object goes";

    std::vector<HelperProbe*> now{GameObject::Create("X")->AddComponent<HelperProbe>(),
                                  GameObject::Create("Y")->AddComponent<HelperProbe>()};
    Ref<GameObject> x(now[0]->GetGameObject());
    ObjectTools::Destroy(now);
    // No frame runs between the call and these checks, unlike the single-object form above.
    EXPECT_FALSE(x) << "the array form destroys at once";
    EXPECT_EQ(FindObject("Y"), nullptr);
}

TEST_F(ObjectToolsTest, SetActiveSignalsOnlyRealChanges) {
    GameObject* go = GameObject::Create("Go");
    go->AddComponent<HelperProbe>();
    // Adding the probe records its own enable hook, which has to go before the calls are judged.
    HelperEvents().clear();
    ObjectTools::SetActive(go, true);
    EXPECT_TRUE(HelperEvents().empty());
    // The object is switched off twice, through its transform and then directly. The second call
    // finds it off already, so a single OnDisable is recorded.
    ObjectTools::SetActive(go->GetTransform(), false);
    ObjectTools::SetActive(go, false);
    EXPECT_EQ(HelperEvents(), std::vector<std::string>{"Go:OnDisable"});
    ObjectTools::SetActive(static_cast<GameObject*>(nullptr), true);  // nothing to do

    std::vector<GameObject*> group{GameObject::Create("0"), GameObject::Create("1"),
                                   GameObject::Create("2")};
    // The elements start active, so index 1 shows both effects: the chosen one stays on and the
    // others go off.
    ObjectTools::SetActive(group, 1);
    EXPECT_FALSE(group[0]->ActiveSelf());
    EXPECT_TRUE(group[1]->ActiveSelf());
    EXPECT_FALSE(group[2]->ActiveSelf());
}

}  // namespace
