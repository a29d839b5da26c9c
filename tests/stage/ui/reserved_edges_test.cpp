// Reserved screen edges: root canvases drawn smaller between them, their layout and hit
// tests unchanged; a canvas that covers the edges keeps the whole screen.
#include <gtest/gtest.h>

#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"
#include "stage/ui/graphic.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

class ReservedEdgesTest : public ::testing::Test {
protected:
    ~ReservedEdgesTest() override { Canvas::SetReservedEdges(0, 0); }
    // Screen point of an object's centre.
    static Vec2 CentreOf(GameObject* o) {
        Vec3 c[4];
        o->GetRectTransform()->GetWorldCorners(c);
        return Screen::WorldToScreenPoint((c[0] + c[2]) * 0.5f);
    }
    Harness h;
    UiScene ui{h};
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(ReservedEdgesTest, CanvasesShrinkEvenlyAboveABottomStripAndStillTakeThePointer) {
    GameObject* game = ui.Canvas("Game", 0);
    GameObject* over = ui.Canvas("Over", 5);
    over->GetComponent<Canvas>()->coversReservedEdges = true;
    GameObject* corner = ui.Rect(game, "Corner", {-900, -500}, {100, 60}, Color::White())->GetGameObject();
    GameObject* strip = ui.Rect(over, "Strip", {0, -500}, {1920, 80}, Color::White())->GetGameObject();
    strip->GetComponent<Image>()->raycastTarget = false;
    ExpectNear(CentreOf(corner), {60, 40});

    Canvas::SetReservedEdges(108, 0);  // a tenth of 1080 pixels
    EXPECT_EQ(game->GetRectTransform()->sizeDelta, (Vec2{1920, 1080})) << "the layout stays";
    ExpectNear(CentreOf(corner), {960 - 900 * 0.9f, 108 + 40 * 0.9f});
    ExpectNear(CentreOf(strip), {960, 40});  // a covering canvas keeps the whole screen
    const Vec2 tap = CentreOf(corner);
    ASSERT_FALSE(Graphic::RaycastAll(tap).empty());
    EXPECT_EQ(Graphic::RaycastAll(tap).front()->GetGameObject(), corner);
    ExpectNear(Canvas::ScreenToCanvasPoint(game->GetComponent<Canvas>(), tap), {-900, -500});

    Canvas::SetReservedEdges(0, 54);  // at the top instead
    ExpectNear(CentreOf(corner), {960 - 900 * 0.95f, 40 * 0.95f});

    Canvas::SetReservedEdges(600, 0);  // more than half the screen: not honoured
    ExpectNear(CentreOf(corner), {60, 40});
    Canvas::SetReservedEdges(0, 0);
    ExpectNear(CentreOf(corner), {60, 40});
}

}  // namespace
