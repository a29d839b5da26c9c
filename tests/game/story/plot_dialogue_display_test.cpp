// The item stepper: clicks during a transition, automatic items, and clicks after the last
// item; the three registered types behave alike.
#include "game/story/plot_dialogue_display.h"

#include <gtest/gtest.h>

#include "game/presentation/view_item_display.h"
#include "stage/core/type_registry.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"

using namespace stage;

namespace wl::testing {
namespace {

// Runs the same stepping tests over three registered component types, whose name arrives as the
// test parameter and is pasted into the scene JSON. Load builds items A, B and C, where B advances
// by itself, gives each picture a display and returns the component through its common base type.
// The tests then mix button taps, direct PlayNext calls and measured waits, and read the index,
// the displays and the probe that counts the finish message.
class StepperTest : public ViewTest, public ::testing::WithParamInterface<const char*> {
protected:
    StepperTest() { stage::testing::MessageProbe::StaticType(); }

    // Items A, B (automatic), C; each item hides its own picture when left.
    PlotDialogueStepper* Load() {
        const std::string type = GetParam();
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(R"(
          {"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}},
          {"name": "Next", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "Button"}]},
          {"name": "Receiver", "components": [{"type": "MessageProbe"}]},
          {"name": "Stepper", "components": [{"type": ")" +
                                                type + R"(", "buttons": ["Canvas/Next"],
             "finishMessage": {"TargetGO": "Canvas/Receiver", "MessageName": "Done"},
             "plots": [{"InList": ["Canvas/A"], "OutList": ["Canvas/A"]},
                       {"autoPlay": true, "InList": ["Canvas/B"], "OutList": ["Canvas/B"]},
                       {"InList": ["Canvas/C"], "OutList": ["Canvas/C"]}]}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        // The displays are added from code after loading and before the first frame, so they exist
        // by the time the stepper shows or hides a picture.
        for (const char* n : {"A", "B", "C"})
            h.Find(std::string("Canvas/") + n)->AddComponent<ViewItemDisplay>();
        probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
        h.Frames(1);
        auto* s = h.Find("Canvas/Stepper")->GetComponent<PlotDialogueStepper>();
        // The lookup above goes through the base class and would accept any of the three types;
        // this confirms that the one under test was really created.
        EXPECT_EQ(s->Type().name, type);
        return s;
    }
    bool Showing(const char* n) {
        return h.Find(std::string("Canvas/") + n)->GetComponent<ViewItemDisplay>()->isShowing();
    }
    stage::testing::MessageProbe* probe = nullptr;
};

TEST_P(StepperTest, ClickDuringATransitionIsIgnoredAndAnAutomaticItemAdvancesAfterOneSecond) {
    PlotDialogueStepper* s = Load();
    EXPECT_EQ(s->currentIndex, 0);
    s->Play();
    EXPECT_EQ(s->currentIndex, 0);
    EXPECT_TRUE(s->isTransitions);
    h.Seconds(0.3f);
    ASSERT_TRUE(h.Tap("Canvas/Next"));
    EXPECT_EQ(s->currentIndex, 0) << "refused during the 0.6 s transition";
    // 0.3 + 0.5 = 0.8 s after Play, past the 0.6 s transition, so the next tap is accepted.
    h.Seconds(0.5f);
    EXPECT_FALSE(s->isTransitions);
    EXPECT_TRUE(Showing("A"));

    ASSERT_TRUE(h.Tap("Canvas/Next"));
    const float reached = Time::Now();
    EXPECT_EQ(s->currentIndex, 1);
    h.Seconds(0.5f);
    EXPECT_FALSE(Showing("B")) << "shown 0.6 s after the previous item is left";
    // 0.5 + 0.45 = 0.95 s after B was reached, just before its automatic advance; the following
    // 0.1 s carries the clock to 1.05 s and past it.
    h.Seconds(0.45f);
    EXPECT_EQ(s->currentIndex, 1);
    h.Seconds(0.1f);
    EXPECT_EQ(s->currentIndex, 2) << "B advances by itself 1 s after it was reached";
    EXPECT_NEAR(Time::Now() - reached, 1.0f, 0.1f);
    h.Seconds(1);
    EXPECT_TRUE(Showing("C"));
    EXPECT_FALSE(Showing("B"));
}

TEST_P(StepperTest, ClicksAfterTheLastItemRescheduleTheFinish) {
    PlotDialogueStepper* s = Load();
    s->Play();
    for (int i = 0; i < 2; ++i) {
        // 0.7 s outlasts the 0.6 s transition, so both calls count and the index goes 0, 1, 2. It
        // is also shorter than B's 1 s, so the second call leaves B before its own advance is due.
        h.Seconds(0.7f);
        s->PlayNext();
    }
    // An advance left over from B would fire 0.3 s into this wait and push the index to 3.
    h.Seconds(1.5f);  // C shows; B's automatic advance was cancelled by the click
    EXPECT_EQ(s->currentIndex, 2);
    EXPECT_EQ(probe->Count(), 0);

    s->PlayNext();  // past the last item: C hides, Finish in 1 s
    const float first = Time::Now();
    h.Seconds(0.7f);
    s->PlayNext();  // replaces the pending Finish
    const float second = Time::Now();
    // 0.7 + 0.5 = 1.2 s after the first call, whose Finish was due at 1.0. The replacement is due
    // at 1.7, which the next wait of 0.6 s passes at 1.8.
    h.Seconds(0.5f);
    EXPECT_EQ(probe->Count(), 0) << "the first Finish was replaced";
    h.Seconds(0.6f);
    ASSERT_EQ(probe->Count(), 1);
    EXPECT_NEAR(probe->LastTime() - second, 1.0f, kTimeTolerance);
    EXPECT_GT(probe->LastTime() - first, 1.5f);
    EXPECT_FALSE(Showing("C"));
    // The index is not held at the end of the list: the two calls after item 2 took it to 3 and
    // then 4.
    EXPECT_EQ(s->currentIndex, 4);
}

// Each string must be a registered type name, since it serves both as the type in the scene data
// and as the expected name in Load.
INSTANTIATE_TEST_SUITE_P(EachType, StepperTest,
                         ::testing::Values("PlotDialogueDisplay", "PlotDialogueDisplay2",
                                           "PlotDialogueDisplay3"));

}  // namespace
}  // namespace wl::testing
