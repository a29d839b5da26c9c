/*
 * Covers the display of a single item, which animates its own object instead of groups of
 * children. Each test loads a small scene whose JSON fields configure the display, then drives
 * Show, Hide and their immediate forms while stepping the clock. Besides the tween, a show or hide
 * also governs raycast blocking, the collider, the appear sound and the particles, which come on a
 * second after the show. Much of the checking concerns interruption: whatever was pending from the
 * earlier call must be dropped and must not report a finish.
 */
#include "game/presentation/view_item_display.h"

#include <gtest/gtest.h>

#include "game/presentation/default_ui_anim.h"
#include "stage/audio/audio_module.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Load points `item`, `sparkle` and `collider` at the scene it has just loaded, so they must be
// read after the call. `finishedAt` is not reset by it.
class ViewItemDisplayTest : public ViewTest {
protected:
    // Canvas/Item with a collider and a particle child, its display configured by `fields`.
    ViewItemDisplay* Load(const std::string& fields = "") {
        // `fields` is spliced in as raw JSON members, and the separating comma may only appear
        // when there is something after it.
        std::string comma = fields.empty() ? "" : ", ";
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Item", "rect": {"pos": [40, 0]},
            "components": [{"type": "BoxCollider2D"}, {"type": "ViewItemDisplay")" +
                                                comma + fields + R"(}],
            "children": [{"name": "Sparkle", "components": [{"type": "ParticleSystem"}]}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        item = h.Find("Canvas/Item");
        collider = item->GetComponent<BoxCollider2D>();
        sparkle = h.Find("Canvas/Item/Sparkle");
        auto* d = item->GetComponent<ViewItemDisplay>();
        d->finishDelegate.AddListener([this] { finishedAt.push_back(Time::Now()); });
        return d;
    }
    // Without an audio module the list is empty, so a case that expects silence passes whether or
    // not a module exists.
    std::vector<std::string> Played() {
        auto* audio = AudioModule::Find();
        return audio ? audio->Sounds().PlayedGroups() : std::vector<std::string>{};
    }

    GameObject* item = nullptr;
    GameObject* sparkle = nullptr;
    Collider2D* collider = nullptr;
    std::vector<float> finishedAt;
};

TEST_F(ViewItemDisplayTest, EachAnimTypeSelectsItsPresetPair) {
    using D = DefaultUIAnim;
    struct Case {
        const char* type;
        const UIAnimSetting& in;
        const UIAnimSetting& out;
    };
    // The numbering is crossed: "Move" uses the second move preset and "Move2" the first. This
    // matches the panel display, where index 0 also selects the second.
    const Case cases[] = {
        {"Move", D::MoveInAnim2(), D::MoveOutAnim2()},
        {"Move2", D::MoveInAnim(), D::MoveOutAnim()},
        {"MoveUp", D::MoveUpInAnim(), D::MoveUpOutAnim()},
        {"MoveDown", D::MoveDownInAnim(), D::MoveDownOutAnim()},
        {"MoveRight", D::ListMoveInRightAnim(), D::ListMoveOutRightAnim()},
        {"Fade", D::FadeInAnim(), D::FadeOutAnim()},
        {"FadeFast", D::FadeFastInAnim(), D::FadeFastOutAnim()},
        {"Scale", D::ScaleInAnim(), D::ScaleOutAnim()},
    };
    for (const Case& c : cases) {
        ViewItemDisplay* d = Load(std::string(R"("displayAnimType": ")") + c.type + "\"");
        EXPECT_TRUE(d->viewItem.inAnim == c.in) << c.type;
        EXPECT_TRUE(d->viewItem.outAnim == c.out) << c.type;
        ASSERT_EQ(d->viewItem.itemInfos.size(), 1u);
        EXPECT_EQ(d->viewItem.itemInfos[0].go.Get(), item);
        // The item keeps its position of 40; unlike a panel display, this one does not centre its
        // object.
        EXPECT_EQ(d->viewItem.itemInfos[0].startPosition, Vec3(40, 0, 0));
    }
    EXPECT_EQ(Load()->displayAnimType, DisplayAnimType::Scale);
}

TEST_F(ViewItemDisplayTest, CreationHidesOrShowsAtOnce) {
    ViewItemDisplay* d = Load();
    EXPECT_FLOAT_EQ(Alpha(item), 0);
    EXPECT_FALSE(Blocks(item));
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(sparkle->ActiveSelf());
    EXPECT_FALSE(d->isShowing());
    ASSERT_EQ(d->particles.size(), 1u) << "taken from the subtree";

    // Both flags are given because hiding at start is the default, as the first half of the test
    // shows.
    d = Load(R"("HideAtStart": false, "ShowAtStart": true)");
    EXPECT_TRUE(d->isShowing());
    EXPECT_TRUE(Blocks(item));
    EXPECT_TRUE(collider->Enabled());
    // Particles are switched on one second after a show, so the check waits slightly longer.
    h.Seconds(1.1f);
    EXPECT_TRUE(sparkle->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ViewItemDisplayTest, ShowWaitsForItsDelaysAndEndsOnCompletion) {
    ViewItemDisplay* d = Load(R"("delayTime": 0.2)");
    const float t0 = Time::Now();
    d->Show(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(item), 0);
    EXPECT_TRUE(d->isShowing());
    EXPECT_TRUE(Blocks(item));
    // The one item has been taken, so the index has already moved past it.
    EXPECT_EQ(d->currentIndex, 1);
    ASSERT_EQ(d->tweeners.size(), 1u);
    EXPECT_FLOAT_EQ(d->tweeners[0].Delay(), 0.7f) << "delayTime x 1 + offset";
    // The show starts after 0.2 + 0.5 = 0.7 s and its tween lasts 0.7 s, so the finish comes at
    // 1.4 s, inside the 1.6 s stepped here. It is reported when the tween ends, not when it
    // starts.
    auto starts = StartTimes({item}, 1.6f);
    EXPECT_NEAR(starts["Item"] - t0, 0.7f, kTimeTolerance);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - t0, 1.4f, kTimeTolerance);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_NEAR(ScaleX(item), 1, 1e-4);
    EXPECT_FALSE(sparkle->ActiveSelf()) << "Show with an offset leaves the particles";
}

TEST_F(ViewItemDisplayTest, AppearSoundFollowsTheSoundFields) {
    struct Case {
        const char* fields;
        std::vector<std::string> atOnce, later;
    };
    // With the default sound, SoundDelayTime postpones it, and a negative value silences it. A
    // sound named in SoundName ignores the delay and plays at once, and the later sample shows
    // that it plays only once.
    const Case cases[] = {
        {R"("SoundDelayTime": 0.3)", {}, {"chuxian"}},
        {R"("SoundName": "dianji", "SoundDelayTime": 0.3)", {"dianji"}, {"dianji"}},
        {R"("SoundDelayTime": -1)", {}, {}},
    };
    for (const Case& c : cases) {
        ViewItemDisplay* d = Load(c.fields);
        // Forgets sounds recorded by the previous case, which would otherwise be counted here.
        if (auto* audio = AudioModule::Find()) audio->Sounds().ClearPlayed();
        d->Show();
        h.Frames(1);
        EXPECT_EQ(Played(), c.atOnce) << c.fields;
        h.Seconds(0.4f);
        EXPECT_EQ(Played(), c.later) << c.fields;
    }
}

TEST_F(ViewItemDisplayTest, ShowRightAfterHideCancelsTheHide) {
    ViewItemDisplay* d = Load();
    d->ShowImmediately();
    // Both calls fall in the same frame, so the hide has not moved anything yet. Left alive, it
    // would end about 0.7 s later, report a second finish and switch off raycasts and the
    // collider.
    d->Hide();
    d->Show();
    h.Seconds(1.5f);
    ASSERT_EQ(finishedAt.size(), 1u) << "only the show finished";
    EXPECT_TRUE(d->isShowing());
    EXPECT_TRUE(Blocks(item));
    EXPECT_TRUE(collider->Enabled());
    EXPECT_NEAR(ScaleX(item), 1, 1e-4);
}

TEST_F(ViewItemDisplayTest, ShowHalfWayThroughAHideRestartsFromScaleZero) {
    ViewItemDisplay* d = Load();
    d->ShowImmediately();
    d->Hide();
    // Half of the 0.7 s hide. The check below accepts a scale on either side of 1 and asks only
    // that it has moved.
    h.Seconds(0.35f);
    EXPECT_GT(std::fabs(ScaleX(item) - 1), 0.01f) << "the hide is under way";
    d->Show();
    EXPECT_FLOAT_EQ(ScaleX(item), 0);
    h.Seconds(0.8f);
    EXPECT_NEAR(ScaleX(item), 1, 1e-4);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(ViewItemDisplayTest, HideWaitsForItsDelaysAndEndsHidden) {
    ViewItemDisplay* d = Load(R"("delayTime": 0.2)");
    d->ShowImmediately();
    // ShowImmediately also brings the particles in after a second, and they must be on before the
    // hide can be seen to remove them.
    h.Seconds(1.1f);
    ASSERT_TRUE(sparkle->ActiveSelf());
    const float t0 = Time::Now();
    d->Hide();
    EXPECT_FALSE(sparkle->ActiveSelf()) << "particles go at once";
    EXPECT_FALSE(sparkle->GetComponent<ParticleSystem>()->IsPlaying());
    auto starts = StartTimes({item}, 1.0f);
    EXPECT_NEAR(starts["Item"] - t0, 0.2f, kTimeTolerance);
    // ShowImmediately reports nothing, so the only entry is the hide's, at 0.2 + 0.7 = 0.9 s.
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_NEAR(finishedAt[0] - t0, 0.9f, kTimeTolerance);
    EXPECT_FALSE(d->isShowing());
    EXPECT_FALSE(Blocks(item));
    EXPECT_FALSE(collider->Enabled());

    // An offset delays the hide without touching the particles.
    d->ShowImmediately();
    h.Seconds(1.1f);
    d->Hide(0.3f);
    EXPECT_TRUE(sparkle->ActiveSelf());
    // The offset is added to the item's own delay, 0.2 + 0.3 = 0.5. `at` throws on an empty list,
    // where plain indexing would be undefined behaviour.
    EXPECT_FLOAT_EQ(d->tweeners.at(0).Delay(), 0.5f);
}

TEST_F(ViewItemDisplayTest, ShowSwitchesParticlesOnAfterASecond) {
    ViewItemDisplay* d = Load();
    d->Show();
    h.Seconds(0.9f);
    EXPECT_FALSE(sparkle->ActiveSelf());
    h.Seconds(0.2f);
    EXPECT_TRUE(sparkle->ActiveSelf());
    EXPECT_TRUE(sparkle->GetComponent<ParticleSystem>()->IsPlaying());
}

TEST_F(ViewItemDisplayTest, AHiddenViewItemDisplayDoesNotShowItsParticlesAgain) {
    struct Case {
        const char* what;
        void (*hide)(ViewItemDisplay*);
    };
    const Case cases[] = {
        {"Hide", [](ViewItemDisplay* d) { d->Hide(); }},
        {"Hide with offset", [](ViewItemDisplay* d) { d->Hide(0.1f); }},
        {"HideImmediately", [](ViewItemDisplay* d) { d->HideImmediately(); }},
    };
    for (const Case& c : cases) {
        ViewItemDisplay* d = Load();
        d->Show();
        // The hide comes before the particles are due at one second, and the wait after it runs to
        // 2 s. A switch-on left pending from the show would therefore fire on the hidden item and
        // be caught.
        h.Seconds(0.5f);
        c.hide(d);
        h.Seconds(1.5f);
        EXPECT_FALSE(sparkle->ActiveSelf()) << c.what;
        EXPECT_FALSE(sparkle->GetComponent<ParticleSystem>()->IsPlaying()) << c.what;
    }
}

TEST_F(ViewItemDisplayTest, ParticlesOnTheDisplaysOwnObjectNeverSwitchItOff) {
    // Other particles are hidden by deactivating their object. Here that object also carries the
    // display, so the particles may only be stopped; deactivating it would cut off the hide
    // animation.
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Item", "rect": {},
        "components": [{"type": "ParticleSystem"}, {"type": "ViewItemDisplay"}]})")));
    item = h.Find("Canvas/Item");
    auto* d = item->GetComponent<ViewItemDisplay>();
    auto* own = item->GetComponent<ParticleSystem>();
    ASSERT_EQ(d->particles.size(), 1u);
    EXPECT_TRUE(item->ActiveSelf()) << "HideAtStart";
    d->Show();
    h.Seconds(1.1f);
    EXPECT_TRUE(own->IsPlaying());
    d->Hide();
    EXPECT_TRUE(item->ActiveSelf()) << "the hide animation still runs";
    EXPECT_FALSE(own->IsPlaying());
    h.Seconds(1);
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(item), 0);
    d->Show();
    h.Seconds(1.1f);
    EXPECT_TRUE(d->isShowing()) << "it can be shown again";
}

TEST_F(ViewItemDisplayTest, ClearingTheHistoryKillsWithoutFinishing) {
    struct Case {
        const char* what;
        void (*after)(ViewItemDisplay*);
        bool showing;
    };
    // All three calls kill the running show without reporting a finish, but leave different
    // states. ClearHistory stops only the animation, and since Show marks the display as showing
    // from its first moment, it still counts as shown.
    const Case cases[] = {
        {"ClearHistory", [](ViewItemDisplay* d) { d->ClearHistory(); }, true},
        {"HideImmediately", [](ViewItemDisplay* d) { d->HideImmediately(); }, false},
        {"ShowImmediately", [](ViewItemDisplay* d) { d->ShowImmediately(); }, true},
    };
    for (const Case& c : cases) {
        finishedAt.clear();
        ViewItemDisplay* d = Load();
        d->Show();
        // Well inside the 0.7 s tween, so there is something left to kill.
        h.Seconds(0.3f);
        c.after(d);
        EXPECT_TRUE(d->tweeners.empty()) << c.what;
        h.Seconds(1);
        EXPECT_TRUE(finishedAt.empty()) << c.what;
        EXPECT_EQ(d->isShowing(), c.showing) << c.what;
        EXPECT_EQ(Blocks(item), c.showing) << c.what;
    }
}

// Move2 moves (0.7 s) and flips (1.4 s): clearing must stop both, not just the longer one.
TEST_F(ViewItemDisplayTest, ClearingTheHistoryKillsEveryTweenOfAPreset) {
    ViewItemDisplay* d = Load(R"("displayAnimType": "Move2")");
    d->Show();
    h.Seconds(0.3f);
    // The slide and the turn are separate tweens, but playing a preset returns only the one ending
    // last, the turn. Killing that one alone would leave the slide running.
    ASSERT_EQ(TweenManager::Get().TweensOf(item->GetTransform()).size(), 2u);
    const Vec3 at = item->GetTransform()->LocalPosition();
    d->ClearHistory();
    EXPECT_TRUE(TweenManager::Get().TweensOf(item->GetTransform()).empty());
    // The slide had 0.4 s to go, so a surviving one would have moved the item by now.
    h.Seconds(1);
    EXPECT_EQ(item->GetTransform()->LocalPosition(), at) << "the move was stopped too";

    // A hide half-way through the show is the only animation left running.
    d->ShowImmediately();
    d->Show();
    h.Seconds(0.3f);
    d->Hide();
    // These two belong to the hide; with the show's pair still alive there would be more.
    EXPECT_EQ(TweenManager::Get().TweensOf(item->GetTransform()).size(), 2u);
}

}  // namespace
}  // namespace wl::testing
