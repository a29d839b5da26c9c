// Readers of the finger: the knob's angles, finger movements, the touch pad's rate and the
// pupil's reach.
#include "game/interaction/touch_readers.h"

#include <gtest/gtest.h>

#include "stage/input/event_system.h"
#include "tests/game/interaction/pointer_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

class TouchReadersTest : public PointerFixture {};

// The value is the finger's direction in degrees, counted anticlockwise from the right, plus 90
// and wrapped to half a turn either way: -45 gives 45, while 180 gives 270 and so -90. Straight
// above, at 90, the result lies on the seam where 180 and -180 mean the same direction, so the
// sign is left out of the comparison.
TEST(RotateBtnValue, ZeroBelowNinetyRightMinusNinetyLeftHalfTurnAbove) {
    EXPECT_NEAR(RotateBtn::ValueAt(-90), 0, 1e-4f);
    EXPECT_NEAR(RotateBtn::ValueAt(0), 90, 1e-4f);
    EXPECT_NEAR(RotateBtn::ValueAt(180), -90, 1e-4f);
    EXPECT_NEAR(std::fabs(RotateBtn::ValueAt(90)), 180, 1e-4f);
    EXPECT_NEAR(RotateBtn::ValueAt(-45), 45, 1e-4f);
}

TEST_F(TouchReadersTest, TheKnobTurnsAroundItsCentreAndReportsItsAngle) {
    // Dial sits at the world origin and Knob 200 UI units below it, which is 2 world units. The
    // length of the knob's position is therefore its radius around the centre.
    Load(R"({"name": "Dial", "rect": {"size": [20, 20]}},
            {"name": "Knob", "rect": {"pos": [0, -200], "size": [80, 80]},
             "components": [{"type": "Image"}, {"type": "RotateBtn", "Center": "Canvas/Dial",
               "onValueChanged": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}]})");
    h.Frames(1);
    auto* knob = h.Find("Canvas/Knob")->GetComponent<RotateBtn>();
    std::vector<float> reported;
    knob->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    Press(Pos("Canvas/Knob"));
    struct Case {
        Vec3 finger;
        float value;
    };
    const Case cases[] = {{{0, -5, 0}, 0}, {{5, 0, 0}, 90}, {{-5, 0, 0}, -90}, {{3, -3, 0}, 45}};
    for (const Case& c : cases) {
        MoveTo(c.finger);
        EXPECT_NEAR(knob->Angle(), c.value, 0.01f)
            << "finger at " << c.finger.x << ", " << c.finger.y;
        const Vec3 at = Pos("Canvas/Knob");
        EXPECT_NEAR(at.Length(), 2, 1e-3f) << "kept at its distance";
        // The expected place is the finger's direction scaled to radius 2: a finger at (3, -3) is
        // about 4.24 away, so the knob lands near (1.41, -1.41).
        EXPECT_NEAR(Vec3::Distance(at, c.finger * (2 / c.finger.Length())), 0, 1e-3f);
    }
    MoveTo({0, 5, 0});
    EXPECT_NEAR(std::fabs(knob->Angle()), 180, 0.01f) << "straight above";
    EXPECT_EQ(reported.size(), 6u) << "every frame while pressed, the press's too";
    EXPECT_EQ(Ctrl()->pings, 6) << "authored listeners hear it too";
    Release();
    MoveTo({5, 0, 0});
    EXPECT_EQ(reported.size(), 6u) << "not turned without a press";
    // The knob was left straight above the centre, so ResetPos has to bring back both its place
    // and its rotation.
    knob->ResetPos();
    EXPECT_NEAR(Vec3::Distance(Pos("Canvas/Knob"), {0, -2, 0}), 0, 1e-3f);
    EXPECT_NEAR(h.Find("Canvas/Knob")->GetTransform()->EulerAngles().z, 0, 1e-3f);
}

TEST_F(TouchReadersTest, TouchAreaReportsMovementsToCodeListenersOnly) {
    Load(R"({"name": "Pad", "rect": {"size": [600, 600]},
             "components": [{"type": "Image"}, {"type": "TouchAreaBase",
               "OnTouch": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}]})");
    auto* area = h.Find("Canvas/Pad")->GetComponent<TouchAreaBase>();
    std::vector<Vec3> moves;
    area->OnTouch.AddListener([&](Vec3 d) { moves.push_back(d); });
    h.Frames(1);
    EXPECT_TRUE(Log::Contains("listeners of OnTouch in scene data are dropped"));
    Press({0, 0, 0});
    MoveByPixels({10, 0});
    MoveByPixels({0, 0});
    // A report carries the step since the last one in pixels, not the finger's position, so this
    // gives (-4, 6) rather than (6, 6).
    MoveByPixels({-4, 6});
    ASSERT_EQ(moves.size(), 2u) << "a still finger reports nothing";
    EXPECT_NEAR(moves[0].x, 10, 1e-3f);
    EXPECT_NEAR(moves[1].x, -4, 1e-3f);
    EXPECT_NEAR(moves[1].y, 6, 1e-3f);
    EXPECT_EQ(Ctrl()->pings, 0);
    Release();
    MoveByPixels({20, 0});
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(TouchReadersTest, TouchPadFiresAtMostEveryTenthOfASecondWhileMovingOverIt) {
    Load(R"({"name": "Pad", "rect": {"size": [600, 600]},
             "components": [{"type": "Image"}, {"type": "MyTouchPad",
               "touchEvent": [{"target": "Canvas/Ctrl", "component": "Receiver", "method": "Ping"}]}]})");
    EventSystem::Get();  // hovering without a press needs the event system the app always has
    h.Frames(1);
    h.Seconds(0.5f);
    MoveTo({0, 0, 0});
    EXPECT_EQ(Ctrl()->pings, 1);
    // These steps fire nothing yet, but they are not lost: the next firing comes without further
    // movement once the time has passed.
    for (int i = 0; i < 5; ++i) MoveByPixels({3, 0});  // five frames, well within 0.1 s
    EXPECT_EQ(Ctrl()->pings, 1);
    h.Seconds(0.2f);
    EXPECT_EQ(Ctrl()->pings, 2) << "moved since, and the time has passed";
    h.Seconds(0.3f);
    EXPECT_EQ(Ctrl()->pings, 2) << "a still pointer fires nothing";
    // The pad reaches 3 world units from its centre, so x = 8 is well outside, and the 30 pixels
    // moved there must not count.
    MoveTo({8, 0, 0});  // off the pad
    h.Seconds(0.3f);
    MoveByPixels({30, 0});
    h.Seconds(0.3f);
    EXPECT_EQ(Ctrl()->pings, 2);
}

TEST_F(TouchReadersTest, ThePupilLooksTowardsTheFingerWithinItsReach) {
    Load(R"({"name": "Eye", "rect": {"pos": [-300, 0], "size": [100, 100]},
             "children": [{"name": "Pupil", "rect": {"pos": [5, 0], "size": [30, 30]},
               "components": [{"type": "EyeFollowMouse", "xMax": 20, "yMax": 10, "defsultPos": [5, 0]}]}]})");
    h.Frames(1);
    auto* pupil = h.Find("Canvas/Eye/Pupil")->GetRectTransform();
    // Eye stands at world x = -3, so this finger is about 8 units to its right and the offset is
    // cut to xMax.
    Press({5, 0, 0});
    EXPECT_NEAR(pupil->AnchoredPosition().x, 20, 0.01f) << "far to the right";
    EXPECT_NEAR(pupil->AnchoredPosition().y, 0, 0.01f);
    // The finger is only 0.1 to the right of the eye's centre but 4 above it. That slight slant is
    // why the tolerance is 0.2.
    MoveTo({-2.9f, 4, 0});
    EXPECT_NEAR(pupil->AnchoredPosition().y, 10, 0.2f) << "straight up, y reach";
    const Vec2 before = pupil->AnchoredPosition();
    // 0.1 world units are 10 UI units on each axis, about 14 in a straight line, which is inside
    // the 30 that hold the pupil still.
    MoveTo(Pos("Canvas/Eye/Pupil") + Vec3{0.1f, 0.1f, 0});
    EXPECT_FLOAT_EQ(pupil->AnchoredPosition().x, before.x) << "within 30 UI units it stays";
    Release();
    EXPECT_NEAR(pupil->AnchoredPosition().x, 5, 1e-3f) << "back at rest";
}

}  // namespace
