#pragma once
// The sequence scenes with a finger that works in world positions: press, move, glide and
// release as a player does, one frame per movement.
#include "stage/core/transform.h"
#include "stage/input/input.h"
#include "tests/game/interaction/sequence_fixture.h"

namespace wl::testing {

class PointerFixture : public SequenceFixture {
protected:
    stage::Vec3 Pos(const std::string& path) { return h.Find(path)->GetTransform()->Position(); }
    static stage::Vec2 ScreenOf(stage::Vec3 world) {
        return stage::Screen::WorldToScreenPoint(world);
    }
    void Press(stage::Vec3 world) {
        h.PointerDown(ScreenOf(world));
        h.Frames(1);
    }
    void MoveTo(stage::Vec3 world) {
        h.PointerMove(ScreenOf(world));
        h.Frames(1);
    }
    void MoveByPixels(stage::Vec2 d) {
        h.PointerMove(stage::Input::MousePosition() + d);
        h.Frames(1);
    }
    // A release is seen in the frame it comes in.
    void Release() {
        h.PointerUp(stage::Input::MousePosition());
        h.Frames(1);
    }
    // From where the pointer is to `world` in `frames` frames.
    void Glide(stage::Vec3 world, int frames) {
        stage::Vec3 from = stage::Screen::ScreenToWorldPoint(stage::Input::MousePosition());
        for (int i = 1; i <= frames; ++i)
            MoveTo(from + (world - from) * (float(i) / float(frames)));
    }
};

}  // namespace wl::testing
