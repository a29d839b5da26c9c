// The map's zoom towards a chosen chapter, the zoom controller, and clicks that open nothing.
#include <gtest/gtest.h>

#include "game/shell/map_scene_template.h"
#include "game/shell/player_save_data.h"
#include "game/shell/scale_controller.h"
#include "game/shell/start_scene_template.h"
#include "stage/core/scene.h"
#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Screen rectangle of a UI object.
Rect ScreenRect(const RectTransform* rt) {
    // Corners 0 and 2 lie diagonally opposite, so these two are enough for an upright rectangle.
    // Taking the smaller coordinate and the absolute difference keeps the size positive whichever
    // corner comes out lower on the screen.
    Vec3 c[4];
    rt->GetWorldCorners(c);
    Vec2 lo = Screen::WorldToScreenPoint(c[0]), hi = Screen::WorldToScreenPoint(c[2]);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
            std::fabs(hi.y - lo.y)};
}

TEST(MapZoomTest, TheChosenMedallionGrowsTowardsTheCentreAndStaysOnScreen) {
    stage::testing::Harness h;
    const Vec2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    const Rect screen{0, 0, float(Screen::Width()), float(Screen::Height())};
    // The map is loaded anew for each chapter, so every click meets a map that is not zoomed and
    // has not yet accepted a click.
    for (int chapter = 0; chapter < 7; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
        ASSERT_TRUE(h.LoadScene("Map"));
        h.Frames(2);
        auto* map = FindObjectOfType<MapSceneTemplate>();
        ASSERT_NE(map, nullptr);
        RectTransform* medallion = map->buttons[size_t(chapter)]->GetRectTransform();
        RectTransform* content = map->scaleController->GetRectTransform();
        // Taken before the click, since the zoom changes the same rectangle that is measured again
        // afterwards.
        const Rect before = ScreenRect(medallion);
        map->LevelBtnClick(chapter);
        // A tenth of a second past the tween's length, so what follows reads the final state and
        // not a step on the way.
        h.Seconds(map->scaleController->durationTime + 0.1f);

        const Rect after = ScreenRect(medallion);
        EXPECT_NEAR(content->LocalScale().x, map->scaleController->zoomScale.x, 1e-4f);
        EXPECT_GT(after.width, before.width * 1.2f) << "it grows";
        // With both opposite corners inside the screen, the whole rectangle is inside.
        EXPECT_TRUE(screen.Contains(after.Min()) && screen.Contains(after.Max()))
            << "whole medallion on screen: " << after.x << "," << after.y << " " << after.width;
        // The distance may grow by one pixel at most, which leaves room for rounding when the
        // map's edge keeps a medallion from moving closer.
        float was = (before.Center() - centre).Length(), is = (after.Center() - centre).Length();
        EXPECT_LE(is, was + 1) << "it does not move away from the centre";
        // The map still fills the screen: no empty edge.
        const Rect map_ = ScreenRect(content);
        // Left and bottom edges must lie at or beyond the screen's, and right and top edges
        // likewise below, each with half a pixel to spare.
        EXPECT_LE(map_.x, 0.5f);
        EXPECT_LE(map_.y, 0.5f);
        EXPECT_GE(map_.Max().x, screen.width - 0.5f);
        EXPECT_GE(map_.Max().y, screen.height - 0.5f);
    }
}

TEST(MapZoomTest, AMedallionInTheMiddleOfTheMapComesAsCloseToTheTargetAsTheMapAllows) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Frames(2);
    auto* map = FindObjectOfType<MapSceneTemplate>();
    // Scrolled part-way up, so the offset of the scroll counts.
    auto* content = map->scaleController->GetRectTransform();
    // Shifts the content down by 900 units before the click. A zoom worked out as if the map stood
    // at its origin would miss the target by that offset.
    content->SetAnchoredPosition({0, -900});
    h.Frames(1);
    map->LevelBtnClick(3);
    h.Seconds(map->scaleController->durationTime + 0.1f);
    Vec2 target = Screen::WorldToScreenPoint(map->targetTran->Position());
    Vec2 medallion = Screen::WorldToScreenPoint(map->buttons[3]->GetTransform()->Position());
    EXPECT_NEAR(medallion.y, target.y, 1.0f) << "vertically the map has room to bring it there";
    // Sideways the map is only a screen wide: it moves until its right edge meets the
    // screen's.
    EXPECT_GT(medallion.x, target.x);
    // The right edges meeting shows that the limit of the map stopped the sideways move, not a
    // wrong target.
    EXPECT_NEAR(ScreenRect(content).Max().x, float(Screen::Width()), 1.0f);
}

TEST(MapZoomTest, AClickOutOfRangeLeavesTheMapOpen) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Map"));
    h.Frames(2);
    auto* map = FindObjectOfType<MapSceneTemplate>();
    // One index beyond the buttons and one below zero, so both ends of the range check are
    // covered.
    map->LevelBtnClick(99);
    map->LevelBtnClick(-1);
    EXPECT_TRUE(Log::Contains("OutOfRange"));
    // A refused click must not count as the accepted one, or the valid click that follows would be
    // ignored.
    EXPECT_FALSE(map->LevelBtnIsClicked);
    map->LevelBtnClick(1);
    // The index counts from 0 and the scene names from 1: index 1 is saved as it is but opens
    // "Level2".
    EXPECT_EQ(map->levelName, "Level2");
    EXPECT_EQ(PlayerSaveData::GetLastLevel(), 1);
}

// Two controllers run side by side. One has a zoom position, the other leaves it out, so its
// zoomed and normal positions are equal. Both start at (10, 20), which is neither end of a move,
// so an unwanted move would show.
TEST(ScaleControllerTest, ZoomAndNormalTweenOnlyWhatDiffers) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {},
        "components": [{"type": "Canvas"}], "children": [
        {"name": "Both", "rect": {"pos": [10, 20]}, "components": [{"type": "ScaleController",
            "zoomScale": [2, 2, 1], "zoomPos": [100, 50, 0], "durationTime": 0.5}]},
        {"name": "ScaleOnly", "rect": {"pos": [10, 20]}, "components": [{"type": "ScaleController",
            "zoomScale": [2, 2, 1], "durationTime": 0.5}]}]}]})"));
    h.Frames(1);
    auto* both = h.Find("Canvas/Both")->GetComponent<ScaleController>();
    auto* scaleOnly = h.Find("Canvas/ScaleOnly")->GetComponent<ScaleController>();
    EXPECT_EQ(both->targetRect.Get(), both->GetRectTransform()) << "defaults to its own rect";

    both->ToZoom();
    scaleOnly->ToZoom();
    // Half of the 0.5 s tween, where the scale has to lie strictly between 1 and 2.
    h.Seconds(0.25f);
    float half = both->GetRectTransform()->LocalScale().x;
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, 2.0f) << "tweened, not set";
    // Brings the total to 0.6 s, past the end of the tween, so the end values can be compared
    // exactly.
    h.Seconds(0.35f);
    EXPECT_EQ(both->GetRectTransform()->LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(both->GetRectTransform()->AnchoredPosition(), Vec2(100, 50));
    EXPECT_EQ(scaleOnly->GetRectTransform()->AnchoredPosition(), Vec2(10, 20))
        << "equal positions: the position is left alone";

    both->ToNormal();
    scaleOnly->ToNormal();
    h.Seconds(0.6f);
    EXPECT_EQ(both->GetRectTransform()->LocalScale(), Vec3(1, 1, 1));
    // The way back ends at the controller's normal position (0, 0), not at the (10, 20) the object
    // was placed at.
    EXPECT_EQ(both->GetRectTransform()->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(scaleOnly->GetRectTransform()->AnchoredPosition(), Vec2(10, 20));

    // Runs no tween, so the result is read without stepping a frame. It also writes the position
    // that ToZoom left alone, which moves the object from (10, 20) to (0, 0).
    scaleOnly->TestToZoom();
    EXPECT_EQ(scaleOnly->GetRectTransform()->LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(scaleOnly->GetRectTransform()->AnchoredPosition(), Vec2(0, 0))
        << "at once, without the tests";
}

TEST(StartSceneTest, AStartButtonMissingFromTheSceneIsLoggedAndTheMapStillLoads) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(
        R"({"objects": [{"name": "Logic", "components": [{"type": "StartSceneTemplate"}]}]})"));
    h.Frames(1);
    auto* start = FindObjectOfType<StartSceneTemplate>();
    start->StartBtnClick();
    EXPECT_TRUE(Log::Contains("StartSceneTemplate: startBtn is null"));
    // Waits for at most 600 frames and stops at the first one on the map, so a load that never
    // comes fails below and does not hang.
    for (int i = 0; i < 600 && h.GetEngine().Scenes().ActiveScene()->Name() != "Map"; ++i)
        h.Frames(1);
    EXPECT_EQ(h.GetEngine().Scenes().ActiveScene()->Name(), "Map");
}

}  // namespace
