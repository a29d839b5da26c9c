/*
 * Runs the MyUGUI helpers on boxes of the fixture's canvas and checks the alpha, press blocking,
 * scale, rotation, position and sorting they leave. A test sets a start state, calls a helper,
 * checks what must change within the call itself, then steps the 60 Hz test clock through the
 * tween and checks again. Several tests start one tween over another, because the helpers differ
 * there: some bring the running tween to its end first, others stop it where it stands. Where a
 * case could leave a tween or a size behind, the loop destroys its box before the next one.
 */
#include "game/presentation/ui_effects.h"

#include <gtest/gtest.h>

#include "stage/core/log.h"
#include "stage/render/sprite.h"
#include "stage/render/texture.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/image.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Compares axis by axis, so the tolerance bounds each coordinate and not the distance between the
// points.
void ExpectNear(Vec3 got, Vec3 want, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

class MyUGUITest : public ViewTest {
protected:
    // Adds the group when the box has none, so a test can set a start alpha. Without a group, the
    // fixture's Alpha reads 1 and Blocks reads true.
    CanvasGroup* GroupOf(GameObject* o) { return o->GetOrAddComponent<CanvasGroup>(); }
};

TEST_F(MyUGUITest, FadeWithRayBlocksFromHalfAndSkipsTheTweenForTinyDurations) {
    struct Case {
        float value, duration;
        bool blocks, tween;
    };
    // Blocking turns on at a target of 0.5 and stays off at 0.49. Durations of 0.009 either side
    // of zero set the alpha at once, while -1 still gives a tween, which must arrive within the
    // 1.1 seconds waited below.
    const Case cases[] = {
        {0.5f, 0, true, false},        {0.49f, 1, false, true}, {0.8f, 0.009f, true, false},
        {0.2f, -0.009f, false, false}, {1, -1, true, true},
    };
    for (const Case& c : cases) {
        GameObject* o = Box("Panel");
        GroupOf(o)->alpha = 0.9f;
        // Starts from the opposite of the expected value, so the check below fails if the call
        // leaves the flag alone.
        GroupOf(o)->blocksRaycasts = !c.blocks;
        const std::string what = std::to_string(c.value) + " over " + std::to_string(c.duration);
        Tween t = MyUGUI::FadeWithRay(o->GetTransform(), c.value, c.duration);
        EXPECT_EQ(Blocks(o), c.blocks) << what;
        EXPECT_EQ(t.IsAlive(), c.tween) << what;
        // A tween leaves the alpha at its start value of 0.9 until the clock moves; an instant
        // change shows the target right away.
        EXPECT_FLOAT_EQ(Alpha(o), c.tween ? 0.9f : c.value) << what;
        h.Seconds(1.1f);
        EXPECT_NEAR(Alpha(o), c.value, 1e-4f) << what;
        DestroyImmediate(o);
    }
    auto* group = Box("ByComponent")->AddComponent<CanvasGroup>();
    EXPECT_TRUE(MyUGUI::FadeWithRay(group, 0, 0.5f).IsAlive());
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(MyUGUITest, AnInstantFadeWithRayStopsTheRunningFade) {
    // The first fade has 0.7 seconds left when the instant one comes. Were it still running, the 1
    // second waited afterwards would take the alpha down to 0 again.
    for (float instant : {0.0f, 0.005f}) {
        GameObject* o = Box("Panel");
        GroupOf(o)->alpha = 1;
        MyUGUI::FadeWithRay(o->GetTransform(), 0, 1);
        h.Seconds(0.3f);
        MyUGUI::FadeWithRay(o->GetTransform(), 1, instant);
        h.Seconds(1);
        EXPECT_FLOAT_EQ(Alpha(o), 1) << instant;
        EXPECT_TRUE(Blocks(o)) << instant;
        DestroyImmediate(o);
    }
}

TEST_F(MyUGUITest, FadeCompletesTheRunningFadeFirst) {
    GameObject* o = Box("Panel");
    MyUGUI::Fade(o, 0.0f, 1);
    h.Seconds(0.5f);
    // Makes sure the first fade is really under way, as the jump to 0 below proves nothing if the
    // alpha is already there.
    ASSERT_GT(Alpha(o), 0.05f);
    ASSERT_LT(Alpha(o), 0.95f);
    // This overload takes a bool in place of an alpha: true fades to 1.
    Tween second = MyUGUI::Fade(o->GetTransform(), true, 1);
    EXPECT_FLOAT_EQ(Alpha(o), 0) << "the first fade jumped to its end";
    h.Seconds(0.5f);
    EXPECT_GT(Alpha(o), 0.05f);
    EXPECT_LT(Alpha(o), 0.95f) << "the second runs from 0, not from where the first was";
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    EXPECT_FALSE(second.IsAlive());
}

// A long turn is cut into equal steps that loop, because a rotation between two orientations takes
// the shorter way round and a step over 180 degrees would run backwards. For 400 degrees, 400 /
// 170 rounds up to 3 steps of 133.3, each taking 2 / 3 of a second.
TEST_F(MyUGUITest, RotationsGoInStepsOfAtMost170Degrees) {
    GameObject* o = Box("Wheel");
    Transform* t = o->GetTransform();
    Tween add = MyUGUI::RotateAdd(t, {0, 0, 400}, 2);
    ASSERT_TRUE(add.IsAlive());
    EXPECT_EQ(add.Node()->loops, 3);
    EXPECT_NEAR(add.Duration(false), 2.0f / 3, 1e-5f);
    // The turn runs at 200 degrees a second, so 0.7 seconds give 140 and a full second 200. The
    // end at 400 reads as 40.
    h.Seconds(0.7f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 140, 1.5f) << "one step of 133.3 plus a little";
    h.Seconds(0.3f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 200, 1.5f);
    h.Seconds(1.1f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 40, 0.01f);

    Tween to = MyUGUI::Rotate(t, {0, 0, 300}, 1);
    // From 40 the shorter way to 300 is 100 degrees, which one step could hold. The 2 comes from
    // 300 / 170 rounded up.
    EXPECT_EQ(to.Node()->loops, 2) << "steps from the target angle";
    h.Seconds(1.1f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 300, 0.01f);
    Tween back = MyUGUI::Rotate(t, {0, 0, 0}, 1);
    ASSERT_TRUE(back.IsAlive()) << "all-zero target angles still turn back";
    // A target of 0 would give no steps by that count. The 2 fits the present angle of 300
    // instead.
    EXPECT_EQ(back.Node()->loops, 2);
    h.Seconds(1.1f);
    // Measures the angle between the rotations, since an Euler angle a hair below zero can read as
    // almost 360.
    EXPECT_LT(Quat::Angle(t->LocalRotation(), Quat::Identity()), 0.01f);

    // No turn: no tween, and a running rotation is stopped where it is.
    MyUGUI::RotateAdd(t, {0, 0, 90}, 1);
    h.Seconds(0.5f);
    // The angle is read here and compared after another second, so the test needs no assumption
    // about the easing.
    const float halfway = t->LocalEulerAngles().z;
    EXPECT_FALSE(MyUGUI::RotateAdd(t, {0, 0, 0}, 1).IsAlive());
    h.Seconds(1);
    EXPECT_NEAR(t->LocalEulerAngles().z, halfway, 0.01f);
    // Sets the box exactly at the target, so the absolute Rotate also finds nothing to turn.
    t->SetLocalEulerAngles({0, 0, 0});
    EXPECT_FALSE(MyUGUI::Rotate(t, {0, 0, 0}, 1).IsAlive());
}

TEST_F(MyUGUITest, ToFullScreenKeepsTheChildrenWhereTheyWere) {
    GameObject* panel = Box("Panel", nullptr, {100, 0}, {300, 200});
    GameObject* a = Box("A", panel, {50, 20});
    GameObject* b = Box("B", panel, {-30, 0});
    // World positions are taken before the call, because the children's anchored positions must
    // change for them to stay in place.
    const Vec3 wa = a->GetTransform()->Position(), wb = b->GetTransform()->Position();
    MyUGUI::ToFullScreen(panel);
    RectTransform* r = panel->GetRectTransform();
    EXPECT_EQ(r->anchorMin, Vec2(0, 0));
    EXPECT_EQ(r->anchorMax, Vec2(1, 1));
    EXPECT_EQ(r->sizeDelta, Vec2(0, 0));
    EXPECT_EQ(r->AnchoredPosition3D(), Vec3(0, 0, 0));
    EXPECT_EQ(r->Size(), Vec2(1920, 1080));
    ExpectNear(a->GetTransform()->Position(), wa, 1e-4f, "A");
    ExpectNear(b->GetTransform()->Position(), wb, 1e-4f, "B");
    // The panel's centre moves from x 100 to 0, so A's offset grows by the same 100, from 50 to
    // 150.
    EXPECT_EQ(a->GetRectTransform()->AnchoredPosition(), Vec2(150, 20));

    MyUGUI::ToFullScreen2(panel->GetTransform());
    EXPECT_EQ(r->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));

    Log::Clear();
    // An object created without the Rect kind has no RectTransform to stretch, and the call
    // reports that in the log instead.
    MyUGUI::ToFullScreen(GameObject::Create("Plain"));
    EXPECT_TRUE(Log::Contains("is not a UI object"));
}

TEST_F(MyUGUITest, AnchorMovesByAnOffset) {
    GameObject* o = Box("Arrow", nullptr, {10, 10});
    RectTransform* r = o->GetRectTransform();
    // A duration of 0 moves the box within the call and hands back a tween that is not alive. The
    // vector is an offset, so x goes from 10 to 15.
    EXPECT_FALSE(MyUGUI::AnchorMoveTo(r, Vec2(5, 0), 0).IsAlive());
    EXPECT_EQ(r->AnchoredPosition(), Vec2(15, 10)) << "at once";
    MyUGUI::AnchorMoveTo(o->GetTransform(), Vec2(100, 0), 1);
    h.Seconds(0.5f);
    // Halfway through a linear move of 100 from 15, x is 65.
    EXPECT_NEAR(r->AnchoredPosition().x, 65, 1.5f) << "linear";
    h.Seconds(0.6f);
    EXPECT_EQ(r->AnchoredPosition(), Vec2(115, 10));

    MyUGUI::AnchorMoveToWithFade(r, Vec2(0, 100), 1);
    // The fade fills the last quarter, from 0.75 to 1 second, so at 0.7 the box has moved most of
    // the way and is still opaque.
    h.Seconds(0.7f);
    EXPECT_FLOAT_EQ(Alpha(o), 1) << "the fade waits for the last quarter";
    h.Seconds(0.4f);
    EXPECT_NEAR(Alpha(o), 0, 1e-4f);
    EXPECT_EQ(r->AnchoredPosition(), Vec2(115, 110));

    // With display on, the box first steps back by the offset, from y 110 to 210, and then travels
    // by -100. It therefore ends at the place it had before the call.
    MyUGUI::AnchorMoveToWithDisplay(r, Vec2(0, -100), 1, true);
    EXPECT_EQ(r->AnchoredPosition(), Vec2(115, 210)) << "jumps back first";
    h.Seconds(0.3f);
    EXPECT_NEAR(Alpha(o), 1, 1e-4f) << "shown over the first quarter";
    h.Seconds(0.8f);
    EXPECT_EQ(r->AnchoredPosition(), Vec2(115, 110)) << "arrives where it stood";
}

TEST_F(MyUGUITest, PunchesAndSpringsCompleteRunningTweensFirst) {
    GameObject* o = Box("Star");
    Transform* t = o->GetTransform();
    // This scale would run for 5 seconds. Finding 2 straight after the next call shows that the
    // call completed it, as no frame has passed.
    Tweens::Scale(t, 2.0f, 5);
    Tween punch = MyUGUI::PunchRotation(t);
    EXPECT_EQ(t->LocalScale(), Vec3(2, 2, 2)) << "the scale jumped to its end";
    EXPECT_NEAR(punch.Duration(), 1.5f, 1e-5f);
    h.Seconds(0.3f);
    EXPECT_GT(Quat::Angle(t->LocalRotation(), Quat::Identity()), 1.0f);
    // The punch still has 1.2 seconds to go. Completing it puts the box back upright before the
    // spring starts, so no tilt is left behind.
    Tween spring = MyUGUI::Spring(t, 0.3f);
    EXPECT_LT(Quat::Angle(t->LocalRotation(), Quat::Identity()), 0.01f) << "the punch completed";
    EXPECT_NEAR(spring.Duration(), 0.5f, 1e-5f);
    h.Seconds(0.6f);
    ExpectNear(t->LocalScale(), {2, 2, 2}, 1e-4f, "a spring ends where it started");
}

TEST_F(MyUGUITest, ScaleAndFadeShowsFromATenthAndHidesToATenth) {
    GameObject* o = Box("Badge");
    Transform* t = o->GetTransform();
    Tweens::Scale(t, 3.0f, 5);
    GroupOf(o)->alpha = 0;
    // A show sets the alpha to 1 and the scale to 0.1 within the call, then grows the scale to 1.
    MyUGUI::ScaleAndFade(t, true, 0.5f, Ease::Linear);
    ExpectNear(t->LocalScale(), {0.1f, 0.1f, 0.1f}, 1e-6f,
               "the running scale was killed, not completed");
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    h.Seconds(0.25f);
    // Half the time on a linear ease gives 0.1 + 0.9 / 2 = 0.55.
    EXPECT_NEAR(t->LocalScale().x, 0.55f, 0.02f);
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);

    MyUGUI::ScaleAndFade(t, false, 0.5f, Ease::Linear);
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(o), 1) << "the alpha goes when the scale is done";
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(Alpha(o), 0);

    // Steps one frame at a time and keeps the highest scale seen, since the overshoot is over by
    // the end of the wait. The frame count is cut to a whole number, so 0.52 seconds make 31
    // frames.
    auto largestScaleWithin = [&](float seconds) {
        float largest = 0;
        for (int f = 0; f < int(seconds * 60); ++f) {
            h.Frames(1);
            largest = std::max(largest, t->LocalScale().x);
        }
        return largest;
    };
    MyUGUI::ScaleFadeWithSpring(t, true);
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    EXPECT_NEAR(largestScaleWithin(1.2f), 1.3f, 1e-3f) << "overshoots to 1.3 after the show";
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    MyUGUI::ScaleFadeWithSpring(t, false);
    // The swell must peak within these 31 frames, while the alpha is still 1. The shrink to 0.1
    // and the drop to alpha 0 come in the 0.6 seconds after.
    EXPECT_GE(largestScaleWithin(0.52f), 1.3f - 1e-3f) << "swells before it goes";
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(Alpha(o), 0);
}

TEST_F(MyUGUITest, ScaleAndFadeHidesWhateverTheCallerChains) {
    GameObject* o = Box("Badge");
    Transform* t = o->GetTransform();
    bool chained = false;
    // The caller sets its own completion on the returned tween. The hide must bring the alpha to 0
    // besides that, and not through a callback the caller can overwrite.
    MyUGUI::ScaleAndFade(t, false, 0.5f, Ease::Linear).OnComplete([&] { chained = true; });
    h.Seconds(0.6f);
    EXPECT_TRUE(chained);
    EXPECT_FLOAT_EQ(Alpha(o), 0) << "the caller's completion does not replace the end state";

    // A show right after a hide is not undone by the hide's end.
    MyUGUI::ScaleAndFade(t, false, 0.5f, Ease::Linear);
    h.Seconds(0.2f);
    // The show starts 0.2 seconds into the hide, whose end would fall 0.3 seconds later, in the
    // middle of the show. An end action left over from it would set the alpha to 0 there.
    MyUGUI::ScaleAndFade(t, true, 0.5f, Ease::Linear);
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
}

// The direction names the local axis that must end up pointing at the target; Null behaves like
// Up.
TEST_F(MyUGUITest, LookAtTurnsTheNamedAxisTowardsTheTarget) {
    struct Case {
        Direction direction;
        Vec3 axis;
    };
    const Case cases[] = {
        {Direction::Left, {-1, 0, 0}}, {Direction::Right, {1, 0, 0}}, {Direction::Up, {0, 1, 0}},
        {Direction::Down, {0, -1, 0}}, {Direction::Null, {0, 1, 0}},
    };
    GameObject* o = Box("Pointer", nullptr, {100, 100});
    GameObject* target = Box("Target", nullptr, {-200, 500});
    Transform* t = o->GetTransform();
    // The target lies 300 to the left and 400 up, so the unit direction is (-0.6, 0.8). Depth is
    // removed first, because the helper turns within the plane of the canvas.
    Vec3 toward = target->GetTransform()->Position() - t->Position();
    toward.z = 0;
    toward = toward.Normalized();
    for (const Case& c : cases) {
        // Turns the box away before each case, so a case cannot pass on the rotation the one
        // before it left.
        t->SetRotation(Quat::Euler(0, 0, 33));
        MyUGUI::LookAt(t, target->GetTransform(), c.direction);
        ExpectNear(t->Rotation() * c.axis, toward, 1e-4f, std::to_string(int(c.direction)));
    }
    MyUGUI::LookAt(t, target->GetTransform()->Position() + Vec3(0, 0, 7));
    ExpectNear(t->Rotation() * Vec3(0, 1, 0), toward, 1e-4f, "up by default, depth ignored");
    const Quat before = t->Rotation();
    // A target at the box's own position gives a zero vector, which has no direction, so the
    // rotation must stay exactly as it was.
    MyUGUI::LookAt(t, t->Position(), Direction::Right);
    EXPECT_EQ(t->Rotation(), before) << "no direction to turn to";
}

TEST_F(MyUGUITest, RectScaleFitsTheSpriteAspect) {
    struct Case {
        Vec2 size, maxSize, want;
    };
    // The sprite is 200 x 100, a ratio of 2. The box's own ratio is compared with that of the
    // maximum: 400 / 100 is above 300 / 300, so the width becomes 300 and the height 150.
    // Otherwise the height becomes 300 and the width 600, which may go past the maximum width.
    const Case cases[] = {
        {{400, 100}, {300, 300}, {300, 150}},  // wider than the box: fits the width
        {{100, 400}, {300, 300}, {600, 300}},  // taller: fits the height
        {{300, 300}, {300, 300}, {600, 300}},  // equal ratios: the height
    };
    for (const Case& c : cases) {
        GameObject* o = Box("Photo", nullptr, {}, c.size);
        o->AddComponent<Image>()->sprite = Sprite::Create(Texture::Create(200, 100));
        MyUGUI::RectScale(o->GetTransform(), c.maxSize.x, c.maxSize.y);
        EXPECT_EQ(o->GetRectTransform()->Size(), c.want) << c.size.x << " x " << c.size.y;
        DestroyImmediate(o);
    }
    GameObject* bare = Box("Bare", nullptr, {}, {50, 60});
    Log::Clear();
    // The two helpers treat a missing image differently: the height one is silent and the width
    // one logs. The silent one has to run first, as the log is cleared just once.
    MyUGUI::RectScaleWithHeight(bare->GetTransform(), 300);
    EXPECT_TRUE(Log::Lines().empty()) << "nothing to do without an image";
    MyUGUI::RectScaleWithWidth(bare->GetTransform(), 300);
    EXPECT_TRUE(Log::Contains("has no image"));
    EXPECT_EQ(bare->GetRectTransform()->Size(), Vec2(50, 60));
}

TEST_F(MyUGUITest, SortingOnTopAndBack) {
    GameObject* o = Box("Popup");
    MyUGUI::ToTop(o->GetTransform());
    // The name is qualified because the fixture has a method called Canvas, which hides the class
    // inside the tests.
    auto* canvas = o->GetComponent<stage::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 88);
    // Works on the canvas that the first call added, so the pointer fetched above stays in use for
    // the later checks.
    MyUGUI::ToTop2(o->GetTransform());
    EXPECT_EQ(canvas->sortingOrder, 102);
    MyUGUI::ToNormal(o->GetTransform(), true);
    EXPECT_FALSE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 0);
}

TEST_F(MyUGUITest, DisplaySwitchesAndShowItem) {
    GameObject* o = Box("Card");
    Transform* t = o->GetTransform();
    MyUGUI::DisplayTran(t, false);
    EXPECT_FALSE(MyUGUI::IsDisplay(t));
    EXPECT_FALSE(Blocks(o));
    // Blocking can be switched without a fade, so a hidden box can take presses.
    MyUGUI::Ray(t, true, 5);
    EXPECT_TRUE(Blocks(o));
    MyUGUI::FadeImmediate(o, 0.51f);
    EXPECT_TRUE(MyUGUI::IsDisplay(t));

    // The alpha starts at 0 and is full by 0.6 seconds, while the scale needs the whole second to
    // grow from 0.2 to 1.
    MyUGUI::ShowItem(t, 0.2f, 1);
    EXPECT_FLOAT_EQ(Alpha(o), 0);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 0.2f);
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(o), 1);
    EXPECT_LT(t->LocalScale().x, 1);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
}

TEST_F(MyUGUITest, AbsentObjectsAreIgnored) {
    Log::Clear();
    // The null pointers are typed because many helpers have overloads for both kinds of object,
    // and a bare nullptr could not choose between them.
    GameObject* none = nullptr;
    Transform* nothing = nullptr;
    EXPECT_FALSE(MyUGUI::Fade(none, 1.0f, 1).IsAlive());
    EXPECT_FALSE(MyUGUI::Fade(nothing, false, 1).IsAlive());
    EXPECT_FALSE(MyUGUI::FadeWithRay(nothing, 1, 1).IsAlive());
    EXPECT_FALSE(MyUGUI::PunchRotation(nothing).IsAlive());
    EXPECT_FALSE(MyUGUI::ScaleAndFade(nothing, true, 1, Ease::Linear).IsAlive());
    EXPECT_FALSE(MyUGUI::AnchorMoveTo(nothing, {1, 1, 0}, 1).IsAlive());
    EXPECT_FALSE(MyUGUI::RotateAdd(nothing, {0, 0, 90}, 1).IsAlive());
    EXPECT_FALSE(MyUGUI::IsDisplay(nothing));
    MyUGUI::FadeImmediate(none, 1);
    MyUGUI::ShowItem(nothing, 0, 1);
    MyUGUI::ScaleFadeWithSpring(nothing, true);
    MyUGUI::AnchorMoveToWithFade(nothing, {}, 1);
    MyUGUI::LookAt(nothing, {1, 1, 0});
    MyUGUI::ToFullScreen(none);
    MyUGUI::ToTop(nothing);
    MyUGUI::ToNormal(nothing, true);
    MyUGUI::RectScale(nothing, 1, 1);
    // Waits longer than the 1 second passed above, so a tween started by mistake would run and its
    // errors would reach the log before it is read.
    h.Seconds(1.5f);
    EXPECT_EQ(Log::Count("[error]"), 0);
    for (const auto& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace wl::testing
