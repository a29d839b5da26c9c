// The pixel mask behind painting and erasing: the kept count against a full recount, and
// stamps at the picture's edge.
#include "game/interaction/image_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>

using namespace stage;
using namespace wl;

namespace {

// A picture whose left half is opaque and whose right half has random alphas (many of them
// at or below the empty threshold), so check points and empty pixels are mixed.
std::shared_ptr<Texture> MixedPicture(int w, int h, unsigned seed) {
    auto t = Texture::Create(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = x < w / 2 ? 255 : uint8_t(rng() % 40);
            t->SetPixel32(x, y, {uint8_t(x), uint8_t(y), 90, a});
        }
    return t;
}

TEST(ImageMask, KeptCountEqualsAFullRecountOnRandomStamps) {
    for (bool hide2Display : {true, false}) {
        SCOPED_TRACE(hide2Display ? "revealing" : "erasing");
        ImageMask mask;
        mask.Init(MixedPicture(97, 61, 7), 97, 61, hide2Display, 0.05f);
        ASSERT_GT(mask.CheckPointsCount(), 97 / 2 * 61);
        EXPECT_EQ(mask.ChangedCount(), 0);
        EXPECT_EQ(mask.Recount(), 0);
        std::mt19937 rng(11);
        for (int k = 0; k < 300; ++k) {
            // Centres reach past every edge; radii from nothing to wider than the picture.
            int cx = int(rng() % 140) - 20, cy = int(rng() % 100) - 20, r = int(rng() % 12);
            if (k % 50 == 49) r = 70;
            mask.Stamp(cx, cy, r);
            ASSERT_EQ(mask.ChangedCount(), mask.Recount()) << "stamp " << k;
        }
        EXPECT_GT(mask.ChangedCount(), 0);
        mask.Complete(nullptr, 0, 0, hide2Display);
        EXPECT_EQ(mask.ChangedCount(), mask.CheckPointsCount());
        EXPECT_EQ(mask.Recount(), mask.CheckPointsCount());
    }
}

TEST(ImageMask, CheckPointsAreThePixelsAboveTheEmptyAlphaInColumnOrder) {
    auto t = Texture::Create(3, 2);
    t->SetPixel32(2, 0, {0, 0, 0, 13});  // 13/255 > 0.05
    t->SetPixel32(0, 1, {0, 0, 0, 255});
    t->SetPixel32(1, 1, {0, 0, 0, 12});  // 12/255 <= 0.05: empty
    t->SetPixel32(0, 0, {0, 0, 0, 200});
    ImageMask mask;
    mask.Init(t, 3, 2, true, 0.05f);
    std::vector<Point> expected{{0, 0}, {0, 1}, {2, 0}};
    EXPECT_EQ(mask.CheckPoints(), expected);
    EXPECT_EQ(mask.CheckPointsCount(), 3);
    // Revealing: check points start at half the empty alpha, the rest keeps its own.
    EXPECT_EQ(mask.Map()->GetPixel32(0, 1).a, 6);
    EXPECT_EQ(mask.Map()->GetPixel32(1, 1).a, 12);
    EXPECT_TRUE(mask.IsEmpty(0, 1));
}

// The pixels a stamp changed, found by comparing the texture before and after.
std::set<std::pair<int, int>> StampedPixels(int w, int h, int cx, int cy, int r) {
    auto picture = Texture::Create(w, h, Color::White());
    ImageMask mask;
    mask.Init(picture, w, h, true, 0.05f);
    auto before = mask.Map()->GetPixels32();
    mask.Stamp(cx, cy, r);
    auto after = mask.Map()->GetPixels32();
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(before[y * w + x] == after[y * w + x])) changed.insert({x, y});
    EXPECT_EQ(int(changed.size()), mask.ChangedCount());
    return changed;
}

TEST(ImageMask, AStampChangesOnlyItsDiscInsideThePicture) {
    // The disc takes offsets -r < i < r, -r < j < r with i² + j² <= r².
    struct Case {
        const char* what;
        int cx, cy, r;
        std::set<std::pair<int, int>> pixels;
    };
    const std::vector<Case> cases{
        {"radius 1 is one pixel", 4, 4, 1, {{4, 4}}},
        {"radius 2 is a 3 x 3 block",
         4,
         4,
         2,
         {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}}},
        {"bottom-left corner keeps the quarter inside",
         0,
         0,
         3,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"top-right corner", 9, 7, 2, {{8, 6}, {8, 7}, {9, 6}, {9, 7}}},
        {"centre just outside the right edge", 10, 4, 2, {{9, 3}, {9, 4}, {9, 5}}},
        {"centre far outside", -50, 4, 3, {}},
        {"radius 0", 4, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StampedPixels(10, 8, c.cx, c.cy, c.r), c.pixels);
    }
    // Radius 4: the 7 x 7 block of offsets -3..3 without its corners, where i² + j² = 18.
    auto disc = StampedPixels(20, 20, 10, 10, 4);
    EXPECT_EQ(disc.size(), 45u);
    EXPECT_TRUE(disc.count({13, 12}));
    EXPECT_FALSE(disc.count({13, 13}));
    EXPECT_FALSE(disc.count({6, 10})) << "offset -r is left alone";
    EXPECT_FALSE(disc.count({14, 10})) << "offset r is outside the open range";
}

TEST(ImageMask, ErasingTakesAlphaDownAndRevealingRestoresThePicturesAlpha) {
    auto picture = Texture::Create(4, 4, Color{1, 0, 0, 0.8f});
    ImageMask reveal, erase;
    reveal.Init(picture, 4, 4, true, 0.05f);
    erase.Init(picture, 4, 4, false, 0.05f);
    EXPECT_EQ(erase.Map()->GetPixel32(1, 1), picture->GetPixel32(1, 1)) << "erasing starts whole";
    reveal.Stamp(1, 1, 1);
    erase.Stamp(1, 1, 1);
    EXPECT_EQ(reveal.Map()->GetPixel32(1, 1), picture->GetPixel32(1, 1));
    EXPECT_EQ(erase.Map()->GetPixel32(1, 1).a, 3);  // 0.01
    EXPECT_EQ(erase.Map()->GetPixel32(1, 1).r, 255);
    EXPECT_EQ(reveal.ChangedCount(), 1);
    EXPECT_EQ(erase.ChangedCount(), 1);
    // Erasing never raises the alpha of a pixel that was clearer.
    auto faint = Texture::Create(4, 4, Color{0, 0, 0, 0});
    ImageMask veil;
    veil.Init(faint, 4, 4, false, 0.05f);
    veil.Stamp(1, 1, 3);
    EXPECT_EQ(veil.Map()->GetPixel32(1, 1).a, 0);
    veil.Complete(nullptr, 0, 0, false);
    EXPECT_EQ(veil.Map()->GetPixel32(3, 3).a, 0);
    // Stamping the same pixel again changes nothing more.
    erase.Stamp(1, 1, 1);
    EXPECT_EQ(erase.ChangedCount(), 1);
}

TEST(ImageMask, APictureSmallerThanTheMaskReadsClearOutsideIt) {
    auto picture = Texture::Create(2, 2, Color::White());
    ImageMask mask;
    mask.Init(picture, 4, 3, true, 0.05f);
    EXPECT_EQ(mask.CheckPointsCount(), 4);
    EXPECT_TRUE(mask.IsEmpty(3, 2));
    ImageMask none;
    none.Init(nullptr, 4, 3, true, 0.05f);
    EXPECT_EQ(none.CheckPointsCount(), 0);
    none.Stamp(1, 1, 5);
    EXPECT_EQ(none.ChangedCount(), 0);
}

// A picture of another size than the mask shares the mask's bottom-left corner: each pixel
// both hold is the picture's (shown whole once completed), the rest is clear, and a stamp
// reveals the picture's colour at its own place.
TEST(ImageMask, APictureOfAnotherSizeLiesFromTheBottomLeftCorner) {
    struct Case {
        int pw, ph, mw, mh;
    };
    for (const Case& c : {Case{2, 2, 4, 3}, Case{6, 2, 4, 3}, Case{3, 5, 4, 3}}) {
        SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph) + " in " +
                     std::to_string(c.mw) + "x" + std::to_string(c.mh));
        auto picture = Texture::Create(c.pw, c.ph);
        for (int y = 0; y < c.ph; ++y)
            for (int x = 0; x < c.pw; ++x)
                picture->SetPixel32(x, y, {uint8_t(10 * x), uint8_t(10 * y), 7, 255});
        ImageMask mask;
        mask.Init(picture, c.mw, c.mh, true, 0.05f);
        EXPECT_EQ(mask.CheckPointsCount(), std::min(c.pw, c.mw) * std::min(c.ph, c.mh));
        mask.Stamp(0, 0, 1);
        EXPECT_EQ(mask.Map()->GetPixel32(0, 0), (Color32{0, 0, 7, 255}));
        mask.Complete(picture, c.mw, c.mh, true);
        for (int y = 0; y < c.mh; ++y)
            for (int x = 0; x < c.mw; ++x) {
                const bool inside = x < c.pw && y < c.ph;
                const Color32 want =
                    inside ? Color32{uint8_t(10 * x), uint8_t(10 * y), 7, 255} : Color32{};
                EXPECT_EQ(mask.Map()->GetPixel32(x, y), want) << x << "," << y;
                EXPECT_EQ(mask.IsCheckPoint(x, y), inside) << x << "," << y;
            }
    }
}

TEST(Point, FloatsTakeTheNearestIntegerAndHugeValuesStayInRange) {
    EXPECT_EQ(Point(2.4f, -2.6f), Point(2, -3));
    EXPECT_EQ(Point(1e20f, -1e20f), Point(1000000000, -1000000000));
    EXPECT_EQ(Point(NAN, 7.5f), Point(0, 8));
    EXPECT_EQ(Point(3, 4).GetHashCode(), 30004);
    EXPECT_TRUE(Point::Equals(Point(3, 4).Copy(), Point(3, 4)));
    EXPECT_FALSE(Point::Equals(Point(3, 4), Point(4, 3)));
}

}  // namespace
