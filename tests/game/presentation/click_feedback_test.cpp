// Click feedback: sound, scale punch and effect once per half second, the button lock, the
// pointer relay without a button, the spring, and targets that go away mid-effect.
#include "game/presentation/click_feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// A button with the default feedback, a pad without a button, the effect templates.
std::string Scene(const std::string& btnFields, const std::string& padFields = "") {
    // The field strings are pasted straight after the type inside the component's JSON object, so
    // a non-empty one must start with a comma, as in `, "disableTime": 1`. An empty string leaves
    // the component's defaults in force.
    return CanvasScene(R"(
      {"name": "Templates", "rect": {}, "children": [
        {"name": "Small1", "active": false, "rect": {"size": [10, 10]}},
        {"name": "Puff", "active": false, "rect": {"size": [10, 10]}}]},
      {"name": "Effects", "rect": {"size": [10, 10]}, "components": [{"type": "ParticleManager",
        "particleArray": [{"object": "Canvas/Templates/Puff"}],
        "SmallSuccessArray": [{"object": "Canvas/Templates/Small1"}]}]},
      {"name": "Btn", "rect": {"pos": [-400, 0], "size": [200, 120]},
       "components": [{"type": "Image"}, {"type": "Button"},
                      {"type": "MyButtonClickAnim")" +
                       btnFields + R"(}]},
      {"name": "Pad", "rect": {"pos": [400, 0], "size": [200, 120]},
       "components": [{"type": "Image"}, {"type": "MyButtonClickAnim")" +
                       padFields + R"(}]})");
}

class ClickFeedbackTest : public ViewTest {
protected:
    // An ASSERT in a void helper leaves just the helper, not the calling test. After a failed load
    // the button pointer is still null.
    void Load(const std::string& btnFields, const std::string& padFields = "") {
        ASSERT_TRUE(h.LoadSceneJson(Scene(btnFields, padFields)));
        h.Seconds(0.2f);  // the feedback hooks up 0.1 s after start
        button = h.Find("Canvas/Btn")->GetComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Effect copies now on the canvas, by template name.
    int Copies(const std::string& templateName) {
        int n = 0;
        Transform* c = h.Find("Canvas")->GetTransform();
        // Copies are looked for among the canvas's direct children by name plus "(Clone)". The
        // templates sit one level deeper, under Templates, and lack the suffix, so they never add
        // to the count.
        for (size_t i = 0; i < c->ChildCount(); ++i)
            if (c->GetChild(i)->GetGameObject()->Name() == templateName + "(Clone)") ++n;
        return n;
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ClickFeedbackTest, APressPlaysTheSoundPunchesTheScaleAndBurstsStars) {
    Load("");
    GameObject* btn = h.Find("Canvas/Btn");
    ASSERT_TRUE(h.Tap("Canvas/Btn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stage::testing::PlayedCount("ok"), 1);
    EXPECT_EQ(Copies("Small1"), 1);
    float widest = 1;
    // At 60 frames a second, 18 frames are 0.3 s, the 0.2 s rise plus the 0.1 s return. The scale
    // is sampled each frame because the peak is passed quickly and one reading could miss it.
    for (int f = 0; f < 18; ++f) {
        h.Frames(1);
        widest = std::max(widest, ScaleX(btn));
    }
    EXPECT_NEAR(widest, 1.3f, 0.02f) << "up to 1.3 over 0.2 s";
    // The extra 0.05 s takes up rounding in the frame steps, so the exact comparison with 1 is
    // made after the punch has ended.
    h.Seconds(0.05f);
    EXPECT_FLOAT_EQ(ScaleX(btn), 1.0f) << "back to 1 over 0.1 s";
}

TEST_F(ClickFeedbackTest, ClicksWithinHalfASecondOfTheLastAcceptedGiveNoFeedback) {
    Load("");
    // Clicks fall at 0, 0.13 and 0.26 s, all inside the half second opened by the first, and the
    // loop ends at 0.39 s.
    for (int i = 0; i < 3; ++i) {
        button->Click();
        h.Seconds(0.13f);
    }
    EXPECT_EQ(clicks, 3) << "the button itself still works";
    EXPECT_EQ(stage::testing::PlayedCount("ok"), 1);
    EXPECT_EQ(Copies("Small1"), 1);
    // This brings the clock to about 0.59 s. That is past the window of the first click but just
    // 0.33 s after the third, so the next click gives feedback only if the window runs from the
    // last accepted click and quiet clicks do not extend it.
    h.Seconds(0.2f);
    EXPECT_FLOAT_EQ(ScaleX(h.Find("Canvas/Btn")), 1.0f) << "a quiet click leaves the punch alone";
    button->Click();
    h.Frames(1);
    EXPECT_EQ(stage::testing::PlayedCount("ok"), 2) << "0.5 s after the accepted one";
}

TEST_F(ClickFeedbackTest, DisableTimeLocksTheButtonAfterEachClick) {
    Load(R"(, "disableTime": 1)");
    ASSERT_TRUE(h.Tap("Canvas/Btn"));
    EXPECT_FALSE(button->interactable);
    h.Seconds(0.5f);
    // The tap must still report success on a locked button, so its result does not show that a
    // click was delivered. The click counter shows that.
    ASSERT_TRUE(h.Tap("Canvas/Btn"));
    EXPECT_EQ(clicks, 1) << "a locked button takes no press";
    // About 1.1 s have passed since the first tap. Had the tap at 0.5 s restarted the lock, it
    // would last until 1.5 s and the button would still be locked here.
    h.Seconds(0.6f);
    EXPECT_TRUE(button->interactable);
    ASSERT_TRUE(h.Tap("Canvas/Btn"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ClickFeedbackTest, TheLockEndsEvenWhenTheFeedbackIsRemovedMeanwhile) {
    Load(R"(, "disableTime": 1)");
    button->Click();
    // The component is gone at once, with nearly the whole 1 s lock still to run. The unlocking
    // therefore must not depend on the component being alive, or the button would stay dead.
    DestroyImmediate(h.Find("Canvas/Btn")->GetComponent<MyButtonClickAnim>());
    h.Seconds(1.1f);
    EXPECT_TRUE(button->interactable);
}

TEST_F(ClickFeedbackTest, WithoutAButtonThePressesOfAPointerRelayCount) {
    // Expected number of Small1 and Puff copies after one tap, and whether the pad's scale is
    // punched.
    struct Case {
        const char* fields;
        int small, puff;
        bool scales;
    } cases[] = {
        {"", 1, 0, true},
        {R"(, "particleName": "Puff")", 0, 1, true},
        {R"(, "particleName": "", "useScale": false, "clickSoundName": "click_btn")", 0, 0, false},
    };
    // The count of played sounds carries on from one case to the next, so earlier plays are kept
    // here by sound name. The first two cases share the default sound and expect 1 and then 2,
    // while the third expects 1 for its own.
    std::map<std::string, int> played;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto& local = h;
        // Each case loads the scene anew into the same harness, which also clears away the copies
        // of the case before. Object pointers must therefore be fetched again after this line.
        ASSERT_TRUE(local.LoadSceneJson(Scene("", c.fields)));
        local.Seconds(0.2f);
        GameObject* pad = local.Find("Canvas/Pad");
        ASSERT_TRUE(local.Tap("Canvas/Pad"));
        int small = 0, puff = 0;
        Transform* canvas = local.Find("Canvas")->GetTransform();
        for (size_t i = 0; i < canvas->ChildCount(); ++i) {
            const std::string& n = canvas->GetChild(i)->GetGameObject()->Name();
            small += n == "Small1(Clone)";
            puff += n == "Puff(Clone)";
        }
        EXPECT_EQ(small, c.small);
        EXPECT_EQ(puff, c.puff);
        const auto* anim = pad->GetComponent<MyButtonClickAnim>();
        EXPECT_EQ(stage::testing::PlayedCount(anim->clickSoundName),
                  played[anim->clickSoundName] + 1);
        played[anim->clickSoundName] += 1;
        // At 0.15 s the scale is still on its 0.2 s way up to 1.3, so a punched pad is well above
        // 1.1 and an unpunched one stays at 1.
        local.Seconds(0.15f);
        EXPECT_EQ(ScaleX(pad) > 1.1f, c.scales);
    }
}

TEST_F(ClickFeedbackTest, AButtonDestroyedMidPunchEndsQuietly) {
    Load("");
    button->Click();
    // The button is destroyed 0.1 s into a 0.3 s punch, so the effect still has steps left that
    // would touch a missing object.
    h.Seconds(0.1f);
    Destroy(h.Find("Canvas/Btn"));
    // The test compares against this count instead of zero, so errors logged before this point do
    // not matter.
    const int errors = Log::ErrorCount();
    h.Seconds(1);
    EXPECT_EQ(h.Find("Canvas/Btn"), nullptr);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

TEST_F(ClickFeedbackTest, SpringOnEachClickEndsAtRestAlsoWhenClickedAgainMidway) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "Btn", "rect": {"size": [200, 120]}, "components": [{"type": "Image"},
        {"type": "Button"}, {"type": "BtnClickEffect", "target": "Canvas/Btn/Icon"}],
       "children": [{"name": "Icon", "rect": {"size": [50, 50]}}]})")));
    h.Frames(2);
    GameObject* icon = h.Find("Canvas/Btn/Icon");
    Button* b = h.Find("Canvas/Btn")->GetComponent<Button>();
    b->Click();
    float widest = 1;
    // Twelve frames are 0.2 s, enough to see the icon swell while the spring is still moving.
    for (int f = 0; f < 12; ++f) {
        h.Frames(1);
        widest = std::max(widest, ScaleX(icon));
    }
    EXPECT_GT(widest, 1.1f);
    EXPECT_FLOAT_EQ(ScaleX(h.Find("Canvas/Btn")), 1.0f) << "only the target springs";
    // The second click arrives while the icon is off its rest size. If the spring took the current
    // scale as its rest, the icon would settle at the wrong size instead of 1.
    b->Click();
    h.Seconds(0.6f);
    EXPECT_NEAR(ScaleX(icon), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace wl::testing
