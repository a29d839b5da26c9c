/*
 * Checks the easing functions as pure maths, without a frame loop: a table of known halfway
 * values, then the symmetries that tie the In, Out and InOut forms together, then the overshoot of
 * Back and the limits of Bounce. The last test covers the names, both through the direct lookup
 * and through the field traits that read and write scene data. The table and the enum's name list
 * have to grow together, because their sizes are compared.
 */
#include "stage/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stage/core/log.h"

using namespace stage;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

// Values at 0.5 worked out from the functions' definitions.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

// The ends use a tighter tolerance than the middle, because a tween has to begin and finish on its
// exact values.
TEST(Easing, EveryEaseStartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(Easing::Name(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
    // An ease added to the enum's names without a row in the table fails here.
    EXPECT_EQ(std::size(kCases), EnumNames<Ease>::Values().size());
}

// In(t) mirrors Out(1 - t), and InOut is In squeezed into the first half.
TEST(Easing, InOutAndInOutFormsMirrorEachOther) {
    // The elastic eases have no row here, so their shape is checked at 0, 0.5 and 1 alone.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(Easing::Name(f[0]));
        // Samples 0.05, 0.15 and so on up to 0.95; the next step, 1.05, ends the loop.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Easing::Evaluate(f[0], t), 1.0f - Easing::Evaluate(f[1], 1.0f - t), 1e-5f);
            if (f[0] != Ease::InBack) {  // InOutBack uses a larger overshoot
                // For InQuad at t = 0.5 the value is 0.25, so InOutQuad at 0.25 must give 0.125.
                EXPECT_NEAR(Easing::Evaluate(f[2], t * 0.5f), 0.5f * Easing::Evaluate(f[0], t),
                            1e-5f);
            }
            // This symmetry about the middle holds for InOutBack too, so it stays outside the
            // condition.
            EXPECT_NEAR(Easing::Evaluate(f[2], t), 1.0f - Easing::Evaluate(f[2], 1.0f - t), 1e-5f);
        }
    }
}

TEST(Easing, BackOvershootsByAboutTenPercentAndBounceStaysInside) {
    float outMax = 0, inMin = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        outMax = std::max(outMax, Easing::Evaluate(Ease::OutBack, t));
        inMin = std::min(inMin, Easing::Evaluate(Ease::InBack, t));
        float b = Easing::Evaluate(Ease::OutBounce, t);
        EXPECT_GE(b, -1e-6f);
        EXPECT_LE(b, 1.0f + 1e-6f);
    }
    EXPECT_NEAR(outMax, 1.0998f, 1e-3f);
    // InBack mirrors OutBack, so it dips below 0 as far as the other rises above 1.
    EXPECT_NEAR(inMin, -0.0998f, 1e-3f);
    // A bigger overshoot swings further.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f));
    // The bounces touch the ground between the arcs.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    // For an Out ease the ground is the end value 1, so the arcs meet there and not at 0.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBounce, 2.0f / 2.75f), 1.0f, 1e-5f);
}

TEST(Easing, NamesRoundTripAndSceneDataReadsThem) {
    for (const auto& [name, value] : EnumNames<Ease>::Values()) {
        // Reset for each name, so a lookup that reports success without storing its result shows
        // up.
        Ease e = Ease::Linear;
        ASSERT_TRUE(Easing::FromName(name, e)) << name;
        EXPECT_EQ(static_cast<int>(e), value);
        EXPECT_STREQ(Easing::Name(e), name);
    }
    Ease e = Ease::InQuad;
    EXPECT_FALSE(Easing::FromName("OutBackwards", e));
    // A failed lookup leaves the caller's value alone; starting from InQuad would expose a reset
    // to Linear.
    EXPECT_EQ(e, Ease::InQuad);

    DataContext ctx;
    Ease read = Ease::Linear;
    EXPECT_TRUE(FieldTraits<Ease>::Read(Json("OutBack"), read, ctx));
    EXPECT_EQ(read, Ease::OutBack);
    EXPECT_FALSE(FieldTraits<Ease>::Read(Json("Wobbly"), read, ctx));
    EXPECT_EQ(FieldTraits<Ease>::Write(Ease::InOutSine, ctx), Json("InOutSine"));
}

}  // namespace
