// The show effects sample played by its input script: each button punches, the new item rises
// out of its spinning halo and settles, the star appears in a puff, the flip-book turns
// through its pictures, launched copies fly and are gone, and the two panels take turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/presentation/view_display.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace {

// Runs the effects script once and keeps the extremes seen on the way, such as largest scale,
// greatest height and most particles, since the effects are over by the time the script ends. The
// checks after it pair those peaks with the final state and with how often each sound was played.
// Alpha reads an object without a CanvasGroup, or no object, as 1, meaning nothing fades it.
float Alpha(GameObject* o) {
    auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr;
    return g ? g->alpha : 1.0f;
}

// The launched copies are children of the two launch objects, so the sum of both child counts is
// the number still in flight.
int Launched(stage::testing::Harness& h) {
    int n = 0;
    for (const char* p : {"Canvas/LaunchLow", "Canvas/LaunchHigh"})
        if (GameObject* o = h.Find(p)) n += int(o->ChildCount());
    return n;
}

TEST(EffectsSampleScenario, EveryEffectPlaysAndEndsWhereItShould) {
    stage::testing::Harness h;
    std::map<std::string, float> widest;  // buttons' largest scale
    float highest = 0, haloTurn = 0, hatAlpha = 0;
    int smokeParticles = 0, mostLaunched = 0;
    bool shopShown = false;
    std::set<int> pages;
    std::string failure;
    bool passed = h.PlayScript("effects", failure, [&] {
        for (const char* b : {"NewItemBtn", "SmokeBtn", "ShootBtn", "ShopBtn", "AlbumBtn"})
            if (GameObject* o = h.Find(std::string("Canvas/") + b))
                widest[b] = std::max(widest[b], o->GetTransform()->LocalScale().x);
        if (GameObject* p = h.Find("Canvas/NewItem/Picture"))
            highest = std::max(highest, p->GetTransform()->LocalPosition().y);
        if (GameObject* halo = h.Find("Canvas/NewItem/Halo"))
            haloTurn = std::max(haloTurn, std::fabs(halo->GetTransform()->LocalEulerAngles().z));
        hatAlpha = std::max(hatAlpha, Alpha(h.Find("Canvas/Hat")));
        if (GameObject* s = h.Find("Canvas/Smoke"))
            smokeParticles =
                std::max(smokeParticles, s->GetComponent<ParticleSystem>()->ParticleCount());
        mostLaunched = std::max(mostLaunched, Launched(h));
        if (auto* shop = h.Find("Canvas/Shop")->GetComponent<wl::ViewDisplay>())
            shopShown = shopShown || shop->isShowing();
        // A page is noted once its alpha passes one half, so a picture that only begins to fade in
        // does not count as turned to.
        for (int i = 0; i < 4; ++i)
            if (Alpha(h.Find("Canvas/FlipBook/P" + std::to_string(i))) > 0.5f) pages.insert(i);
    });
    ASSERT_TRUE(passed) << failure;

    // Each button must peak between 1.27 and 1.33, so both a missing punch and one that overshoots
    // fail.
    for (const auto& [button, scale] : widest) EXPECT_NEAR(scale, 1.3f, 0.03f) << button;
    EXPECT_EQ(widest.size(), 5u);
    // Six sounds from five buttons, because one of the presses is a second launch.
    EXPECT_EQ(stage::testing::PlayedCount("ok"), 6)
        << "one a press: the two launches are 0.6 s apart";

    EXPECT_GT(highest, 140) << "the new item rose";
    EXPECT_NEAR(h.Find("Canvas/NewItem/Picture")->GetTransform()->LocalPosition().y, 0, 0.5f);
    EXPECT_GT(haloTurn, 10) << "its halo turned";
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/NewItem")), 1);
    EXPECT_EQ(stage::testing::PlayedCount("小升级"), 1);

    EXPECT_GT(smokeParticles, 0);
    EXPECT_FLOAT_EQ(hatAlpha, 1);
    EXPECT_EQ(stage::testing::PlayedCount("光魔法"), 1);

    EXPECT_EQ(pages, (std::set<int>{0, 1, 2, 3}));

    // Both copies must be in flight in the same sample, so the second launch has to come before
    // the first copy arrives.
    EXPECT_EQ(mostLaunched, 2);
    EXPECT_EQ(Launched(h), 0) << "every copy was destroyed on arrival";

    EXPECT_TRUE(shopShown);
    // The panels take turns, so the run ends with the album showing and the shop, seen earlier,
    // put away.
    EXPECT_FALSE(h.Find("Canvas/Shop")->GetComponent<wl::ViewDisplay>()->isShowing());
    EXPECT_TRUE(h.Find("Canvas/Album")->GetComponent<wl::ViewDisplay>()->isShowing());
}

}  // namespace
