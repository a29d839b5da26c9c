// The building puzzle played by its input script: six fruit on the plate (one pulled out,
// resized and turned, one dropped on nothing, one in the bin), the done button, the finish message,
// and the plate kept in the store as six records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/puzzle/puzzle_ctrl.h"
#include "game/puzzle/puzzle_record.h"
#include "stage/audio/audio_module.h"
#include "stage/core/settings_store.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

TEST(PuzzleSampleScenario, SixFruitOnThePlateAreDoneAndKept) {
    stage::testing::Harness h;
    size_t mostPieces = 0;
    std::string failure;
    bool passed = h.PlayScript("puzzle", failure, [&] {
        if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance())
            mostPieces = std::max(mostPieces, ctrl->Pieces().size());
    });
    ASSERT_TRUE(passed) << failure;
    PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(mostPieces, 6u) << "the banana never counted";
    EXPECT_TRUE(ctrl->nextBtnIsShow);

    std::vector<PuzzleItemData> stored;
    EXPECT_EQ(ReadPuzzleComposition(h.GetEngine().Store().GetString("Puzzle"), stored), 0);
    std::vector<std::string> keys;
    for (const auto& p : stored) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Apple", "Pear", "Grapes", "Orange", "Strawberry",
                                              "Pear"}));
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_NEAR(stored[1].angle.z, 30, 0.01f) << "the pulled-out pear was turned left";
    EXPECT_NEAR(stored[1].scale.x, 0.3f + 1.7f * 0.7f, 1e-4f) << "and made bigger twice";
    EXPECT_EQ(stored[0].position, (Vec3{0, 0, 0})) << "a tapped piece stands in the middle";

    const auto& played = AudioModule::Find()->Sounds().PlayedGroups();
    EXPECT_EQ(std::count(played.begin(), played.end(), "daojuchuxian"), 2)
        << "the banana on nothing and the strawberry in the bin";
    EXPECT_EQ(std::count(played.begin(), played.end(), "笑声"), 1);
}

}  // namespace
