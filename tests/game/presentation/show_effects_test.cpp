// Reveals: the flip-book's timing, the smoke reveal's order, sprite fades, the new-item
// reveal, and what each does when its targets go away.
#include "game/presentation/show_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/presentation/ui_rotate_anims.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/render/sprite_renderer.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

using stage::testing::MessageProbe;
using stage::testing::PlayedCount;

// Each test loads a small scene from JSON, starts one effect and steps the clock to moments just
// before and after something is due. Results are read from alpha, position, colour, the sounds
// played and the messages a MessageProbe has counted. To show that a lost target does no harm,
// tests destroy it half-way and compare the error count before and after.
class ShowEffectsTest : public ViewTest {
protected:
    void SetUp() override {
        MessageProbe::StaticType();  // registered before scene data names it
    }
};

// ---- LoopDisplayItem ----

TEST_F(ShowEffectsTest, FlipBookShowsEachPictureForItsTimeInTurn) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "Book", "rect": {}, "components": [{"type": "LoopDisplayItem", "time": 0.1}],
       "children": [{"name": "P0", "rect": {}}, {"name": "P1", "rect": {}},
                    {"name": "P2", "rect": {}}, {"name": "P3", "rect": {}}]})")));
    std::vector<GameObject*> pictures;
    for (const char* n : {"P0", "P1", "P2", "P3"})
        pictures.push_back(h.Find(std::string("Canvas/Book/") + n));
    h.Frames(1);
    // The picture shown in each frame over two cycles, after the first turn.
    h.Seconds(0.1f);
    std::vector<int> shown;
    // Two cycles of four pictures at six frames each make 48 frames.
    for (int f = 0; f < 48; ++f) {
        h.Frames(1);
        // Only the last visible picture is kept, so the count must be checked before the index
        // means anything.
        int visible = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (Alpha(pictures[size_t(i)]) > 0.5f) visible = i, ++count;
        ASSERT_EQ(count, 1) << "one picture at a time, frame " << f;
        shown.push_back(visible);
    }
    // Runs of the same picture: six frames (0.1 s) each, in the order 0 1 2 3 0 ...
    std::vector<std::pair<int, int>> runs;
    for (int v : shown)
        if (runs.empty() || runs.back().first != v)
            runs.push_back({v, 1});
        else
            ++runs.back().second;
    // 48 frames at six each give about eight runs. Seven still passes, because a run may be a
    // frame longer than planned.
    ASSERT_GE(runs.size(), 7u);
    // The first and last runs are left out, as the window may open or close in the middle of them.
    // The remainder wraps the order, so picture 3 is followed by (3 + 1) % 4 = 0.
    for (size_t k = 1; k + 1 < runs.size(); ++k) {
        EXPECT_NEAR(runs[k].second, 6, 1) << "run " << k;
        EXPECT_EQ(runs[k].first, (runs[k - 1].first + 1) % 4);
    }
}

TEST_F(ShowEffectsTest, FlipBookWithoutPicturesSaysSoAndAGoneBookStops) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "Empty", "rect": {}, "components": [{"type": "LoopDisplayItem"}]},
      {"name": "Book", "rect": {}, "components": [{"type": "LoopDisplayItem"}],
       "children": [{"name": "P0", "rect": {}}, {"name": "P1", "rect": {}}]})")));
    // Cleared before the first frame, so that the message found below comes from the book starting
    // up and not from loading.
    Log::Clear();
    h.Frames(2);
    EXPECT_TRUE(Log::Contains("LoopDisplayItem: no pictures on Empty"));
    h.Seconds(0.3f);
    Destroy(h.Find("Canvas/Book"));
    // Taken right after the book is destroyed. A picture change that still ran on the gone book
    // and logged an error would raise the count during the next 0.5 s.
    const int errors = Log::ErrorCount();
    h.Seconds(0.5f);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

// ---- DisplayWithSmoke ----

constexpr const char* kSmoke = R"(
  {"name": "Logic", "rect": {}, "components": [{"type": "MessageProbe"}]},
  {"name": "Smoke", "active": false, "rect": {}, "components": [{"type": "ParticleSystem",
     "playOnAwake": false}]},
  {"name": "Hat", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0}]},
  {"name": "Magic", "rect": {}, "components": [{"type": "DisplayWithSmoke",
     "targetTran": "Canvas/Hat", "smokeParticle": "Canvas/Smoke",
     "finMsg": {"TargetGO": "Canvas/Logic", "MessageName": "Done"}}]})";

// The sound and the smoke come at once, the target fades in from about 1 s and is fully shown by
// 1.25 s, and the message follows at 2 s. The steps read at 0.95, 1.25 and 2.05 s.
TEST_F(ShowEffectsTest, SmokeRevealPuffsThenFadesTheTargetThenSendsItsMessage) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(kSmoke)));
    h.Frames(1);
    auto* smoke = h.Find("Canvas/Magic")->GetComponent<DisplayWithSmoke>();
    auto* probe = h.Find("Canvas/Logic")->GetComponent<MessageProbe>();
    GameObject* hat = h.Find("Canvas/Hat");
    const float start = Time::Now();
    smoke->SmokeShow();
    EXPECT_EQ(PlayedCount("光魔法"), 1);
    // The smoke object starts inactive and does not play on awake, so both this and the playing
    // check depend on SmokeShow.
    EXPECT_TRUE(h.Find("Canvas/Smoke")->ActiveInHierarchy());
    EXPECT_TRUE(smoke->smokeParticle->IsPlaying());
    h.Seconds(0.95f);
    EXPECT_FLOAT_EQ(Alpha(hat), 0) << "the target waits for the smoke";
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(hat), 1);
    EXPECT_EQ(probe->Count(), 0);
    h.Seconds(0.8f);
    ASSERT_EQ(probe->Count(), 1);
    EXPECT_NEAR(probe->LastTime() - start, 2, kTimeTolerance);

    // Hiding keeps the same timetable, sound and message as showing; the totals therefore go from
    // one to two.
    smoke->SmokeHide();
    h.Seconds(1.3f);
    EXPECT_FLOAT_EQ(Alpha(hat), 0);
    h.Seconds(0.8f);
    EXPECT_EQ(probe->Count(), 2);
    EXPECT_EQ(PlayedCount("光魔法"), 2);
}

// The show starts at 0 s and the hide at 0.5 s, so their fades are due at about 1 and 1.5 s and
// their messages at 2 and 2.5 s. Only the later call may change the target, but each still sends
// its own message.
TEST_F(ShowEffectsTest, SmokeHideDuringAShowDecidesTheEndAndATargetGoneMidwayIsSkipped) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(kSmoke)));
    h.Frames(1);
    auto* smoke = h.Find("Canvas/Magic")->GetComponent<DisplayWithSmoke>();
    auto* probe = h.Find("Canvas/Logic")->GetComponent<MessageProbe>();
    smoke->SmokeShow();
    h.Seconds(0.5f);
    smoke->SmokeHide();
    // Now at 1.25 s: the show's fade would have finished by now had it still run, and the hide's
    // has not begun.
    h.Seconds(0.75f);
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Hat")), 0) << "the show's fade went stale: no flash";
    h.Seconds(0.55f);
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Hat")), 0);
    // Now at 2.1 s, between the two messages.
    h.Seconds(0.3f);
    EXPECT_EQ(probe->Count(), 1) << "the show's message at 2 s";
    h.Seconds(0.5f);
    EXPECT_EQ(probe->Count(), 2) << "and the hide's";

    smoke->SmokeShow();
    // Destroyed before the fade is due, so the fade finds no target when its time comes, while the
    // message must not depend on it.
    Destroy(h.Find("Canvas/Hat"));
    const int errors = Log::ErrorCount();
    h.Seconds(2.1f);
    EXPECT_EQ(probe->Count(), 3) << "the message still goes";
    EXPECT_EQ(Log::ErrorCount(), errors);
}

// ---- SpriteRendererShowHide ----

TEST_F(ShowEffectsTest, SpriteFadesReachEverySpriteOfTheSubtreeAndKeepTheirColour) {
    // The root has a colour of its own to prove that a fade changes alpha alone. Tip is inactive
    // and two levels down, so it is reached only if the whole subtree is searched, hidden objects
    // included.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Cat", "components": [{"type": "SpriteRenderer", "color": [1, 0.5, 0.25, 1]},
         {"type": "SpriteRendererShowHide", "time": 0.5}],
       "children": [{"name": "Tail", "components": [{"type": "SpriteRenderer"}],
         "children": [{"name": "Tip", "active": false, "components": [{"type": "SpriteRenderer"}]}]}]}]})"));
    h.Frames(1);
    auto* fade = h.Find("Cat")->GetComponent<SpriteRendererShowHide>();
    std::vector<SpriteRenderer*> sprites = {h.Find("Cat")->GetComponent<SpriteRenderer>(),
                                            h.Find("Cat/Tail")->GetComponent<SpriteRenderer>(),
                                            h.Find("Cat/Tail/Tip")->GetComponent<SpriteRenderer>()};
    fade->Hide();
    // Half of the 0.5 s fade. The wide limits only rule out a jump straight to either end.
    h.Seconds(0.25f);
    EXPECT_GT(sprites[0]->color.a, 0.05f) << "under way";
    EXPECT_LT(sprites[0]->color.a, 0.95f) << "under way";
    h.Seconds(0.3f);
    for (SpriteRenderer* s : sprites) EXPECT_FLOAT_EQ(s->color.a, 0);
    EXPECT_FLOAT_EQ(sprites[0]->color.g, 0.5f);
    EXPECT_FLOAT_EQ(sprites[0]->color.b, 0.25f);

    fade->Show();
    h.Seconds(0.2f);
    // Called 0.2 s into a show that would have ended at 0.5 s. The next check comes at 0.6 s, when
    // a show still running would have brought the alpha back to 1.
    fade->HideImmediately();
    EXPECT_FLOAT_EQ(sprites[1]->color.a, 0);
    h.Seconds(0.4f);
    EXPECT_FLOAT_EQ(sprites[1]->color.a, 0) << "the show before it was cut off";
    fade->ShowImmediately();
    for (SpriteRenderer* s : sprites) EXPECT_FLOAT_EQ(s->color.a, 1);

    fade->Hide();
    h.Seconds(0.1f);
    // Tip goes with its parent, so from here on only sprites[0] may be read; the other two
    // pointers are no longer valid.
    Destroy(h.Find("Cat/Tail"));
    const int errors = Log::ErrorCount();
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(sprites[0]->color.a, 0);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

// ---- ItemShowAnim ----

TEST_F(ShowEffectsTest, NewItemFadesInRisesOutOfASpinningHaloAndSettles) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "NewItem", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0},
         {"type": "ItemShowAnim", "image": "Canvas/NewItem/Picture"}],
       "children": [{"name": "Halo", "rect": {"size": [300, 300]},
                     "components": [{"type": "UIRotate", "AutoStart": false}]},
                    {"name": "Picture", "rect": {"size": [200, 200]}}]})")));
    h.Frames(1);
    GameObject* item = h.Find("Canvas/NewItem");
    Transform* halo = h.Find("Canvas/NewItem/Halo")->GetTransform();
    Transform* picture = h.Find("Canvas/NewItem/Picture")->GetTransform();
    item->GetComponent<ItemShowAnim>()->Show();
    h.Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(item), 1);
    h.Seconds(0.27f);
    // Read at 0.52 s, just after the rise is over; the margin of 6 leaves room for movement since
    // then.
    EXPECT_NEAR(picture->LocalPosition().y, 150, 6) << "risen after 0.5 s";
    const float turning = halo->LocalEulerAngles().z;
    h.Seconds(0.2f);
    EXPECT_NE(halo->LocalEulerAngles().z, turning) << "the halo spins";
    EXPECT_EQ(PlayedCount("小升级"), 0);
    // This brings the clock to 2.07 s, just past the end of the reveal. The sound was still
    // missing at 0.72 s, so it belongs to the end and not to the start.
    h.Seconds(1.35f);
    EXPECT_NEAR(picture->LocalPosition().y, 0, 0.5f) << "settled after 2 s";
    EXPECT_EQ(PlayedCount("小升级"), 1);
    const float stopped = halo->LocalEulerAngles().z;
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(halo->LocalEulerAngles().z, stopped) << "the spin ends with the reveal";
}

// The shows start at 0 and 1 s and the picture goes at 1.3 s. At 2.1 s the first show's end has
// passed without a sound; at 3.1 s the second's has given exactly one. This item has neither a
// halo nor a CanvasGroup, so the reveal must also manage without them.
TEST_F(ShowEffectsTest, NewItemShownTwiceEndsOnceAndAGonePictureIsHarmless) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"(
      {"name": "NewItem", "rect": {}, "components": [{"type": "ItemShowAnim",
         "image": "Canvas/NewItem/Picture"}],
       "children": [{"name": "Picture", "rect": {"size": [200, 200]}}]})")));
    h.Frames(1);
    auto* anim = h.Find("Canvas/NewItem")->GetComponent<ItemShowAnim>();
    anim->Show();
    h.Seconds(1);
    anim->Show();
    h.Seconds(0.3f);
    Destroy(h.Find("Canvas/NewItem/Picture"));
    const int errors = Log::ErrorCount();
    h.Seconds(0.8f);
    EXPECT_EQ(PlayedCount("小升级"), 0) << "the second show restarts the two seconds";
    h.Seconds(1);
    EXPECT_EQ(PlayedCount("小升级"), 1);
    EXPECT_EQ(Log::ErrorCount(), errors);
}

}  // namespace
}  // namespace wl::testing
