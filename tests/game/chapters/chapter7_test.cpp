// The find-the-items chapter on its real scene: the seeded draw, finds by tap, wrong taps and
// misses, taps that must give nothing, the end's timing and the hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/chapters/chapter7/chapter_manager.h"
#include "game/chapters/chapter7/click_item.h"
#include "game/chapters/chapter7/find_item_game.h"
#include "game/interaction/guide.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;
using stage::testing::PlayedCount;

namespace wl::testing {
namespace {

// Draws are checked against kinds 0 to 15, and this is also the template count handed to Draw.
constexpr int kKinds = 16;
// Ends in a slash so that a drawn name can be added directly to make a scene path.
const char* const kPicture = "Canvas/Picture/";

// A set drops repeats, so a set of eight from a draw of eight proves the kinds differ. Asking
// again with the same seed must give an equal vector, order included.
TEST(FindItemDraw, EveryDrawIsEightDistinctKindsAndTheSameSeedGivesTheSameDraw) {
    std::set<std::vector<int>> different;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<int> draw = FindItemGame::Draw(kKinds, 8, seed);
        ASSERT_EQ(draw.size(), 8u);
        EXPECT_EQ(std::set<int>(draw.begin(), draw.end()).size(), 8u) << "no kind drawn twice";
        for (int k : draw) EXPECT_TRUE(k >= 0 && k < kKinds);
        EXPECT_EQ(draw, FindItemGame::Draw(kKinds, 8, seed));
        different.insert(draw);
    }
    // Two seeds may happen to give the same draw, so 50 repeats among the 300 seeds would still
    // fail and 49 would pass. The vectors are compared in order, so the same kinds in another
    // order count as a different draw.
    EXPECT_GT(different.size(), 250u) << "seeds give different draws";
    struct Case {
        int templates, count;
        size_t size;
    } cases[] = {{5, 8, 5}, {0, 8, 0}, {8, 8, 8}, {16, 0, 0}};
    // The draw is as long as the smaller of the two numbers: 5 templates with 8 wanted give 5
    // kinds, and no templates or none wanted give an empty draw.
    for (const Case& c : cases) {
        std::vector<int> draw = FindItemGame::Draw(c.templates, c.count, 7);
        EXPECT_EQ(draw.size(), c.size);
        EXPECT_EQ(std::set<int>(draw.begin(), draw.end()).size(), c.size);
    }
}

// The real scene, with the opening skipped: the game on and its bar in.
class Chapter7Test : public ::testing::Test {
protected:
    // Starts a scene from a seed and, unless play is false, taps through the opening until the
    // game runs. An ASSERT that fails in here leaves only this helper, and the calling test goes
    // on.
    void Open(unsigned seed = 1, bool play = true) {
        // The old harness has to be gone before the new one is built. Assigning alone would build
        // the new one while the old one still lived.
        h.reset();
        h = std::make_unique<stage::testing::Harness>(EngineOptions{1.0f / 60.0f, seed});
        // The bare room test divides its offsets by 3 to get pixels, a factor that goes with this
        // size.
        h->AddOffscreenRenderer(640, 360);
        ASSERT_TRUE(h->LoadScene("Level7"));
        h->Seconds(3.0f);
        if (!play) return;
        // Three dialogue lines, each given three seconds before the next tap.
        for (int line = 0; line < 3; ++line) {
            ASSERT_TRUE(h->Tap("Dialogue/Panel/nextBtn"));
            h->Seconds(3.0f);
        }
        h->Seconds(2.0f);  // the dialogue leaves, the black flash brings the bar
        ASSERT_TRUE(Game()->Playing()) << "the opening's end starts the game";
    }
    // Looked up anew at each call because Open replaces the whole scene, which would leave a
    // stored pointer dangling.
    FindItemGame* Game() { return h->Find("Canvas/Picture")->GetComponent<FindItemGame>(); }
    bool TapThing(const std::string& name) { return h->Tap(kPicture + name); }
    // Names of the clickable things in the scene that the current draw does not ask for.
    std::vector<std::string> Wrong() {
        std::vector<std::string> drawn = Game()->DrawnNames(), out;
        for (auto* item : FindObjectsOfType<Lv7ClickItem>()) {
            std::string name = item->GetGameObject()->Name();
            if (std::find(drawn.begin(), drawn.end(), name) == drawn.end()) out.push_back(name);
        }
        return out;
    }
    std::unique_ptr<stage::testing::Harness> h;
};

// Each seed gets its own harness, and the sound counts are expected to be 8 and 1 every time, not
// to add up over the seeds.
TEST_F(Chapter7Test, EveryDrawOverSeedsCanBeCompletedByTapsAndEndsOnce) {
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u, 12345u}) {
        SCOPED_TRACE(seed);
        Open(seed);
        std::vector<std::string> drawn = Game()->DrawnNames();
        ASSERT_EQ(drawn.size(), 8u);
        EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 8u);
        for (const std::string& name : drawn) {
            ASSERT_NE(h->Find(kPicture + name), nullptr) << name << " is in the bar but not in the room";
            ASSERT_TRUE(TapThing(name)) << name;
            h->Seconds(0.3f);
        }
        h->Seconds(1.5f);
        EXPECT_EQ(Game()->FoundCount(), 8);
        EXPECT_EQ(PlayedCount("doudou"), 8);
        EXPECT_EQ(PlayedCount("错误音"), 0);
        // With the waits above, the end is checked about 3.8 seconds after the last tap, well past
        // the delay measured in the timing test below.
        h->Seconds(2.0f);
        EXPECT_TRUE(Game()->Finished());
        EXPECT_EQ(PlayedCount("hecai"), 1);
        EXPECT_EQ(Lv7GameManager::Instance()->Game1FinishCount(), 1);
    }
}

TEST_F(Chapter7Test, AFoundThingTappedAgainGivesNothing) {
    Open();
    std::string first = Game()->DrawnNames()[0];
    // The place is taken before the tap, because the thing then flies off. The later presses go to
    // this fixed point and not to wherever the thing has moved.
    Vec2 at;
    ASSERT_TRUE(h->ScreenPointOf(kPicture + first, at));
    ASSERT_TRUE(TapThing(first));
    h->Frames(1);
    // The waits add up, so the presses come roughly 0.2, 0.8 and 2.8 seconds after the find.
    for (float wait : {0.2f, 0.6f, 2.0f}) {  // during its flight, just after, long after
        h->Seconds(wait);
        h->PointerDown(at);
        h->Frames(1);
        h->PointerUp(at);
    }
    h->Frames(1);
    EXPECT_EQ(Game()->FoundCount(), 1);
    EXPECT_EQ(PlayedCount("doudou"), 1);
    EXPECT_EQ(PlayedCount("小成功"), 1) << "one landing";
}

TEST_F(Chapter7Test, AWrongThingShakesPlaysTheErrorAndCannotBeTappedAgain) {
    Open();
    // If no wrong thing were left, at would throw and fail the test, where an index would read
    // past the end.
    std::string wrong = Wrong().at(0);
    Transform* t = h->Find(kPicture + wrong)->GetTransform();
    Vec3 home = t->Position();
    ASSERT_TRUE(TapThing(wrong));
    float most = 0;
    // The largest tilt over half a second is kept, since a shake passes through zero and one
    // sample could miss it.
    for (int f = 0; f < 30; ++f) {
        h->Frames(1);
        // Angles past 180 are read as negative turns: 355 becomes -5 and counts as a tilt of 5,
        // not 355.
        most = std::max(most, std::abs(t->LocalEulerAngles().z > 180 ? t->LocalEulerAngles().z - 360
                                                                      : t->LocalEulerAngles().z));
    }
    EXPECT_GT(most, 3.0f) << "it shakes";
    EXPECT_EQ(PlayedCount("错误音"), 1);
    ASSERT_TRUE(TapThing(wrong));
    h->Seconds(1.5f);
    EXPECT_EQ(PlayedCount("错误音"), 1) << "a second tap gives nothing";
    EXPECT_EQ(PlayedCount("doudou"), 0);
    EXPECT_EQ(Game()->FoundCount(), 0);
    EXPECT_NEAR(t->Position().x, home.x, 0.01f) << "it stays where it is";
    EXPECT_NEAR(t->Position().y, home.y, 0.01f);
}

TEST_F(Chapter7Test, ATapOnTheBareRoomPlaysTheErrorSoundAndNothingElse) {
    Open();
    // The wall beside the picture frame, (-510, 140) from the room's centre.
    Vec2 centre;
    ASSERT_TRUE(h->ScreenPointOf("Canvas/Picture", centre));
    // Room units become screen pixels here: 510 / 3 is 170 to the left and 140 / 3 is about 47 up.
    const Vec2 wall{centre.x - 510.0f / 3, centre.y + 140.0f / 3};
    h->PointerDown(wall);
    h->Frames(1);
    h->PointerUp(wall);
    h->Seconds(1);
    EXPECT_EQ(PlayedCount("错误音"), 1);
    EXPECT_EQ(PlayedCount("doudou"), 0);
    EXPECT_EQ(Game()->FoundCount(), 0);
}

TEST_F(Chapter7Test, TapsBeforeTheGameStartsAreIgnoredAndUseNothingUp) {
    Open(1, false);
    // The handler is called directly, so a dialogue panel lying in front cannot be what stops the
    // tap. The temporary event lives until the call returns.
    for (auto* item : FindObjectsOfType<Lv7ClickItem>()) item->OnPointerDown(*std::make_unique<PointerEventData>());
    h->Frames(1);
    EXPECT_EQ(PlayedCount("错误音"), 0);
    for (auto* item : FindObjectsOfType<Lv7ClickItem>()) EXPECT_FALSE(item->Used()) << item->GetGameObject()->Name();
    // Open returned before the dialogue, so the same taps and waits are made here to start the
    // game.
    for (int line = 0; line < 3; ++line) {
        ASSERT_TRUE(h->Tap("Dialogue/Panel/nextBtn"));
        h->Seconds(3.0f);
    }
    h->Seconds(2.0f);
    // Tapping a thing that was already pressed too early shows that the ignored press did not use
    // it up.
    ASSERT_TRUE(TapThing(Game()->DrawnNames()[0]));
    h->Seconds(2);
    EXPECT_EQ(Game()->FoundCount(), 1);
}

TEST_F(Chapter7Test, TheLastFindEndsTheGameAboutTwoAndAHalfSecondsAfterItsTapOnce) {
    Open();
    std::vector<std::string> drawn = Game()->DrawnNames();
    // Taps the first six of eight. Adding to k avoids the wrap that subtracting 2 from a small
    // unsigned size would give.
    for (size_t k = 0; k + 2 < drawn.size(); ++k) {
        ASSERT_TRUE(TapThing(drawn[k]));
        h->Seconds(0.2f);
    }
    // The last two 1.2 s apart: both look for the end after all eight are in.
    ASSERT_TRUE(TapThing(drawn[6]));
    h->Seconds(1.2f);
    ASSERT_TRUE(TapThing(drawn[7]));
    // Still running at 2.3 seconds after the last tap and finished at 2.6, so the end falls
    // between the two.
    h->Seconds(2.3f);
    EXPECT_FALSE(Game()->Finished());
    h->Seconds(0.3f);
    EXPECT_TRUE(Game()->Finished());
    // Long enough for a second ending to show up as another sound or another count.
    h->Seconds(3.0f);
    EXPECT_EQ(PlayedCount("hecai"), 1);
    EXPECT_EQ(Lv7GameManager::Instance()->Game1FinishCount(), 1);
}

TEST_F(Chapter7Test, TheGuideHandTapsOnAThingStillWaitedForWhileTheChildHesitates) {
    Open();
    Guide* guide = Guide::Instance();
    ASSERT_NE(guide, nullptr);
    std::vector<std::string> drawn = Game()->DrawnNames();
    // A find comes first so that the quiet time runs from a known moment: no hint after 4.5
    // seconds, one by 5.5.
    ASSERT_TRUE(TapThing(drawn[0]));
    h->Seconds(4.5f);
    EXPECT_EQ(guide->DisplayCount(), 0) << "no hint while the child is busy";
    h->Seconds(1.0f);
    EXPECT_GT(guide->DisplayCount(), 0);
    Vec3 hand = guide->hand->Position();
    bool onAWaitedThing = false;
    // Starts at 1 because the first drawn thing has been found and must not be pointed at.
    for (size_t k = 1; k < drawn.size(); ++k) {
        Vec3 p = h->Find(kPicture + drawn[k])->GetTransform()->Position();
        onAWaitedThing = onAWaitedThing || (std::abs(p.x - hand.x) < 1 && std::abs(p.y - hand.y) < 1);
    }
    EXPECT_TRUE(onAWaitedThing) << "on a thing the bar still waits for, not on the found one";
}

}  // namespace
}  // namespace wl::testing
