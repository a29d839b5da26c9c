// The presentation showcase played by input: panel groups, the guide's hints, success effects.
#include <gtest/gtest.h>

#include "game/interaction/guide.h"
#include "game/presentation/particle_manager.h"
#include "stage/render/particle_system.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

TEST(ShowcaseScenario, PanelHintsAndSuccessEffectsFollowThePlayer) {
    stage::testing::Harness h;
    bool hintBeforePress = false, hintAfterPress = false;
    int mostParticles = 0;
    bool pressed = false;
    std::string failure;
    bool passed = h.PlayScript("showcase", failure, [&] {
        GameObject* hand = h.Find("Guide/Hand");
        bool hinting = hand && hand->ActiveInHierarchy();
        // Once a tap is in the log, pressed stays true. It is set before the hint is recorded, so
        // the frame in which the tap first shows already counts as after the press.
        if (Log::Contains("autoplay: tap")) pressed = true;
        (pressed ? hintAfterPress : hintBeforePress) |= hinting;
        // Particles are summed over every system in the frame and only the highest sum is kept,
        // because a burst may have died out before the script ends.
        int particles = 0;
        for (auto* ps : FindObjectsOfType<ParticleSystem>()) particles += ps->ParticleCount();
        mostParticles = std::max(mostParticles, particles);
    });
    ASSERT_TRUE(passed) << failure;
    EXPECT_TRUE(hintBeforePress) << "the hand taps the button before the first press";
    EXPECT_TRUE(hintAfterPress) << "the hand glides after the presses";
    EXPECT_GT(mostParticles, 20) << "presses burst success particles";
    GameObject* card = h.Find("Canvas/Panel/group_cards_move/CardStars");
    ASSERT_NE(card, nullptr);
    // One unit of slack allows for a slide that ends with a small rounding error.
    EXPECT_NEAR(card->GetRectTransform()->AnchoredPosition().x, 560, 1)
        << "cards end where they were laid out";
}

}  // namespace
