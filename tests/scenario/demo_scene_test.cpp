// The engine's demo scene from content/, played only through pointer input and time, and
// read back through what it shows: tints, texts, fills, particles and drawn pixels.
#include <gtest/gtest.h>

#include <string>

#include "demo/demo_helpers.h"
#include "stage/core/transform.h"
#include "stage/input/event_system.h"
#include "stage/platform/screen.h"
#include "stage/render/particle_system.h"
#include "stage/render/renderer.h"
#include "stage/render/sprite_renderer.h"
#include "stage/ui/image.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"
#include "tests/support/harness.h"

namespace stage::testing {
namespace {

// Drives the demo scene with pointer input on an offscreen renderer and checks both the components
// and the pixels drawn. The fixture loads the scene anew for each test and supplies lookups, drags
// and pixel reads. Positions are found through At or PointIn in screen pixels, fed to Drag, and
// the result is read from component values or through Pixel. UI sizes are in canvas units, so they
// are converted with kUiPerPixel before they are mixed with pointer distances.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// 1080 / 720 gives 1.5 canvas units per screen pixel, so a pointer move of 30 pixels shifts a UI
// object by 45 units.
constexpr float kUiPerPixel = 1080.0f / kHeight;

// Each TEST_F gets its own instance, so clicks, scrolling and slider values do not carry over from
// one test to the next.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateOffscreen(h.GetEngine(), kWidth, kHeight);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use renderer
        // and the scene without checking them.
        ASSERT_NE(renderer, nullptr);
        EventSystem::Get();
        ASSERT_TRUE(h.LoadScene("Demo"));
        h.Frames(2);
    }

    // A missing object is recorded as a failure but does not stop the test, and null is returned
    // to the caller.
    GameObject* Get(const std::string& path) {
        GameObject* o = h.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Get(const std::string& path) {
        // Goes through the plain Get first, so a wrong path and a missing component are reported
        // as separate failures.
        GameObject* o = Get(path);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return c;
    }
    Vec2 At(const std::string& path) {
        Vec2 p;
        EXPECT_TRUE(h.ScreenPointOf(path, p)) << path;
        return p;
    }
    std::string TextOf(const std::string& path) { return Get<Text>(path)->GetText(); }

    // Press at `from`, move to `to` over `steps` frames, and release there unless told not to.
    void Drag(Vec2 from, Vec2 to, int steps = 8, bool release = true) {
        // The press gets a frame of its own before the first move, so the object under the
        // starting point is the one that is grabbed.
        h.PointerDown(from);
        h.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Moves in equal steps and ends exactly on the target: 150 pixels in 8 steps is 18.75
            // pixels per frame, and i equal to steps gives the factor 1.
            h.PointerMove(from + (to - from) * (float(i) / float(steps)));
            h.Frames(1);
        }
        // With release false the pointer is still down on return, and the caller has to send the
        // PointerUp itself.
        if (release) {
            h.PointerUp(to);
            h.Frames(1);
        }
    }

    // Screen point of a fraction (0..1 per axis) of a UI object's rectangle.
    static Vec2 PointIn(GameObject* o, Vec2 fraction) {
        Vec3 c[4];
        o->GetRectTransform()->GetWorldCorners(c);
        // Corner 0 is the origin, corner 3 lies along the width and corner 1 along the height. The
        // fraction {0.92, 0.5} is therefore near the right end at half height.
        Vec3 p = c[0] + (c[3] - c[0]) * fraction.x + (c[1] - c[0]) * fraction.y;
        return Screen::WorldToScreenPoint(p);
    }
    Color32 Pixel(Vec2 screen) { return renderer->ReadPixel(int(screen.x), int(screen.y)); }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        // The channels are widened to int, so a difference may be negative without wrapping round.
        // Alpha is not compared.
        auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }

    Harness h;
    Renderer* renderer = nullptr;
};

TEST_F(DemoSceneTest, BallDraggedOntoTheBoxTintsItUntilItIsDraggedAway) {
    Transform* ball = Get("World/Ball")->GetTransform();
    Transform* box = Get("World/Box")->GetTransform();
    auto* boxSprite = Get<SpriteRenderer>("World/Box");
    auto* tint = Get<demo::DemoOverlapTint>("World/Box");
    GameObject* glow = Get("World/Box/Glow");
    const Color idle = boxSprite->color;
    const Vec3 ballStart = ball->Position();
    ASSERT_FALSE(glow->ActiveSelf());
    // If the two colours were equal, the later colour checks could not tell a tinted box from an
    // idle one.
    ASSERT_NE(idle, tint->overlapColor);

    // Inside the ball's square bounds but off its circle: nothing to grab there.
    float radius = 0.77f * Screen::PixelsPerWorldUnit();
    Vec2 ballAt = At("World/Ball");
    // An offset of 0.8 radii on both axes stays inside the square but lies about 1.13 radii from
    // the centre, outside the circle.
    Drag(ballAt + Vec2{radius, radius} * 0.8f, At("World/Box"));
    EXPECT_EQ(ball->Position(), ballStart);

    // A plank of the crate beside the ball's landing place: wood before, tinted after.
    Vec2 plank = Screen::WorldToScreenPoint(box->Position() + Vec3{1.0f, 0.1f, 0});
    Color32 before = Pixel(plank);
    EXPECT_GT(before.r, before.g + 20) << "orange wood";

    // Grabbed off centre: the grabbed point stays under the pointer.
    Vec2 grab = ballAt + Vec2{12, -9};
    // The target carries the same offset as the grab point, so the centre of the ball should land
    // on the centre of the box.
    Vec2 target = At("World/Box") + Vec2{12, -9};
    // The pointer is kept down so that the tint can be checked during the drag, before the release
    // further down.
    Drag(grab, target, 10, false);
    EXPECT_NEAR(ball->Position().x, box->Position().x, 0.02f);
    EXPECT_NEAR(ball->Position().y, box->Position().y, 0.02f);
    EXPECT_EQ(boxSprite->color, tint->overlapColor);
    EXPECT_TRUE(glow->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Canvas/BoxLabel"), tint->overlapText);
    Color32 after = Pixel(plank);
    EXPECT_GT(after.g, after.r) << "the wood shows the tint";

    h.PointerUp(target);
    h.Frames(3);
    EXPECT_EQ(tint->Overlaps(), 1) << "released on the box, it stays over it";

    Drag(At("World/Ball"), ballAt);
    // Back at its starting height the ball no longer overlaps the box, and colour, glow and label
    // must all have returned to idle.
    EXPECT_NEAR(ball->Position().y, ballStart.y, 0.02f);
    EXPECT_EQ(tint->Overlaps(), 0);
    EXPECT_EQ(boxSprite->color, idle);
    EXPECT_FALSE(glow->ActiveInHierarchy());
    EXPECT_EQ(TextOf("Canvas/BoxLabel"), tint->idleText);
}

TEST_F(DemoSceneTest, ButtonTapBurstsStarsAndCountsClicks) {
    auto* burst = Get<ParticleSystem>("Canvas/ButtonCard/Burst");
    const std::string counter = "Canvas/ButtonCard/Clicks";
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_EQ(TextOf(counter), "点击次数 Clicks: 0");

    ASSERT_TRUE(h.Tap("Canvas/ButtonCard/Button"));
    EXPECT_GT(burst->ParticleCount(), 10);
    EXPECT_EQ(TextOf(counter), "点击次数 Clicks: 1");

    // Waits long enough for the stars to die out; a system that kept emitting would still have
    // particles.
    h.Seconds(1.5f);
    EXPECT_EQ(burst->ParticleCount(), 0) << "a burst, not a stream";

    // A press that leaves the button before the release is no click.
    Vec2 button = At("Canvas/ButtonCard/Button");
    Drag(button, button + Vec2{0, -150});
    EXPECT_EQ(TextOf(counter), "点击次数 Clicks: 1");
    ASSERT_TRUE(h.Tap("Canvas/ButtonCard/Button"));
    EXPECT_EQ(TextOf(counter), "点击次数 Clicks: 2");
}

TEST_F(DemoSceneTest, SliderDragFillsTheRingAndShowsThePercentage) {
    auto* slider = Get<Slider>("Canvas/SliderCard/Slider");
    auto* ring = Get<Image>("Canvas/SliderCard/Ring/Fill");
    auto* sliderFill = Get<Image>("Canvas/SliderCard/Slider/FillArea/Fill");
    const std::string percent = "Canvas/SliderCard/Ring/Percent";
    EXPECT_FLOAT_EQ(ring->FillAmount(), slider->Value());
    EXPECT_EQ(TextOf(percent), "25%");

    // The handle travels along its area: half of it is half the range.
    float area = h.Find("Canvas/SliderCard/Slider/HandleArea")->GetRectTransform()->Size().x;
    // Half the travel in canvas units, divided by 1.5 to get pixels. An area 600 units wide would
    // need a drag of 200 pixels. Starting from 25%, half the range more gives the 0.75 expected
    // below.
    float half = area * 0.5f / kUiPerPixel;
    Vec2 handle = At("Canvas/SliderCard/Slider/HandleArea/Handle");
    Drag(handle, handle + Vec2{half, 0});
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);
    EXPECT_EQ(ring->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(ring->FillAmount(), slider->Value());
    EXPECT_FLOAT_EQ(sliderFill->FillAmount(), slider->Value());
    EXPECT_EQ(TextOf(percent), "75%");

    handle = At("Canvas/SliderCard/Slider/HandleArea/Handle");
    // Pulls left by twice the whole travel, far beyond the end, to show that the value stops at 0.
    Drag(handle, handle + Vec2{-4 * half, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_EQ(TextOf(percent), "0%");
}

TEST_F(DemoSceneTest, BarIsDrawnFilledToSixtyPercent) {
    GameObject* fill = Get("Canvas/SliderCard/Bar/Fill");
    ASSERT_EQ(fill->GetComponent<Image>()->type, ImageType::Filled);
    // The striped pink fill is redder than blue; the lilac trough is bluer than red.
    auto filled = [](Color32 c) { return c.r > c.b + 15; };
    // The samples stop at 0.56 here and resume at 0.64 below, which leaves a gap around the edge
    // at 0.6 where smoothing could blur the colours.
    for (float x : {0.04f, 0.15f, 0.3f, 0.45f, 0.56f}) {
        Color32 c = Pixel(PointIn(fill, {x, 0.5f}));
        EXPECT_TRUE(filled(c)) << "at " << x << ": " << int(c.r) << "," << int(c.g) << ","
                               << int(c.b);
    }
    for (float x : {0.64f, 0.75f, 0.85f, 0.96f}) {
        Color32 c = Pixel(PointIn(fill, {x, 0.5f}));
        EXPECT_FALSE(filled(c)) << "at " << x << ": " << int(c.r) << "," << int(c.g) << ","
                                << int(c.b);
    }
}

TEST_F(DemoSceneTest, ListScrollsItsRowsIntoTheMaskedView) {
    GameObject* viewport = Get("Canvas/ListCard/ListView/Viewport");
    GameObject* row = Get("Canvas/ListCard/ListView/Viewport/Content/Row7");
    Color32 rowColor = Color32::FromColor(row->GetComponent<Image>()->color);
    // The right end of the row, clear of its icon and label: on screen, under the card.
    Vec2 spot = PointIn(row, {0.92f, 0.5f});
    // Screen y grows upwards, so a smaller y than the bottom edge of the viewport means that the
    // row is below it.
    ASSERT_LT(spot.y, PointIn(viewport, {0, 0}).y) << "starts below the view";
    EXPECT_FALSE(Near(Pixel(spot), rowColor, 8)) << "clipped rows are not drawn";
    // Drawing and hit testing are checked separately: a row that is clipped from view must not
    // take the pointer either.
    auto hits = EventSystem::Get().RaycastAll(spot);
    for (const auto& hit : hits) EXPECT_NE(hit.gameObject.Get(), row) << "nor hit";

    Vec2 from = At("Canvas/ListCard/ListView");
    Drag(from, from + Vec2{0, 300});
    h.Seconds(1.5f);
    Vec2 now = PointIn(row, {0.92f, 0.5f});
    ASSERT_GT(now.y, PointIn(viewport, {0, 0}).y) << "scrolled into the view";
    EXPECT_TRUE(Near(Pixel(now), rowColor, 8));
    // The front hit is the topmost one, so the row must now be reachable with nothing lying over
    // it.
    EXPECT_EQ(EventSystem::Get().RaycastAll(now).front().gameObject.Get(), row);
}

TEST_F(DemoSceneTest, StickerFollowsThePointerAndStaysOnItsCard) {
    RectTransform* sticker = Get("Canvas/ButtonCard/Sticker")->GetRectTransform();
    RectTransform* card = Get("Canvas/ButtonCard")->GetRectTransform();
    Vec2 start = sticker->AnchoredPosition();
    Vec2 at = At("Canvas/ButtonCard/Sticker");
    Drag(at, at + Vec2{-30, -20});
    EXPECT_NEAR(sticker->AnchoredPosition().x, start.x - 30 * kUiPerPixel, 0.01f);
    EXPECT_NEAR(sticker->AnchoredPosition().y, start.y - 20 * kUiPerPixel, 0.01f);

    at = At("Canvas/ButtonCard/Sticker");
    // Aims well past the corner of the card. Corner 2 is the top right one, so matching it on both
    // axes shows that the sticker was held at the two edges.
    Drag(at, at + Vec2{500, 300});
    Vec3 s[4], c[4];
    sticker->GetWorldCorners(s);
    card->GetWorldCorners(c);
    EXPECT_NEAR(s[2].x, c[2].x, 1e-3f) << "stopped at the card's right edge";
    EXPECT_NEAR(s[2].y, c[2].y, 1e-3f) << "and at its top";
}

}  // namespace
}  // namespace stage::testing
