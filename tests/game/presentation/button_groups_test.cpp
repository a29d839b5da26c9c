// The expandable menu, radio groups, message buttons and the registry of buttons.
#include "game/presentation/button_groups.h"

#include <gtest/gtest.h>

#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

class ButtonPackageTest : public ViewTest {
protected:
    // A menu of three items: folded, only the first shows at slot 0; open, all three show
    // along the vertical axis (the third along the horizontal one).
    void SetUp() override {
        // The items are made before the package, which gathers them from its subtree and applies
        // the folded layout when it is added. Items added afterwards would miss that.
        menu = Box("Menu");
        for (int i = 0; i < 3; ++i) {
            // The items start at staggered places, for example (40, 30) for item 1, so finding
            // them at the origin later proves that the package moved them.
            GameObject* item = Box("Item" + std::to_string(i), menu, {40.0f * i, 30});
            auto* b = item->AddComponent<ButtonItem>();
            b->displayInfo1 = {ButtonItemDirection::vertical, 0, i == 0};
            // Each entry holds an axis, a slot and whether the item shows; the first is the folded
            // layout, this one the open layout. A slot is 200 units: slot 1 on the vertical axis
            // is y = -200, slot 2 on the horizontal axis is x = 400.
            b->displayInfo2 = {i == 2 ? ButtonItemDirection::horizonta : ButtonItemDirection::vertical, i, true};
            items.push_back(item);
        }
        package = menu->AddComponent<ButtonPackage>();
    }
    Vec3 Pos(int i) { return items[size_t(i)]->GetTransform()->LocalPosition(); }
    float Angle(int i) { return items[size_t(i)]->GetTransform()->LocalEulerAngles().z; }

    GameObject* menu = nullptr;
    std::vector<GameObject*> items;
    ButtonPackage* package = nullptr;
};

TEST_F(ButtonPackageTest, CreationTakesTheFoldedLayoutAtOnceFromTheItemsInTheSubtree) {
    ASSERT_EQ(package->items.size(), 3u);
    EXPECT_FALSE(package->isOpen);
    // This test runs no frame of its own, so the layout must already be in place when AddComponent
    // returns.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Pos(i).x, 0, 1e-4f);
        EXPECT_NEAR(Pos(i).y, 0, 1e-4f);
        EXPECT_EQ(Alpha(items[size_t(i)]), i == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(Blocks(items[size_t(i)]), i == 0);
    }
}

TEST_F(ButtonPackageTest, ZeroTimeOpensAtOnceWithoutASwing) {
    package->ChangeDisplay(true, 0);
    EXPECT_TRUE(package->isOpen);
    EXPECT_NEAR(Pos(1).y, -200, 1e-3f);
    EXPECT_NEAR(Pos(2).x, 400, 1e-3f);
    EXPECT_NEAR(Pos(2).y, 0, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Alpha(items[size_t(i)]), 1.0f);
        EXPECT_TRUE(Blocks(items[size_t(i)]));
        // With zero time there is no travel, so no tilt may be left over either.
        EXPECT_NEAR(Angle(i), 0, 1e-3f);
    }
}

TEST_F(ButtonPackageTest, AppearingItemsShowWhileTheyTravelAndVanishingOnesAfterArriving) {
    package->DisplayType1();
    // Checked before any frame has run: the alpha is raised when the change starts, not on
    // arrival.
    EXPECT_EQ(Alpha(items[1]), 1.0f) << "visible before it moves";
    h.Seconds(0.2f);
    // Strictly between the two slots, so the item is under way after 0.2 s and has not jumped to
    // the end.
    EXPECT_LT(Pos(1).y, -10);
    EXPECT_GT(Pos(1).y, -200);
    EXPECT_GT(std::abs(Angle(1)), 1.0f) << "swings while it moves";
    h.Seconds(0.5f);
    EXPECT_NEAR(Pos(1).y, -200, 1e-2f);
    EXPECT_NEAR(Angle(1), 0, 0.5f) << "turned back";

    package->DisplayType2();
    // On the way back item 1 stays visible and clickable until it reaches its slot. It is hidden
    // by 0.45 s, while item 0, shown in both layouts, keeps its alpha.
    h.Seconds(0.15f);
    EXPECT_EQ(Alpha(items[1]), 1.0f) << "still travelling home";
    EXPECT_TRUE(Blocks(items[1]));
    h.Seconds(0.3f);
    EXPECT_EQ(Alpha(items[1]), 0.0f);
    EXPECT_FALSE(Blocks(items[1]));
    EXPECT_EQ(Alpha(items[0]), 1.0f);
}

TEST_F(ButtonPackageTest, AToggleDuringAChangeRestartsFromWhereTheItemsAre) {
    package->Toggle();
    h.Seconds(0.15f);
    // Taken in mid-travel so that the reversed change can be compared with where the item really
    // was.
    float halfway = Pos(1).y;
    ASSERT_LT(halfway, -10);
    package->Toggle();
    // The flag flips at once, although the items still have to travel home.
    EXPECT_FALSE(package->isOpen);
    h.Frames(1);
    // The 30 units leave room for the travel of a single frame.
    EXPECT_NEAR(Pos(1).y, halfway, 30) << "no jump to either end";
    h.Seconds(0.5f);
    EXPECT_NEAR(Pos(1).y, 0, 1e-2f);
    // The interrupted opening must not leave the item visible after the reversed change has ended.
    EXPECT_EQ(Alpha(items[1]), 0.0f);
}

class GroupBtnTest : public ViewTest {
protected:
    GroupBtn* Add(const std::string& name, const std::string& group, bool defSelected) {
        GameObject* b = Box(name);
        b->AddComponent<Button>();
        GameObject* on = Box("On", b);
        GameObject* off = Box("Off", b);
        auto* g = b->AddComponent<GroupBtn>();
        // The fields are filled in after AddComponent; the tests run their first frame only later,
        // so defSelected and the group are set by the time the button starts.
        g->groupId = group;
        g->selectedDisplay = on;
        g->unselectedDisplay = off;
        g->defSelected = defSelected;
        return g;
    }
};

TEST_F(GroupBtnTest, TheLastDefaultSelectedStartedWinsAndAClickMovesTheSelection) {
    // A and B both ask to be the default of "Lang". B starts later, and its selection clears A.
    GroupBtn* a = Add("A", "Lang", true);
    GroupBtn* b = Add("B", "Lang", true);
    GroupBtn* c = Add("C", "Lang", false);
    GroupBtn* other = Add("Other", "Sound", true);
    h.Frames(1);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(Alpha(a->unselectedDisplay.Get()), 1.0f);
    EXPECT_TRUE(other->IsSelected()) << "another group is untouched";

    // Goes through the Button component, so it also shows that GroupBtn listens to its clicks.
    c->GetGameObject()->GetComponent<Button>()->Click();
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(Alpha(b->unselectedDisplay.Get()), 1.0f);
    EXPECT_TRUE(other->IsSelected());
}

TEST_F(GroupBtnTest, ADisabledButtonMissesTheEventsAndAnotherNameChangesNothing) {
    GroupBtn* a = Add("A", "G", true);
    GroupBtn* b = Add("B", "G", false);
    h.Frames(1);
    // A disabled button keeps its last state, so two buttons of one group can be selected at the
    // same time.
    a->SetEnabled(false);
    b->Click();
    EXPECT_TRUE(b->IsSelected());
    EXPECT_TRUE(a->IsSelected()) << "not listening while disabled";
    // Only the name that announces a selection counts; "Reset" leaves b as it was.
    GroupBtnEvent::Trigger("Reset");
    EXPECT_TRUE(b->IsSelected());
}

TEST_F(GroupBtnTest, MessageButtonSendsItsMessageOnEveryClickAndTheRegistryKeepsGroups) {
    GameObject* target = Box("Target");
    auto* targetGroup = target->AddComponent<GroupBtn>();
    targetGroup->selectedDisplay = Box("On", target);
    targetGroup->groupId = "T";
    GameObject* sender = Box("Sender");
    auto* msgBtn = sender->AddComponent<ButtonWithEvent>();
    msgBtn->clickMsg.TargetGO = target;
    msgBtn->clickMsg.MessageName = "Click";
    // Click is delivered to the GroupBtn on the target by component and message name; the target
    // itself is given no Button here.
    msgBtn->clickMsg.ComponentName = "GroupBtn";
    h.Frames(1);
    auto* button = sender->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << "added when missing";
    button->Click();
    EXPECT_TRUE(targetGroup->IsSelected());

    // The registry is static and shared by all tests, so entries from earlier ones would spoil the
    // counts.
    ButtonGroupLock::BtnDic.clear();
    for (const char* n : {"L1", "L2"}) {
        GameObject* o = GameObject::Create(n, Canvas(), ObjectKind::Rect);
        // Registration happens when the object becomes active. Adding the component while it is
        // inactive leaves time to set groupName first.
        o->SetActive(false);
        o->AddComponent<ButtonGroupLock>()->groupName = "Locks";
        o->SetActive(true);
    }
    GameObject* unnamed = Box("NoGroup");
    // Added to an active object, so its group name is still empty when it would register.
    unnamed->AddComponent<ButtonGroupLock>();
    ASSERT_EQ(ButtonGroupLock::BtnDic.count("Locks"), 1u);
    EXPECT_EQ(ButtonGroupLock::BtnDic["Locks"].size(), 2u);
    // count is used because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_EQ(ButtonGroupLock::BtnDic.count(""), 0u);
}

}  // namespace
}  // namespace wl::testing
