// Reading skeleton files and sampling their keys, without an engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "stage/core/content_limits.h"
#include "stage/skeleton/skeleton_pose.h"

using namespace stage;

namespace {

// The file name given here becomes the prefix of the reported problems, which is why later
// expectations begin with "Test.json:".
SkeletonRead Read(const char* text) {
    return ReadSkeleton(Json::parse(text), "Test.json");
}

// Looks for a fragment inside the messages, so a test can pin the path and the cause without
// repeating the full wording.
bool HasProblem(const SkeletonRead& r, const std::string& fragment) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
}

// Joins the problems, one to a line, for the output of a failed check.
std::string All(const SkeletonRead& r) {
    std::string s;
    for (const auto& p : r.problems) s += p + "\n";
    return s;
}

TEST(SkeletonKeys, InterpolateByTheCurveOfTheKeyTheSegmentStartsAt) {
    // 0 -> 10 linear over 0..1, 10 -> 20 smooth over 1..2, 20 held (step) over 2..3, then 40.
    std::vector<SkeletonKey<float>> keys = {{0, 0, KeyCurve::Linear},
                                            {1, 10, KeyCurve::Smooth},
                                            {2, 20, KeyCurve::Step},
                                            {3, 40, KeyCurve::Linear}};
    struct Case {
        float time, expected;
    } cases[] = {
        {-1, 0},       {0, 0},      {0.25f, 2.5f}, {0.5f, 5},  {1, 10},
        {1.25f, 11.5625f},  // smoothstep(0.25) = 0.15625
        {1.5f, 15},    {1.75f, 18.4375f}, {2, 20}, {2.5f, 20}, {2.999f, 20},
        {3, 40},       {10, 40},
    };
    // Times before the first key give its value and times after the last key give the last one. At
    // 1.75 the smooth segment gives 10 + 10 * 0.84375 = 18.4375, and at 2.999 the step key still
    // holds 20. The fallback of -99 is no key's value, so its use by mistake would show.
    for (const Case& c : cases)
        EXPECT_NEAR(SampleKeys(keys, c.time, -99.0f), c.expected, 1e-4f) << "at " << c.time;
    EXPECT_EQ(SampleKeys(std::vector<SkeletonKey<float>>{}, 0.5f, -99.0f), -99.0f)
        << "no keys: the fallback";

    // These keys name no curve and blend linearly. A quarter of the way from 0 to 2, x is 4 * 0.25
    // = 1 and y is 10 + 10 * 0.25 = 12.5.
    std::vector<SkeletonKey<Vec2>> pairs = {{0, {0, 10}}, {2, {4, 20}}};
    Vec2 mid = SampleKeys(pairs, 0.5f, Vec2{});
    EXPECT_NEAR(mid.x, 1, 1e-5f);
    EXPECT_NEAR(mid.y, 12.5f, 1e-5f);

    std::vector<SkeletonKey<int>> orders = {{0, 1}, {0.5f, 7}};
    EXPECT_EQ(SampleKeys(orders, 0.49f, 0), 1) << "orders step, never blend";
    EXPECT_EQ(SampleKeys(orders, 0.5f, 0), 7);
}

constexpr const char* kBird = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 10},
            {"name": "head", "parent": "body", "x": 5, "y": 40, "rotation": 10, "scale": 2}],
  "parts": [{"name": "body", "bone": "body", "art": "a/body"},
            {"name": "eye", "bone": "head", "art": "a/eye", "order": 3, "visible": false}],
  "animations": {
    "nod": {"duration": 1,
            "bones": {"head": {"rotate": [{"t": 0, "v": 0}, {"t": 1, "v": 30}],
                               "translate": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, -10]}],
                               "scale": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [0.5, 1]}]}},
            "parts": {"eye": {"visible": [{"t": 0, "v": true}]}}}
  }
})";

TEST(SkeletonData, KeysMoveBonesFromTheirRestPose) {
    SkeletonRead r = Read(kBird);
    ASSERT_TRUE(r.problems.empty()) << All(r);
    const SkeletonData& d = *r.data;
    ASSERT_EQ(d.bones.size(), 3u);
    // Parents and the bones of parts are stored as indexes into the bone list, so 1 is the body
    // and 2 is the head.
    EXPECT_EQ(d.bones[2].parent, 1);
    EXPECT_EQ(d.parts[1].bone, 2);
    EXPECT_FALSE(d.parts[1].visible);
    const SkeletonClip* nod = d.FindClip("nod");
    ASSERT_NE(nod, nullptr);
    SkeletonPose pose;
    // Half way through nod the keys give 15 degrees, an offset of (5, -5) and a scale of (0.75,
    // 1). These are applied to the head's rest pose, so the rest scale of 2 becomes 1.5 in x and
    // stays 2 in y.
    SampleClip(d, *nod, 0.5f, pose);
    const BonePose& head = pose.bones[2];
    EXPECT_NEAR(head.rotation, 10 + 15, 1e-4f) << "rotate adds";
    EXPECT_NEAR(head.position.x, 5 + 5, 1e-4f) << "translate adds";
    EXPECT_NEAR(head.position.y, 40 - 5, 1e-4f);
    EXPECT_NEAR(head.scale.x, 2 * 0.75f, 1e-4f) << "scale multiplies";
    EXPECT_NEAR(head.scale.y, 2, 1e-4f);
    EXPECT_NEAR(pose.bones[1].position.y, 10, 1e-4f) << "an unkeyed bone keeps its rest pose";
    // The eye rests hidden, so only the key can have made it visible. Its order has no keys and
    // stays at the 3 given by the part.
    EXPECT_TRUE(pose.parts[1].visible);
    EXPECT_EQ(pose.parts[1].order, 3);
}

TEST(SkeletonData, ProblemsAreReportedWithTheirPathAndTheRestLoads) {
    // One mistake here spreads: the wing bone is refused for its unknown parent, so the part and
    // the animation track that name it fail as well. The tail's keys add a time that goes
    // backwards, one past the duration, one below 0 and a value of the wrong type.
    SkeletonRead r = Read(R"({
      "bones": [{"name": "root"}, {"name": "wing", "parent": "nobody"},
                {"name": "tail", "parent": "root"}],
      "parts": [{"name": "tail", "bone": "tail", "art": "a/tail"},
                {"name": "wing", "bone": "wing", "art": "a/wing"}],
      "animations": {
        "fly": {"duration": 1,
                "bones": {"wing": {"rotate": [{"t": 0, "v": 1}]},
                          "tail": {"rotate": [{"t": 0, "v": 0}, {"t": 0.5, "v": 5},
                                              {"t": 0.4, "v": 9}, {"t": 2, "v": 1},
                                              {"t": -1, "v": 1}, {"t": 0.8, "v": "x"},
                                              {"t": 1, "v": 3}]}},
                "parts": {"beak": {"visible": [{"t": 0, "v": true}]}}},
        "broken": {"duration": 0},
        "rest": {"duration": 2}
      }
    })");
    struct Case {
        const char* fragment;
    } cases[] = {
        {"Test.json: bones[1].parent: no bone 'nobody'"},
        {"Test.json: parts[1].bone: no bone 'wing'"},
        {"animations.fly.bones.wing: no bone 'wing'"},
        {"animations.fly.bones.tail.rotate[2].t: time 0.4"},
        {"animations.fly.bones.tail.rotate[3].t: time 2"},
        {"animations.fly.bones.tail.rotate[4].t: time -1"},
        {"animations.fly.bones.tail.rotate[5].v"},
        {"animations.fly.parts.beak: no part 'beak'"},
        {"animations.broken.duration"},
    };
    for (const Case& c : cases) EXPECT_TRUE(HasProblem(r, c.fragment)) << c.fragment << "\n" << All(r);
    // The exact count rules out extra or repeated reports, which the search for fragments alone
    // would miss.
    EXPECT_EQ(r.problems.size(), std::size(cases)) << All(r);

    const SkeletonData& d = *r.data;
    EXPECT_EQ(d.bones.size(), 2u) << "root and tail";
    EXPECT_EQ(d.PartIndex("tail"), 0);
    EXPECT_EQ(d.PartIndex("wing"), -1);
    // A clip with a duration of 0 is dropped whole, while "rest", which has a duration but no
    // keys, is kept.
    EXPECT_EQ(d.FindClip("broken"), nullptr);
    ASSERT_NE(d.FindClip("rest"), nullptr);
    const SkeletonClip* fly = d.FindClip("fly");
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->bones.size(), 1u);
    // The key at 1 is kept although it follows the refused key at 2: the order is checked against
    // the last accepted time, so a bad key does not take later good ones with it.
    ASSERT_EQ(fly->bones[0].rotate.size(), 3u) << "the good keys of the tail: 0, 0.5 and 1";
    EXPECT_EQ(fly->bones[0].rotate[2].value, 3);
}

TEST(SkeletonData, LimitsAreReportedAndTheRestIsLeftOut) {
    Json j;
    j["bones"] = Json::array();
    j["bones"].push_back({{"name", "root"}});
    // With the root this makes six bones more than the limit, yet the test expects a single report
    // for them.
    for (size_t i = 0; i < limits::kSkeletonBones + 5; ++i)
        j["bones"].push_back({{"name", "b" + std::to_string(i)}, {"parent", "root"}});
    j["parts"] = Json::array();
    for (size_t i = 0; i < limits::kSkeletonParts + 1; ++i)
        j["parts"].push_back({{"name", "p" + std::to_string(i)}, {"bone", "root"}, {"art", "a"}});
    Json keys = Json::array();
    // The times rise by 0.001 and the duration of 100 leaves room for them, so the number of keys
    // is the only thing wrong with this track.
    for (size_t i = 0; i < limits::kSkeletonKeys + 10; ++i)
        keys.push_back({{"t", double(i) * 0.001}, {"v", 0}});
    j["animations"]["long"] = {{"duration", 100}, {"bones", {{"root", {{"rotate", keys}}}}}};
    SkeletonRead r = ReadSkeleton(j, "Big.json");
    EXPECT_EQ(r.data->bones.size(), limits::kSkeletonBones);
    EXPECT_EQ(r.data->parts.size(), limits::kSkeletonParts);
    EXPECT_EQ(r.data->clips.at(0).bones.at(0).rotate.size(), limits::kSkeletonKeys);
    // The number 128 is written out in these messages, so a change to the limits for bones or
    // parts has to be made here too.
    EXPECT_TRUE(HasProblem(r, "bones[128]: more than 128 bones")) << All(r);
    EXPECT_TRUE(HasProblem(r, "parts[128]: more than 128 parts")) << All(r);
    EXPECT_TRUE(HasProblem(r, "keys in the file")) << All(r);
    EXPECT_EQ(r.problems.size(), 3u) << "each limit once: " << All(r);
}

TEST(SkeletonData, AFloodOfProblemsIsListedUpToAHundred) {
    Json keys = Json::array();
    // Each key has a time below 0 and so causes one problem, 5000 in all.
    for (int i = 0; i < 5000; ++i) keys.push_back({{"t", -1}, {"v", 0}});
    Json j = {{"bones", {{{"name", "root"}}}},
              {"animations", {{"bad", {{"duration", 1}, {"bones", {{"root", {{"rotate", keys}}}}}}}}}};
    SkeletonRead r = ReadSkeleton(j, "Flood.json");
    // The first hundred problems are kept and one closing line counts the rest: 5000 - 100 = 4900.
    ASSERT_EQ(r.problems.size(), 101u);
    EXPECT_EQ(r.problems.back(), "Flood.json: and 4900 more problems");
}

TEST(SkeletonData, NotASkeletonStillGivesARootToHangOn) {
    // An array, an object without bones and bones of the wrong type must all give usable data with
    // one bone, besides the report, so a caller can build from the result without a special case.
    for (const char* text : {"[]", "{}", R"({"bones": 3})"}) {
        SkeletonRead r = Read(text);
        EXPECT_FALSE(r.problems.empty()) << text;
        ASSERT_NE(r.data, nullptr);
        EXPECT_EQ(r.data->bones.size(), 1u) << text;
    }
}

TEST(SkeletonPoses, BlendMovesBonesAndTakesTheTargetsPartsAtOnce) {
    SkeletonPose a, b, out;
    // A bone pose lists position, rotation and scale; a part pose lists visibility and order.
    a.bones = {{{0, 0}, 0, {1, 1}}};
    b.bones = {{{10, 20}, 90, {3, 1}}};
    a.parts = {{true, 0}};
    b.parts = {{false, 4}};
    struct Case {
        float weight, x, rotation, scaleX;
    } cases[] = {{0, 0, 0, 1}, {0.25f, 2.5f, 22.5f, 1.5f}, {0.5f, 5, 45, 2}, {1, 10, 90, 3},
                 {2, 10, 90, 3}};
    // Position, rotation and scale move linearly with the weight: at 0.25 the scale is 1 + (3 - 1)
    // * 0.25 = 1.5. A weight of 2 is held at 1 and gives the target pose. The parts come from b
    // even at weight 0, since visibility and order have no halfway state. The same out is reused,
    // so each call must overwrite what the last one left.
    for (const Case& c : cases) {
        BlendPoses(a, b, c.weight, out);
        EXPECT_NEAR(out.bones[0].position.x, c.x, 1e-4f) << c.weight;
        EXPECT_NEAR(out.bones[0].rotation, c.rotation, 1e-4f) << c.weight;
        EXPECT_NEAR(out.bones[0].scale.x, c.scaleX, 1e-4f) << c.weight;
        EXPECT_FALSE(out.parts[0].visible);
        EXPECT_EQ(out.parts[0].order, 4);
    }
}

}  // namespace
