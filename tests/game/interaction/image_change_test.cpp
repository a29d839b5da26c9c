// ImageChange: brush stamps through world positions, measuring and reporting the share of
// changed check points, completing at the standard, and pictures with nothing to change.
#include "game/interaction/image_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage/core/log.h"
#include "stage/core/transform.h"
#include "stage/ui/image.h"
#include "tests/game/interaction/picture_fixture.h"
#include "tests/game/interaction/probe_counts.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

class ImageChangeTest : public ::testing::Test {
protected:
    // A picture of w x ht pixels of which the first `opaque` (row by row from the bottom) are
    // check points; the rest is fully transparent.
    void Load(int w, int ht, int opaque, bool hide2Display = true, float standard = 1,
              int drawRange = 1) {
        picture = wl::testing::PartlyOpaquePicture(w, ht, opaque);
        const std::string json =
            R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [
             {"name": "Picture", "rect": {"pos": [300, -100], "size": [)" +
            std::to_string(w) + ", " + std::to_string(ht) + R"(]},
              "components": [{"type": "ImageChange", "width": )" +
            std::to_string(w) + R"(, "height": )" + std::to_string(ht) + R"(, "originTexture": )" +
            wl::testing::TextureField(*picture) + R"(,
                 "Hide2Display": )" +
            (hide2Display ? "true" : "false") + R"(, "completionStandard": )" +
            std::to_string(standard) + R"(, "drawRange": )" + std::to_string(drawRange) + R"(,
                 "finishMessage": {"TargetGO": "Receiver", "MessageName": "Done"}}]}]},
          {"name": "Receiver", "components": [{"type": "MessageProbe"}]}
        ]})";
        stage::testing::MessageProbe::StaticType();  // registered before scene data names it
        ASSERT_TRUE(h.LoadSceneJson(json));
        change = h.Find("Canvas/Picture")->GetComponent<ImageChange>();
        counter = h.Find("Receiver")->GetComponent<stage::testing::MessageProbe>();
        change->ValueChangeEvent.AddListener([this](float v) { reports.push_back(v); });
        // Past the first measurement interval, as a scene is by the time a tool reaches it.
        h.Seconds(0.5f);
    }
    // World position of a mask pixel.
    Vec3 WorldOf(int x, int y) const { return wl::testing::WorldOfPixel(*change, x, y); }
    void StampPixels(int first, int count) {
        for (int i = first; i < first + count; ++i)
            change->DisplayOriginColor(WorldOf(i % change->width, i / change->width), nullptr);
    }

    stage::testing::Harness h;
    std::shared_ptr<Texture> picture;
    ImageChange* change = nullptr;
    stage::testing::MessageProbe* counter = nullptr;
    std::vector<float> reports;
};

TEST_F(ImageChangeTest, CompletionAtTheStandardIsReportedAsMeasuredAndAboveItAsOne) {
    struct Case {
        int checkPoints, painted;
        float reported;
        bool completes;
    };
    const std::vector<Case> cases{
        {100, 84, 0.84f, false}, {100, 85, 0.85f, true}, {100, 86, 1.0f, true},
        {20, 17, 0.85f, true},   {20, 16, 0.8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.painted) + " of " + std::to_string(c.checkPoints));
        reports.clear();
        Load(20, 10, c.checkPoints, true, 0.85f);
        ASSERT_EQ(change->checkPointsCount, c.checkPoints);
        StampPixels(0, c.painted);
        h.Seconds(0.15f);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FLOAT_EQ(reports[0], c.reported);
        EXPECT_EQ(wl::testing::Received(counter, "Done"), c.completes ? 1 : 0);
        EXPECT_EQ(change->IsFinish(), c.completes);
        if (c.completes) {
            EXPECT_EQ(change->completion, 1.0f);
            const int last = c.checkPoints - 1;
            EXPECT_EQ(change->Map()->GetPixel32(last % 20, last / 20).a, 255)
                << "the whole picture is shown";
        }
    }
}

TEST_F(ImageChangeTest, TheBrushStampsAroundTheWorldPositionOnThePicture) {
    Load(40, 30, 40 * 30, true, 1, 3);
    // Centre pixel (20, 15) and the disc of radius 3 around it: offsets -2..2.
    change->DisplayOriginColor(WorldOf(20, 15) + Vec3{0, 0, 5}, nullptr);
    EXPECT_EQ(change->Mask().ChangedCount(), 25);
    EXPECT_EQ(change->Map()->GetPixel32(22, 17).a, 255);
    EXPECT_EQ(change->Map()->GetPixel32(23, 15).a, 6);
    EXPECT_EQ(change->Map()->GetPixel32(17, 15).a, 6);
    // The image draws the mask's texture.
    auto* image = change->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->GetTexture(), change->Map());
    // A turned and scaled canvas: the stamp still lands on the pixel under the position.
    Transform* canvas = h.Find("Canvas")->GetTransform();
    canvas->SetLocalEulerAngles({0, 0, 90});
    canvas->SetLocalScale({0.5f, 0.5f, 1});
    change->DisplayOriginColor(WorldOf(5, 25), nullptr);
    EXPECT_EQ(change->Mask().ChangedCount(), 50);
    EXPECT_EQ(change->Map()->GetPixel32(7, 27).a, 255);
    EXPECT_EQ(change->Map()->GetPixel32(8, 25).a, 6);
    // An inactive picture takes no stamps.
    change->GetGameObject()->SetActive(false);
    change->DisplayOriginColor(WorldOf(30, 5), nullptr);
    EXPECT_EQ(change->Mask().ChangedCount(), 50);
}

TEST_F(ImageChangeTest, StrokesSoonAfterAMeasurementAreMeasuredWhenTheIntervalHasPassed) {
    Load(20, 10, 200);
    StampPixels(0, 20);
    h.Seconds(0.12f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 0.1f);
    // 0.02 s after that measurement: its own check 0.1 s later is too soon.
    StampPixels(20, 20);
    h.Seconds(0.12f);
    EXPECT_EQ(reports.size(), 1u);
    // No further stamp: the strokes are still measured once the interval is over.
    h.Seconds(0.1f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports[1], 0.2f);
    h.Seconds(1);
    EXPECT_EQ(reports.size(), 2u) << "one measurement per stamp burst";
}

TEST_F(ImageChangeTest, ErasingStartsWholeAndCompletesWhenWipedAway) {
    Load(10, 10, 100, false, 0.5f, 4);
    EXPECT_EQ(change->Map()->GetPixel32(5, 5).a, 255);
    change->DisplayOriginColor(WorldOf(5, 5), nullptr);
    h.Seconds(0.15f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 0.45f);
    change->DisplayOriginColor(WorldOf(2, 2), nullptr);
    change->DisplayOriginColor(WorldOf(7, 7), nullptr);
    h.Seconds(0.3f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], 1.0f);
    EXPECT_EQ(wl::testing::Received(counter, "Done"), 1);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(change->Map()->GetPixel32(x, 9).a, 3) << "erased";
    // More brushing after completion sends nothing again.
    change->DisplayOriginColor(WorldOf(5, 5), nullptr);
    h.Seconds(0.3f);
    EXPECT_EQ(wl::testing::Received(counter, "Done"), 1);
}

TEST_F(ImageChangeTest, APictureWithNoCheckPointsCompletesOnItsFirstMeasurement) {
    Load(16, 16, 0);
    EXPECT_TRUE(Log::Contains("has no check points"));
    EXPECT_EQ(change->checkPointsCount, 0);
    StampPixels(0, 1);
    h.Seconds(0.15f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(std::isnan(reports[0]));
    EXPECT_EQ(reports[0], 1.0f);
    EXPECT_EQ(wl::testing::Received(counter, "Done"), 1);
}

TEST_F(ImageChangeTest, InitStartsOverAndTheQueriesConvertPositions) {
    Load(20, 10, 200, true, 0.5f, 5);
    change->DisplayOriginColor();
    EXPECT_EQ(change->completion, 1.0f);
    EXPECT_EQ(change->Mask().ChangedCount(), 200);
    change->Init();
    EXPECT_EQ(change->completion, 0.0f);
    EXPECT_EQ(change->Mask().ChangedCount(), 0);
    EXPECT_FALSE(change->IsFinish());
    // IsEmpty looks at a block of pixels (pixelScale 1); outside the mask reads empty.
    EXPECT_TRUE(change->IsEmpty(5, 5, 2, 2)) << "hidden pixels are empty";
    change->DisplayOriginColor(WorldOf(5, 5), nullptr);
    EXPECT_FALSE(change->IsEmpty(5, 5, 2, 2));
    EXPECT_TRUE(change->IsEmpty(-10, -10, 4, 4));
    EXPECT_TRUE(change->IsEmpty(5, 5, 1e12f, -3));
    // World <-> map at one pixel per world unit from the object's position.
    const Vec3 origin = change->GetTransform()->Position();
    EXPECT_EQ(change->WorldToMapPoint(origin + Vec3{3.4f, -2.6f, 0}), Point(3, -3));
    EXPECT_NEAR(change->MapToWorldPos(Point(3, -3)).x, origin.x + 3, 1e-4f);
}

TEST_F(ImageChangeTest, BadSizesAndPositionsAreLoggedAndSkipped) {
    Load(8, 8, 64);
    change->DisplayOriginColor(Vec3{NAN, 0, 0}, nullptr);
    EXPECT_TRUE(Log::Contains("brush at no position"));
    EXPECT_EQ(change->Mask().ChangedCount(), 0);
    change->DisplayOriginColor(Vec3{1e30f, -1e30f, 0}, nullptr);
    EXPECT_EQ(change->Mask().ChangedCount(), 0);
    change->width = 100000;
    change->Init();
    EXPECT_TRUE(Log::Contains("out of range"));
    EXPECT_EQ(change->width, ImageChange::kMaxSide);
    // An empty mask takes stamps and completes without anything to change.
    change->width = 0;
    change->Init();
    change->DisplayOriginColor(WorldOf(0, 0), nullptr);
    h.Seconds(0.3f);
    EXPECT_EQ(change->completion, 1.0f);
    change->DisplayOriginColor();
    EXPECT_EQ(change->Map()->Width(), 0);
}

}  // namespace
