// The sequencer header's recipes, played by a finger: a picture painted inside one
// sequence ends the drag step and finishes the sequence with its mark.
#include <gtest/gtest.h>

#include <string>

#include "game/interaction/image_change.h"
#include "tests/game/interaction/picture_fixture.h"
#include "tests/game/interaction/pointer_fixture.h"

namespace wl::testing {
namespace {

// Loads a sequence of two steps, a drag of the brush and a reset of its position, and plays it
// with pointer strokes across the picture. The picture moves the sequence on through its
// finishMessage, which calls PlayNext on the manager. That call leaves the drag and starts the
// reset, and the end of the reset finishes the sequence and shows the mark.
class RecipesTest : public PointerFixture {};

TEST_F(RecipesTest, PaintingInsideOneSequenceFinishesItWhenThePictureIsDone) {
    auto picture = PartlyOpaquePicture(120, 120, 120 * 120);
    // This text is spliced into the scene right after the originTexture key without added quotes,
    // so it has to be a complete JSON value.
    const std::string texture = TextureField(*picture);
    Load(R"({"name": "Paint", "rect": {"size": [10, 10]},
             "components": [{"type": "UIInteractiveManager", "effectWhenFinish": true, "MarkWhenFinish": true}],
             "children": [
               {"name": "Picture", "rect": {"pos": [0, 200], "size": [120, 120]}, "components": [
                  {"type": "Image", "raycastTarget": false},
                  {"type": "ImageChange", "originTexture": )" + texture + R"(, "width": 120, "height": 120,
                   "drawRange": 40, "completionStandard": 0.6, "Hide2Display": true,
                   "finishMessage": {"TargetGO": "Canvas/Paint", "MessageName": "PlayNext",
                                     "ComponentName": "UIInteractiveManager"}},
                  {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}]},
               {"name": "BrushHome", "rect": {"pos": [0, -300], "size": [80, 80]}, "children": [
                  {"name": "Brush", "rect": {"size": [80, 80]}, "components": [{"type": "Image"}]}]},
               {"name": "Drag", "components": [{"type": "FollowMouse", "InteractiveItem": "Canvas/Paint/BrushHome/Brush",
                  "followStartType": "ClickStart", "NotCancel": true, "isTriggerCheck": true,
                  "targetTriggers": ["Canvas/Paint/Picture"]}]},
               {"name": "Home", "components": [{"type": "UIPosReset", "InteractiveItem": "Canvas/Paint/BrushHome/Brush"}]},
               {"name": "Mark", "active": false, "rect": {"size": [40, 40]}}]})");
    h.Seconds(0.5f);
    UIInteractiveManager* paint = Manager("Canvas/Paint");
    ASSERT_EQ(paint->CurrentIndex(), 0);
    // Read before the first press, because the last check compares the brush's final height with
    // this starting point.
    const stage::Vec3 home = Pos("Canvas/Paint/BrushHome/Brush");
    const stage::Vec3 centre = Pos("Canvas/Paint/Picture");
    auto* change = h.Find("Canvas/Paint/Picture")->GetComponent<ImageChange>();

    // Two strokes with a lift between: NotCancel keeps the step.
    Press(home);
    // The first touch covers one row, 0.4 below the centre, which has to stay short of the
    // completionStandard of 0.6.
    Glide(centre + stage::Vec3{-0.5f, -0.4f, 0}, 20);
    Glide(centre + stage::Vec3{0.5f, -0.4f, 0}, 20);
    Release();
    h.Seconds(0.5f);
    EXPECT_EQ(paint->CurrentIndex(), 0) << "a lift does not end the painting";
    EXPECT_FALSE(change->IsFinish());
    // The brush is looked up again instead of pressing at home, since the step is still running
    // and the lift need not have put the brush back.
    Press(Pos("Canvas/Paint/BrushHome/Brush"));
    // Three more rows, 0.3 apart, join the one at -0.4, so together the strokes span the picture
    // from -0.4 to 0.4.
    for (float y : {-0.2f, 0.1f, 0.4f}) {
        Glide(centre + stage::Vec3{-0.5f, y, 0}, 15);
        Glide(centre + stage::Vec3{0.5f, y, 0}, 15);
    }
    h.Seconds(0.5f);
    EXPECT_TRUE(change->IsFinish()) << "completion " << change->completion;
    Release();
    h.Seconds(1);
    EXPECT_TRUE(paint->isFinish) << "the picture's finishMessage moved the sequence on";
    EXPECT_TRUE(h.Find("Canvas/Paint/Mark")->ActiveSelf()) << "the check mark shows";
    EXPECT_NEAR(Pos("Canvas/Paint/BrushHome/Brush").y, home.y, 1e-3f) << "the brush went home";
}

}  // namespace
}  // namespace wl::testing
