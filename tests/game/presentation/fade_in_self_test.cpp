// The fade-myself-in tool: "AnimPlay" by name fades its own object in over fadeTime.
#include "game/presentation/fade_in_self.h"

#include <gtest/gtest.h>

#include "stage/ui/canvas_group.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

class FadeInSelfTest : public ViewTest {};

TEST_F(FadeInSelfTest, AnimPlayByNameFadesTheOwnObjectInOverFadeTime) {
    struct Case {
        const char* fields;
        // The time the fade should take, which also sets the waits below. The first row leaves the
        // field out and so pins the default of 0.5 s.
        float fadeTime;
    } cases[] = {{"", 0.5f}, {R"(, "fadeTime": 1.2)", 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeTime);
        ASSERT_TRUE(h.LoadSceneJson(
            CanvasScene(std::string(R"({"name": "Spot", "rect": {}, "components": [
                {"type": "CanvasGroup", "alpha": 0}, {"type": "FadeInSelf")") +
                        c.fields + "}]}, " + R"({"name": "Other", "rect": {}, "components": [
                {"type": "CanvasGroup", "alpha": 0}]})")));
        ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        h.Frames(1);
        GameObject* spot = h.Find("Canvas/Spot");
        // The result is the number of receivers, so exactly one component on the object may answer
        // to the name.
        EXPECT_EQ(spot->SendMessage("AnimPlay"), 1);
        // Halfway through, 0.25 s or 0.6 s, the wide range from 0.2 to 0.8 accepts different
        // easing curves but not a jump or a fade that has not begun.
        h.Seconds(c.fadeTime / 2);
        EXPECT_GT(Alpha(spot), 0.2f);
        EXPECT_LT(Alpha(spot), 0.8f);
        // Two spare frames make sure that rounding in the frame steps does not leave the fade just
        // short of 1.
        h.Seconds(c.fadeTime / 2 + 2 * kFrame);
        EXPECT_FLOAT_EQ(Alpha(spot), 1);
        EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Other")), 0) << "only its own object";
    }
}

TEST_F(FadeInSelfTest, AnObjectWithoutACanvasGroupGetsOneAndEndsVisible) {
    GameObject* spot = Box("Spot");
    auto* fade = spot->AddComponent<FadeInSelf>();
    h.Frames(1);
    fade->AnimPlay();
    // The wait is taken from the component's own field, so it stays right if the default changes.
    h.Seconds(fade->fadeTime + 2 * kFrame);
    ASSERT_NE(spot->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(spot), 1);
}

}  // namespace
}  // namespace wl::testing
