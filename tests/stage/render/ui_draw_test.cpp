/*
 * Draws small scenes of images, canvases, groups, sprites and a camera, and reads pixels back to
 * check filling, blending, visibility and draw order. The tests follow one pattern: build objects
 * through the ui helper, change a property, call RenderNow, then probe points or count colours.
 * Nothing reaches the screen until RenderNow, so a change needs a new frame before it can be
 * checked. Six canvas units make one pixel, y points up and the middle of the screen is pixel
 * (160, 90), where many of the probes are taken.
 */
#include <gtest/gtest.h>

#include "stage/platform/camera.h"
#include "stage/render/sprite_renderer.h"
#include "stage/render/texture.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

// Pure channels keep the checks simple: one channel at full strength tells which object is on top.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A 600 x 300 UI rect at the centre is 100 x 50 pixels: [110, 210) x [65, 115).
constexpr int kRx = 110, kRy = 65, kRw = 100, kRh = 50;

using DrawFillTest = RenderTest;

// One row of the table for bar-like fills. The origin is a plain int because its meaning depends
// on the method: left or right for horizontal fills, bottom or top for vertical ones.
struct LinearCase {
    FillMethod method;
    int origin;
    // Red part of the rect, in fractions: x0, y0, x1, y1.
    float part[4];
};

TEST_F(DrawFillTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    const LinearCase cases[] = {
        {FillMethod::Horizontal, int(OriginHorizontal::Left), {0, 0, 0.6f, 1}},
        {FillMethod::Horizontal, int(OriginHorizontal::Right), {0.4f, 0, 1, 1}},
        {FillMethod::Vertical, int(OriginVertical::Bottom), {0, 0, 1, 0.6f}},
        {FillMethod::Vertical, int(OriginVertical::Top), {0, 0.4f, 1, 1}},
    };
    Image* img = ui.Rect(ui.Canvas(), "Bar", {0, 0}, {600, 300}, kRed);
    img->type = ImageType::Filled;
    img->fillAmount = 0.6f;
    for (const LinearCase& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        renderer->RenderNow();
        // The fractions become pixel edges: a 0.6 fill from the right starts at 110 + 40 = 150 and
        // ends at 210. Vertical fractions count from the bottom, so a fill from the top starts at
        // 65 + 20 = 85.
        int x0 = kRx + int(c.part[0] * kRw), x1 = kRx + int(c.part[2] * kRw);
        int y0 = kRy + int(c.part[1] * kRh), y1 = kRy + int(c.part[3] * kRh);
        // Counted over the whole rect, so red outside the expected part raises the total. About
        // 3,000 of the 5,000 pixels must be red, give or take 100 for the edge.
        int total = Count(kRx, kRy, kRx + kRw, kRy + kRh, IsRed);
        EXPECT_NEAR(total, 0.6 * kRw * kRh, 0.02 * kRw * kRh) << int(c.method) << "/" << c.origin;
        // Inside the expected part (one pixel in from its edges) everything is red.
        EXPECT_EQ(Count(x0 + 1, y0 + 1, x1 - 1, y1 - 1, IsRed), (x1 - x0 - 2) * (y1 - y0 - 2))
            << int(c.method) << "/" << c.origin;
    }
}

// One row of the table for pie-like fills. As with bars, the origin is an int read according to
// the method. The probes use fractions with y pointing up, so (0.25, 0.25) is the bottom-left
// quarter.
struct RadialCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Points in fractions of the rect and whether each is filled.
    struct Probe {
        float fx, fy;
        bool red;
    } probes[4];
};

TEST_F(DrawFillTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
    // The first two rows differ only in direction and expect mirrored results, which pins down
    // what clockwise means on a screen with y up.
    const RadialCase cases[] = {
        // From the bottom, clockwise on screen: down, then left.
        {FillMethod::Radial360,
         int(Origin360::Bottom),
         true,
         0.25f,
         {{0.25f, 0.25f, true},
          {0.75f, 0.25f, false},
          {0.25f, 0.75f, false},
          {0.75f, 0.75f, false}}},
        {FillMethod::Radial360,
         int(Origin360::Bottom),
         false,
         0.25f,
         {{0.25f, 0.25f, false},
          {0.75f, 0.25f, true},
          {0.25f, 0.75f, false},
          {0.75f, 0.75f, false}}},
        {FillMethod::Radial360,
         int(Origin360::Top),
         true,
         0.5f,
         {{0.25f, 0.25f, false},
          {0.75f, 0.25f, true},
          {0.25f, 0.75f, false},
          {0.75f, 0.75f, true}}},
        {FillMethod::Radial360,
         int(Origin360::Left),
         true,
         0.75f,
         {{0.25f, 0.25f, false}, {0.75f, 0.25f, true}, {0.25f, 0.75f, true}, {0.75f, 0.75f, true}}},
        // Around the bottom-left corner, counter-clockwise from the bottom edge: below the
        // diagonal.
        {FillMethod::Radial90,
         int(Origin90::BottomLeft),
         false,
         0.5f,
         {{0.8f, 0.2f, true}, {0.2f, 0.8f, false}, {0.9f, 0.6f, true}, {0.6f, 0.9f, false}}},
        // Around the bottom centre, clockwise from the left: the left half.
        {FillMethod::Radial180,
         int(Origin180::Bottom),
         true,
         0.5f,
         {{0.25f, 0.5f, true}, {0.75f, 0.5f, false}, {0.1f, 0.9f, true}, {0.9f, 0.1f, false}}},
    };
    // A square: 300 x 300 UI units, 50 x 50 pixels at [135, 185) x [65, 115).
    Image* img = ui.Rect(ui.Canvas(), "Dial", {0, 0}, {300, 300}, kRed);
    img->type = ImageType::Filled;
    for (const RadialCase& c : cases) {
        // The same image serves every row, so all four fill settings are written each time and
        // nothing carries over from the row before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        renderer->RenderNow();
        std::string what = std::to_string(int(c.method)) + "/" + std::to_string(c.origin) +
                           (c.clockwise ? " cw " : " ccw ") + std::to_string(c.amount);
        // In a square these sweeps cut off exactly their share of the area, so 0.25 must give
        // about 625 of 2,500 pixels. The slack of 100 covers pixels along the slanted edges.
        EXPECT_NEAR(Count(135, 65, 185, 115, IsRed), c.amount * 2500, 0.04 * 2500) << what;
        // The area is the same whichever way the fill turns, so the probes are what catches a
        // wrong origin or direction. A fraction of 0.25 lands 12 pixels in from the corner.
        for (const auto& p : c.probes)
            EXPECT_EQ(IsRed(Px(135 + int(p.fx * 50), 65 + int(p.fy * 50))), p.red)
                << what << " at " << p.fx << "," << p.fy;
    }
}

TEST_F(DrawFillTest, EmptyAndFullFillsDrawNothingAndEverything) {
    Image* img = ui.Rect(ui.Canvas(), "Bar", {0, 0}, {600, 300}, kRed);
    img->type = ImageType::Filled;
    // One method of each geometry is enough here: a straight cut, a sweep around a corner and a
    // sweep around the centre.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Radial90, FillMethod::Radial360}) {
        img->fillMethod = m;
        img->fillAmount = 0;
        renderer->RenderNow();
        // An empty fill may not leave even a thin line at its origin, so the count has no
        // tolerance.
        EXPECT_EQ(Count(kRx, kRy, kRx + kRw, kRy + kRh, IsRed), 0);
        img->fillAmount = 1;
        renderer->RenderNow();
        // The outermost pixels are left out, as edge coverage may vary there. The remaining 98 x
        // 48 must be completely red, without a seam where a full sweep closes.
        EXPECT_EQ(Count(kRx + 1, kRy + 1, kRx + kRw - 1, kRy + kRh - 1, IsRed),
                  (kRw - 2) * (kRh - 2));
    }
}

using CanvasGroupDrawTest = RenderTest;

TEST_F(CanvasGroupDrawTest, GroupAlphasMultiplyDownTheHierarchyUnlessIgnored) {
    GameObject* canvas = ui.Canvas();
    GameObject* panel = GameObject::Create("Panel", canvas, ObjectKind::Rect);
    Image* img = ui.Rect(panel, "White", {0, 0}, {600, 300}, Color::White());
    auto* outer = panel->AddComponent<CanvasGroup>();
    // The inner group sits on the image's own object and the outer one on its parent, so both act
    // on the image.
    auto* inner = img->GetGameObject()->AddComponent<CanvasGroup>();
    struct Case {
        float outer, inner;
        bool ignore;
        int expected;
    } cases[] = {{1, 1, false, 255},
                 {0.5f, 1, false, 128},
                 {0.5f, 0.5f, false, 64},
                 {0.5f, 0.5f, true, 128},
                 {0, 1, false, 0}};
    for (const Case& c : cases) {
        outer->alpha = c.outer;
        inner->alpha = c.inner;
        inner->ignoreParentGroups = c.ignore;
        renderer->RenderNow();
        // White over black makes a channel equal to the total alpha times 255: 0.5 x 0.5 gives 64.
        // When the inner group ignores its parents only its own 0.5 is left, giving 128.
        Color32 p = Px(160, 90);
        EXPECT_NEAR(p.r, c.expected, 3)
            << c.outer << " x " << c.inner << (c.ignore ? " ignoring" : "");
        // EffectiveAlpha must agree with what was drawn, so code that asks for the value and the
        // renderer cannot drift apart.
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(img->GetGameObject()) * 255, c.expected, 3);
    }
}

TEST_F(CanvasGroupDrawTest, ImageColourAlphaBlendsOverWhatIsBelow) {
    GameObject* canvas = ui.Canvas();
    ui.Rect(canvas, "Blue", {0, 0}, {600, 300}, kBlue);
    // Created second, so it is drawn over the blue. At half alpha it adds 127.5 of red and leaves
    // the same amount of blue.
    ui.Rect(canvas, "HalfRed", {0, 0}, {600, 300}, Color(1, 0, 0, 0.5f));
    renderer->RenderNow();
    Color32 p = Px(160, 90);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 127, 3);
}

TEST_F(CanvasGroupDrawTest, TranslucentQuadsBlendEachPixelOnceAtAnyAngle) {
    // The two triangles of a quad share a diagonal: no pixel may be blended twice or missed.
    Image* img = ui.Rect(ui.Canvas(), "Half", {0, 0}, {600, 300}, Color(1, 0, 0, 0.5f));
    for (float angle : {0.0f, 30.0f, 45.0f, 90.0f}) {
        img->GetTransform()->SetLocalEulerAngles({0, 0, angle});
        renderer->RenderNow();
        // One blend of half red over black gives about 128 and a second gives about 191, so
        // anything above 135 was blended twice.
        int twice = Count(0, 0, kW, kH, [](Color32 c) { return c.r > 135; });
        int once = Count(0, 0, kW, kH, [](Color32 c) { return c.r >= 120 && c.r <= 135; });
        int holes = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Vec2 centre{x + 0.5f, y + 0.5f};
                bool inside = true;  // well inside: the pixel's corners are on the image too
                // Testing points a full pixel away on both axes keeps partly covered border pixels
                // out of the search for holes.
                for (Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}})
                    inside = inside && img->HitTest(centre + d);
                // Such a pixel must have been blended once; less red than that means neither
                // triangle covered it.
                if (inside && Px(x, y).r < 120) ++holes;
            }
        EXPECT_EQ(twice, 0) << angle;
        EXPECT_EQ(holes, 0) << angle;
        // Turning keeps the area, and the 100 x 50 pixel image stays on the screen at all four
        // angles, so the count is 180,000 / 36 = 5,000. The slack is for pixels along the outline.
        EXPECT_NEAR(once, 600 * 300 / (kUiPerPixel * kUiPerPixel), 100) << angle;
    }
}

using VisibilityTest = RenderTest;

TEST_F(VisibilityTest, InactiveObjectsDisabledComponentsAndDisabledCanvasesDrawNothing) {
    struct Case {
        const char* what;
        // The callback gets the canvas, the panel and the image, so a case can hide the picture at
        // whichever level it is about.
        std::function<void(GameObject* canvas, GameObject* panel, Image* img)> hide;
    } cases[] = {
        {"inactive object",
         [](GameObject*, GameObject*, Image* img) { img->GetGameObject()->SetActive(false); }},
        {"inactive parent",
         [](GameObject*, GameObject* panel, Image*) { panel->SetActive(false); }},
        {"disabled image", [](GameObject*, GameObject*, Image* img) { img->SetEnabled(false); }},
        {"disabled canvas", [](GameObject* canvas, GameObject*,
                               Image*) { canvas->GetComponent<Canvas>()->SetEnabled(false); }},
        {"zero alpha", [](GameObject*, GameObject*, Image* img) { img->color.a = 0; }},
        {"destroyed",
         [](GameObject*, GameObject*, Image* img) { DestroyImmediate(img->GetGameObject()); }},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, because the previous one left its objects hidden, disabled
        // or destroyed.
        h.LoadSceneJson(R"({"objects": []})");
        GameObject* canvas = ui.Canvas();
        GameObject* panel = GameObject::Create("Panel", canvas, ObjectKind::Rect);
        Image* img = ui.Rect(panel, "Red", {0, 0}, {600, 300}, kRed);
        renderer->RenderNow();
        // The image must be seen first; otherwise a scene that never drew anything would pass the
        // check for black.
        ASSERT_TRUE(IsRed(Px(160, 90))) << c.what;
        // The last case destroys the image's object here, so img must not be used after this call.
        c.hide(canvas, panel, img);
        renderer->RenderNow();
        EXPECT_TRUE(IsBlack(Px(160, 90))) << c.what;
    }
}

TEST_F(VisibilityTest, GraphicsOutsideACanvasAreNotDrawn) {
    Image* img = ui.Rect(nullptr, "Loose", {0, 0}, {600, 300}, kRed);
    // Confirms the setup: without a canvas above it the image has nothing to be drawn on, although
    // it is active, enabled and opaque.
    ASSERT_EQ(img->GetCanvas(), nullptr);
    renderer->RenderNow();
    EXPECT_TRUE(IsBlack(Px(160, 90)));
}

using SortingTest = RenderTest;

TEST_F(SortingTest, CanvasesSortByOrderThenHierarchy) {
    struct Case {
        const char* what;
        int backOrder, frontOrder;
        Color expected;
    } cases[] = {{"equal orders: later on top", 0, 0, kBlue},
                 {"higher order wins over hierarchy", 5, 0, kRed},
                 {"negative order goes below", 0, -1, kRed}};
    for (const Case& c : cases) {
        h.LoadSceneJson(R"({"objects": []})");
        // Back is created first and so comes earlier in the hierarchy. That decides only when the
        // orders are equal; with 5 against 0 it is drawn last and red covers the blue.
        ui.Rect(ui.Canvas("Back", c.backOrder), "R", {0, 0}, {600, 300}, kRed);
        ui.Rect(ui.Canvas("Front", c.frontOrder), "B", {0, 0}, {600, 300}, kBlue);
        renderer->RenderNow();
        EXPECT_EQ(Px(160, 90), Color32::FromColor(c.expected)) << c.what;
    }
}

TEST_F(SortingTest, NestedCanvasesDrawInPlaceUnlessTheyOverrideSorting) {
    GameObject* low = ui.Canvas("Low", 0);
    // The order of 10 has no effect yet. Until the override is set the nested canvas is drawn as
    // part of Low at 0, and Mid at 5 covers it.
    GameObject* nested = ui.Canvas("Nested", 10, low);
    ui.Rect(nested, "G", {0, 0}, {600, 300}, kGreen);
    ui.Rect(ui.Canvas("Mid", 5), "R", {0, 0}, {600, 300}, kRed);
    renderer->RenderNow();
    EXPECT_TRUE(IsRed(Px(160, 90))) << "without override the nested canvas sorts with Low";
    // From here the canvas's own 10 counts and lifts it above Mid, although it is still a child of
    // Low.
    nested->GetComponent<Canvas>()->overrideSorting = true;
    renderer->RenderNow();
    EXPECT_EQ(Px(160, 90), Color32::FromColor(kGreen));
    EXPECT_EQ(nested->GetComponent<Canvas>()->EffectiveSortingOrder(), 10);
}

TEST_F(SortingTest, SiblingsDrawInHierarchyOrder) {
    GameObject* canvas = ui.Canvas();
    Image* red = ui.Rect(canvas, "R", {0, 0}, {600, 300}, kRed);
    ui.Rect(canvas, "B", {0, 0}, {600, 300}, kBlue);
    renderer->RenderNow();
    EXPECT_EQ(Px(160, 90), Color32::FromColor(kBlue));
    // Being last among the siblings means being drawn last, so red moves on top in the next frame
    // without touching any canvas order.
    red->GetGameObject()->SetAsLastSibling();
    renderer->RenderNow();
    EXPECT_EQ(Px(160, 90), Color32::FromColor(kRed));
}

TEST_F(SortingTest, SpriteRenderersSortWithCanvasesAndHaveTheirWorldSize) {
    // 50 x 50 pixels at 100 pixels per unit: half a world unit, 180 / 10.8 / 2 = 8.3 pixels.
    auto tex = Texture::Create(50, 50, kGreen);
    GameObject* world = GameObject::Create("Sprite");
    auto* sr = world->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex);
    ui.Rect(ui.Canvas("Ui", 0), "R", {0, 0}, {600, 300}, kRed);
    renderer->RenderNow();
    EXPECT_TRUE(IsRed(Px(160, 90))) << "equal orders: the canvas comes later";
    // One step above the canvas's order of 0 is enough to bring the sprite in front, since sprites
    // and canvases are sorted in the same list.
    sr->sortingOrder = 1;
    renderer->RenderNow();
    EXPECT_EQ(Px(160, 90), Color32::FromColor(kGreen));
    // The sprite reaches about 4.2 pixels from the centre at (160, 90), so an offset of 3 is still
    // green, while 6 to the right and 5 below show the canvas again.
    EXPECT_EQ(Px(163, 93), Color32::FromColor(kGreen));
    EXPECT_TRUE(IsRed(Px(166, 90))) << "beyond the sprite's half width";
    EXPECT_TRUE(IsRed(Px(160, 85)));
}

TEST_F(SortingTest, CameraPlacementMovesTheWorldButNotTheCanvas) {
    GameObject* camObj = GameObject::Create("Camera");
    camObj->AddComponent<Camera>()->backgroundColor = kBlue;
    GameObject* world = GameObject::Create("Sprite");
    world->GetTransform()->SetPosition({1, 0, 0});
    world->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(Texture::Create(50, 50, kGreen));
    ui.Rect(ui.Canvas(), "Corner", {-900, 0}, {60, 60}, kRed);
    renderer->RenderNow();
    // One world unit is 180 / 10.8 = 16.7 pixels, so a sprite at x = 1 is centred about 17 pixels
    // right of the middle.
    EXPECT_EQ(Px(160 + 17, 90), Color32::FromColor(kGreen));
    // The small square at -900 canvas units sits 150 pixels left of the middle, at x = 10.
    EXPECT_EQ(Px(10, 90), Color32::FromColor(kRed));
    // Moving the camera by the sprite's own offset brings the sprite to the centre. The red square
    // must stay at pixel 10, since canvas positions do not depend on the camera.
    camObj->GetTransform()->SetPosition({1, 0, -10});
    renderer->RenderNow();
    EXPECT_EQ(Px(160, 90), Color32::FromColor(kGreen)) << "the sprite is now at the view's centre";
    EXPECT_EQ(Px(10, 90), Color32::FromColor(kRed)) << "the canvas follows the camera";
    EXPECT_EQ(Px(300, 20), Color32::FromColor(kBlue)) << "the camera's background clears";
}

}  // namespace
