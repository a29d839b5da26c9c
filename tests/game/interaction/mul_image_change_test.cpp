// The multi-colour painter: which picture each shortcut chooses, colours switched before and
// after painting, the layer kept under the next colour, and completion.
#include "game/interaction/mul_image_change.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/core/log.h"
#include "tests/game/interaction/picture_fixture.h"
#include "tests/game/interaction/probe_counts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Paints six small pictures, C0 to C5, through one MulImageChange and checks which of them is
// current, which is kept as a layer and when the painter reports. Choose picks a colour through
// its shortcut, and Brush sends strokes through the TriggerActivation on the parent that all six
// share. SetUp loads the scene and looks up the components once, so the tests work on the same
// painter throughout. Completion is measured some time after a stroke, so the tests either let
// that time pass or switch before it is over.
class MulImageChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All 20 x 10 = 200 pixels are opaque, so the whole picture counts as paintable. The scene
        // names the texture by its id, and the fixture keeps it in a member.
        picture = wl::testing::PartlyOpaquePicture(20, 10, 200, {255, 255, 255, 255});
        std::string colours;
        for (int i = 0; i < 6; ++i) {
            colours += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                       R"(", "active": false, "rect": {"size": [20, 10]}, "components": [
                 {"type": "Image"},
                 {"type": "ImageChange", "width": 20, "height": 10, "drawRange": 6,
                  "originTexture": )" +
                       wl::testing::TextureField(*picture) + "}]}";
        }
        stage::testing::MessageProbe::StaticType();  // registered before scene data names it
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [
             {"name": "Butterfly", "rect": {"size": [20, 10]}, "children": [
               {"name": "Colours", "rect": {"size": [20, 10]},
                "components": [{"type": "TriggerActivation"}], "children": [)" +
                                    colours + R"(]},
               {"name": "Outline", "rect": {"size": [20, 10]}}]},
             {"name": "Painter", "components": [{"type": "MulImageChange",
               "allImage": ["Canvas/Butterfly/Colours/C0", "Canvas/Butterfly/Colours/C1",
                            "Canvas/Butterfly/Colours/C2", "Canvas/Butterfly/Colours/C3",
                            "Canvas/Butterfly/Colours/C4", "Canvas/Butterfly/Colours/C5"],
               "CompleteMessage": {"TargetGO": "Receiver", "MessageName": "Done"}}]}]},
          {"name": "Receiver", "components": [{"type": "MessageProbe"}]}
        ]})"));
        h.Seconds(0.5f);
        painter = h.Find("Canvas/Painter")->GetComponent<MulImageChange>();
        trigger = h.Find("Canvas/Butterfly/Colours")->GetComponent<TriggerActivation>();
        probe = h.Find("Receiver")->GetComponent<stage::testing::MessageProbe>();
    }
    ImageChange* Colour(int i) {
        return h.Find("Canvas/Butterfly/Colours/C" + std::to_string(i))
            ->GetComponent<ImageChange>();
    }
    void Choose(int i) {
        // The shortcut is called by name, as scene data would do. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(painter->CallMethod("ResetImage" + std::to_string(i)));
        h.Frames(1);
    }
    // A brush arriving on the butterfly at mask pixel (x, 5), measured.
    void Brush(std::initializer_list<int> xs) {
        // C0 serves for the position whichever colour is chosen, because all six have the same
        // size and parent. Pixel (4, 5) of the 20 x 10 mask becomes the local point (4 - 10, 5 -
        // 5) = (-6, 0).
        for (int x : xs) trigger->Activation(wl::testing::WorldOfPixel(*Colour(0), x, 5), nullptr);
        h.Seconds(0.3f);
    }
    bool Active(int i) { return Colour(i)->GetGameObject()->ActiveSelf(); }

    stage::testing::Harness h;
    std::shared_ptr<Texture> picture;
    MulImageChange* painter = nullptr;
    TriggerActivation* trigger = nullptr;
    stage::testing::MessageProbe* probe = nullptr;
};

TEST_F(MulImageChangeTest, TheShortcutsChooseFromTheEndSoResetImage0IsTheSixthPicture) {
    for (int shortcut = 0; shortcut < 6; ++shortcut) {
        SCOPED_TRACE("ResetImage" + std::to_string(shortcut));
        // The log is emptied each round so that the message found below belongs to this shortcut
        // and not to an earlier one.
        Log::Clear();
        Choose(shortcut);
        ImageChange* chosen = Colour(5 - shortcut);
        EXPECT_EQ(painter->Current(), chosen);
        EXPECT_TRUE(chosen->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(chosen->IsConnected());
        EXPECT_TRUE(chosen->Hide2Display);
        EXPECT_FLOAT_EQ(chosen->completionStandard, 0.85f);
        EXPECT_EQ(chosen->GetTransform()->SiblingIndex(), 5) << "drawn on top";
        EXPECT_EQ(chosen->finishMessage.MessageName, "CompletionImage");
        EXPECT_EQ(chosen->finishMessage.ComponentName, "MulImageChange");
        EXPECT_TRUE(Log::Contains("name:MulImageChange"));
        EXPECT_TRUE(painter->Layers().empty()) << "nothing was painted";
    }
    // Choosing the chosen picture again changes nothing.
    Brush({10});
    // The loop ended on shortcut 5, so element 0 is current and took the stroke; Choose(5) then
    // picks the same picture again.
    const float painted = Colour(0)->completion;
    Choose(5);
    EXPECT_EQ(Colour(0)->completion, painted);
}

TEST_F(MulImageChangeTest, SwitchingBeforePaintingOnlyHidesThatColour) {
    Choose(0);  // element 5
    Choose(1);  // element 4
    EXPECT_FALSE(Active(5));
    // With its target cleared, a colour that is no longer chosen cannot report completion to the
    // painter.
    EXPECT_FALSE(Colour(5)->finishMessage.TargetGO);
    EXPECT_TRUE(painter->Layers().empty());
    EXPECT_TRUE(Active(4));
}

TEST_F(MulImageChangeTest, APaintedColourStaysWholeUnderTheNextUntilThatOneCompletes) {
    Choose(5);  // element 0
    Brush({4});
    ASSERT_GT(Colour(0)->completion, 0.01f);
    ASSERT_LT(Colour(0)->completion, 0.85f);
    Choose(4);  // element 1: element 0 becomes the layer under it
    ASSERT_EQ(painter->Layers().size(), 1u);
    EXPECT_EQ(painter->Layers()[0].Get(), Colour(0));
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Colour(0)->completion, 1.0f);
    // Pixel (19, 9) is in the corner farthest from the stroke at x = 4, so it shows that the
    // switch filled the picture, not the brush.
    EXPECT_EQ(Colour(0)->Map()->GetPixel32(19, 9).a, 255) << "completed whole";
    EXPECT_FALSE(Colour(0)->IsConnected());
    EXPECT_GT(Colour(1)->GetTransform()->SiblingIndex(), Colour(0)->GetTransform()->SiblingIndex());

    Brush({15});
    Choose(3);  // element 2: element 1 replaces element 0 as the layer
    ASSERT_EQ(painter->Layers().size(), 1u);
    EXPECT_EQ(painter->Layers()[0].Get(), Colour(1));
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Colour(0)->finishMessage.TargetGO);

    // Element 2 painted to its share: the layer goes and the painter reports.
    Brush({2, 7, 12, 17});
    EXPECT_TRUE(Colour(2)->IsFinish());
    EXPECT_TRUE(painter->Layers().empty());
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));
    // Three colours were painted but only the last reached its share by brush, so one report is
    // expected; being completed as a layer sends none.
    EXPECT_EQ(wl::testing::Received(probe, "Done"), 1);
}

// A stroke is measured 0.1 s after it lands; a colour chosen before that keeps the stroke's
// colour as a layer, and the late measurement of that layer completes nothing.
TEST_F(MulImageChangeTest, SwitchingColourRightAfterAStrokeDoesNotCompleteThePainting) {
    for (bool measuredBefore : {true, false}) {
        SCOPED_TRACE(measuredBefore ? "an earlier stroke measured" : "the first stroke");
        painter->ResetImage(5);  // element 0 (the previous round's layer goes)
        // Element 5 is put in between so that Choose(5) below really changes the picture; choosing
        // the current one again would do nothing.
        painter->ResetImage(0);
        h.Frames(1);
        Choose(5);
        // Without this stroke no measurement has run when the colour is switched, so completion
        // cannot yet tell that element 0 was painted. The pending stroke alone must be enough to
        // keep it as a layer.
        if (measuredBefore) Brush({2});
        trigger->Activation(wl::testing::WorldOfPixel(*Colour(0), 5, 5), nullptr);
        h.Frames(1);  // this stroke's measurement is still pending
        Choose(4);    // element 1
        ASSERT_EQ(painter->Layers().size(), 1u) << "the stroke is kept as a layer";
        h.Seconds(0.5f);
        EXPECT_EQ(wl::testing::Received(probe, "Done"), 0) << "nothing reached its share";
        EXPECT_EQ(painter->Layers().size(), 1u) << "the layer stays under the new colour";
        EXPECT_TRUE(Active(0));
        EXPECT_EQ(painter->Current(), Colour(1));
        EXPECT_FALSE(Colour(1)->IsFinish());
    }
}

TEST_F(MulImageChangeTest, ClearHideImageRemovesLayersThatReachedTheirShare) {
    Choose(5);
    Brush({4});
    Choose(4);
    ASSERT_EQ(painter->Layers().size(), 1u);
    // Element 0 was completed whole when Choose(4) made it a layer, so it has reached its share
    // and goes; the current colour stays.
    painter->ClearHideImage();
    EXPECT_TRUE(painter->Layers().empty());
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
}

TEST_F(MulImageChangeTest, AnIndexOutOfRangeIsLoggedAndSkipped) {
    // Valid indices run from 0 to 5, so 6 and -1 are the nearest values outside on either side.
    painter->ResetImage(6);
    painter->ResetImage(-1);
    EXPECT_TRUE(Log::Contains("MulImageChange: OutOfRange 6"));
    EXPECT_TRUE(Log::Contains("MulImageChange: OutOfRange -1"));
    EXPECT_EQ(painter->Current(), nullptr);
}

}  // namespace
