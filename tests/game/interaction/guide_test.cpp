// The guide hand (from the shared template): taps, glides, the arrow, the particle ring,
// presses on the guided spot, and hints described by GuideInfo.
#include "game/interaction/guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/interaction/guide_info.h"
#include "stage/core/log.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A component that carries a hint in scene data, as the steps do.
class HintHolder : public Component {
    STAGE_COMPONENT(HintHolder, Component)
public:
    GuideInfo hint;
};
// The scene in SetUp names this type and sets its `hint` field in JSON, so both have to be
// registered under exactly these names.
STAGE_REGISTER(HintHolder) {
    t.Field("hint", &HintHolder::hint);
}

// Each test gets a fresh scene with three marker spots, one object carrying five hints and the
// guide from its template. Tests start a hint, step frames and read the guide's parts directly,
// mostly through Shown and Near. Times are chosen around the lengths the hints are expected to
// have: 0.2 s for a tap, 0.5 s for a glide, 1 s for the particle ring.
class GuideTest : public ::testing::Test {
protected:
    // The order of the HintHolder entries matters, since Hint(i) picks them by position: 0 empty,
    // 1 click, 2 arrow, 3 drag, 4 shake.
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [
             {"name": "A", "rect": {"pos": [-400, 0], "size": [100, 100]}},
             {"name": "B", "rect": {"pos": [400, 100], "size": [100, 100]}},
             {"name": "C", "rect": {"pos": [0, -300], "size": [100, 100]}},
             {"name": "Hints", "rect": {"size": [10, 10]}, "components": [
               {"type": "HintHolder", "hint": {}},
               {"type": "HintHolder", "hint": {"guideType": "Click", "clickTran": "Canvas/A"}},
               {"type": "HintHolder", "hint": {"guideType": "Arrow", "arrowTran": "Canvas/B"}},
               {"type": "HintHolder", "hint": {"guideType": "Drag", "dragItemTran": "Canvas/A",
                                               "dragTargetTran": "Canvas/B"}},
               {"type": "HintHolder", "hint": {"guideType": "Shake", "shakeTran": "Canvas/C"}}]}
           ]},
          {"template": "Templates/Guide"}
        ]})"));
        h.Frames(1);
        g = Guide::Instance();
        ASSERT_NE(g, nullptr);
        // World positions, not canvas ones: A at -400 becomes x = -4, and B at (400, 100) becomes
        // (4, 1).
        a = h.Find("Canvas/A")->GetTransform()->Position();
        b = h.Find("Canvas/B")->GetTransform()->Position();
    }

    // An unset reference counts as not shown. Only the object's own active flag is read, so a
    // fully transparent part still counts as shown.
    static bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveSelf(); }
    // Depth is ignored; only x and y have to agree, to within a thousandth of a unit.
    static bool Near(Vec3 p, Vec3 q) { return Vec2::Distance(p.xy(), q.xy()) < 1e-3f; }
    // Frames until the hand hides (at most `limit` seconds); the seconds it took.
    float UntilHandHides(float limit) {
        int frames = 0;
        // If the hand never hides, the loop stops at the limit and the result is about `limit`, so
        // callers that need the hiding itself also check Shown.
        while (Shown(g->hand) && frames < int(limit * 60)) {
            h.Frames(1);
            ++frames;
        }
        return float(frames) / 60.0f;
    }
    // The offset is added after the conversion, so it is in screen pixels and not world units.
    // Down and up get a frame each, so that the guide sees a press and then a release.
    void Press(Vec3 world, Vec2 offsetPixels = {}) {
        Vec2 p = Screen::WorldToScreenPoint(world) + offsetPixels;
        Input::Get().PointerDown(p);
        h.Frames(1);
        Input::Get().PointerUp(p);
        h.Frames(1);
    }
    // The reference points into the component in the scene and is valid only as long as that scene
    // is.
    const GuideInfo& Hint(int i) {
        return h.Find("Canvas/Hints")->GetComponents<HintHolder>()[size_t(i)]->hint;
    }
    // Fading changes this alpha and not the active flag, so Shown cannot tell whether the arrow is
    // visible.
    float ArrowAlpha() { return g->arrow->GetGameObject()->GetComponent<CanvasGroup>()->alpha; }

    stage::testing::Harness h;
    Guide* g = nullptr;
    Vec3 a, b;
};

TEST_F(GuideTest, StartsHiddenAsTheSceneInstance) {
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->circle));
    EXPECT_FALSE(Shown(g->arrow));
    EXPECT_FALSE(Shown(g->particleCircle));
    ASSERT_TRUE(g->finger);
    EXPECT_EQ(g->finger->Parent(), g->hand.Get()) << "the finger rocks with the hand";
}

TEST_F(GuideTest, TappingHandEndsByItselfAfterSixTaps) {
    g->CreateAt(h.Find("Canvas/A")->GetTransform());
    EXPECT_TRUE(Shown(g->hand));
    EXPECT_TRUE(Shown(g->circle));
    EXPECT_TRUE(Near(g->hand->Position(), a));
    EXPECT_TRUE(Near(g->circle->Position(), a));
    EXPECT_TRUE(Near(g->ClickPosition->Position(), a));
    float maxAngle = 0;
    int frames = 0;
    // The count goes up only while the hand is shown, so it ends as the number of frames run until
    // it hid. The cap is 4 s, far above the expected 1.2 s.
    while (Shown(g->hand) && frames++ < 240) {
        h.Frames(1);
        float z = g->finger->LocalEulerAngles().z;
        // Angles past 180 are turned into negative ones: a finger at -30 may read as 330, and
        // without this the maximum would come out as 330.
        maxAngle = std::max(maxAngle, std::fabs(z > 180 ? z - 360 : z));
    }
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->circle));
    EXPECT_EQ(g->DisplayCount(), Guide::kTapCount);
    EXPECT_NEAR(maxAngle, 30, 0.5f) << "the finger rocks between +30 and -30 degrees";
    // Six taps of 0.2 s are 72 frames; two frames are allowed for rounding at the start and end.
    EXPECT_GT(frames, int(1.2f * 60) - 2) << "six taps of 0.2 s";
}

TEST_F(GuideTest, NewTapHintMovesAtOnceAndRestartsTheCount) {
    g->CreateAt(a);
    h.Seconds(0.5f);
    ASSERT_GT(g->DisplayCount(), 0);
    g->CreateAt(b);
    EXPECT_EQ(g->DisplayCount(), 0);
    EXPECT_TRUE(Near(g->hand->Position(), b));
    EXPECT_TRUE(Near(g->circle->Position(), b));
    // The first hint is now 1.5 s old, past its 1.2 s, while the new one is only 1 s old and has
    // its sixth tap still to finish.
    h.Seconds(1.0f);  // the first hint's taps would have run out by now
    EXPECT_TRUE(Shown(g->hand)) << "the replaced cycle does not end the new hint";
    EXPECT_LT(g->DisplayCount(), Guide::kTapCount);
    UntilHandHides(1.5f);
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_EQ(g->DisplayCount(), Guide::kTapCount);
}

TEST_F(GuideTest, PressOutsideTheSpotKeepsTheHintAndInsideEndsIt) {
    g->CreateAt(a);
    // B is 8 units from the guided spot. This press has to come first, while the log is still
    // without the message that the later press adds.
    Press(b);
    EXPECT_TRUE(Shown(g->hand));
    EXPECT_FALSE(Log::Contains("点上了"));
    Press(a, {40, -35});  // inside the 180 x 180 spot, off its centre
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->circle));
    EXPECT_TRUE(Log::Contains("点上了"));
    // Count and angle are kept from the moment the hint ended. Half a second would fit two more
    // taps, so a cycle still running would change them.
    const int count = g->DisplayCount();
    const float angle = g->finger->LocalEulerAngles().z;
    h.Seconds(0.5f);
    EXPECT_EQ(g->DisplayCount(), count) << "the taps stop with the hint";
    EXPECT_EQ(g->finger->LocalEulerAngles().z, angle);
}

TEST_F(GuideTest, GlidingHandHidesOnArrival) {
    g->CreateAt(a, b);
    EXPECT_TRUE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->circle)) << "no ring for a glide";
    EXPECT_TRUE(Near(g->ClickPosition->Position(), a));
    // Half of the 0.5 s glide. The hand must have left A and not yet reached B, by at least half a
    // unit each way, which rules out a jump to either end.
    h.Seconds(0.25f);
    const float x = g->hand->Position().x;
    EXPECT_GT(x, a.x + 0.5f);
    EXPECT_LT(x, b.x - 0.5f);
    const float took = UntilHandHides(1);
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_TRUE(Near(g->hand->Position(), b));
    // About 0.25 s of the glide remain, and the bound leaves roughly 0.1 s to spare.
    EXPECT_LT(took, 0.35f) << "hidden as soon as it arrives, after 0.5 s in all";
}

TEST_F(GuideTest, GlideReplacesARunningTapHint) {
    g->CreateAt(a);
    h.Seconds(0.9f);  // close to the sixth tap
    g->CreateAt(a, b);
    EXPECT_FALSE(Shown(g->circle));
    // 1.3 s after the tap hint began its six taps would be over, while the glide, 0.4 s old, still
    // has 0.1 s to go.
    h.Seconds(0.4f);
    EXPECT_TRUE(Shown(g->hand)) << "the old taps must not cut the glide short";
    UntilHandHides(1);
    EXPECT_TRUE(Near(g->hand->Position(), b));
}

TEST_F(GuideTest, ArrowBouncesTheSameWhereverItStandsAndFadesOut) {
    // Runs the arrow at `at` for 3 s and returns how far it rose above and fell below its starting
    // point. The start is read before any frame runs, while the arrow is still at rest.
    auto bounce = [&](Vec3 at) {
        g->CreateArrowAt(at);
        const Vec3 rest = g->arrow->Position();
        float high = 0, low = 0;
        for (int f = 0; f < 60 * 3; ++f) {
            h.Frames(1);
            high = std::max(high, g->arrow->Position().y - rest.y);
            low = std::min(low, g->arrow->Position().y - rest.y);
            EXPECT_NEAR(g->arrow->Position().x, rest.x, 1e-4f) << "only up and down";
        }
        return std::pair{high, low};
    };
    const auto [highA, lowA] = bounce(a);
    // A spot far from A in both directions, so a bounce that depended on the position itself would
    // give a different height here.
    const auto [highB, lowB] = bounce(b + Vec3{3, 2, 0});
    const float amplitude = Guide::kArrowBounce * 0.01f;  // UI units to world units
    EXPECT_NEAR(highA, amplitude, 0.05f);
    EXPECT_NEAR(highA, highB, 0.02f);
    EXPECT_NEAR(lowA, lowB, 0.02f);
    EXPECT_LE(highA, amplitude + 1e-4f);
}

TEST_F(GuideTest, ArrowFadesInStaysAndFadesOutButStaysActiveUntilEnd) {
    g->CreateArrowAt(b);
    EXPECT_TRUE(Shown(g->arrow));
    EXPECT_TRUE(Near(g->arrow->Position(), b));
    EXPECT_TRUE(Near(g->ClickPosition->Position(), b));
    h.Seconds(0.6f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1);
    // 2.1 s after the start the arrow is still opaque; the next wait takes it to 3.3 s, by which
    // time the fade out must be complete.
    h.Seconds(1.5f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 1) << "held for 2 s";
    h.Seconds(1.2f);
    EXPECT_FLOAT_EQ(ArrowAlpha(), 0);
    EXPECT_TRUE(Shown(g->arrow)) << "transparent, still active";
    g->End();
    EXPECT_FALSE(Shown(g->arrow));
}

TEST_F(GuideTest, ParticleRingShowsForOneSecondAndEndLeavesIt) {
    g->CreateParticleAt(b);
    EXPECT_TRUE(Shown(g->particleCircle));
    EXPECT_TRUE(Near(g->particleCircle->Position(), b));
    EXPECT_TRUE(Near(g->ClickPosition->Position(), b));
    h.Frames(2);
    EXPECT_GT(g->particleCircle->GetGameObject()->GetComponent<ParticleSystem>()->ParticleCount(),
              0);
    g->End();
    EXPECT_TRUE(Shown(g->particleCircle)) << "End leaves the particle ring alone";
    h.Seconds(0.6f);
    g->CreateParticleAt(a);
    // The first ring began more than 1.2 s ago, so its own timer would have hidden the ring by
    // now. The second is 0.6 s old and ends during the next 0.5 s.
    h.Seconds(0.6f);
    EXPECT_TRUE(Shown(g->particleCircle)) << "the second ring gets its own second";
    h.Seconds(0.5f);
    EXPECT_FALSE(Shown(g->particleCircle));
}

TEST_F(GuideTest, GuideInfoPlaysEachKindOfHint) {
    EXPECT_TRUE(Hint(0).isNull());
    // Playing an empty hint must leave the hand and the arrow hidden.
    Hint(0).Play();
    h.Frames(1);
    EXPECT_FALSE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->arrow));

    EXPECT_FALSE(Hint(1).isNull());
    Hint(1).Play();
    EXPECT_TRUE(Shown(g->hand));
    EXPECT_TRUE(Shown(g->circle));
    EXPECT_TRUE(Near(g->hand->Position(), a));
    // Ending each hint before the next one keeps a part left showing from passing for the work of
    // the new hint.
    g->End();

    Hint(2).Play();
    EXPECT_TRUE(Shown(g->arrow));
    EXPECT_TRUE(Near(g->arrow->Position(), b));
    g->End();

    Hint(3).Play();
    EXPECT_TRUE(Shown(g->hand));
    EXPECT_FALSE(Shown(g->circle));
    UntilHandHides(1);
    EXPECT_TRUE(Near(g->hand->Position(), b));

    Transform* c = h.Find("Canvas/C")->GetTransform();
    Hint(4).Play();
    h.Seconds(0.2f);
    // DeltaAngle gives the signed shortest turn, so a small swing to the negative side, read as
    // 358 for instance, counts as 2 degrees and not as 358.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, c->LocalEulerAngles().z)), 1) << "shaking";
}

// Uses its own harness instead of the GuideTest fixture, whose scene always contains a guide.
TEST(GuideInfoTest, HintsThatNeedAGuideAreSkippedWithoutOne) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Spot", "transform": {}}]})"));
    h.Frames(1);
    // Also requires that guides from scenes loaded by earlier tests no longer count as the
    // instance.
    ASSERT_EQ(Guide::Instance(), nullptr);
    GuideInfo info;
    info.guideType = GuideType::Click;
    info.clickTran = h.Find("Spot")->GetTransform();
    info.Play();
    EXPECT_TRUE(Log::Contains("GuideInfo: the scene has no Guide"));
    // The same object is reused, so only the kind of hint and its target differ between the
    // skipped case and the one that plays.
    info.guideType = GuideType::Shake;
    info.shakeTran = info.clickTran;
    info.Play();
    h.Seconds(0.1f);
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, info.shakeTran->LocalEulerAngles().z)), 1)
        << "a shake needs no guide";
}

}  // namespace
