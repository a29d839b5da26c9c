/*
 * Checks how preferred, minimum and flexible sizes are chosen for a rect. An enabled layout
 * element is asked first, then the content, such as a sprite or text, and last the rect's own
 * size. Axis 0 is width and axis 1 is height.
 */
#include "stage/ui/layout_element.h"

#include <gtest/gtest.h>

#include "stage/render/sprite.h"
#include "stage/ui/text.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, PreferredSizesComeFromTheElementThenTheContentThenTheRect) {
    GameObject* plain = Box("Plain", nullptr, {0, 0}, {120, 80}, false);
    RectTransform* r = plain->GetRectTransform();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(r), 120) << "nothing set: the rect's size";
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(r, 1), 0);

    // The 10 x 10 rect differs from the 64 x 32 sprite, so the result shows which one was used.
    GameObject* pictured = Box("Pictured", nullptr, {0, 0}, {10, 10});
    pictured->GetComponent<Image>()->sprite = Sprite::Create(Texture::Create(64, 32));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(pictured->GetRectTransform(), 0), 64);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(pictured->GetRectTransform(), 1), 32);

    LayoutElement* e = pictured->AddComponent<LayoutElement>();
    e->preferredHeight = 50;
    e->minWidth = 90;
    e->flexibleWidth = 2;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(pictured->GetRectTransform()), 50);
    // The element sets no preferred width, so the sprite's 64 applies and is then raised to the
    // minimum of 90.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(pictured->GetRectTransform()), 90)
        << "never below the minimum";
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(pictured->GetRectTransform(), 0), 2);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(pictured->GetRectTransform(), 1), 0);
    e->SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(pictured->GetRectTransform()), 32);
}

TEST_F(LayoutTest, TextsAskForTheSizeOfWhatTheySay) {
    if (!TextFontAvailable()) GTEST_SKIP() << "no font face on this machine";
    // No text here would be near 2000 wide, so a width taken from the rect would fail the
    // comparisons.
    GameObject* o = Box("Label", nullptr, {0, 0}, {2000, 100}, false);
    Text* t = o->AddComponent<Text>();
    t->text = "abc";
    float shortWidth = LayoutUtility::GetPreferredWidth(o->GetRectTransform());
    t->text = "abcabcabc";
    float longWidth = LayoutUtility::GetPreferredWidth(o->GetRectTransform());
    EXPECT_GT(shortWidth, 0);
    // Three times the letters should come to about three times the width; asking for more than
    // double leaves room for font metrics.
    EXPECT_GT(longWidth, shortWidth * 2);
    EXPECT_FLOAT_EQ(longWidth, t->PreferredWidth());
}

}  // namespace
}  // namespace stage::testing
