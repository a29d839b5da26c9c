// The privacy consent on the real start screen, by input: a new player's first start holds
// the start button back until a grown-up agrees; agreeing is kept, so the next start does not
// ask again.
#include <gtest/gtest.h>

#include <string>

#include "stage/core/game_object.h"
#include "stage/core/scene.h"
#include "stage/core/scene_manager.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

constexpr const char* kStartButton = "Canvas/Panel/group_button_move/StartButton";
constexpr const char* kConsent = "Canvas/Consent";

bool ActiveInHierarchy(const stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    return o && o->ActiveInHierarchy();
}

TEST(StartConsentScenario, TheFirstStartAsksAgreeReleasesStartAndTheNextStartDoesNotAsk) {
    stage::testing::Harness h;
    h.GetEngine().Store().DeleteKey("Privacy consent");  // a new player
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(3);
    EXPECT_TRUE(ActiveInHierarchy(h, kConsent));
    EXPECT_FALSE(ActiveInHierarchy(h, kStartButton)) << "the start button shows before consent";
    // A tap where the start button would be lands on the consent panel: nothing starts.
    h.Tap("Canvas/Consent/Backdrop");
    h.Seconds(1);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Start");

    ASSERT_TRUE(h.Tap("Canvas/Consent/Card/Agree"));
    h.Seconds(1.5f);
    EXPECT_FALSE(ActiveInHierarchy(h, kConsent));
    EXPECT_TRUE(ActiveInHierarchy(h, kStartButton));
    EXPECT_EQ(h.GetEngine().Store().GetInt("Privacy consent"), 1);

    // The second start: the consent stays away and the start button leads on.
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(3);
    EXPECT_FALSE(ActiveInHierarchy(h, kConsent));
    ASSERT_TRUE(ActiveInHierarchy(h, kStartButton));
    ASSERT_TRUE(h.Tap(kStartButton));
    std::string reached;
    for (int f = 0; f < 600 && reached != "Map"; ++f) {
        h.Frames(1);
        reached = h.GetEngine().Scenes().ActiveScene()->Name();
    }
    EXPECT_EQ(reached, "Map");
}

}  // namespace
