/*
 * Checks lookups that accept more than one spelling of a name, over the whole scene and under one
 * parent. The exact spelling goes first and lower case is the fallback; the button, trigger and
 * drag item finders also append suffixes to the name. Objects that would win under a different
 * order are placed in the scene on purpose.
 */
#include "game/common/object_selecter.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

using namespace stage;
using stage::testing::Harness;
using wl::ObjectSelecter;
using wl::TransformSelecter;

namespace {

TEST(ObjectSelecterTest, FindTriesTheNameThenItsLowerCaseAndOnlyActiveObjects) {
    Harness h;
    GameObject* lower = GameObject::Create("lamp");
    EXPECT_EQ(ObjectSelecter::Find("Lamp"), lower);
    // Both spellings now exist, so the exact one has to win although the lower-case object is
    // older.
    GameObject* exact = GameObject::Create("Lamp");
    EXPECT_EQ(ObjectSelecter::Find("Lamp"), exact);
    exact->SetActive(false);
    lower->SetActive(false);
    EXPECT_EQ(ObjectSelecter::Find("Lamp"), nullptr);
}

TEST(ObjectSelecterTest, ExpandedNamesAreTriedSuffixBySuffixBeforeLowerCase) {
    Harness h;
    struct Case {
        const char* what;
        std::vector<const char*> objects;
        GameObject* (*find)(const std::string&);
        const char* expected;  // nullptr: none
    };
    // In the first case Door_Button is missing, and Door_Btn beats door_button although it was
    // created later: the suffixes are all tried in the given case before any lower-case form.
    const std::vector<Case> cases{
        {"second suffix before lower case",
         {"door_button", "Door_Btn"},
         &ObjectSelecter::FindButton,
         "Door_Btn"},
        {"first suffix first",
         {"Door_Btn", "Door_Button"},
         &ObjectSelecter::FindButton,
         "Door_Button"},
        {"lower case when nothing else", {"door_btn"}, &ObjectSelecter::FindButton, "door_btn"},
        {"no bare name", {"Door"}, &ObjectSelecter::FindButton, nullptr},
        {"trigger",
         {"Door_TriggerActivation"},
         &ObjectSelecter::FindTrigger,
         "Door_TriggerActivation"},
        {"drag item",
         {"Door_Drag", "Door_DragItem"},
         &ObjectSelecter::FindDragItem,
         "Door_DragItem"},
    };
    for (const auto& c : cases) {
        // Each case needs an empty scene. A Door_Btn left from the second case, for example, would
        // be found in the third, which expects door_btn.
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})"));
        for (const char* name : c.objects) GameObject::Create(name);
        GameObject* got = c.find("Door");
        if (c.expected)
            EXPECT_TRUE(got && got->Name() == c.expected) << c.what;
        else
            EXPECT_EQ(got, nullptr) << c.what;
    }
}

TEST(TransformSelecterTest, FindChildFallsBackToTheLowerCaseOnTheSameParent) {
    Harness h;
    Transform* parent = GameObject::Create("Parent")->GetTransform();
    Transform* elsewhere = GameObject::Create("Elsewhere")->GetTransform();
    // An exact Cup stands under another parent, so a search that left the given parent would
    // return the wrong object.
    GameObject::Create("Cup", elsewhere->GetGameObject());
    Transform* lower = GameObject::Create("cup", parent->GetGameObject())->GetTransform();
    EXPECT_EQ(TransformSelecter::FindChild(parent, "Cup"), lower);
    EXPECT_EQ(TransformSelecter::FindChild(parent, "Plate"), nullptr);
    EXPECT_EQ(TransformSelecter::FindWithExpand(parent, {"Plate", "CUP", "cup"}), lower);
    EXPECT_EQ(TransformSelecter::FindWithExpand(parent, {"Plate"}), nullptr);
}

}  // namespace
