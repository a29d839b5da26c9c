// The school garden's prize wheel and hatching bird: where the wheel stops, which bird
// hatches, presses that must do nothing, and the bird's stages.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/chapters/chapter5/bird_ctrl.h"
#include "game/chapters/chapter5/chapter_manager.h"
#include "game/chapters/chapter5/prize_wheel.h"
#include "game/presentation/show_effects.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// The difference of two angles, in (-180, 180].
float AngleGap(float a, float b) {
    // std::fmod keeps the sign of its first argument, so d starts anywhere between -360 and 360
    // and one correction is enough. For 10 and 350 it is -340, which becomes 20. The tests compare
    // angles through this gap, as the same position of the disc can read as 345 or as -15.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Builds six sibling objects, numbered 0 to 5 after the name, as a comma-separated run without
// brackets or a trailing comma; the caller puts the commas between runs. They start inactive, so a
// character seen active later was switched on by the code under test.
std::string Characters(const char* name, const char* animation, bool loop) {
    std::string out;
    for (int i = 0; i < 6; ++i)
        out += std::string(i ? ", " : "") + R"({"name": ")" + name + std::to_string(i) +
               R"(", "active": false, "components": [{"type": "SkeletonAnimation",
                   "skeleton": "Skeletons/Bird", "animation": ")" + animation + R"(", "loop": )" +
               (loop ? "true" : "false") + "}]}";
    return out;
}

// Builds a JSON array of n references whose paths end in 0 to n - 1, in that order. The index in
// the array therefore equals the number in the object's name, which the tests rely on when they
// look up "Hatch4" for bird 4.
std::string List(const char* prefix, int n, const char* component = nullptr) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        std::string path = std::string("\"") + prefix + std::to_string(i) + "\"";
        // The path already carries its own quotes here, so it goes into the object form without
        // new ones.
        if (component) path = R"({"object": )" + path + R"(, "component": ")" + component + "\"}";
        out += (i ? ", " : "") + path;
    }
    return "[" + out + "]";
}

// The wheel (twelve prizes on its disc, a spin button, sparkles), the bird with six hatching
// and six flying characters, six resting pictures and a two-point flight path, and the
// manager that hatches the bird when the wheel is done.
std::string WheelScene(int count = 0) {
    std::string items;
    for (int i = 0; i < 12; ++i)
        items += std::string(i ? ", " : "") + R"({"name": "Item)" + std::to_string(i) +
                 R"(", "rect": {"size": [60, 60]}, "components": [{"type": "Image"}]})";
    std::string rests;
    for (int i = 0; i < 6; ++i)
        rests += std::string(i ? ", " : "") + R"({"name": "Rest)" + std::to_string(i) +
                 R"(", "rect": {}, "active": false})";
    return R"(
    {"name": "Wheel", "rect": {"size": [600, 600]}, "components": [{"type": "Lv5ZhuanPanGameCtrl",
        "zhou": "Canvas/Wheel/Disc", "startBtn": "Canvas/Wheel/Hint/Button", "count": )" +
           std::to_string(count) + R"(,
        "items": )" + List("Canvas/Wheel/Disc/Item", 12) + R"(,
        "itemMovePos": "Canvas/Pocket", "particle": "Canvas/Wheel/Sparkles",
        "birdCtrl": {"object": "Canvas/Bird", "component": "Lv5BirdCtrl"}}],
     "children": [
       {"name": "Disc", "rect": {"size": [500, 500]}, "children": [)" + items + R"(]},
       {"name": "Hint", "rect": {"size": [160, 160]}, "components": [{"type": "UIScaleAnim", "autoStart": false,
           "scaleMin": [0.9, 0.9, 1], "scaleMax": [1.1, 1.1, 1], "durationMin": 0.5, "durationMax": 0.5}],
        "children": [{"name": "Button", "rect": {"size": [160, 160]}, "components": [{"type": "Image"}]}]},
       {"name": "Sparkles", "rect": {}, "components": [{"type": "ParticleSystem", "playOnAwake": false}]}
     ]},
    {"name": "Pocket", "rect": {"pos": [700, -400]}},
    {"name": "Bird", "rect": {}, "components": [{"type": "Lv5BirdCtrl",
        "anim1Array": )" + List("Canvas/Bird/Hatch", 6, "SkeletonAnimation") + R"(,
        "anim2Array": )" + List("Canvas/Bird/Fly", 6, "SkeletonAnimation") + R"(,
        "idleTrans": )" + List("Canvas/Bird/Rest", 6) + R"(,
        "movePath": {"object": "Canvas/Bird", "component": "UIMovePath"}},
       {"type": "UIMovePath", "posArray": ["Canvas/Pocket", "Canvas/Wheel"], "timeArray": [0.5, 0.5]}],
     "children": [)" + Characters("Hatch", "hatch", false) + ", " + Characters("Fly", "fly", true) +
           ", " + rests + R"(]},
    {"name": "Lv5", "components": [{"type": "Lv5GameManager",
        "zhuanPanGameCtrl": {"object": "Canvas/Wheel", "component": "Lv5ZhuanPanGameCtrl"},
        "bird": {"object": "Canvas/Bird", "component": "Lv5BirdCtrl"}}]})";
}

// Each test loads its own canvas, in some cases many times over. The accessors therefore look the
// components up by path at each call instead of keeping pointers from an earlier load.
class Chapter5Test : public ViewTest {
protected:
    Lv5ZhuanPanGameCtrl* Wheel() {
        return h.Find("Canvas/Wheel")->GetComponent<Lv5ZhuanPanGameCtrl>();
    }
    Lv5BirdCtrl* Bird() { return h.Find("Canvas/Bird")->GetComponent<Lv5BirdCtrl>(); }

    // Plays the wheel and waits until its button takes a press.
    void OpenWheel(int count = 0) {
        // The count goes into the scene text, so the wheel starts as if that many spins were
        // already done: with 2 the next press is the third and last spin. The extra 0.1 s carries
        // the clock past the arming moment. A failed assertion here marks the test as failed but
        // returns only from this helper.
        LoadCanvas(WheelScene(count));
        Wheel()->Play();
        h.Seconds(Lv5ZhuanPanGameCtrl::kArmDelay + 0.1f);
        ASSERT_TRUE(Wheel()->IsArmed());
    }
    // Presses the spin button and runs until the disc rests; false when it never does.
    bool Spin() {
        // The tap fails the spin at once if it cannot be made. After that the wheel gets 600
        // frames, 10 s at 60 frames a second, and the method returns on the first frame that finds
        // the disc at rest, so callers can still see what happens right after the stop. True says
        // that the disc rests, not which segment was drawn.
        if (!h.Tap("Canvas/Wheel/Hint/Button")) return false;
        for (int f = 0; f < 60 * 10; ++f) {
            h.Frames(1);
            if (!Wheel()->IsSpinning()) return true;
        }
        return false;
    }
    float DiscAngle() { return Wheel()->DiscAngle(); }
};

TEST_F(Chapter5Test, AFixedSeedStopsOnTheSegmentItReportsAndItsPrizeFliesOff) {
    for (uint32_t seed : {1u, 2u, 7u, 42u, 1234u}) {
        std::vector<int> stops;
        OpenWheel();
        // Seeding comes after the wheel is loaded and armed, so random numbers drawn during that
        // time cannot shift the ones the spins use. The replay below keeps the same order.
        Random::Seed(seed);
        // Only two spins, because the third one stops on a bird segment, which is odd, and would
        // break the check for an even one.
        for (int spin = 0; spin < 2; ++spin) {
            // Cleared for each spin, so the message of the spin before cannot satisfy the check.
            // The number logged is the count before the spin is added: the first spin logs
            // "Count:0".
            Log::Clear();
            ASSERT_TRUE(Spin()) << "seed " << seed;
            const int segment = Wheel()->LastSegment();
            stops.push_back(segment);
            EXPECT_EQ(segment % 2, 0) << "a prize segment, seed " << seed;
            EXPECT_NEAR(AngleGap(DiscAngle(), Wheel()->RestAngle(segment)), 0, 0.05f)
                << "seed " << seed << " segment " << segment;
            EXPECT_TRUE(Log::Contains("Count:" + std::to_string(spin)));
            // The copy hangs under the wheel and not under the disc that holds the original item.
            // It has to be looked up right after the stop, as it is gone 2.2 s later.
            GameObject* copy = h.Find("Canvas/Wheel/Item" + std::to_string(segment) + "(Clone)");
            ASSERT_NE(copy, nullptr) << "the prize of segment " << segment << " flies off";
            h.Seconds(2.2f);
            EXPECT_FALSE(copy->IsAlive() && !copy->IsDestroying()) << "and goes";
            EXPECT_TRUE(Wheel()->IsArmed());
        }
        // The same seed and the same presses give the same stops.
        OpenWheel();
        Random::Seed(seed);
        // The replay makes the same presses with the same waits; one more or one fewer draw in
        // between would change the second stop.
        std::vector<int> again;
        for (int spin = 0; spin < 2; ++spin) {
            ASSERT_TRUE(Spin());
            again.push_back(Wheel()->LastSegment());
            h.Seconds(2.2f);
        }
        EXPECT_EQ(again, stops) << "seed " << seed;
    }
}

TEST_F(Chapter5Test, EveryOneOfTheSixBirdsCanHatch) {
    std::set<int> hatched;
    // The seeds are fixed, so the outcome is the same on each run. If the wheel's use of random
    // numbers changes, these 40 seeds must still reach all six birds, or the range has to grow.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        OpenWheel(2);  // the third spin
        Random::Seed(seed);
        ASSERT_TRUE(Spin()) << "seed " << seed;
        const int segment = Wheel()->LastSegment();
        ASSERT_EQ(segment % 2, 1) << "a bird segment, seed " << seed;
        EXPECT_NEAR(AngleGap(DiscAngle(), Wheel()->RestAngle(segment)), 0, 0.05f);
        // The wheel has already handed the bird its number when the disc comes to rest, before the
        // finish delay runs. Odd segments map to birds in order: 1 gives 0, 7 gives 3, 11 gives 5.
        const int bird = Bird()->id;
        EXPECT_EQ(bird, (segment - 1) / 2);
        hatched.insert(bird);
        // 1 s to the manager, which plays the bird: its hatching character shows.
        h.Seconds(Lv5ZhuanPanGameCtrl::kFinishDelay + 0.2f);
        for (int b = 0; b < 6; ++b)
            EXPECT_EQ(h.Find("Canvas/Bird/Hatch" + std::to_string(b))->ActiveSelf(), b == bird)
                << "seed " << seed;
    }
    EXPECT_EQ(hatched, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Chapter5Test, ATapWhileTheWheelSpinsOrSlowsDoesNothing) {
    OpenWheel();
    Random::Seed(5);
    ASSERT_TRUE(h.Tap("Canvas/Wheel/Hint/Button"));
    EXPECT_TRUE(Wheel()->IsSpinning());
    EXPECT_FALSE(Wheel()->IsArmed());
    // Taken after the accepted press, so it already includes that spin's sound; any later increase
    // means that a second spin began.
    const int spinSounds = stage::testing::PlayedCount(Lv5ZhuanPanGameCtrl::kSpinSound);
    // Taps all along the spin (3 s) and the slow-down, and Run called by name.
    for (int i = 0; i < 12 && Wheel()->IsSpinning(); ++i) {
        h.Tap("Canvas/Wheel/Hint/Button");
        // This reaches Run without the button, so the refusal has to come from the wheel's own
        // state.
        Wheel()->CallMethod("Run");
        h.Seconds(0.3f);
    }
    for (int f = 0; f < 600 && Wheel()->IsSpinning(); ++f) h.Frames(1);
    ASSERT_FALSE(Wheel()->IsSpinning());
    EXPECT_EQ(Wheel()->count, 1) << "one spin";
    EXPECT_EQ(stage::testing::PlayedCount(Lv5ZhuanPanGameCtrl::kSpinSound), spinSounds);
    EXPECT_NEAR(AngleGap(DiscAngle(), Wheel()->RestAngle(Wheel()->LastSegment())), 0, 0.05f)
        << "the stop was not disturbed";
}

// The button's pulse asks for a press only while one counts: still until the wheel is armed,
// pulsing while it waits, back at rest while it spins and after the third spin.
TEST_F(Chapter5Test, TheButtonPulsesOnlyWhileAPressCounts) {
    LoadCanvas(WheelScene());
    Transform* hint = h.Find("Canvas/Wheel/Hint")->GetTransform();
    // The hint, parent of the button, pulses between 0.9 and 1.1, so the gap is at most about 0.1
    // and is 0 at rest. A pulse also passes through 1 on its way, so the "waiting" checks depend
    // on the moment they sample: changing the durations in the scene or the waits can move them
    // onto that crossing.
    auto scaleGap = [&] { return std::fabs(hint->LocalScale().x - 1.0f); };
    Wheel()->Play();
    h.Seconds(0.5f);
    EXPECT_LT(scaleGap(), 1e-3f) << "not armed yet";
    h.Seconds(Lv5ZhuanPanGameCtrl::kArmDelay);
    ASSERT_TRUE(Wheel()->IsArmed());
    h.Seconds(0.3f);
    EXPECT_GT(scaleGap(), 0.02f) << "waiting for a press";
    Random::Seed(3);
    for (int spin = 0; spin < Lv5ZhuanPanGameCtrl::kSpins; ++spin) {
        ASSERT_TRUE(h.Tap("Canvas/Wheel/Hint/Button"));
        h.Seconds(1.0f);
        EXPECT_TRUE(Wheel()->IsSpinning());
        EXPECT_LT(scaleGap(), 1e-3f) << "spin " << spin << ": at rest while it turns";
        // After the first two spins the loop ends when the wheel arms again. After the third it
        // never does, so the count ends the loop instead.
        for (int f = 0; f < 600 && !Wheel()->IsArmed() && Wheel()->count < Lv5ZhuanPanGameCtrl::kSpins; ++f)
            h.Frames(1);
        if (spin + 1 < Lv5ZhuanPanGameCtrl::kSpins) {
            ASSERT_TRUE(Wheel()->IsArmed());
            h.Seconds(2.5f);  // the prize has flown off the button
            EXPECT_GT(scaleGap(), 0.02f) << "spin " << spin << ": waiting for the next press";
        }
    }
    h.Seconds(1.0f);
    EXPECT_LT(scaleGap(), 1e-3f) << "after the third spin";
}

TEST_F(Chapter5Test, ThreeSpinsAndNoMore) {
    OpenWheel();
    Random::Seed(9);
    // Cleared once, before the loop, so that the count of "Finish:2" covers all three spins.
    Log::Clear();
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(Spin()) << spin;
        h.Seconds(0.5f);
    }
    EXPECT_EQ(Wheel()->count, 3);
    EXPECT_EQ(Log::Count("Finish:2"), 1);
    EXPECT_FALSE(Wheel()->IsArmed());
    h.Seconds(Lv5ZhuanPanGameCtrl::kFinishDelay);  // the manager hatches the bird
    // The resting angle and the hatching sound are noted only after the finish delay has passed,
    // so that what follows is compared with a settled state.
    const float rest = DiscAngle();
    const int hatchSounds = stage::testing::PlayedCount(Lv5BirdCtrl::kSound);
    EXPECT_EQ(hatchSounds, 1);
    h.Tap("Canvas/Wheel/Hint/Button");
    Wheel()->CallMethod("Run");
    Wheel()->StandByNextTime();  // re-arming after the end does nothing either
    h.Tap("Canvas/Wheel/Hint/Button");
    // Long enough for a wrongly accepted press to turn the disc, and for the finish delay to run
    // out again and hatch a second bird.
    h.Seconds(5);
    EXPECT_FALSE(Wheel()->IsSpinning());
    EXPECT_EQ(Wheel()->count, 3);
    EXPECT_NEAR(AngleGap(DiscAngle(), rest), 0, 0.01f);
    EXPECT_EQ(stage::testing::PlayedCount(Lv5BirdCtrl::kSound), hatchSounds)
        << "the bird hatched once, before";
}

TEST_F(Chapter5Test, TheStopEndsOnTheSegmentFromAnyAngleWithTheLastThreeStepsAtHalfSpeed) {
    struct Case {
        float startAngle;
        int segment;
    } cases[] = {{0, 0}, {10, 5}, {359.5f, 11}, {180, 6}, {-75, 3}, {44.9f, 1}};
    for (const Case& c : cases) {
        LoadCanvas(WheelScene());
        // The disc is set by hand and the stop is called directly, without a press, so only the
        // slow-down runs and its start angle is known exactly.
        Wheel()->zhou->SetLocalEulerAngles({0, 0, c.startAngle});
        Wheel()->StopWithIndex(c.segment);
        // Turn per frame: early on, and over the last three steps (0.6 s at the defaults).
        float last = DiscAngle();
        std::vector<float> turns;
        for (int f = 0; f < 600 && Wheel()->IsSpinning(); ++f) {
            h.Frames(1);
            float now = DiscAngle();
            // The gap is taken frame by frame, so a reading that wraps past 360 does not show up
            // as a jump of nearly a full turn.
            turns.push_back(std::abs(AngleGap(now, last)));
            last = now;
        }
        ASSERT_FALSE(Wheel()->IsSpinning()) << c.startAngle;
        EXPECT_NEAR(AngleGap(DiscAngle(), Wheel()->RestAngle(c.segment)), 0, 0.05f)
            << "from " << c.startAngle << " to segment " << c.segment;
        // Guards the two indexed reads below. The shortest case, from 0 to segment 0, takes 90
        // frames.
        ASSERT_GT(turns.size(), 50u) << "from " << c.startAngle << " to segment " << c.segment;
        // Steps of about 30 degrees: the whole turn over its step count, rounded half to even
        // (-375 from 0 is 12 steps of 31.25), each taking 0.1 s, the last three 0.2 s.
        float start = std::fmod(c.startAngle + 360.0f, 360.0f);
        // The turn is one full circle plus 15 degrees, half of a 30 degree segment, plus 30 for
        // each segment and whatever the disc had already turned. From 10 to segment 5 it is -150 -
        // 375 - 10 = -535, which makes 18 steps of about 29.7 degrees.
        float turn = -30.0f * float(c.segment) - 375 - start;
        float step = std::abs(turn / std::abs(std::nearbyint(turn / 30)));
        EXPECT_NEAR(turns[5], step / 6, 0.02f) << "full speed, from " << c.startAngle;
        // The slow part is three steps of 12 frames, so the tenth frame from the end lies well
        // inside its 36 frames.
        EXPECT_NEAR(turns[turns.size() - 10], step / 12, 0.02f) << "half speed at the end";
        // A slow step takes as long as two fast ones, hence the 3 added to the step count. For 12
        // steps that is 9 fast ones of 6 frames and 3 slow ones of 12, 54 + 36 = 90, the same as
        // (12 + 3) * 6.
        EXPECT_EQ(turns.size(), size_t(std::lround((std::abs(turn) / step + 3) * 6)))
            << "the frames of the fast steps and of the slow three";
    }
}

TEST_F(Chapter5Test, TheBirdHatchesFliesAlongItsPathAndRests) {
    LoadCanvas(WheelScene());
    Lv5BirdCtrl* bird = Bird();
    // The number is set by hand in place of the wheel and must be there before Play, which picks
    // the characters by it.
    bird->id = 4;
    bird->Play();
    h.Frames(1);
    GameObject* hatch = h.Find("Canvas/Bird/Hatch4");
    GameObject* fly = h.Find("Canvas/Bird/Fly4");
    EXPECT_TRUE(hatch->ActiveSelf());
    EXPECT_EQ(hatch->GetComponent<SkeletonAnimation>()->Current(), "hatch");
    h.Seconds(bird->time1);
    EXPECT_FALSE(hatch->ActiveSelf());
    EXPECT_TRUE(fly->ActiveSelf());
    EXPECT_TRUE(fly->GetComponent<SkeletonAnimation>()->IsPlaying());
    EXPECT_FALSE(h.Find("Canvas/Bird/Rest4")->ActiveSelf());
    h.Seconds(Lv5BirdCtrl::kFlightDelay + 1.2f);  // the path: two legs of 0.5 s
    EXPECT_FALSE(fly->ActiveSelf());
    EXPECT_TRUE(h.Find("Canvas/Bird/Rest4")->ActiveSelf());
    for (int b = 0; b < 6; ++b) {
        if (b == 4) continue;
        EXPECT_FALSE(h.Find("Canvas/Bird/Hatch" + std::to_string(b))->ActiveSelf());
    }
}

TEST_F(Chapter5Test, ABirdWithoutItsEntriesIsReportedAndNothingHatches) {
    LoadCanvas(WheelScene());
    Lv5BirdCtrl* bird = Bird();
    // The arrays hold entries 0 to 5, so 6 is the first number without one.
    bird->id = 6;
    Log::Clear();
    bird->Play();
    h.Seconds(4);
    EXPECT_TRUE(Log::Contains("no anim1Array entry for bird 6"));
    for (int b = 0; b < 6; ++b) {
        EXPECT_FALSE(h.Find("Canvas/Bird/Hatch" + std::to_string(b))->ActiveSelf());
        EXPECT_FALSE(h.Find("Canvas/Bird/Fly" + std::to_string(b))->ActiveSelf());
    }
}

// The manager around the wheel: the wheel opens 2 s after the principal leaves; when it is
// done the bird hatches, and the principal and the last dialogue follow at 8 s and 10 s.
TEST_F(Chapter5Test, TheManagerOpensTheWheelAndHatchesTheBirdWhenItIsDone) {
    LoadCanvas(WheelScene() + R"(,
      {"name": "Principal", "rect": {}},
      {"name": "Smoke", "rect": {}, "components": [{"type": "DisplayWithSmoke", "targetTran": "Canvas/Principal"}]},
      {"name": "Home", "rect": {"pos": [-500, 0]}, "children": [{"name": "Girl", "rect": {"pos": [30, 40]}}]},
      {"name": "Garden", "rect": {"pos": [400, 0]}})");
    // The smoke, the heroine and her new place are wired here, as the scene text leaves these
    // fields of the manager unset. The last dialogue stays unset on purpose of the check below:
    // the message about plot4 shows when its turn comes.
    auto* manager = h.Find("Canvas/Lv5")->GetComponent<Lv5GameManager>();
    manager->yuanZhang = h.Find("Canvas/Smoke")->GetComponent<DisplayWithSmoke>();
    manager->people = h.Find("Canvas/Home/Girl")->GetTransform();
    manager->peopleSlotInNewScene = h.Find("Canvas/Garden")->GetTransform();

    manager->BeforeSceneChange();
    // Finding her under Garden shows that her parent changed, and the local x of 0 that her old
    // offset of 30 was dropped.
    GameObject* girl = h.Find("Canvas/Garden/Girl");
    ASSERT_NE(girl, nullptr) << "the heroine moved to the second place";
    EXPECT_NEAR(girl->GetTransform()->LocalPosition().x, 0, 1e-4f);

    manager->ZhuanPanGameStart();
    h.Seconds(Lv5GameManager::kWheelDelay - 0.2f);
    EXPECT_FALSE(Wheel()->IsArmed());
    h.Seconds(0.3f + Lv5ZhuanPanGameCtrl::kArmDelay);
    EXPECT_TRUE(Wheel()->IsArmed()) << "the wheel opened and took the button";

    Random::Seed(3);
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_TRUE(Spin());
        h.Seconds(0.5f);
    }
    // Together with the half second after the third spin this passes the finish delay by 0.5 s,
    // and the later waits count from there.
    h.Seconds(Lv5ZhuanPanGameCtrl::kFinishDelay);
    const int bird = Bird()->id;
    EXPECT_TRUE(h.Find("Canvas/Bird/Hatch" + std::to_string(bird))->ActiveSelf());
    EXPECT_EQ(stage::testing::PlayedCount(Lv5BirdCtrl::kSound), 1);

    GameObject* principal = h.Find("Canvas/Principal");
    EXPECT_LT(Alpha(principal), 0.01f) << "the principal left in smoke";
    Log::Clear();
    h.Seconds(Lv5GameManager::kPrincipalBackDelay + 1.0f);  // the bird hatched 0.5 s ago
    EXPECT_GT(Alpha(principal), 0.99f) << "and is back 8 s after the bird, in smoke";
    EXPECT_FALSE(Log::Contains("plot4 is missing")) << "not yet";
    // Brings the time since the hatching to 0.5 + 9 + 1.2 = 10.7 s, just past the dialogue's 10 s;
    // the check before it was made at 9.5 s.
    h.Seconds(Lv5GameManager::kPlot4Delay - Lv5GameManager::kPrincipalBackDelay - 1.0f + 0.2f);
    EXPECT_TRUE(Log::Contains("plot4 is missing")) << "the last dialogue's turn came at 10 s";
}

}  // namespace
}  // namespace wl::testing
