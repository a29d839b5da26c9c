// Chapter 2 as a child meets it on screen: what covers what, what answers a press with a
// sound, what hints show while the child hesitates. Played by input only.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/interaction/guide.h"
#include "game/presentation/view_display.h"
#include "stage/core/scene.h"
#include "stage/input/event_system.h"
#include "stage/ui/canvas_group.h"
#include "stage/platform/screen.h"
#include "stage/ui/text.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using namespace wl;

namespace {

using stage::testing::Harness;

// Anything above 0.95 counts as shown, so a fade that has all but finished already passes while
// one at 0.5 does not. Checks that need another limit compare ShownAlpha themselves.
bool Shown(Harness& h, const std::string& path) { return h.ShownAlpha(path) > 0.95f; }

// The screen box around an object's rectangle (empty when it is not there).
Rect ScreenRectOf(Harness& h, const std::string& path) {
    // An object that is missing, inactive or without a RectTransform gives the empty Rect. Its
    // zero width makes Overlap answer false, so an absent object is not reported as covered or
    // covering.
    GameObject* o = h.Find(path);
    auto* rt = o && o->ActiveInHierarchy() ? o->GetRectTransform() : nullptr;
    if (!rt) return {};
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // The box starts inside out, so the first corner replaces both ends. Taking the least and
    // greatest over all four corners keeps the size positive even for a rotated or mirrored
    // object: corners at x 300 and 100 give x 100 and width 200.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& w : c) {
        const Vec2 p = Screen::WorldToScreenPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Boxes that only touch do not overlap: one from 0 to 10 and one from 10 to 20 fail the strict
// comparison. The width tests are needed because an empty box at the origin would otherwise count
// as lying inside a box that spans it.
bool Overlap(const Rect& a, const Rect& b) {
    return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// A bubble fully in (shown and grown to its size).
bool BubbleIn(Harness& h, const std::string& bubble) {
    // The scale has to be within 0.01 of 1 on either side, so a bubble still growing at 0.9 or
    // overshooting at 1.05 is not in yet. Callers measure the bubble's box next, and mid-growth it
    // would have the wrong size.
    GameObject* o = h.Find(bubble);
    return Shown(h, bubble) && o && std::abs(o->GetTransform()->LocalScale().x - 1) < 0.01f;
}

TEST(Chapter2Screen, AnOpenStitchingPanelTakesEveryPressMeantForTheKitBeneathIt) {
    Harness h;
    // One set gathers the answers of the whole run. Equal answers collapse into one entry, while a
    // single frame with another object on top leaves a second entry that fails the comparison at
    // the end.
    std::set<std::string> firstHits;  // nearest object at each tool while the panel shows
    std::string failure;
    const char* tools[] = {"Canvas/ToolPanel/group_kit_moveright/SlotScissors/Scissors",
                           "Canvas/ToolPanel/group_kit_moveright/SlotPack/Tweezers/StartBtn"};
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] {
        // Open: shown and not yet hiding (a hiding panel lets presses through).
        GameObject* panel = h.Find("Canvas/SewPanel");
        if (!panel || !CanvasGroup::BlocksRaycasts(panel) ||
            !Shown(h, "Canvas/SewPanel/group_panel_scale/Content/StartBtn"))
            return;
        for (const char* tool : tools) {
            Vec2 at;
            // A tool without a screen point in this frame is passed over instead of being recorded
            // as a miss.
            if (!h.ScreenPointOf(tool, at)) continue;
            auto hits = EventSystem::Get().RaycastAll(at);
            // The first hit is taken as the one that would receive the press. A ray that meets
            // nothing is written down as "nothing", so a press falling through everything fails
            // the test too.
            firstHits.insert(hits.empty() ? "nothing" : hits.front().gameObject->Path());
        }
    })) << failure;
    // The exact comparison also fails on an empty set, so the test cannot pass on a run in which
    // the panel was never sampled open.
    EXPECT_EQ(firstHits, (std::set<std::string>{std::string("Canvas/SewPanel/") +
                                                 ViewDisplay::kBlockerName}));
}

TEST(Chapter2Screen, EveryBubbleKeepsItsLineInsideItInBothLanguages) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Chinese" : "English");
        Harness h;
        // The language is stored before the scene loads, so that code reading it during loading
        // already finds this pass's value. Each pass has its own Harness and its own load of the
        // scene.
        h.GetEngine().Store().SetInt("MyAppLanguage", language);
        ASSERT_TRUE(h.LoadScene("Level2"));
        h.Frames(3);
        for (const char* dialogue : {"Dialogue", "Plot1", "Plot2", "Plot3"})
            for (int k = 0; k < 3; ++k) {
                const std::string bubble = std::string(dialogue) + "/Panel/Txt" + std::to_string(k);
                GameObject* line = h.Find(bubble + "/Line");
                GameObject* box = h.Find(bubble);
                ASSERT_TRUE(line && box) << bubble;
                auto* text = line->GetComponent<Text>();
                ASSERT_NE(text, nullptr) << bubble;
                // The line's y is taken as its centre measured from the bubble's centre. With y
                // 10, a preferred height of 80 and a box 120 high, the text runs from -30 to 50,
                // inside -60 to 60. The preferred height is what the wrapped text needs, so a line
                // too long for its box is noticed whatever size its own rectangle has.
                const float y = line->GetRectTransform()->AnchoredPosition().y;
                const float half = box->GetRectTransform()->sizeDelta.y / 2;
                EXPECT_LE(y + text->PreferredHeight() / 2, half) << bubble << ": '" << text->GetText() << "'";
                EXPECT_GE(y - text->PreferredHeight() / 2, -half) << bubble << ": '" << text->GetText() << "'";
            }
    }
}

// What the bubbles and the heroine covered while the story was told.
TEST(Chapter2Screen, BubblesAndTheHeroineLeaveWhatTheyTalkAboutInSight) {
    Harness h;
    std::set<std::string> covered;
    std::string failure;
    const std::string bowls[] = {"Canvas/Feeding/Targets/Bowl1/Empty", "Canvas/Feeding/Targets/Bowl2/Empty",
                                 "Canvas/Feeding/Targets/Bowl3/Empty"};
    // Findings are collected by name instead of failing on the spot: a pair that overlaps for many
    // frames is listed once, and one run reports every pair it found.
    auto check = [&](const std::string& cover, const std::string& subject) {
        if (Overlap(ScreenRectOf(h, cover), ScreenRectOf(h, subject))) covered.insert(cover + " over " + subject);
    };
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] {
        // The script also passes through the map and the loading scene, where the chapter's
        // objects do not exist.
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level2") return;
        if (BubbleIn(h, "Dialogue/Panel/Txt0")) check("Dialogue/Panel/Txt0/Bubble", "Canvas/Stage/Cat/EyeDirty");
        if (BubbleIn(h, "Plot1/Panel/Txt0")) check("Plot1/Panel/Txt0/Bubble", "Canvas/Stage/Cat/Smile");
        for (int k = 0; k < 3; ++k) {
            const std::string plot3 = "Plot3/Panel/Txt" + std::to_string(k);
            if (BubbleIn(h, plot3))
                for (const char* md : {"Canvas/Pictures/Md0", "Canvas/Pictures/Md1", "Canvas/Pictures/Md2"})
                    if (Shown(h, md)) check(plot3 + "/Bubble", md);
            const std::string plot2 = "Plot2/Panel/Txt" + std::to_string(k);
            if (BubbleIn(h, plot2)) {
                for (const auto& bowl : bowls) check(plot2 + "/Bubble", bowl);
                check(plot2 + "/Bubble", "Canvas/Feeding/Items/FishBag");
            }
        }
        // The bowls are measured only once the game is opaque and practically full size; while it
        // is still scaling, their boxes would be smaller and in other places.
        if (h.ShownAlpha("Canvas/Feeding") > 0.95f &&
            h.Find("Canvas/Feeding")->GetTransform()->LocalScale().x > 0.99f) {
            // The two on stage while the game is talked about (the second dialogue's bubbles).
            const bool talking = BubbleIn(h, "Plot2/Panel/Txt0") || BubbleIn(h, "Plot2/Panel/Txt1") ||
                                 BubbleIn(h, "Plot2/Panel/Txt2");
            // Both dialogues' characters are listed because the first dialogue's pair stays on
            // stage while the second one talks. The alpha check below leaves out whichever is not
            // being drawn.
            const char* const people[] = {"Plot1/Panel/Char_Heroine", "Plot1/Panel/Char_Cat",
                                          "Plot2/Panel/Char_Heroine", "Plot2/Panel/Char_Cat"};
            for (const char* who : people)
                if (talking && h.ShownAlpha(who) > 0.5f) check(who, "Canvas/Feeding/Items/FishBag");
            for (const auto& bowl : bowls) {
                for (const char* who : people)
                    if (talking && h.ShownAlpha(who) > 0.5f) check(who, bowl);
                // Here the bowl is the cover and the worn shoe the subject. This holds whenever
                // the feeding game is open, not just while someone is talking.
                for (const char* shoe : {"Canvas/Stage/Cat/ShoesFront/ShoeStar", "Canvas/Stage/Cat/ShoesBack/ShoeStar"})
                    check(bowl, shoe);
                const Rect bench = ScreenRectOf(h, "Canvas/Stage/BenchTop");
                const Vec2 c = ScreenRectOf(h, bowl).Center();
                // Only the bowl's centre has to be above the bench, so its rim may stick out. With
                // a bench from x 100 to 700, a centre at 690 passes and one at 720 is reported.
                if (c.x < bench.x || c.x > bench.x + bench.width) covered.insert(bowl + " off the bench");
            }
        }
    })) << failure;
    // The message is built only when the check fails; the lambda is called at once and puts each
    // finding on a line of its own.
    EXPECT_TRUE(covered.empty()) << [&] {
        std::string s;
        for (const auto& c : covered) s += c + "\n";
        return s;
    }();
}

TEST(Chapter2Screen, EachThornDabStitchAndBowlAnswersWithASound) {
    Harness h;
    std::string failure;
    // The sounds are counted after the whole run. The counts are exact, so a press that answers
    // twice fails just as a silent one does.
    ASSERT_TRUE(h.PlayScript("chapter2", failure)) << failure;
    EXPECT_EQ(stage::testing::PlayedCount("pop"), 3) << "thorns";
    EXPECT_EQ(stage::testing::PlayedCount("shua"), 3) << "dabs of medicine";
    EXPECT_EQ(stage::testing::PlayedCount("针缝"), 4) << "stitches";
    EXPECT_EQ(stage::testing::PlayedCount("创可贴"), 2) << "plasters";
    EXPECT_EQ(stage::testing::PlayedCount("chime"), 3) << "bowls";
}

// Where the guide hand was over a run: how often it came, and how far it travelled while shown.
struct HandWatch {
    int appearances = 0;
    // The straight distance from where the hand appeared to the farthest point it reached, not the
    // length of its path: going out 2 units and back again counts as 2.
    float longestGlide = 0;
    // Whether the hand was showing at the previous call, which is what turns a visible hand into a
    // countable appearance.
    bool was = false;
    Vec3 from;
    // Has to run on every frame, also outside the watched phase, because an appearance is found by
    // comparing with the frame before.
    void Frame(Harness& h, bool during) {
        Guide* g = Guide::Instance();
        const bool on = g && g->hand && g->hand->GetGameObject()->ActiveInHierarchy();
        // Outside the phase only the state is remembered. A hand already up when the phase begins
        // is therefore not counted until it has gone and come back.
        if (!during) {
            was = on;
            return;
        }
        // Only the change from hidden to showing counts: hidden, shown, shown, hidden, shown makes
        // 2 appearances. The starting point is taken anew each time, so the jump between two
        // appearances is not mistaken for a glide.
        if (on && !was) {
            ++appearances;
            from = g->hand->Position();
        }
        if (on) longestGlide = std::max(longestGlide, (g->hand->Position() - from).Length());
        was = on;
        (void)h;
    }
};

TEST(Chapter2Screen, AHesitatingChildIsShownTheDragAgainInTheStitchingAndFeedingGames) {
    Harness h;
    HandWatch sewing, feeding;
    std::string failure;
    ASSERT_TRUE(h.PlayScript("chapter2-hesitant", failure, [&] {
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level2") return;
        sewing.Frame(h, Shown(h, "Canvas/SewPanel/group_panel_scale/Content/StartBtn") &&
                            h.ShownAlpha("Canvas/SewPanel") > 0.95f);
        // The feeding game is also on screen during the second dialogue's last line and once the
        // pictures come. Those frames are left out, so only hints given while the child can play
        // are counted.
        feeding.Frame(h, h.ShownAlpha("Canvas/Feeding") > 0.95f && !Shown(h, "Canvas/Pictures/Md0") &&
                             !Shown(h, "Plot2/Panel/Txt2"));
    }, 200)) << failure;
    EXPECT_GE(sewing.appearances, 2) << "the stitching hint comes and comes again";
    EXPECT_GE(feeding.appearances, 2) << "the feeding hint comes and comes again";
    // A hand tapping in place stays near its starting point; travelling more than one world unit
    // takes a real movement from one place to another.
    EXPECT_GT(feeding.longestGlide, 1.0f) << "the feeding hint shows a drag, not a tap";
    EXPECT_GT(sewing.longestGlide, 1.0f) << "the stitching hint shows a drag";
}

}  // namespace

namespace {

// Among children of one parent, the later sibling is drawn on top. The index means nothing across
// different parents, so compare only siblings, as the test below does. The path has to exist.
int Order(Harness& h, const std::string& path) { return h.Find(path)->GetTransform()->SiblingIndex(); }

TEST(Chapter2Screen, DrawingOrderKeepsTheDirtOverTheEyelidAndTheConfettiBehindTheCard) {
    Harness h;
    ASSERT_TRUE(h.LoadScene("Level2"));
    h.Frames(2);
    EXPECT_GT(Order(h, "Canvas/Stage/Cat/EyeDirty"), Order(h, "Canvas/Stage/Cat/Eyelid"))
        << "a blink would hide the dirt";
    for (const char* confetti : {"Victory/ConfettiLeft", "Victory/ConfettiRight", "Victory/Twinkles"}) {
        EXPECT_LT(Order(h, confetti), Order(h, "Victory/group_card_scale")) << confetti;
        EXPECT_LT(Order(h, confetti), Order(h, "Victory/group_button_spring")) << confetti;
    }
}

// The on-screen back button stays within reach while the opening dialogue runs.
TEST(Chapter2Screen, TheBackButtonLeavesForTheMapDuringTheOpeningDialogue) {
    Harness h;
    ASSERT_TRUE(h.LoadScene("Level2"));
    // The wait is bounded, so a dialogue that never opens ends in the failed assertion below
    // instead of hanging the run.
    for (int f = 0; f < 600 && !(Shown(h, "Dialogue/Panel/nextBtn") && BubbleIn(h, "Dialogue/Panel/Txt0")); ++f)
        h.Frames(1);
    ASSERT_TRUE(Shown(h, "Dialogue/Panel/nextBtn")) << "the dialogue runs";
    // The panel must be taking presses at this point; otherwise reaching the back button later
    // would prove nothing about getting past it.
    ASSERT_TRUE(CanvasGroup::BlocksRaycasts(h.Find("Dialogue/Panel")));
    // A tap at the top beside the corner still moves the dialogue on.
    h.Seconds(1.2f);
    ASSERT_TRUE(h.Tap("Dialogue/Panel/nextBtn/TopBand"));
    h.Seconds(2.5f);
    EXPECT_TRUE(BubbleIn(h, "Dialogue/Panel/Txt1"));
    ASSERT_TRUE(h.Tap("Canvas/BackButton"));
    // The map comes after a loading scene, so the scene's name is polled for up to 600 frames.
    for (int f = 0; f < 600 && h.GetEngine().Scenes().ActiveScene()->Name() != "Map"; ++f) h.Frames(1);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Map");
}

TEST(Chapter2Screen, APressAnywhereInTheNeedlesSlotTakesTheNeedle) {
    Harness h;
    std::string failure;
    std::set<std::string> hits;
    const std::string kit = "Canvas/ToolPanel/group_kit_moveright/";
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] {
        // The slot is probed in one frame only, the first in which the kit shows; after that the
        // set is no longer empty and the callback returns at once.
        if (!hits.empty() || h.GetEngine().Scenes().ActiveScene()->Name() != "Level2" ||
            !Shown(h, kit + "SlotPack"))
            return;
        const Rect tray = ScreenRectOf(h, kit + "Tray");
        Vec2 centre;
        if (!h.ScreenPointOf(kit + "SlotNeedle", centre)) return;
        // The slot's size is worked out as a share of the tray's size on screen, so the probe
        // points follow the resolution. A tray drawn 340 by 920 gives 250 by 180, and the points
        // lie 100 and 72 from the centre.
        const float w = tray.width * 250 / 340, hgt = tray.height * 180 / 920;
        // Four points near the slot's corners, at 0.4 of its size from the centre where 0.5 would
        // be the edge. A press area that hugs the needle alone would miss some of them.
        for (Vec2 d : {Vec2{-0.4f, -0.4f}, Vec2{0.4f, -0.4f}, Vec2{-0.4f, 0.4f}, Vec2{0.4f, 0.4f}}) {
            auto found = EventSystem::Get().RaycastAll({centre.x + d.x * w, centre.y + d.y * hgt});
            hits.insert(found.empty() ? "nothing" : found.front().gameObject->Path());
        }
    })) << failure;
    EXPECT_EQ(hits, (std::set<std::string>{kit + "SlotNeedle/Needle"}));
}

TEST(Chapter2Screen, TheKittenHopsOffAfterThePicturesAndTheGameHaveGone) {
    Harness h;
    std::string failure;
    float startY = 0, highest = 0, picturesWhenMoving = 0, gameWhenMoving = 0;
    bool moving = false;
    float lastX = 0;
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] {
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level2") return;
        const Vec3 p = h.Find("Canvas/Stage/Cat")->GetTransform()->Position();
        // The walk starts at the first step to the right since the previous frame. Until a
        // position has been stored, lastX is 0, and without that test the kitten's resting place
        // could pass for a step.
        if (!moving && lastX != 0 && p.x > lastX + 1e-4f && Shown(h, "Canvas/Stage")) {
            moving = true;
            startY = p.y;
            // Both alphas are taken in the very frame the walk starts. Read later, they could have
            // faded in the meantime and hidden an overlap.
            picturesWhenMoving = h.ShownAlpha("Canvas/Pictures/Md2");
            gameWhenMoving = h.ShownAlpha("Canvas/Feeding");
        }
        // Height is measured from where the walk began, so a kitten that slides along level ground
        // leaves this at 0.
        if (moving) highest = std::max(highest, p.y - startY);
        lastX = p.x;
    })) << failure;
    ASSERT_TRUE(moving);
    EXPECT_GT(highest, 0.05f) << "a rigid slide";
    EXPECT_LT(picturesWhenMoving, 0.05f) << "the kitten walks under the pictures";
    EXPECT_LT(gameWhenMoving, 0.05f) << "the fish bag stands over its feet";
}

}  // namespace

namespace {

TEST(Chapter2Screen, TheFirstTwoClosingDialoguesAreOneSceneWithoutCharactersOrShadeLeaving) {
    Harness h;
    std::string failure;
    bool between = false, seen = false;
    // Running minimums start at 1, so a dip in a single frame of the watched stretch is kept to
    // the end.
    float people = 1, shade = 1;
    ASSERT_TRUE(h.PlayScript("chapter2", failure, [&] {
        if (h.GetEngine().Scenes().ActiveScene()->Name() != "Level2") return;
        // The watched stretch runs from the first dialogue's opening bubble until the second one's
        // last bubble is shown, so it includes the handover between the two.
        if (Shown(h, "Plot1/Panel/Txt0")) between = seen = true;
        if (Shown(h, "Plot2/Panel/Txt2")) between = false;
        if (!between) return;
        // The first dialogue's own characters and shade are measured even while the second one
        // talks: it is they who must stay.
        people = std::min({people, h.ShownAlpha("Plot1/Panel/Char_Heroine"), h.ShownAlpha("Plot1/Panel/Char_Cat")});
        shade = std::min(shade, h.ShownAlpha("Plot1/Panel/BG"));
    })) << failure;
    // Without this, a run that never reached the dialogues would leave both minimums at 1 and
    // pass.
    ASSERT_TRUE(seen);
    EXPECT_GT(people, 0.95f) << "the characters slid out and back in";
    EXPECT_GT(shade, 0.95f) << "the shade blinked";
}

}  // namespace
