// The page turner, the slide show and the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/presentation/view_display.h"
#include "game/story/plot_display.h"
#include "game/story/slide_projector.h"
#include "game/story/title_display.h"
#include "stage/ui/typewriter.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// Covers three ways of presenting a story: pages turned by a button, a timed slide show with typed
// captions, and a title that fills in while an effect object crosses it. The page tests share
// LoadPages, which builds the pages, the button and the turner, and PageAlpha, which reads how far
// a page has faded in. The slide show and title tests load scenes of their own and sample them at
// chosen moments of a known schedule. Finish messages are counted and timed by a probe.
class PlotPagesTest : public ViewTest {
protected:
    PlotPagesTest() { stage::testing::MessageProbe::StaticType(); }
    static int Played(const std::string& group) { return stage::testing::PlayedCount(group); }
    // Pages P0, P1 (fading in one group each, reporting when the fade has ended) turned by the
    // full-screen Next button.
    PlotDisplay* LoadPages(const std::string& extraPage = "") {
        // An extra page must be named Bare: any non-empty text adds the path Canvas/Bare to the
        // turner's list, and another name would leave that entry unresolved and trip the load
        // check below.
        auto page = [](const std::string& n) {
            return R"({"name": ")" + n +
                   R"(", "rect": {"stretch": true}, "components": [{"type": "ViewDisplay", "playNextGroupWhenFinish": true}],
                "children": [{"name": "group_fade", "rect": {}, "children": [{"name": "Art", "rect": {}}]}]})";
        };
        EXPECT_TRUE(
            h.LoadSceneJson(CanvasScene(page("P0") + "," + page("P1") + extraPage + R"(,
            {"name": "Next", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Receiver", "components": [{"type": "MessageProbe"}]},
            {"name": "Pages", "components": [{"type": "PlotDisplay", "buttons": ["Canvas/Next"],
              "plots": ["Canvas/P0", "Canvas/P1")" +
                                        (extraPage.empty() ? "" : R"(, "Canvas/Bare")") + R"(],
              "finishMessage": {"TargetGO": "Canvas/Receiver", "MessageName": "Done"}}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
        h.Frames(1);
        return h.Find("Canvas/Pages")->GetComponent<PlotDisplay>();
    }
    float PageAlpha(const char* page) {
        return Alpha(h.Find(std::string("Canvas/") + page + "/group_fade/Art"));
    }
    // Filled in by LoadPages; the slide show test loads its own scene and uses a local of the same
    // name instead.
    stage::testing::MessageProbe* probe = nullptr;
};

TEST_F(PlotPagesTest, ClicksDuringAShowOrHideAreIgnored) {
    PlotDisplay* pages = LoadPages();
    pages->Play();
    EXPECT_TRUE(pages->isTransitions);
    h.Frames(2);
    ASSERT_TRUE(h.Tap("Canvas/Next"));
    EXPECT_EQ(pages->currentIndex, 0) << "refused while page 0 appears";
    EXPECT_EQ(Played("click_btn"), 1) << "the click still sounds";
    h.Seconds(2);
    EXPECT_FALSE(pages->isTransitions);
    EXPECT_GT(PageAlpha("P0"), 0.9f);

    ASSERT_TRUE(h.Tap("Canvas/Next"));  // hides page 0, then shows page 1
    h.Frames(2);
    ASSERT_TRUE(h.Tap("Canvas/Next"));  // refused while page 0 disappears
    // Covers the rest of page 0's fade out and page 1's fade in. Had the second tap been accepted,
    // the index would have moved past 1 and the finish would have been on its way.
    h.Seconds(3);
    EXPECT_EQ(pages->currentIndex, 1);
    EXPECT_LT(PageAlpha("P0"), 0.1f);
    EXPECT_GT(PageAlpha("P1"), 0.9f);
    EXPECT_EQ(probe->Count(), 0);
}

TEST_F(PlotPagesTest, TurningAfterTheLastPageSendsTheFinishAgain) {
    PlotDisplay* pages = LoadPages();
    pages->Play();
    for (int i = 0; i < 2; ++i) {
        // Each wait lets the running transition end, as a PlayNext during one would be ignored.
        // The two calls turn 0 to 1 and then leave page 1, the last, which sets the index to 2.
        h.Seconds(2.5f);
        pages->PlayNext();
    }
    h.Seconds(2.5f);
    EXPECT_EQ(pages->currentIndex, 2);
    EXPECT_EQ(probe->Count(), 1) << "sent when the last page has gone";
    EXPECT_LT(PageAlpha("P1"), 0.1f);
    pages->PlayNext();
    // Both calls are made with no frame between them and each sends at once, so the count rises
    // from 1 to 3.
    pages->PlayNext();
    EXPECT_EQ(probe->Count(), 3);

    pages->Play();  // a restart shows page 0 again and nothing of the old run answers
    h.Seconds(2.5f);
    EXPECT_EQ(pages->currentIndex, 0);
    EXPECT_GT(PageAlpha("P0"), 0.9f);
    // Still 3: restarting sends nothing itself and sets off no late message from the finished run.
    EXPECT_EQ(probe->Count(), 3);
}

TEST_F(PlotPagesTest, APageWithoutADisplayIsReportedAndTheTurnerStays) {
    PlotDisplay* pages = LoadPages(R"(, {"name": "Bare", "rect": {}})");
    pages->Play();
    // Two turns lead from P0 over P1 to Bare at index 2, which has a rect but no ViewDisplay and
    // so nothing that could report the end of a show.
    for (int i = 0; i < 2; ++i) {
        h.Seconds(2.5f);
        pages->PlayNext();
    }
    h.Seconds(2.5f);
    EXPECT_TRUE(Log::Contains("missing viewPlay"));
    EXPECT_FALSE(pages->isTransitions) << "turning is not blocked for ever";
    EXPECT_EQ(pages->currentIndex, 2);
    EXPECT_EQ(probe->Count(), 0);
}

// The schedule after Play is 1 s of lead-in, 2 s for the slide and 1.5 s of padding, so the
// message is due at 4.5 s. The samples fall at 1.05, 2.05, 3.65 and 4.65 s.
TEST_F(PlotPagesTest, SlideShowOfOneSlideTypesItsCaptionThenWaitsThePadding) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
        {"name": "Show", "rect": {}, "components": [{"type": "SlideProjector", "content": "Canvas/Show/Strip",
           "texts": ["Mia finds a wand."], "durationTimes": [2], "paddingTime": 1.5,
           "messageTxt": "Canvas/Show/Caption",
           "finMsg": {"TargetGO": "Canvas/Receiver", "MessageName": "Done"}}],
         "children": [{"name": "Strip", "rect": {}, "children": [{"name": "Slide", "rect": {"pos": [1920, 0]}}]},
                      {"name": "Caption", "rect": {"size": [1200, 100]}, "components": [{"type": "Text"}]}]},
        {"name": "Receiver", "components": [{"type": "MessageProbe"}]})")));
    ASSERT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    h.Frames(1);
    auto* show = h.Find("Canvas/Show")->GetComponent<SlideProjector>();
    auto* probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
    auto* caption = h.Find("Canvas/Show/Caption")->GetComponent<Text>();
    const float start = Time::Now();
    show->Play();
    h.Seconds(1.05f);
    EXPECT_EQ(Played("放映机"), 1);
    h.Seconds(1.0f);
    EXPECT_LT(caption->text.size(), std::string("Mia finds a wand.").size()) << "still typing";
    h.Seconds(1.6f);
    EXPECT_EQ(caption->text, "Mia finds a wand.");
    // The slide sits at x = 1920 inside the strip, so the strip has to move to -1920 to bring it
    // to the centre.
    EXPECT_NEAR(h.Find("Canvas/Show/Strip")->GetTransform()->LocalPosition().x, -1920, 0.5f);
    h.Seconds(1.0f);
    ASSERT_EQ(probe->Count(), 1);
    EXPECT_NEAR(probe->LastTime() - start, 1 + 2 + 1.5f, kTimeTolerance);
    EXPECT_GT(Alpha(h.Find("Canvas/Show")), 0.9f) << "the show stays on screen";

    show->Play();
    h.Seconds(1.5f);
    show->Skip();
    // The skip comes at 1.5 s of a 4.5 s show. Waiting 5 s goes well past the original end, so a
    // timer that survived the skip would raise the count to 3.
    h.Seconds(5);
    EXPECT_EQ(probe->Count(), 2) << "a skipped show finishes once";
}

TEST_F(PlotPagesTest, TitleFillsInWhileTheSparkleSweepsAcross) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
        {"name": "Title", "rect": {"size": [900, 200]}, "components": [{"type": "Image", "imageType": "Filled",
           "fillMethod": "Horizontal"}, {"type": "TitleDisplay", "title": "Canvas/Title",
           "effect": "Canvas/Title/Sweep", "movePos": "Canvas/Title/SweepEnd"}],
         "children": [{"name": "Sweep", "rect": {"pos": [-450, 0]}}, {"name": "SweepEnd", "rect": {"pos": [450, 0]}}]})")));
    auto* image = h.Find("Canvas/Title")->GetComponent<Image>();
    // Read before the first frame: the title must start out empty, or it would flash in full
    // before Play.
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
    h.Frames(1);
    h.Find("Canvas/Title")->GetComponent<TitleDisplay>()->Play();
    // No frame has run since Play, so the sound starts within the call and does not share the
    // fill's delay.
    EXPECT_EQ(Played("开屏按钮"), 1);
    h.Seconds(0.25f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0) << "the fill waits 0.3 s";
    // 2.35 s after Play in total, by which time both the fill and the sweep must be over.
    h.Seconds(2.1f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    // Both markers are children of the title, 900 units apart at the start; ending at the same
    // world x means the sweep covered the whole width.
    EXPECT_NEAR(h.Find("Canvas/Title/Sweep")->GetTransform()->Position().x,
                h.Find("Canvas/Title/SweepEnd")->GetTransform()->Position().x, 1e-3f);
}

}  // namespace
}  // namespace wl::testing
