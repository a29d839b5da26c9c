#pragma once
// The development scene of the building puzzle (PuzzleSample) played by fingers: taps on
// the palette, pieces pulled out and dragged, the handle's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/puzzle/operating_arm_ctrl.h"
#include "game/puzzle/puzzle_ctrl.h"
#include "stage/audio/audio_module.h"
#include "stage/core/transform.h"
#include "tests/support/harness.h"

namespace wl::testing {

inline const std::string kPalette = "Canvas/Puzzle/Palette/Viewport/Content/";
inline const std::string kArm = "Canvas/Puzzle/Arm/";

// Public throughout: a test may run two of them one after the other (a restart).
class PuzzleFixture : public ::testing::Test {
public:
    void Start() {
        ASSERT_TRUE(h.LoadScene("PuzzleSample"));
        h.Seconds(0.5f);
        ctrl = PuzzleCtrl::Instance();
        ASSERT_NE(ctrl, nullptr);
        arm = ctrl->operatingArmCtrl.Get();
        ASSERT_NE(arm, nullptr);
    }
    stage::Vec2 At(const std::string& path) {
        stage::Vec2 p;
        EXPECT_TRUE(h.ScreenPointOf(path, p)) << path;
        return p;
    }
    // A tap on a palette button: the piece glides to the plate.
    void TapPiece(const std::string& key) {
        ASSERT_TRUE(h.Tap(kPalette + key)) << key;
        h.Seconds(0.8f);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.Seconds(0.3f);
    }
    // Presses `from` with `finger` and moves it to `to` in steps of at most 20 pixels, one a
    // frame; the finger stays down.
    void PressAndMove(stage::Vec2 from, stage::Vec2 to, int finger = 1) {
        h.PointerDown(from, finger);
        h.Frames(1);
        MoveFinger(from, to, finger);
    }
    void MoveFinger(stage::Vec2 from, stage::Vec2 to, int finger) {
        const int steps = std::max(1, int(stage::Vec2::Distance(from, to) / 20) + 1);
        for (int i = 1; i <= steps; ++i) {
            h.PointerMove(from + (to - from) * (float(i) / float(steps)), finger);
            h.Frames(1);
        }
    }
    void Lift(stage::Vec2 at, int finger = 1) {
        h.PointerUp(at, finger);
        h.Frames(2);
    }
    // A piece pulled sideways out of the palette and let go at `to`.
    void DragPiece(const std::string& key, stage::Vec2 to) {
        PressAndMove(At(kPalette + key), to);
        Lift(to);
        h.Seconds(0.3f);
    }
    std::vector<PuzzleItem*> Pieces() { return ctrl->Pieces(); }
    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        for (PuzzleItem* p : Pieces()) out.push_back(p->key);
        return out;
    }
    int Played(const std::string& group) {
        const auto& p = stage::AudioModule::Find()->Sounds().PlayedGroups();
        return int(std::count(p.begin(), p.end(), group));
    }
    stage::Vec2 PlateAt(float dx = 0) { return At("Canvas/Puzzle/Plate") + stage::Vec2{dx, 0}; }
    stage::Vec2 Nowhere() { return At("Canvas/Banner"); }

    stage::testing::Harness h;
    PuzzleCtrl* ctrl = nullptr;
    OperatingArmCtrl* arm = nullptr;
};

}  // namespace wl::testing
