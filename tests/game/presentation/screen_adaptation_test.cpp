// Notch screens, layouts against the screen's shape, and coordinate conversions.
#include <gtest/gtest.h>

#include <string>

#include "game/common/my_ad_event.h"
#include "game/presentation/coordinate_conversion.h"
#include "game/presentation/notch_strips.h"
#include "game/presentation/ui_margin.h"
#include "game/presentation/ui_scale_with_screen.h"
#include "stage/core/transform.h"
#include "stage/platform/screen.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// Loads small canvas scenes on a screen of a chosen size and reads rects and alphas back by path.
// The screen size is global state, so a test sets it before whatever depends on it.
class ScreenTest : public ::testing::Test {
protected:
    // A canvas scene with `children` (JSON objects), on a screen of w x h pixels.
    void Load(int w, int h, const std::string& children) {
        // Set before the load, because the components lay themselves out from the screen size
        // while the scene starts and runs its first frame.
        Screen::SetSize(w, h);
        ASSERT_TRUE(harness.LoadSceneJson(
            R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
                "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [)" +
            children + "]}]}"));
        harness.Frames(1);
    }
    RectTransform* Rect(const std::string& path) { return harness.Find(path)->GetRectTransform(); }
    float Alpha(const std::string& path) {
        // An object without a CanvasGroup is not faded by itself and counts as fully visible.
        auto* g = harness.Find(path)->GetComponent<CanvasGroup>();
        return g ? g->alpha : 1.0f;
    }
    // Each test gets its own harness, but several Loads in one test share it. Objects kept across
    // scene changes are therefore still there at the next Load.
    stage::testing::Harness harness;
};

TEST(BangScreenTest, RatioAboveTwoOrBelowHalfIsANotchScreen) {
    // Both limits are strict: ratios of exactly 0.5 and 2 are ordinary screens, while 2001 x 1000,
    // at 2.001, is a notch screen.
    struct Case {
        int w, h;
        bool bang;
    } cases[] = {
        {1080, 2400, true},   // 0.45, portrait
        {2400, 1080, true},   // 2.22
        {1920, 1080, false},  // 1.78
        {1080, 1920, false},  // 0.5625
        {1000, 2000, false},  // exactly 0.5
        {2000, 1000, false},  // exactly 2
        {2001, 1000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoordinateConversion::IsBangScreen(c.w, c.h), c.bang) << c.w << "x" << c.h;
    // The forms without arguments read the current screen, and the three view classes must give
    // the same answer for it.
    Screen::SetSize(1080, 2400);
    EXPECT_TRUE(UIMargin::IsBangScreen());
    EXPECT_TRUE(BangScreenView::IsBangScreen());
    EXPECT_TRUE(BangScreenView2::IsBangScreen());
    Screen::SetSize(1920, 1080);
    EXPECT_FALSE(CoordinateConversion::IsBangScreen());
}

TEST_F(ScreenTest, ScaleWithScreenStretchesByTheExcessAspect) {
    // x and y are the scales expected from an authored (1, 2, 1). The authored 2 shows what
    // happens to the height: without excess it stays 2 and is not reset to 1. In the last row
    // 2.222 - 0.5625 + 1 = 2.66 replaces it and is not multiplied by it.
    struct Case {
        int w, h;
        bool scaleWidth, scaleHeight;
        float x, y;
    } cases[] = {
        {2400, 1080, true, false, 2400.0f / 1080 - 1920.0f / 1080 + 1, 2},  // 1.444
        {1920, 1080, true, true, 1, 2},
        {1440, 1080, true, false, 1, 2},  // narrower than the reference: unchanged
        {2400, 1080, false, false, 1, 2},
        {1080, 2400, true, true, 1, 2400.0f / 1080 - 1080.0f / 1920 + 1},  // height only
    };
    for (const auto& c : cases) {
        Load(c.w, c.h,
             std::string(R"({"name": "BG", "rect": {"size": [1920, 1080], "scale": [1, 2, 1]},
                 "components": [{"type": "UIScaleWithScreen", "scaleWidth": )") +
                 (c.scaleWidth ? "true" : "false") +
                 ", \"scaleHeight\": " + (c.scaleHeight ? "true" : "false") + "}]}");
        Vec3 s = harness.Find("Canvas/BG")->GetTransform()->LocalScale();
        EXPECT_NEAR(s.x, c.x, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, c.y, 1e-4f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.z, 1);
    }
    EXPECT_NEAR(2400.0f / 1080 - 1920.0f / 1080 + 1, 1.444f, 1e-3f);
}

TEST_F(ScreenTest, ScaleWithScreen2CoversTheCanvasAndLogsTheSizes) {
    const std::string cover = R"({"name": "Cover", "rect": {"size": [400, 300]},
        "components": [{"type": "Image", "sprite": "common/circle"}, {"type": "UIScaleWithScreen2"}]})";
    // The messages are matched to the letter, so a change of their wording fails here. The parent
    // size is in canvas units, which equal pixels on a screen 1080 high.
    Load(2400, 1080, cover);  // wider than 400:300: fit the canvas width
    EXPECT_TRUE(Log::Contains("width:2400 height1080"));
    EXPECT_TRUE(Log::Contains("referenceResolution:(1920.0, 1080.0)"));
    EXPECT_TRUE(Log::Contains("parent size:(2400.0, 1080.0)"));
    EXPECT_NEAR(Rect("Canvas/Cover")->Size().x, 2400, 0.5f);
    EXPECT_NEAR(Rect("Canvas/Cover")->Size().y, 2400, 0.5f) << "the sprite's aspect (1:1) is kept";
    // The canvas stays 1080 units high whatever the pixel height, so the image is fitted to 1080
    // and not to 2400. Its square sprite makes it equally wide.
    Load(1080, 2400, cover);  // taller: fit the canvas height
    EXPECT_NEAR(Rect("Canvas/Cover")->Size().y, 1080, 0.5f);
    EXPECT_NEAR(Rect("Canvas/Cover")->Size().x, 1080, 0.5f);
}

TEST_F(ScreenTest, MarginMovesAwayFromTheNotchOnlyOnNotchScreens) {
    // The shift is added to the authored (10, 20): Left gives (74, 20) on a notch screen. Up moves
    // by 25 where the other directions move by 64.
    struct Case {
        const char* direction;
        Vec2 moved;
    } cases[] = {{"Left", {64, 0}}, {"Right", {-64, 0}}, {"Up", {0, -25}}, {"Down", {0, 64}}};
    for (const auto& c : cases) {
        for (bool bang : {true, false}) {
            Load(bang ? 1080 : 1920, bang ? 2400 : 1080,
                 std::string(R"({"name": "Bar", "rect": {"pos": [10, 20], "size": [100, 50]},
                     "components": [{"type": "UIMargin", "direction": ")") +
                     c.direction + "\"}]}");
            Vec2 expected = bang ? Vec2{10, 20} + c.moved : Vec2{10, 20};
            EXPECT_EQ(Rect("Canvas/Bar")->AnchoredPosition(), expected) << c.direction << bang;
        }
    }
    Load(1080, 2400,
         R"({"name": "Bar", "rect": {"size": [100, 50]}, "components": [{"type": "UIMargin"}]})");
    EXPECT_EQ(Rect("Canvas/Bar")->AnchoredPosition(), (Vec2{0, -25})) << "up is the default";
}

TEST_F(ScreenTest, NotchStripHangsBelowTheNotchAndFollowsUpdateHeight) {
    // The odd line height of 101 is deliberate: it tells apart the places that halve it as an
    // integer, 50, and as a float, 50.5.
    const std::string strip = R"({"name": "Strip", "rect": {"size": [0, 101]},
        "components": [{"type": "BangScreenView", "BGImg": "Canvas/Strip/BG", "lineHeight": 101}],
        "children": [{"name": "BG", "rect": {"size": [1920, 10]}}]})";
    Load(1080, 2400, strip);
    RectTransform* s = Rect("Canvas/Strip");
    RectTransform* bg = Rect("Canvas/Strip/BG");
    // On a notch screen the strip drops by another 64, to -114.
    EXPECT_EQ(s->AnchoredPosition(), (Vec2{0, -50 - 64})) << "integer half of the line height";
    EXPECT_EQ(s->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(s->anchorMax, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(bg->Size().y, 64);
    // The background is centred half a line plus half its own height above the strip: 50.5 + 32 =
    // 82.5. Its lower edge thus meets the strip's upper edge.
    EXPECT_EQ(bg->AnchoredPosition(), (Vec2{0, 50.5f + 32}));
    EXPECT_FLOAT_EQ(Alpha("Canvas/Strip"), 1);

    // The layout follows the UpdateHeight event. Without a notch the extra 64 falls away, the
    // background has no height and the strip turns invisible.
    Screen::SetSize(1920, 1080);
    MyADEvent::UpdateHeight();
    EXPECT_EQ(s->AnchoredPosition(), (Vec2{0, -50}));
    EXPECT_FLOAT_EQ(bg->Size().y, 0);
    EXPECT_EQ(bg->AnchoredPosition(), (Vec2{0, 50.5f}));
    EXPECT_FLOAT_EQ(Alpha("Canvas/Strip"), 0);

    // The screen has a notch again, so a strip that still listened would move to -114.
    harness.Find("Canvas/Strip")->SetActive(false);
    Screen::SetSize(1080, 2400);
    MyADEvent::UpdateHeight();
    EXPECT_EQ(s->AnchoredPosition(), (Vec2{0, -50})) << "not listening while disabled";
    MyADEvent::ShowBanner();

    // Loading an empty scene would normally remove the Canvas. The strip keeps its whole root
    // alive, even while it is inactive itself.
    Ref<GameObject> root(harness.Find("Canvas"));
    harness.LoadSceneJson(R"({"objects": []})");
    EXPECT_TRUE(root) << "the strip's root survives scene changes";
}

TEST_F(ScreenTest, ANotchStripIsKeptOnceHoweverOftenItsSceneStarts) {
    const std::string strip =
        R"({"name": "Strip", "rect": {}, "components": [{"type": "BangScreenView"}]})";
    Load(1080, 2400, strip);
    Ref<GameObject> kept(harness.Find("Canvas"));
    // Each visit loads another Canvas with a strip of its own. The newcomer has to go and the
    // first has to stay, so the count remains 1.
    for (int visit = 0; visit < 3; ++visit) {
        Load(1080, 2400, strip);
        harness.Frames(1);
        EXPECT_EQ(FindObjectsOfType<BangScreenView>().size(), 1u) << "visit " << visit;
        EXPECT_TRUE(kept) << "the first one stays";
    }
    // Scene loads do not remove the kept root, so the test does it itself.
    DestroyImmediate(kept.Get());
}

TEST_F(ScreenTest, HorizontalStripAndBangScreenView2ShowOnlyOnNotchScreens) {
    const std::string views = R"({"name": "Side", "rect": {"pos": [5, 6], "size": [10, 10]},
          "components": [{"type": "BangScreenView", "isVertical": false}]},
        {"name": "Band", "rect": {"size": [10, 10]}, "components": [{"type": "BangScreenView2"}]})";
    // With isVertical false the strip still sets its alpha from the screen's shape but leaves its
    // position as authored.
    Load(2400, 1080, views);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Side"), 1);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Band"), 1);
    EXPECT_EQ(Rect("Canvas/Side")->AnchoredPosition(), (Vec2{5, 6})) << "not laid out";
    // Otherwise the old Canvas would still be there after the next Load, and the same paths could
    // lead to it.
    DestroyImmediate(harness.Find("Canvas"));  // kept across scenes by the strip
    Load(1920, 1080, views);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Side"), 0);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Band"), 0);
}

class ConversionTest : public ScreenTest {
protected:
    // Builds its own scene instead of using Load, because the conversions need a camera. At 1600 x
    // 900 a canvas unit is 0.833 pixels, so mixing up units and pixels shows.
    void SetUp() override {
        Screen::SetSize(1600, 900);
        // A camera away from the origin, so nothing holds by accident.
        ASSERT_TRUE(harness.LoadSceneJson(R"({"objects": [
          {"name": "Main Camera", "transform": {"position": [3, 2, -10]}, "components": [{"type": "Camera"}]},
          {"name": "Canvas", "rect": {"size": [1920, 1080]},
           "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
           "children": [{"name": "Item", "rect": {"pos": [300, -200], "size": [50, 50]}}]}
        ]})"));
        harness.Frames(1);
        canvas = harness.Find("Canvas")->GetComponent<Canvas>();
    }
    // Belongs to the loaded scene, so it is valid only until another scene is loaded.
    Canvas* canvas = nullptr;
};

TEST_F(ConversionTest, ScreenWorldAndUIRoundTrip) {
    const Vec3 world = harness.Find("Canvas/Item")->GetTransform()->Position();
    const Vec2 screen = Screen::WorldToScreenPoint(world);
    // The 42 is an arbitrary depth. The same point with depth 0 must give exactly the same result.
    const Vec2 back = CoordinateConversion::Screen2World(Vec3(screen, 42));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    EXPECT_EQ(back, CoordinateConversion::Screen2World(Vec3(screen, 0))) << "z is ignored";

    // The result may be empty, so it is tested before it is read. The item's authored position
    // (300, -200) must come back in canvas units.
    const auto converted = CoordinateConversion::Screen2UI(Vec3(screen, 0), canvas);
    ASSERT_TRUE(converted);
    const Vec2 ui = *converted;
    EXPECT_NEAR(ui.x, 300, 1e-2f);
    EXPECT_NEAR(ui.y, -200, 1e-2f);
    const Vec3 again = canvas->GetRectTransform()->TransformPoint(Vec3(ui));
    EXPECT_NEAR(again.x, world.x, 1e-4f);
    EXPECT_NEAR(again.y, world.y, 1e-4f);
    // The canvas is centred on the camera at (3, 2). The item lies 360.56 units from that centre,
    // which makes 3.6056 in the world.
    EXPECT_NEAR(Vec2::Distance(ui, {}) * CoordinateConversion::UIDistance2World,
                Vec2::Distance(world.xy(), {3, 2}), 1e-4f)
        << "one UI unit is 0.01 world units";
    EXPECT_FALSE(CoordinateConversion::Screen2UI(Vec3(screen, 0), nullptr))
        << "a failure is told apart from a point at the canvas centre";
}

TEST_F(ConversionTest, CornersLieOnTheCanvasPlane) {
    const Vec3 lb = CoordinateConversion::GetLeftBottom(canvas);
    const Vec3 rt = CoordinateConversion::GetRightTop(canvas);
    // Half the canvas height is 540 units, or 5.4 in the world, and the screen's shape makes half
    // the width 9.6. The corners are thus (-6.6, -3.4) and (12.6, 7.4).
    const float halfH = 5.4f, halfW = 5.4f * 1600 / 900;
    EXPECT_NEAR(lb.x, 3 - halfW, 1e-3f);
    EXPECT_NEAR(lb.y, 2 - halfH, 1e-3f);
    EXPECT_NEAR(rt.x, 3 + halfW, 1e-3f);
    EXPECT_NEAR(rt.y, 2 + halfH, 1e-3f);
    EXPECT_NEAR(lb.z, canvas->GetTransform()->Position().z, 1e-4f);
    RectTransform* item = Rect("Canvas/Item");
    // Given an item inside the canvas, the functions still return the corners of the canvas and
    // not those of the item.
    EXPECT_EQ(CoordinateConversion::GetLeftBottom(item), lb);
    EXPECT_EQ(CoordinateConversion::GetRightTop(item), rt);
}

}  // namespace
