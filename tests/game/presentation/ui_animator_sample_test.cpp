/*
 * Checks how one UI animation setting becomes tweens on a single box. The In, Out and State types
 * decide where the move, rotate, scale and fade parts start and end, relative to a rest value the
 * caller passes in. The timed tests read the box right after the call, for the start value, and
 * again once the harness clock has run past the duration, for the end value. The last test goes
 * through ViewItemTools, which plays all parts of a setting and hands back a single tween.
 */
#include "game/presentation/ui_animator_sample.h"

#include <gtest/gtest.h>

#include "game/presentation/default_ui_anim.h"
#include "game/presentation/view_item.h"
#include "stage/core/log.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

void ExpectNear(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Gives all four parts one duration so a test can wait for them together. No part is switched on
// here; a test enables those it wants.
UIAnimSetting Part(UIAnimSettingType type, float duration = 1) {
    UIAnimSetting s(type);
    for (UIAnimPart* p : {static_cast<UIAnimPart*>(&s.move), static_cast<UIAnimPart*>(&s.rotate),
                          static_cast<UIAnimPart*>(&s.scale), static_cast<UIAnimPart*>(&s.fade)})
        p->duration = duration;
    return s;
}

class UIAnimatorSampleTest : public ViewTest {};

TEST_F(UIAnimatorSampleTest, OffScreenPointsAreAWholeCanvasAway) {
    GameObject* o = Box("Item", nullptr, {}, {200, 100});
    // The uneven pivot tells the axes apart: the extra distance is pivot times size, 0.25 * 200 =
    // 50 across and 1 * 100 = 100 up, so x is 1970 and y is 1180.
    o->GetRectTransform()->pivot = {0.25f, 1};
    const float xo = 1920 + 50, yo = 1080 + 100;
    const Vec3 s{10, 20, 5};
    struct Case {
        UIMoveDirection direction;
        Vec3 want;
    };
    // Left, Right, Top and Bottom replace one axis and keep the other from `s`. The two-word
    // directions set both axes, with 0 for a centred one. z stays 5 except for CustomPosition,
    // which replaces all three.
    const Case cases[] = {
        {UIMoveDirection::Left, {-xo, 20, 5}},        {UIMoveDirection::Right, {xo, 20, 5}},
        {UIMoveDirection::Top, {10, yo, 5}},          {UIMoveDirection::Bottom, {10, -yo, 5}},
        {UIMoveDirection::TopLeft, {-xo, yo, 5}},     {UIMoveDirection::TopCenter, {0, yo, 5}},
        {UIMoveDirection::TopRight, {xo, yo, 5}},     {UIMoveDirection::MiddleLeft, {-xo, 0, 5}},
        {UIMoveDirection::MiddleCenter, {0, 0, 5}},   {UIMoveDirection::MiddleRight, {xo, 0, 5}},
        {UIMoveDirection::BottomLeft, {-xo, -yo, 5}}, {UIMoveDirection::BottomCenter, {0, -yo, 5}},
        {UIMoveDirection::BottomRight, {xo, -yo, 5}}, {UIMoveDirection::CustomPosition, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        UIAnimSetting a(UIAnimSettingType::In);
        a.move.moveDirection = c.direction;
        a.move.customPosition = {7, 8, 9};
        ExpectNear(UIAnimatorSample::GetTargetPosition(o->GetTransform(), a, s), c.want, 1e-3f,
                   "direction " + std::to_string(int(c.direction)));
    }
}

TEST_F(UIAnimatorSampleTest, MovePartByTypeAndInstantMoves) {
    const Vec3 rest{10, 20, 0}, off{-(1920 + 50), 20, 0}, custom{30, -5, 0};
    struct Case {
        UIAnimSettingType type;
        Vec3 atOnce, end;
    };
    // In jumps off screen and comes to rest, while Out first snaps to rest although the box stands
    // at {1, 2}. State starts from where the box is and treats the custom position as an offset:
    // {10, 20} + {30, -5} = {40, 15}.
    const Case cases[] = {
        {UIAnimSettingType::In, off, rest},
        {UIAnimSettingType::Out, rest, off},
        {UIAnimSettingType::State, {1, 2, 0}, rest + custom},
    };
    for (const Case& c : cases) {
        for (bool instant : {false, true}) {
            GameObject* o = Box("Item");
            o->GetRectTransform()->SetAnchoredPosition({1, 2});
            UIAnimSetting a = Part(c.type, 0.5f);
            a.move.enabled = true;
            a.move.customPosition = custom;
            std::string what = "type " + std::to_string(int(c.type)) + (instant ? " instant" : "");
            Tween t = UIAnimatorSample::Move(o->GetTransform(), rest, a, instant);
            RectTransform* r = o->GetRectTransform();
            // An instant move returns a dead tween and has already written the end value, so no
            // frame is stepped here.
            if (instant) {
                EXPECT_FALSE(t.IsAlive()) << what;
                ExpectNear(r->AnchoredPosition3D(), c.end, 1e-3f, what);
            } else {
                EXPECT_TRUE(t.IsAlive()) << what;
                ExpectNear(r->AnchoredPosition3D(), c.atOnce, 1e-3f, what);
                h.Seconds(0.6f);
                ExpectNear(r->AnchoredPosition3D(), c.end, 1e-3f, what);
            }
            DestroyImmediate(o);
        }
    }
}

TEST_F(UIAnimatorSampleTest, FlipTurnsOverAboutXFromTheAnglesSet) {
    GameObject* o = Box("Card");
    UIAnimSetting a = Part(UIAnimSettingType::In);
    a.rotate.enabled = true;
    a.rotate.rotation = {180, 0, 0};
    Tween t = UIAnimatorSample::Rotate(o->GetTransform(), {0, 0, 0}, a, false);
    ASSERT_TRUE(t.IsAlive());
    EXPECT_LT(Quat::Angle(o->GetTransform()->LocalRotation(), Quat::Euler(180, 0, 0)), 0.01f);
    // Half of the one-second turn must read 90 degrees. 180 to 0 is equally far in both
    // directions, so only this middle sample shows that the card passes through 90 and not 270.
    h.Seconds(0.5f);
    EXPECT_LT(Quat::Angle(o->GetTransform()->LocalRotation(), Quat::Euler(90, 0, 0)), 2.0f)
        << "half way the card stands on its edge";
    h.Seconds(0.6f);
    EXPECT_LT(Quat::Angle(o->GetTransform()->LocalRotation(), Quat::Identity()), 0.01f);
}

TEST_F(UIAnimatorSampleTest, ScaleAndFadePartsStartAndEndByType) {
    struct Case {
        UIAnimSettingType type;
        Vec3 scaleAtOnce, scaleEnd;
        float alphaAtOnce, alphaEnd;
        bool interactable;
    };
    // For In and Out the scale part holds the hidden scale. For State it is added to the rest
    // scale, {2, 2, 1} + {0.5, 0.5, 0} = {2.5, 2.5, 1}, starting from the current {3, 3, 3}. Fade
    // differs: State starts from the rest alpha passed in, 0.8, not from the current 0.1, and ends
    // at the part's own 0.3, which In and Out ignore.
    const Case cases[] = {
        {UIAnimSettingType::In, {0.5f, 0.5f, 0}, {2, 2, 1}, 0, 0.8f, true},
        {UIAnimSettingType::Out, {2, 2, 1}, {0.5f, 0.5f, 0}, 0.8f, 0, false},
        {UIAnimSettingType::State, {3, 3, 3}, {2.5f, 2.5f, 1}, 0.8f, 0.3f, true},
    };
    for (const Case& c : cases) {
        GameObject* o = Box("Item");
        o->GetTransform()->SetLocalScale({3, 3, 3});
        o->AddComponent<CanvasGroup>()->alpha = 0.1f;
        UIAnimSetting a = Part(c.type, 0.5f);
        a.scale.enabled = a.fade.enabled = true;
        a.scale.scale = {0.5f, 0.5f, 0};
        a.fade.alpha = 0.3f;
        std::string what = "type " + std::to_string(int(c.type));
        EXPECT_TRUE(UIAnimatorSample::Scale(o->GetTransform(), {2, 2, 1}, a, false).IsAlive());
        EXPECT_TRUE(UIAnimatorSample::Fade(o->GetTransform(), 0.8f, a, false).IsAlive());
        ExpectNear(o->GetTransform()->LocalScale(), c.scaleAtOnce, 1e-4f, what);
        EXPECT_FLOAT_EQ(Alpha(o), c.alphaAtOnce) << what;
        EXPECT_EQ(o->GetComponent<CanvasGroup>()->interactable, c.interactable) << what;
        h.Seconds(0.6f);
        ExpectNear(o->GetTransform()->LocalScale(), c.scaleEnd, 1e-4f, what);
        EXPECT_NEAR(Alpha(o), c.alphaEnd, 1e-4f) << what;
        DestroyImmediate(o);
    }
}

TEST_F(UIAnimatorSampleTest, DisabledPartsMakeNothingAndTouchNothing) {
    GameObject* o = Box("Item", nullptr, {5, 5});
    UIAnimSetting a(UIAnimSettingType::In);
    Transform* t = o->GetTransform();
    EXPECT_FALSE(UIAnimatorSample::Move(t, {}, a, false).IsAlive());
    EXPECT_FALSE(UIAnimatorSample::Rotate(t, {}, a, false).IsAlive());
    EXPECT_FALSE(UIAnimatorSample::Scale(t, {}, a, false).IsAlive());
    EXPECT_FALSE(UIAnimatorSample::Fade(t, 0, a, false).IsAlive());
    EXPECT_EQ(o->GetRectTransform()->AnchoredPosition(), Vec2(5, 5));
    EXPECT_EQ(t->LocalScale(), Vec3(1, 1, 1));
    // A disabled fade must not even add the CanvasGroup it would need.
    EXPECT_EQ(o->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FALSE(ViewItemTools::PlayAnimation(ItemInfo::Capture(o), a, 0.5f, false).IsAlive());
}

TEST_F(UIAnimatorSampleTest, CurveEasingAndItsFallback) {
    GameObject* o = Box("Item");
    UIAnimSetting a = Part(UIAnimSettingType::State);
    a.move.enabled = true;
    a.move.customPosition = {100, 0, 0};
    a.move.easeType = UIEaseType::AnimationCurve;
    // The curve reaches 1 at a quarter of the time, so at 0.5 s x is already 100, where a linear
    // move would read 50.
    a.move.animationCurve = AnimationCurve({{0, 0}, {0.25f, 1}, {1, 1}});
    UIAnimatorSample::Move(o->GetTransform(), {}, a, false);
    h.Seconds(0.5f);
    EXPECT_NEAR(o->GetRectTransform()->AnchoredPosition().x, 100, 1) << "the curve is done by 0.25";
    h.Seconds(0.6f);

    Log::Clear();
    a.move.animationCurve = AnimationCurve();
    // State starts from the current position. Left at 100, the box would have nowhere to go and
    // would read 100 instead of 50 at half time.
    o->GetRectTransform()->SetAnchoredPosition({});
    UIAnimatorSample::Move(o->GetTransform(), {}, a, false);
    EXPECT_TRUE(Log::Contains("empty curve"));
    h.Seconds(0.5f);
    EXPECT_NEAR(o->GetRectTransform()->AnchoredPosition().x, 50, 1) << "linear instead";
}

TEST_F(UIAnimatorSampleTest, ItemTweenIsThePartEndingLastEarlierOnATie) {
    GameObject* o = Box("Item");
    // Captured before anything plays, so the rest values of all three calls below are those of the
    // untouched box.
    const ItemInfo info = ItemInfo::Capture(o);
    Tween flip = ViewItemTools::PlayAnimation(info, DefaultUIAnim::MoveInAnim(), 0.3f, false);
    EXPECT_FLOAT_EQ(flip.Delay(), 0.3f);
    EXPECT_FLOAT_EQ(flip.Duration(), 1.4f) << "the turn outlasts the slide";

    // Both parts end at 0.8 s: the move at 0.1 + 0.2 + 0.5, the scale at 0.1 + 0.7. The delay
    // tells which was returned, 0.3 for the move or 0.1 for the scale.
    UIAnimSetting tie(UIAnimSettingType::In);
    tie.move.enabled = tie.scale.enabled = true;
    tie.move.startDelay = 0.2f;
    tie.move.duration = 0.5f;
    tie.scale.duration = 0.7f;
    Tween chosen = ViewItemTools::PlayAnimation(info, tie, 0.1f, false);
    EXPECT_FLOAT_EQ(chosen.Delay(), 0.3f) << "the move, placed first, stays chosen";
    EXPECT_STREQ(chosen.Node()->KindName(), "anchored move");

    EXPECT_FALSE(ViewItemTools::PlayAnimation(info, tie, 0, true).IsAlive()) << "instant";
    ExpectNear(o->GetTransform()->LocalScale(), {1, 1, 1}, 1e-5f, "instant ends at rest");
}

}  // namespace
}  // namespace wl::testing
