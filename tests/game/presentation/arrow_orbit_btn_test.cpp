// The arrow gesture traced by one finger, as a player does it.
#include "game/presentation/arrow_orbit_btn.h"

#include <gtest/gtest.h>

#include "stage/ui/graphic.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Drives the gesture through pointer events at the arrows' positions on screen rather than by
// calling its methods, so hit testing takes part in every test.
class ArrowOrbitTest : public ViewTest {
protected:
    void SetUp() override {
        h.AddOffscreenRenderer(1280, 720);
        Canvas();
    }
    ArrowOrbitBtn* Make(const char* which = "row") {
        ArrowOrbitBtn* g = std::string(which) == "round"
                               ? ArrowOrbitBtn::CreateRound(Canvas()->GetTransform()->Position(), Canvas()->GetTransform())
                               : ArrowOrbitBtn::Create(Canvas()->GetTransform()->Position(), Canvas()->GetTransform());
        EXPECT_NE(g, nullptr);
        if (!g) return nullptr;
        // Kept as a Ref because it turns false once the object is destroyed; the raw pointer that
        // Make returns can't tell.
        gesture = g->GetGameObject();
        g->finishMessage.TargetGO = Box("Listener");
        g->finishMessage.MessageName = "Nothing";
        h.Frames(2);
        return g;
    }
    // Finds the arrow by its scene path, not through g, so it relies on the gesture standing
    // directly under Canvas with its default name.
    Vec2 At(ArrowOrbitBtn* g, int i) {
        Vec2 p;
        EXPECT_TRUE(h.ScreenPointOf("Canvas/ArrowOrbitBtn/Arrows/Arrow" + std::to_string(i), p)) << i;
        (void)g;
        return p;
    }
    float ArrowAlpha(ArrowOrbitBtn* g, int i) {
        return g->btns[size_t(i)]->GetComponent<Graphic>()->color.a;
    }
    // Slides finger `pointer` from arrow `from` to arrow `to` in small steps.
    void Slide(ArrowOrbitBtn* g, int from, int to, int pointer = 1) {
        // Both ends are read before the finger moves. Six steps with a frame after each let the
        // gesture see the finger on its way instead of one jump.
        Vec2 a = At(g, from), b = At(g, to);
        for (int k = 1; k <= 6; ++k) {
            h.PointerMove(a + (b - a) * (k / 6.0f), pointer);
            h.Frames(1);
        }
    }
    Ref<GameObject> gesture;
};

TEST_F(ArrowOrbitTest, TracingEveryArrowInOrderFinishesAndTheGestureGoes) {
    ArrowOrbitBtn* g = Make();
    ASSERT_EQ(g->btns.size(), 5u);
    // currentIndex is -1 while idle and afterwards names the next arrow due, so lighting arrow 0
    // gives 1.
    EXPECT_EQ(g->currentIndex, -1);
    EXPECT_TRUE(g->isFlicker);
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    EXPECT_FALSE(g->isFlicker);
    EXPECT_EQ(g->currentIndex, 1) << "the first arrow is lit";
    // Stops at arrow 3, leaving currentIndex at 4 with the last arrow still unlit and hidden. Only
    // the slide after the loop finishes the gesture.
    for (int i = 1; i < 4; ++i) {
        Slide(g, i - 1, i);
        EXPECT_EQ(g->currentIndex, i + 1) << i;
    }
    h.Seconds(0.2f);
    EXPECT_NEAR(ArrowAlpha(g, 3), 1, 1e-3f);
    EXPECT_NEAR(ArrowAlpha(g, 4), 0, 1e-3f);
    Slide(g, 3, 4);
    EXPECT_TRUE(g->Finished());
    h.PointerUp(At(g, 4), 1);
    h.Seconds(0.7f);
    EXPECT_FALSE(gesture) << "destroyed after fading out";
}

TEST_F(ArrowOrbitTest, ReleasingOnTheLastButOneCancelsEverything) {
    ArrowOrbitBtn* g = Make();
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    for (int i = 1; i < 4; ++i) Slide(g, i - 1, i);
    ASSERT_EQ(g->currentIndex, 4);
    // Four of five arrows are lit, yet lifting here returns the gesture to its idle state within a
    // frame.
    h.PointerUp(At(g, 3), 1);
    h.Frames(1);
    EXPECT_EQ(g->currentIndex, -1);
    EXPECT_TRUE(g->isFlicker);
    EXPECT_FALSE(g->Finished());
    h.Seconds(0.2f);
    // Arrow 0 is left out of this check; only the arrows after it must be hidden again.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(ArrowAlpha(g, i), 0, 1e-3f) << i;
    // And it can be traced again from the start.
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    EXPECT_EQ(g->currentIndex, 1);
}

TEST_F(ArrowOrbitTest, ASecondFingerNeitherAdvancesNorCancels) {
    ArrowOrbitBtn* g = Make();
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    Slide(g, 0, 1);
    ASSERT_EQ(g->currentIndex, 2);
    // A second finger goes down on the next arrow, slides over it, and lifts.
    h.PointerDown(At(g, 2), 2);
    h.Frames(2);
    Slide(g, 2, 3, 2);
    EXPECT_EQ(g->currentIndex, 2) << "only the tracing finger lights arrows";
    h.PointerUp(At(g, 3), 2);
    h.Frames(2);
    EXPECT_EQ(g->currentIndex, 2) << "lifting the other finger cancels nothing";
    // The tracing finger goes on.
    Slide(g, 1, 2);
    EXPECT_EQ(g->currentIndex, 3);
}

TEST_F(ArrowOrbitTest, SlidingBackOverTheFirstArrowSkipsNothing) {
    ArrowOrbitBtn* g = Make();
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    Slide(g, 0, 1);
    // Counting every arrow entered would give 4 by the end: 0, 1, 0 and 1 again. Only reaching the
    // arrow that is due moves the index.
    Slide(g, 1, 0);
    Slide(g, 0, 1);
    EXPECT_EQ(g->currentIndex, 2) << "arrow 1 lit once, arrow 2 due";
}

TEST_F(ArrowOrbitTest, AGestureOfOneArrowFinishesWhenItIsReached) {
    ArrowOrbitBtn* g = Make();
    for (size_t i = 1; i < g->btns.size(); ++i) Destroy(g->btns[i].Get());
    // Shrunk after the loop so that the list no longer refers to destroyed arrows.
    g->btns.resize(1);
    g->btnParent = nullptr;
    h.Frames(1);
    // With one arrow the first is also the last, so the press finishes the gesture without any
    // slide.
    h.PointerDown(At(g, 0), 1);
    h.Frames(2);
    EXPECT_TRUE(g->Finished());
}

TEST_F(ArrowOrbitTest, TheRoundTemplateHasItsArrowsInOrder) {
    ArrowOrbitBtn* g = Make("round");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->btns.size(), 8u);
    // Samples one position: the index in btns must agree with the number in the arrow's name.
    EXPECT_EQ(g->btns[3]->Name(), "Arrow3");
}

}  // namespace
}  // namespace wl::testing
