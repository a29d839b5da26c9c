// The player on the fixed-step clock: looping, finishing, blending, draw order and lifetime.
#include <gtest/gtest.h>

#include "stage/core/data_context.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/render/sprite_renderer.h"
#include "stage/skeleton/skeleton_animation.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;

namespace {

// A wing that flaps from 0 to 90 degrees over a second, a tail that swaps in front of the
// body half way, and an eye that closes for the last fifth.
constexpr const char* kFlapper = R"({
  "bones": [{"name": "root"}, {"name": "wing", "parent": "root", "x": 100}],
  "parts": [{"name": "body", "bone": "root", "art": "common/star"},
            {"name": "tail", "bone": "root", "art": "common/star"},
            {"name": "eye", "bone": "wing", "art": "common/star", "order": 5}],
  "animations": {
    "flap": {"duration": 1,
             "bones": {"wing": {"rotate": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]}},
             "parts": {"tail": {"order": [{"t": 0, "v": -1}, {"t": 0.5, "v": 1}]},
                       "eye": {"visible": [{"t": 0, "v": true}, {"t": 0.8, "v": false}]}}},
    "rest": {"duration": 0.5,
             "bones": {"wing": {"rotate": [{"t": 0, "v": -40}]}}}
  }
})";

// GoogleTest makes a new fixture for each test, so the harness and its scene are not shared
// between tests. The tests move time in two ways: Advance steps one player directly by an exact
// amount, while h.Seconds and h.Frames run the harness, so listeners, destruction and copies go
// through the same path as in a running scene.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { h.LoadSceneJson(R"({"objects": []})"); }

    // Hands the parsed kFlapper straight to SetSkeleton, so no skeleton asset is involved and
    // nothing plays until the test asks for it. Both names show up in expectations: "Bird" in the
    // wing's path and "Flapper.json" in the report of a missing animation, so renaming either
    // breaks those checks.
    SkeletonAnimation* MakeCharacter(const std::string& name = "Bird") {
        GameObject* o = GameObject::Create(name);
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->SetSkeleton(ReadSkeleton(Json::parse(kFlapper), "Flapper.json").data);
        return s;
    }
    // Reads the bone's transform rather than the player's pose, so a check on it also proves that
    // the sampled pose reached the scene objects.
    static float WingAngle(SkeletonAnimation* s) {
        return s->Bone("wing")->GetTransform()->LocalEulerAngles().z;
    }

    Harness h;
};

TEST_F(SkeletonAnimationTest, BuildsABoneTreeWithItsPartsUnderTheirBones) {
    SkeletonAnimation* s = MakeCharacter();
    GameObject* wing = s->Bone("wing");
    ASSERT_NE(wing, nullptr);
    // The player puts one node of its own, "Skeleton", between the character and the skeleton's
    // root bone.
    EXPECT_EQ(wing->Path(), "Bird/Skeleton/root/wing");
    EXPECT_EQ(s->Part("eye")->Parent(), wing);
    EXPECT_NEAR(wing->GetTransform()->LocalPosition().x, 1.0f, 1e-5f) << "100 px is one unit";
    ASSERT_NE(s->PartRenderer("body"), nullptr);
    EXPECT_NE(s->PartRenderer("body")->sprite, nullptr);
    EXPECT_EQ(s->Bone("nose"), nullptr);
}

TEST_F(SkeletonAnimationTest, OnACanvasAPixelIsAUnitAndTheTintReachesEveryPart) {
    GameObject* o = GameObject::Create("OnCanvas");
    auto* s = o->AddComponent<SkeletonAnimation>();
    // Scale and tint are set before SetSkeleton because the build uses them: with 1 pixel per unit
    // the wing's x of 100 stays 100, where the default gives 1.
    s->pixelsPerUnit = 1;
    s->color = Color(1, 1, 1, 0.25f);
    s->SetSkeleton(ReadSkeleton(Json::parse(kFlapper), "Flapper.json").data);
    EXPECT_NEAR(s->Bone("wing")->GetTransform()->LocalPosition().x, 100, 1e-3f);
    SpriteRenderer* body = s->PartRenderer("body");
    EXPECT_FLOAT_EQ(body->sprite->PixelsPerUnit(), 1);
    EXPECT_NEAR(body->LocalBounds().width, body->sprite->PixelSize().x, 1e-3f);
    for (const char* part : {"body", "tail", "eye"})
        EXPECT_FLOAT_EQ(s->PartRenderer(part)->color.a, 0.25f) << part;
    // Nothing is advanced here: starting an animation already poses the character, and that is
    // enough to carry the new tint to the renderers.
    s->color = Color::White();
    s->PlayLoop("flap");
    EXPECT_FLOAT_EQ(body->color.a, 1) << "a change of tint shows with the next pose";
}

TEST_F(SkeletonAnimationTest, ALoopWrapsAndNeverFinishes) {
    SkeletonAnimation* s = MakeCharacter();
    int finished = 0;
    s->onFinish.AddListener([&](const std::string&) { ++finished; });
    ASSERT_TRUE(s->Play("flap", true));
    // The wing turns 90 degrees in one second, so half a second gives 45.
    s->Advance(0.5f);
    EXPECT_NEAR(WingAngle(s), 45, 0.01f);
    s->Advance(0.75f);  // 1.25 s: a quarter into the second round
    EXPECT_NEAR(s->TrackTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(WingAngle(s), 22.5f, 0.01f);
    // From 0.25 s this reaches 3.25 s, and the whole rounds must be taken off at once, not just a
    // single duration. The tolerance is wider than above to allow for float error in the larger
    // sum.
    s->Advance(3.0f);  // several rounds in one step
    EXPECT_NEAR(s->TrackTime(), 0.25f, 1e-3f);
    // Five more rounds, this time through the harness, so a finish fired at a wrap would be
    // counted.
    h.Seconds(5);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(SkeletonAnimationTest, FinishFiresOnceWithTheNameAndHoldsTheLastPose) {
    SkeletonAnimation* s = MakeCharacter();
    std::vector<std::string> finished;
    s->onFinish.AddListener([&](const std::string& name) { finished.push_back(name); });
    s->PlayOnce("flap");
    // Still 0.1 s short of the end of flap, so the event must not have fired yet.
    h.Seconds(0.9f);
    EXPECT_TRUE(finished.empty());
    // Runs far past the end at 1 s: an event repeated on later steps would show as a second entry
    // in the list.
    h.Seconds(2);
    ASSERT_EQ(finished, std::vector<std::string>{"flap"});
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_NEAR(WingAngle(s), 90, 0.01f);

    // Stopped, or replaced before its end: nothing fires.
    s->PlayOnce("flap");
    // Half way through flap. The second that follows Stop is longer than what was left, so a
    // finish that was only delayed would be caught too.
    h.Seconds(0.5f);
    s->Stop();
    h.Seconds(1);
    s->PlayOnce("flap");
    h.Seconds(0.5f);
    // The replacement loops, so it has no finish of its own and any new entry could only come from
    // the flap it cut off.
    s->PlayLoop("rest");
    h.Seconds(2);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SkeletonAnimationTest, AListenerMayPlayTheNextAnimationFromTheFinish) {
    SkeletonAnimation* s = MakeCharacter();
    int finished = 0;
    s->onFinish.AddListener([&](const std::string&) {
        // The count guards against an endless chain: rest also ends in this listener, and without
        // the check it would start itself again each time. Flap takes 1 s and rest 0.5 s, so both
        // end well within the 3 s below.
        if (++finished == 1) s->PlayOnce("rest");
    });
    s->PlayOnce("flap");
    h.Seconds(3);
    EXPECT_EQ(finished, 2) << "flap, then rest";
    EXPECT_EQ(s->Current(), "rest");
}

TEST_F(SkeletonAnimationTest, AMissingAnimationIsReportedAndWhatPlaysGoesOn) {
    SkeletonAnimation* s = MakeCharacter();
    s->PlayLoop("flap");
    // Drops earlier messages, so the check below can only find the report from this call to Play.
    Log::Clear();
    EXPECT_FALSE(s->Play("dance", true));
    EXPECT_TRUE(Log::Contains(
        "SkeletonAnimation on 'Bird': no animation 'dance' in skeleton 'Flapper.json'"));
    EXPECT_EQ(s->Current(), "flap");
    // Reaches Play by its name with one string argument, which must switch the animation just as a
    // direct call does.
    EXPECT_TRUE(s->CallMethod("Play", Value(std::string("rest"))));
    EXPECT_EQ(s->Current(), "rest");
}

TEST_F(SkeletonAnimationTest, BlendingMovesTheWeightOverTheMixTime) {
    SkeletonAnimation* s = MakeCharacter();
    // A mix time of 0 starts flap at full weight, so the blend below has a single, known source
    // pose.
    s->Play("flap", true, 0);
    s->Advance(0.5f);  // wing at 45
    ASSERT_TRUE(s->Play("rest", true, 0.2f));  // rest holds the wing at -40
    EXPECT_FLOAT_EQ(s->BlendWeight(), 0);
    struct Case {
        float step, weight, flapAngle;  // flap keeps running while it fades
    } cases[] = {{0.05f, 0.25f, 49.5f}, {0.05f, 0.5f, 54}, {0.05f, 0.75f, 58.5f}};
    // The mix lasts 0.2 s, so each step of 0.05 s adds a quarter to the weight. In the first case
    // flap has reached 0.55 s, or 49.5 degrees, and the blend is 49.5 + (-40 - 49.5) * 0.25 =
    // 27.125.
    for (const Case& c : cases) {
        s->Advance(c.step);
        EXPECT_NEAR(s->BlendWeight(), c.weight, 1e-4f);
        float expected = c.flapAngle + (-40 - c.flapAngle) * c.weight;
        EXPECT_NEAR(s->Pose().bones[1].rotation, expected, 0.01f) << "weight " << c.weight;
    }
    // The steps now add up to 0.21 s, just over the mix time, so the weight has to stop at 1
    // instead of running past it.
    s->Advance(0.06f);
    EXPECT_FLOAT_EQ(s->BlendWeight(), 1);
    EXPECT_NEAR(s->Pose().bones[1].rotation, -40, 1e-4f);
    // No Advance is needed: Play itself samples the first key of flap, which is 0 degrees.
    s->Play("flap", true, 0);
    EXPECT_NEAR(s->Pose().bones[1].rotation, 0, 1e-4f) << "a mix of 0 cuts at once";
}

TEST_F(SkeletonAnimationTest, DrawOrderAndVisibilityFollowTheKeys) {
    SkeletonAnimation* s = MakeCharacter();
    // This is the base for the whole character. Parts are ranked by their keyed order and numbered
    // on from the base without gaps, so the eye's order of 5 becomes 22, not 25.
    s->sortingOrder = 20;
    s->PlayLoop("flap");
    s->Advance(0.1f);
    auto order = [&](const char* part) { return s->PartRenderer(part)->sortingOrder; };
    // tail -1, body 0, eye 5.
    EXPECT_EQ(order("tail"), 20);
    EXPECT_EQ(order("body"), 21);
    EXPECT_EQ(order("eye"), 22);
    // The track is now at 0.6 s. The tail's order steps at 0.5 s from -1 to 1, past the body's 0,
    // so the two swap numbers while the eye keeps its own.
    s->Advance(0.5f);  // tail at 1: in front of the body
    EXPECT_EQ(order("body"), 20);
    EXPECT_EQ(order("tail"), 21);
    EXPECT_EQ(order("eye"), 22);
    EXPECT_TRUE(s->Part("eye")->ActiveSelf());
    s->Advance(0.25f);  // 0.85 s: the eye closed
    EXPECT_FALSE(s->Part("eye")->ActiveSelf());
    s->Advance(0.25f);  // wrapped to 0.1 s: open again, tail behind
    EXPECT_TRUE(s->Part("eye")->ActiveSelf());
    EXPECT_EQ(order("tail"), 20);
}

TEST_F(SkeletonAnimationTest, NothingFiresOnceTheCharacterOrTheListenerIsGone) {
    SkeletonAnimation* s = MakeCharacter();
    GameObject* listener = GameObject::Create("Listener");
    int heard = 0;
    // The second argument ties the listener to an object: once that object is destroyed, the
    // callback is no longer called.
    s->onFinish.AddListener([&](const std::string&) { ++heard; }, listener);
    s->PlayOnce("flap");
    h.Seconds(0.4f);
    Destroy(listener);
    h.Seconds(2);
    EXPECT_EQ(heard, 0) << "the listener's owner went first";

    SkeletonAnimation* t = MakeCharacter("Other");
    // A Ref turns false when its object is destroyed, so it can still be tested after the
    // character is gone. The raw pointer t must not be used after that point.
    Ref<GameObject> wing(t->Bone("wing"));
    GameObject* owner = GameObject::Create("Owner");
    t->onFinish.AddListener([&](const std::string&) { ++heard; }, owner);
    t->PlayOnce("flap");
    // Flap is at 0.4 s of 1 s, so the character is destroyed while its finish is still ahead.
    h.Seconds(0.4f);
    Destroy(t->GetGameObject());
    h.Seconds(2);
    EXPECT_EQ(heard, 0) << "the character went mid-animation";
    EXPECT_FALSE(wing) << "its bones went with it";
}

TEST_F(SkeletonAnimationTest, AListenerMayDestroyTheCharacter) {
    SkeletonAnimation* s = MakeCharacter();
    Ref<GameObject> bird(s->GetGameObject());
    int heard = 0;
    // Destroys the character while its own event is being fired. The event has to get through its
    // remaining listeners without relying on the component that owns it.
    s->onFinish.AddListener([&](const std::string&) { DestroyImmediate(bird.Get()); });
    s->onFinish.AddListener([&](const std::string&) { ++heard; });
    s->PlayOnce("rest");
    h.Seconds(1);
    EXPECT_FALSE(bird);
    EXPECT_EQ(heard, 1) << "the other listener still heard it";
}

TEST_F(SkeletonAnimationTest, ACopyOfACharacterBuildsItsOwnBones) {
    // Here the component comes from scene data, so loading has to read the named skeleton asset,
    // build the bones and start the animation without any call from the test.
    h.LoadSceneJson(R"({"objects": [
      {"name": "Bird", "components": [
        {"type": "SkeletonAnimation", "skeleton": "Skeletons/Bird", "animation": "idle"}]}]})");
    GameObject* bird = h.Find("Bird");
    ASSERT_NE(bird, nullptr);
    auto* s = bird->GetComponent<SkeletonAnimation>();
    ASSERT_NE(s->Data(), nullptr) << "the content's bird loads";
    EXPECT_EQ(s->Current(), "idle");
    // The original already has its generated bones as children, so copying the object could leave
    // the copy with two skeleton nodes, one cloned and one built. The count below must be exactly
    // one.
    GameObject* copy = Instantiate(bird);
    h.Frames(2);
    int roots = 0;
    for (GameObject* c : copy->Children()) roots += c->Name() == SkeletonAnimation::kRootName;
    EXPECT_EQ(roots, 1);
    // Going up from the root bone passes the skeleton node and ends at the copy, which proves that
    // the copy's lookup does not return bones of the original.
    EXPECT_EQ(copy->GetComponent<SkeletonAnimation>()->Bone("root")->Parent()->Parent(), copy);
}

TEST_F(SkeletonAnimationTest, TheValidatorReportsAMissingSkeletonOrAnimation) {
    struct Case {
        const char* skeleton;
        const char* animation;
        const char* problem;  // "" for none
    } cases[] = {
        {"Skeletons/Bird", "idle", ""},
        {"Skeletons/Bird", "", ""},
        {"Skeletons/Bird", "dance", "no animation 'dance' in skeleton 'Skeletons/Bird'"},
        {"Skeletons/Nobody", "idle", "no skeleton 'Skeletons/Nobody'"},
        {"", "idle", "names no skeleton"},
    };
    // Each case gets a fresh context, so the count belongs to that case alone. Expecting exactly
    // one problem means that a skeleton that cannot be found does not also bring a complaint about
    // its animation.
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Checked");
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->skeleton = c.skeleton;
        s->animation = c.animation;
        DataContext ctx;
        ctx.file = "Scene.json";
        SkeletonAnimation::Check(*s, ctx);
        if (*c.problem == 0) {
            EXPECT_EQ(ctx.ProblemCount(), 0) << c.skeleton << " " << c.animation;
        } else {
            ASSERT_EQ(ctx.ProblemCount(), 1) << c.skeleton << " " << c.animation;
            EXPECT_NE(ctx.Problems()[0].find(c.problem), std::string::npos) << ctx.Problems()[0];
        }
    }
}

TEST_F(SkeletonAnimationTest, TheContentsSkeletonsLoadWithoutProblems) {
    for (const char* path : {"Skeletons/Bird", "Skeletons/Bird0", "Skeletons/Bird1", "Skeletons/Bird2",
                             "Skeletons/Bird3", "Skeletons/Bird4", "Skeletons/Bird5"}) {
        SkeletonRead r = ReadSkeletonAsset(path);
        ASSERT_NE(r.data, nullptr) << path;
        // ADD_FAILURE does not end the test, so one run lists the problems of all these files,
        // while a skeleton without data stops it at once.
        for (const auto& p : r.problems) ADD_FAILURE() << p;
        for (const char* name : {"idle", "hatch", "fly", "settle"})
            EXPECT_NE(r.data->FindClip(name), nullptr) << path << " has " << name;
    }
}

}  // namespace
