#include "stage/tween/animation_curve.h"

#include <gtest/gtest.h>

#include "stage/core/log.h"

using namespace stage;

namespace {

TEST(AnimationCurve, HermiteSegmentsFollowTheTangents) {
    // Flat tangents at both ends: the smooth step 3s^2 - 2s^3.
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(1.0f), 0.5f, 1e-6f);
    // Matching slopes give a straight line.
    AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);
    // A steep out tangent bulges the first half above the line.
    AnimationCurve bulge({{0, 0, 0, 3}, {1, 1, 1, 1}});
    EXPECT_GT(bulge.Evaluate(0.25f), 0.25f);
    // Outside the keys the end values hold; an empty curve reads 0.
    EXPECT_FLOAT_EQ(line.Evaluate(-5), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(10), 6.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    // Normalized evaluation spans first to last key.
    EXPECT_NEAR(line.EvaluateNormalized(0.25f), 3.0f, 1e-6f);
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve c;
    c.AddKey({1, 10});
    c.AddKey({0, 0});
    c.AddKey({0.5f, 20});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[1].time, 0.5f);
    EXPECT_EQ(c.Keys()[2].time, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 20.0f);
}

TEST(AnimationCurve, SceneDataReadsPairsAndKeyObjects) {
    DataContext ctx;
    AnimationCurve pairs;
    ASSERT_TRUE(
        FieldTraits<AnimationCurve>::Read(Json::parse("[[0, 0], [1, 2], [2, 0]]"), pairs, ctx));
    // Without tangents the segments are straight.
    EXPECT_NEAR(pairs.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(pairs.Evaluate(1.5f), 1.0f, 1e-6f);

    AnimationCurve objects;
    ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(
        Json::parse(R"([{"time": 0, "value": 0, "out": 0}, {"time": 2, "value": 1, "in": 0}])"),
        objects, ctx));
    EXPECT_NEAR(objects.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_EQ(ctx.ProblemCount(), 0);

    // What it writes reads back the same.
    AnimationCurve again;
    ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(FieldTraits<AnimationCurve>::Write(objects, ctx),
                                                  again, ctx));
    EXPECT_EQ(again, objects);
}

TEST(AnimationCurve, BrokenKeysAreReportedAndSkipped) {
    Log::Clear();
    DataContext ctx;
    ctx.field = "Anim.curve";
    AnimationCurve c;
    ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(
        Json::parse(R"([[1, 1], "soon", [0, 0], {"time": 3}])"), c, ctx));
    EXPECT_EQ(ctx.ProblemCount(), 3);  // two bad keys, and the order
    ASSERT_EQ(c.Keys().size(), 2u);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    AnimationCurve untouched = c;
    EXPECT_FALSE(FieldTraits<AnimationCurve>::Read(Json(4), c, ctx));
    EXPECT_EQ(c, untouched);
}

}  // namespace
