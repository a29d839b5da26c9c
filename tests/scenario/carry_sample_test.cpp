// The hand games played by input: three toys carried into the sack one trip at a time, and
// three spots dabbed in one press with the progress bar following.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interaction/item_carry.h"
#include "game/interaction/item_watchers.h"
#include "game/interaction/ui_interactive_manager.h"
#include "game/presentation/progress_bar.h"
#include "stage/physics2d/collider2d.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Plays the "carry" script through the harness and watches two hand games while it runs. A
// callback run during play gathers what the end state can't show: the most toys held at once, each
// change of the cookie's completion, and whether the progress bar ever appeared. Once the script
// has passed, the final scene is checked against those records.
TEST(CarrySampleScenario, ThreeToysGoIntoTheSackAndThreeSpotsAreDabbed) {
    stage::testing::Harness h;
    int mostCarried = 0;          // toys on the hand at once
    std::vector<float> progress;  // completion of the cookie, each change
    bool barShown = false;
    std::string failure;
    bool passed = h.PlayScript("carry", failure, [&] {
        // The lookups are guarded because the callback can run while these objects are not in the
        // scene.
        if (GameObject* hand = h.Find("Canvas/Tidy/HandHome/Hand"))
            mostCarried = std::max(mostCarried, int(hand->ChildCount()));
        if (GameObject* cookie = h.Find("Canvas/Cookie")) {
            float c = cookie->GetComponent<ItemDrag2Trigger>()->completion;
            // Only a changed value is stored, so frames in which nothing happens add no entries
            // and the list reads as a sequence of steps.
            if (progress.empty() || progress.back() != c) progress.push_back(c);
        }
        // Once true this stays true, since the bar is hidden again by the time the script ends.
        if (ProgressBar* bar = ProgressBar::Instance()) barShown |= bar->isShowing;
    });
    ASSERT_TRUE(passed) << failure;

    EXPECT_EQ(h.Find("Canvas/Tidy/Toys")->ChildCount(), 0u) << "every toy left the floor";
    // Exactly 1 also proves that the hand did hold a toy at some point; 0 would mean the carrying
    // was never seen.
    EXPECT_EQ(mostCarried, 1) << "one toy per trip";
    EXPECT_EQ(h.Find("Canvas/Tidy/Bag/Inner")->ChildCount(), 0u) << "and vanished in the sack";
    EXPECT_TRUE(h.Find("Canvas/Tidy/StartSeq")->GetComponent<UIInteractiveManager>()->isFinish);
    EXPECT_FALSE(h.Find("Canvas/Tidy/HandGame")->GetComponent<UIInteractiveManager>()->isPlaying());
    EXPECT_NEAR(h.Find("Canvas/Tidy/HandHome/Hand")->GetRectTransform()->LocalPosition().x, 0,
                0.01f)
        << "the hand went home";

    for (const char* spot : {"SpotA", "SpotB", "SpotC"}) {
        GameObject* s = h.Find(std::string("Canvas/Cookie/Plate/") + spot);
        EXPECT_EQ(s->GetComponent<BoxCollider2D>(), nullptr) << spot << " retired";
        EXPECT_FLOAT_EQ(h.Find(std::string("Canvas/Cookie/Plate/") + spot + "/Sprinkles")
                            ->GetComponent<CanvasGroup>()
                            ->alpha,
                        1)
            << spot << " has its sprinkles";
    }
    // Three spots give four values, starting with the 0 seen before the first dab. The comparison
    // is exact, so a skipped, repeated or in-between value fails.
    EXPECT_EQ(progress, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(ProgressBar::Instance()->isShowing) << "hidden when all are done";
    EXPECT_TRUE(h.Find("Canvas/Cookie/StartSeq")->GetComponent<UIInteractiveManager>()->isFinish);
}

}  // namespace
