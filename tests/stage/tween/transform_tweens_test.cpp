// Rotation modes, punch, shake, jump, paths and UI moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/core/transform.h"
#include "stage/tween/shortcuts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// Gives a test one harness and one object. The table-driven tests below are plain tests instead
// and build a harness for each row, so no tween carries over between rows.
class TransformTweens : public ::testing::Test {
protected:
    Harness h;
    GameObject* obj = GameObject::Create("Obj");
    Transform* t = obj->GetTransform();
};

// Distance between two orientations as quaternions (q and -q are the same turn); about
// 0.0087 per degree for small differences.
float Off(const Quat& q, Vec3 euler) {
    Quat e = Quat::Euler(euler);
    float minus = std::hypot(q.x - e.x, q.y - e.y, q.z - e.z) + std::abs(q.w - e.w);
    float plus = std::hypot(q.x + e.x, q.y + e.y, q.z + e.z) + std::abs(q.w + e.w);
    // When q is the exact negative of e the first sum is large and the second is 0, so the smaller
    // one tells whether the turns match.
    return std::min(minus, plus);
}
constexpr float kTurn = 2e-4f;  // about 0.02 degrees

// The end vector is what the call receives, not always where the object stops: when adding 90 to a
// start of 350 it comes to rest at 80.
struct RotateCase {
    const char* name;
    RotateMode mode;
    Vec3 start, end;
    // Seconds into a tween that lasts 1 s.
    float checkAt;
    Vec3 expectedThen, expectedAtEnd;
};

TEST(RotateTween, RotateModes) {
    // The halfway values tell the modes apart. From 350 to 10 the short way is 20 degrees through
    // 0, while the long way runs 340 degrees back through 180. With 720 degrees, a quarter of the
    // time is 180 degrees of turn. Adding 90 to 350 passes 395 halfway, which is 35.
    const RotateCase cases[] = {
        {"fast takes the short way",
         RotateMode::Fast,
         {0, 0, 350},
         {0, 0, 10},
         0.5f,
         {0, 0, 0},
         {0, 0, 10}},
        {"shortest per axis",
         RotateMode::Shortest,
         {0, 0, 350},
         {0, 0, 10},
         0.5f,
         {0, 0, 0},
         {0, 0, 10}},
        {"beyond 360 goes the long way",
         RotateMode::FastBeyond360,
         {0, 0, 350},
         {0, 0, 10},
         0.5f,
         {0, 0, 180},
         {0, 0, 10}},
        {"beyond 360 spins twice",
         RotateMode::FastBeyond360,
         {0, 0, 0},
         {0, 0, 720},
         0.25f,
         {0, 0, 180},
         {0, 0, 0}},
        {"fast ignores whole turns",
         RotateMode::Fast,
         {0, 0, 0},
         {0, 0, 720},
         0.25f,
         {0, 0, 0},
         {0, 0, 0}},
        {"local axis add",
         RotateMode::LocalAxisAdd,
         {0, 0, 350},
         {0, 0, 90},
         0.5f,
         {0, 0, 35},
         {0, 0, 80}},
        {"fast about two axes",
         RotateMode::Fast,
         {0, 0, 0},
         {90, 0, 0},
         0.5f,
         {45, 0, 0},
         {90, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Transform* t = GameObject::Create("R")->GetTransform();
        t->SetLocalEulerAngles(c.start);
        Tweens::LocalRotate(t, c.end, 1, c.mode).SetEase(Ease::Linear);
        h.Seconds(c.checkAt);
        EXPECT_LT(Off(t->LocalRotation(), c.expectedThen), kTurn);
        // Together with the time already played this goes past the end, so it also shows that
        // nothing moves afterwards.
        h.Seconds(1);
        EXPECT_LT(Off(t->LocalRotation(), c.expectedAtEnd), kTurn);
    }
}

TEST_F(TransformTweens, WorldRotationUnderATurnedParentAndIncrementalSpins) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    obj->SetParent(parent, false);
    Tweens::Rotate(t, {0, 0, 180}, 0.5f);
    h.Seconds(0.5f);
    // The parent contributes 90 of the 180 degrees, so the tween has to leave the local rotation
    // at 90.
    EXPECT_LT(Off(t->Rotation(), {0, 0, 180}), kTurn);
    EXPECT_LT(Off(t->LocalRotation(), {0, 0, 90}), kTurn);

    // A spinner: -30 degrees per 0.1 s, each loop adding to the last.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Both modes must agree, because a step of 30 degrees is already the short way and no step is
    // a whole turn.
    for (auto [o, mode] : {std::pair{a, RotateMode::FastBeyond360}, std::pair{b, RotateMode::Fast}})
        Tweens::LocalRotate(o->GetTransform(), {0, 0, -30}, 0.1f, mode)
            .SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    // Three and a half loops of -30 degrees come to -105.
    h.Seconds(0.35f);
    EXPECT_LT(Off(a->GetTransform()->LocalRotation(), {0, 0, -105}), kTurn);
    EXPECT_LT(Off(b->GetTransform()->LocalRotation(), {0, 0, -105}), kTurn);
}

// The number of swings in a row is also the expected count: vibrato times duration, but at least
// two. Vibrato 1 over 0.5 s still gives two.
struct PunchCase {
    const char* name;
    float duration;
    int vibrato;
    float elasticity;
    // Offset along the punch at the end of each swing.
    std::vector<float> swings;
};

TEST(PunchTween, SwingsShrinkAndEndAtTheStart) {
    // The swing sizes fall evenly to nothing, 1, 2/3, 1/3, 0 for four swings, and those going
    // backwards are negated and multiplied by the elasticity. At 0.5 the second swing is therefore
    // -1/3, and at 0 it stops at the start.
    const PunchCase cases[] = {
        {"four swings, half elastic", 1.0f, 4, 0.5f, {1, -0.5f * 2 / 3, 1.0f / 3, 0}},
        {"elasticity is clamped to one", 1.0f, 4, 5.0f, {1, -2.0f / 3, 1.0f / 3, 0}},
        {"no elasticity never crosses the start", 1.0f, 4, 0.0f, {1, 0, 1.0f / 3, 0}},
        {"at least two swings", 0.5f, 1, 1.0f, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Transform* t = GameObject::Create("P")->GetTransform();
        t->SetLocalScale({1, 1, 1});
        Tween punch = Tweens::PunchScale(t, {0.5f, 0.25f, 0}, c.duration, c.vibrato, c.elasticity)
                          .SetEase(Ease::Linear);
        float slice = c.duration / float(c.swings.size());
        // Follows the largest x over all frames, so an overshoot between the swing ends would be
        // caught as well.
        float peak = 1;
        for (size_t i = 0; i < c.swings.size(); ++i) {
            // Adding 0.5 before the cast rounds to the nearest frame; a product of 14.9999 would
            // otherwise lose one. A slice of 0.25 s is 15 frames.
            for (int f = 0; f < int(slice * 60 + 0.5f); ++f) {
                h.Frames(1);
                peak = std::max(peak, t->LocalScale().x);
            }
            EXPECT_NEAR(t->LocalScale().x, 1 + 0.5f * c.swings[i], 1e-3f) << "swing " << i;
            EXPECT_NEAR(t->LocalScale().y, 1 + 0.25f * c.swings[i], 1e-3f) << "swing " << i;
        }
        EXPECT_NEAR(peak, 1.5f, 1e-4f);
        // Compared exactly: rounding left over from the swings would pile up in objects that are
        // punched again and again.
        EXPECT_EQ(t->LocalScale(), (Vec3{1, 1, 1}));
        EXPECT_FALSE(punch.IsAlive());
    }
}

TEST_F(TransformTweens, PunchRotationAndPositionReturnHome) {
    t->SetLocalPosition({3, 4, 0});
    t->SetLocalEulerAngles({0, 0, 20});
    // Elasticity 5 is over the limit and acts as 1. Position and rotation are tweened at once on
    // one transform and must not disturb each other.
    Tweens::PunchRotation(t, {0, 0, 50}, 1.5f, 4, 5).SetEase(Ease::Linear);
    Tweens::PunchPosition(t, {0, 15, 0}, 1.5f, 4, 1).SetEase(Ease::Linear);
    h.Seconds(0.25f);  // end of the first of six swings
    // The first swing reaches the full punch: 20 + 50 degrees here, and 4 + 15 for the height
    // below.
    EXPECT_LT(Off(t->LocalRotation(), {0, 0, 70}), kTurn);
    EXPECT_NEAR(t->LocalPosition().y, 19.0f, 1e-3f);
    h.Seconds(1.25f);
    EXPECT_LT(Off(t->LocalRotation(), {0, 0, 20}), kTurn);
    EXPECT_EQ(t->LocalPosition(), (Vec3{3, 4, 0}));
}

// Plays a whole 1 s shake and returns the position after each of its 60 frames. Each call has its
// own harness, so two calls begin from the same state and their traces can be compared.
std::vector<Vec3> ShakeTrace() {
    Harness h;
    Transform* t = GameObject::Create("S")->GetTransform();
    t->SetLocalPosition({1, 1, 0});
    Tweens::ShakePosition(t, 1, {2, 1, 0}, 10, 90).SetEase(Ease::Linear);
    std::vector<Vec3> trace;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        trace.push_back(t->LocalPosition());
    }
    return trace;
}

TEST(ShakeTween, StaysWithinItsStrengthEndsAtTheStartAndRepeatsWithTheSeed) {
    std::vector<Vec3> trace = ShakeTrace();
    float widest = 0;
    for (Vec3 p : trace) {
        Vec3 d = p - Vec3{1, 1, 0};
        EXPECT_LE(d.x * d.x / 4 + d.y * d.y, 1.0f + 1e-4f);  // inside the strength ellipse
        widest = std::max(widest, std::abs(d.x));
    }
    // A shake that hardly moved would pass the ellipse check, so a minimum reach is asked for too.
    EXPECT_GT(widest, 0.5f);
    EXPECT_EQ(trace.back(), (Vec3{1, 1, 0}));
    // Exact equality, since the same seed has to give the same path down to the last bit.
    EXPECT_EQ(ShakeTrace(), trace);
}

TEST_F(TransformTweens, JumpRisesByItsPowerInEachHop) {
    t->SetLocalPosition({0, 1, 0});
    // Two hops in 1 s are 30 frames each, and the rise of 2 is added to the straight line from
    // start to end.
    Tweens::LocalJump(t, {4, 1, 0}, 2, 2, 1).SetEase(Ease::Linear);
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        highest = std::max(highest, t->LocalPosition().y);
        // The index starts at 0, so 14 means that 15 frames have run, the middle of the first hop.
        if (i == 14) {
            EXPECT_NEAR(t->LocalPosition().y, 3.0f, 1e-3f);  // top of the first hop
        }
        if (i == 29) {
            EXPECT_NEAR(t->LocalPosition().y, 1.0f, 1e-3f);  // landed between hops
            EXPECT_NEAR(t->LocalPosition().x, 2.0f, 1e-3f);
        }
    }
    EXPECT_NEAR(highest, 3.0f, 1e-3f);
    EXPECT_EQ(t->LocalPosition(), (Vec3{4, 1, 0}));

    Tweens::Jump(t, {0, 0, 0}, 5, 1, 1).SetEase(Ease::Linear);
    h.Seconds(0.5f);
    // The line from y = 1 down to 0 is at 0.5 halfway, and the hop adds its full 5 there.
    EXPECT_NEAR(t->Position().y, 0.5f + 5.0f, 1e-3f);
}

TEST_F(TransformTweens, PathsRunThroughTheirWaypointsAtAnEvenSpeed) {
    // The current position is the first point of the path. Its length is 4, so a quarter of the
    // time covers 1 unit and three quarters cover 3, one unit up the second leg.
    Tweens::Path(t, {{2, 0, 0}, {2, 2, 0}}, 1).SetEase(Ease::Linear);
    h.Seconds(0.25f);
    EXPECT_NEAR(Vec3::Distance(t->Position(), {1, 0, 0}), 0, 1e-3f);
    h.Seconds(0.5f);
    EXPECT_NEAR(Vec3::Distance(t->Position(), {2, 1, 0}), 0, 1e-3f);
    h.Seconds(0.25f);
    EXPECT_EQ(t->Position(), (Vec3{2, 2, 0}));

    // The smooth path passes through every waypoint and ends on the last one.
    const std::vector<Vec3> points{{3, 3, 0}, {6, 2, 0}, {9, 4, 0}};
    // This path sets out from (2, 2, 0), where the one before it ended.
    Tweens::LocalPath(t, points, 2, PathType::CatmullRom).SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    float longestStep = 0, shortestStep = 1e9f;
    Vec3 prev = t->LocalPosition();
    for (int i = 0; i < 120; ++i) {
        h.Frames(1);
        Vec3 p = t->LocalPosition();
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], Vec3::Distance(p, points[k]));
        longestStep = std::max(longestStep, Vec3::Distance(p, prev));
        shortestStep = std::min(shortestStep, Vec3::Distance(p, prev));
        prev = p;
    }
    // Frames need not land on a waypoint. The path is over 8 units long and takes 120 frames,
    // about 0.07 per frame, so some frame comes well within 0.1.
    for (float d : nearest) EXPECT_LT(d, 0.1f);
    // The straight gaps between points are about 1.4, 3.2 and 3.6, so giving each segment the same
    // time would make the steps differ by more than a factor of two.
    EXPECT_LT(longestStep / shortestStep, 1.1f);
    EXPECT_NEAR(Vec3::Distance(t->LocalPosition(), points.back()), 0, 1e-4f);
}

TEST_F(TransformTweens, AnchoredAndAxisMoves) {
    GameObject* ui = GameObject::Create("Panel", nullptr, ObjectKind::Rect);
    RectTransform* r = ui->GetRectTransform();
    // Stops the test here, before the pointer is used below.
    ASSERT_NE(r, nullptr);
    r->SetAnchoredPosition3D({10, 20, 5});
    Tweens::AnchorMove(r, {100, 50}, 0.5f);
    Tweens::ScaleY(r, 2, 0.5f);
    h.Seconds(0.5f);
    // The 2D move has to leave the depth of 5 alone, and the scale tween running beside it changes
    // y only.
    EXPECT_EQ(r->AnchoredPosition3D(), (Vec3{100, 50, 5}));
    EXPECT_EQ(r->LocalScale(), (Vec3{1, 2, 1}));
    Tweens::AnchorMoveX(r, -40, 0.5f);
    Tweens::MoveY(t, 7, 0.5f);
    h.Seconds(0.5f);
    // Moving x alone keeps the 50 reached by the earlier tween.
    EXPECT_EQ(r->AnchoredPosition(), (Vec2{-40, 50}));
    EXPECT_EQ(t->Position(), (Vec3{0, 7, 0}));
}

}  // namespace
