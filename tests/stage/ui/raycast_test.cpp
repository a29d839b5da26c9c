/*
 * Checks which graphics a pointer position hits, how canvas groups combine down the hierarchy, and
 * how screen, world and canvas coordinates convert into each other. The scenes are built on a 1920
 * x 1080 screen, where (960, 540) is the centre and both the canvas and the default view are
 * centred. Hit points are written as offsets from that centre, so they can be compared directly
 * with the positions and sizes given to the rects. Later tests change the screen size or the
 * camera and read the results without running a frame.
 */
#include <gtest/gtest.h>

#include "stage/core/transform.h"
#include "stage/platform/camera.h"
#include "stage/platform/screen.h"
#include "stage/ui/graphic.h"
#include "stage/ui/text.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

// No renderer: hit-testing and coordinates work from the hierarchy alone.
class RaycastTest : public ::testing::Test {
protected:
    // Must be declared before ui, which is built from it and destroyed ahead of it.
    Harness h;
    UiScene ui{h};
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

std::vector<std::string> Names(const std::vector<Graphic*>& gs) {
    std::vector<std::string> out;
    for (Graphic* g : gs) out.push_back(g->GetGameObject()->Name());
    return out;
}

TEST_F(RaycastTest, TargetsComeTopmostFirstAndSkipWhatCannotTakeThePointer) {
    GameObject* low = ui.Canvas("Low", 0);
    GameObject* high = ui.Canvas("High", 3);
    ui.Rect(low, "Back", {0, 0}, {400, 400}, Color::White());
    // A fully transparent colour does not stop a graphic from taking the pointer, so this one
    // belongs in the results, above Back because it was added later.
    ui.Rect(low, "Invisible", {0, 0}, {400, 400}, Color::Clear());
    Image* off = ui.Rect(low, "NoTarget", {0, 0}, {400, 400}, Color::White());
    off->raycastTarget = false;
    GameObject* panel = GameObject::Create("Panel", low, ObjectKind::Rect);
    ui.Rect(panel, "Passive", {0, 0}, {400, 400}, Color::White());
    // The flag sits on the parent, so it has to reach Passive through the hierarchy.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Spans 250 to 350 right of the centre while the 400 wide rects end at 200, so no point hits
    // both canvases.
    ui.Rect(high, "Top", {300, 0}, {100, 100}, Color::White());
    ui.Rect(low, "Hidden", {0, 0}, {400, 400}, Color::White())->GetGameObject()->SetActive(false);

    EXPECT_EQ(Names(Graphic::CollectRaycastTargets()),
              (std::vector<std::string>{"Top", "Invisible", "Back"}));
    Vec2 centre{960, 540};
    EXPECT_EQ(Names(Graphic::RaycastAll(centre)), (std::vector<std::string>{"Invisible", "Back"}));
    EXPECT_EQ(Names(Graphic::RaycastAll({960 + 300, 540})), (std::vector<std::string>{"Top"}));
    EXPECT_TRUE(Graphic::RaycastAll({10, 10}).empty());
}

TEST_F(RaycastTest, CanvasGroupFlagsAndAlphaAreAndedAndMultiplied) {
    GameObject* canvas = ui.Canvas();
    GameObject* a = GameObject::Create("A", canvas, ObjectKind::Rect);
    GameObject* b = GameObject::Create("B", a, ObjectKind::Rect);
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    ga->alpha = 0.5f;
    gb->alpha = 0.4f;
    ga->interactable = false;
    // 0.5 * 0.4 = 0.2, and one group that is not interactable is enough to switch off everything
    // below it.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(b), 0.2f, 1e-6f);
    EXPECT_FALSE(CanvasGroup::Interactable(b));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(b));
    // B now stops the walk upwards, so A's alpha and its interactable flag no longer count.
    gb->ignoreParentGroups = true;
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(b), 0.4f, 1e-6f);
    EXPECT_TRUE(CanvasGroup::Interactable(b));
    // With B looking at its parents again, A is left out just because it is disabled, and the
    // result is once more 0.4.
    ga->SetEnabled(false);
    gb->ignoreParentGroups = false;
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(b), 0.4f, 1e-6f)
        << "a disabled group counts for nothing";
}

TEST_F(RaycastTest, RotatedScaledAndMaskedGraphicsHitWhereTheyAreDrawn) {
    GameObject* canvas = ui.Canvas();
    GameObject* mask = GameObject::Create("Mask", canvas, ObjectKind::Rect);
    mask->GetRectTransform()->sizeDelta = {200, 200};
    mask->AddComponent<RectMask2D>();
    Image* img = ui.Rect(mask, "Long", {0, 0}, {600, 100}, Color::White());
    // The image reaches 300 to each side but the mask only 100, so 90 is inside both and 150 is
    // inside the image alone.
    EXPECT_TRUE(img->HitTest({960 + 90, 540}));
    EXPECT_FALSE(img->HitTest({960 + 150, 540})) << "inside the image, outside its mask";
    // A quarter turn swaps the extents to 50 sideways and 300 upwards, so the point above now hits
    // and the one to the right misses.
    img->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(img->HitTest({960, 540 + 90}));
    EXPECT_FALSE(img->HitTest({960 + 90, 540}));
    img->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});  // now 50 wide, 300 tall
    // 40 was inside the half width of 50 before scaling and is outside the 25 that remains.
    EXPECT_FALSE(img->HitTest({960 + 40, 540}));
    EXPECT_TRUE(img->HitTest({960 + 20, 540 + 90}));
}

TEST_F(RaycastTest, ScreenWorldAndCanvasCoordinatesAgree) {
    GameObject* canvas = ui.Canvas();
    // 1080 pixels show 10.8 world units; one UI unit is 0.01 world units.
    ExpectNear(Screen::WorldToScreenPoint({0, 0, 0}), Vec2(960, 540));
    // One world unit is 100 pixels, and the depth of 5 has no effect on the result.
    ExpectNear(Screen::WorldToScreenPoint({1, -1, 5}), Vec2(1060, 440));
    // Screen coordinates start at the bottom left, so the origin lies 960 and 540 pixels from the
    // centre: -9.6 and -5.4.
    Vec3 w = Screen::ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(w.x, -9.6f, 1e-4f);
    EXPECT_NEAR(w.y, -5.4f, 1e-4f);
    Image* img = ui.Rect(canvas, "Img", {250, -100}, {10, 10}, Color::White());
    Vec3 pos = img->GetTransform()->Position();
    EXPECT_NEAR(pos.x, 2.5f, 1e-4f);
    EXPECT_NEAR(pos.y, -1.0f, 1e-4f);
    // Canvas points are measured from the canvas centre, so the offsets come back unchanged at
    // scale 1.
    Vec2 local = Canvas::ScreenToCanvasPoint(canvas->GetComponent<Canvas>(), {960 + 25, 540 + 50});
    EXPECT_NEAR(local.x, 25, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);

    // A wider screen keeps the height: the canvas grows sideways, units stay.
    Screen::SetSize(2400, 1080);
    EXPECT_EQ(canvas->GetRectTransform()->Size(), Vec2(2400, 1080));
    EXPECT_NEAR(img->GetTransform()->Position().x, 2.5f, 1e-4f);
    // A smaller one scales everything: 540 pixels still show the whole canvas height.
    Screen::SetSize(960, 540);
    EXPECT_NEAR(canvas->GetRectTransform()->Size().y, 1080, 1e-3f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f, 1e-5f);
    // At scale 0.5 the image's (250, -100) becomes 125 right of and 50 below the new centre (480,
    // 270).
    ExpectNear(Screen::WorldToScreenPoint(img->GetTransform()->Position()),
               Vec2(480 + 125, 270 - 50));
}

TEST_F(RaycastTest, MatchingTheWidthKeepsTheCanvasWidth) {
    GameObject* canvas = ui.Canvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    // 0 follows the width alone: 1920 still gives scale 1, so the extra screen height becomes
    // extra canvas height.
    scaler->matchWidthOrHeight = 0;
    Screen::SetSize(1920, 1440);
    EXPECT_NEAR(canvas->GetRectTransform()->Size().x, 1920, 1e-3f);
    EXPECT_NEAR(canvas->GetRectTransform()->Size().y, 1440, 1e-3f);
    scaler->matchWidthOrHeight = 0.5f;
    // The width ratio is 2 and the height ratio 1. Halfway is their geometric mean, the square
    // root of 2, not 1.5.
    EXPECT_NEAR(scaler->ScaleFactorFor(3840, 1080), std::sqrt(2.0f), 1e-4f);
}

TEST_F(RaycastTest, CameraMovesTheViewAndTheCanvasWithIt) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->GetTransform()->SetPosition({2, 1, -10});
    GameObject* canvas = ui.Canvas();
    ExpectNear(Screen::WorldToScreenPoint({2, 1, 0}), Vec2(960, 540));
    Vec3 c = canvas->GetTransform()->Position();
    EXPECT_NEAR(c.x, 2, 1e-5f);
    EXPECT_NEAR(c.y, 1, 1e-5f);
    // The size is half the visible height, so 1080 pixels now show 21.6 units, which makes 50
    // pixels per unit.
    cam->GetComponent<Camera>()->orthographicSize = 10.8f;
    EXPECT_NEAR(Screen::PixelsPerWorldUnit(), 50, 1e-4f);
}

}  // namespace
