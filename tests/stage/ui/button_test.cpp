/*
 * Drives buttons with simulated presses, releases and taps at screen positions and checks click
 * counts, selection state and image colour. The shared helper builds a button wired to a counter
 * that the test owns, with its fade set to zero so that a tint can be compared right after the
 * event causing it. Other tests need a large button lying behind, a half-second fade, or a scene
 * loaded from JSON whose listeners are bound by name.
 */
#include "stage/ui/button.h"

#include <gtest/gtest.h>

#include "stage/ui/canvas_group.h"
#include "tests/stage/ui/ui_test_scene.h"

namespace stage::testing {
namespace {

class ButtonTest : public UiTest {
protected:
    // The listener keeps the clicks pointer, so the counter must outlive every click the button
    // can still receive.
    Button* MakeButton(const std::string& name, Vec2 center, int* clicks) {
        GameObject* o = Box(name, nullptr, center, {200, 100});
        Button* b = o->AddComponent<Button>();
        b->fadeDuration = 0;
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

TEST_F(ButtonTest, ClickRunsOnClickOnlyWhenReleasedOnTheButton) {
    int clicks = 0;
    Button* b = MakeButton("Ok", {0, 0}, &clicks);
    Vec2 at = ScreenOf(b->GetGameObject());
    Tap(at);
    EXPECT_EQ(clicks, 1);
    Press(at);
    EXPECT_TRUE(b->IsPressed());
    // The button reaches 100 to either side of its centre, so a release 400 to the right is well
    // off it: the press ends but no click follows.
    Release(at + Vec2{400, 0});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 1) << "released elsewhere";
}

TEST_F(ButtonTest, NonInteractableButtonsIgnoreClicksButStillBlock) {
    int backClicks = 0;
    // Made first and larger than the buttons under test, so it lies beneath them and would count
    // any tap they let through.
    GameObject* back = Box("Back", nullptr, {0, 0}, {800, 800});
    Button* backButton = back->AddComponent<Button>();
    backButton->onClick.AddListener([&] { ++backClicks; });

    struct Case {
        const char* name;
        void (*apply)(Button*, GameObject* group);
    };
    const Case cases[] = {
        {"own flag off", [](Button* b, GameObject*) { b->SetInteractable(false); }},
        {"group above not interactable",
         [](Button*, GameObject* g) { g->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        GameObject* group = Box(std::string("Group ") + c.name, nullptr, {0, 0}, {400, 400}, false);
        int clicks = 0;
        Button* b = MakeButton("Button", {0, 0}, &clicks);
        b->GetGameObject()->SetParent(group, false);
        c.apply(b, group);
        // The group's flag is set on the group alone, not on the button, so a frame runs before
        // the button's state is read.
        h.Frames(1);
        EXPECT_EQ(b->CurrentState(), SelectionState::Disabled) << c.name;
        Tap(ScreenOf(b->GetGameObject()));
        EXPECT_EQ(clicks, 0) << c.name;
        b->Click();
        EXPECT_EQ(clicks, 0) << c.name << ": a click from code is ignored too";
        // Takes the button away together with its group before this round's counter goes out of
        // scope, and leaves the spot free for the next case.
        DestroyImmediate(group);
    }
    EXPECT_EQ(backClicks, 0) << "the disabled buttons stay in the way";
}

TEST_F(ButtonTest, TintFollowsTheStateAndKeepsColoursSetByOthers) {
    int clicks = 0;
    Button* b = MakeButton("Tinted", {0, 0}, &clicks);
    Image* image = b->GetComponent<Image>();
    image->color = {1, 0.5f, 0.5f, 1};  // set after the button took the image
    Vec2 at = ScreenOf(b->GetGameObject());

    Press(at);
    // The tint multiplies the image's own colour instead of replacing it, so the expected value is
    // the product of the two.
    ExpectColor(image->color, Color(1, 0.5f, 0.5f, 1) * b->pressedColor, "pressed");
    // Alpha written during the press becomes part of the base colour: the release gives back the
    // red, green and blue from before the press but keeps the new 0.5.
    image->SetAlpha(0.5f);  // a fade running meanwhile
    Release(at + Vec2{500, 0});
    ExpectColor(image->color, {1, 0.5f, 0.5f, 0.5f}, "released keeps the faded alpha");

    b->SetInteractable(false);
    ExpectColor(image->color, Color(1, 0.5f, 0.5f, 0.5f) * b->disabledColor, "disabled");
    b->SetInteractable(true);
    ExpectColor(image->color, {1, 0.5f, 0.5f, 0.5f}, "interactable again");
}

TEST_F(ButtonTest, TintFadesOverItsDuration) {
    int clicks = 0;
    Button* b = MakeButton("Slow", {0, 0}, &clicks);
    b->fadeDuration = 0.5f;
    Image* image = b->GetComponent<Image>();
    Press(ScreenOf(b->GetGameObject()));
    // Both bounds are needed: red under 0.999 shows that the fade has begun, and red over 0.05
    // above the target shows that it has not jumped there.
    EXPECT_GT(image->color.r, b->pressedColor.r + 0.05f) << "still on the way";
    EXPECT_LT(image->color.r, 0.999f);
    h.Seconds(0.6f);
    EXPECT_NEAR(image->color.r, b->pressedColor.r, 1e-4);
}

TEST_F(ButtonTest, SceneDataBindsOnClickAndInteractable) {
    // Close hides the panel, while Locked would destroy it. The panel sits at x 400, clear of both
    // buttons, so it cannot take their taps.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
        {"name": "Panel", "rect": {"size": [100, 100], "pos": [400, 0]}},
        {"name": "Close", "rect": {"size": [200, 100]},
         "components": [{"type": "Image"},
                        {"type": "Button", "fadeDuration": 0,
                         "onClick": [{"target": "Canvas/Panel", "component": "GameObject",
                                      "method": "SetActive", "argument": false}]}]},
        {"name": "Locked", "rect": {"size": [200, 100], "pos": [0, 300]},
         "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
                         "onClick": [{"target": "Canvas/Panel", "component": "GameObject",
                                      "method": "Destroy"}]}]}]}]})"));
    GameObject* panel = h.Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    // Locked goes first, while the panel is still active, so a listener that ran by mistake would
    // show.
    Tap(ScreenOf(h.Find("Canvas/Locked")));
    EXPECT_TRUE(panel->ActiveSelf());
    Tap(ScreenOf(h.Find("Canvas/Close")));
    EXPECT_FALSE(panel->ActiveSelf());
    // Shown again so that the click made by method name has something to hide.
    panel->SetActive(true);
    EXPECT_TRUE(h.Find("Canvas/Close")->GetComponent<Button>()->CallMethod("Click"));
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace stage::testing
