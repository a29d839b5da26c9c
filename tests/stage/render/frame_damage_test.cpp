// The parts dirty rectangles stand on: a window of a triangle drawn with the bits of the
// whole triangle, what two recorded frames differ in, and boxes merged without losing any.
#include "stage/render/frame_damage.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

SoftTexture RandomTexture(int w, int h, bool mask, std::mt19937& rng) {
    std::vector<uint8_t> straight(size_t(w) * h * 4);
    // With `mask` the colour is white and only alpha varies, the kind of image that SoftTexture
    // holds as coverage. A third of the pixels or slightly more are fully opaque, so solid and
    // blended pixels lie side by side.
    for (size_t i = 0; i < straight.size(); i += 4) {
        for (int k = 0; k < 3; ++k) straight[i + k] = mask ? 255 : uint8_t(rng());
        straight[i + 3] = uint8_t(rng() % 3 == 0 ? 255 : rng());
    }
    SoftTexture t;
    t.Load(straight, w, h);
    return t;
}

// Quads at every kind of scale: 1:1 at whole and fractional offsets, shrunk, grown, turned,
// with flat and varying colours.
std::vector<RenderVertex> RandomQuads(int count, int width, int height, std::mt19937& rng) {
    // Centres reach 40 pixels past the left and right edges, and in proportion past the top and
    // bottom, so some quads are cut by the frame.
    std::uniform_real_distribution<float> pos(-40, float(width) + 40), unit(0, 1);
    std::vector<RenderVertex> out;
    for (int q = 0; q < count; ++q) {
        const float cx = pos(rng), cy = pos(rng) * float(height) / float(width);
        // The kind goes round in fours: 0 is 64 by 48, the size of two of the textures; 1 varies
        // green from corner to corner; 2 has a random alpha; 3 is turned. Every eighth quad, from
        // the first, sits on whole pixels, and the others are shifted by 0.37.
        const int kind = q % 4;
        const float w = kind == 0 ? 64 : 10 + unit(rng) * 300, h = kind == 0 ? 48 : 10 + unit(rng) * 200;
        const float turn = kind == 3 ? unit(rng) * 6.28f : 0;
        const float snap = kind == 0 && q % 8 == 0 ? 0 : 0.37f;
        const float cs = std::cos(turn), sn = std::sin(turn);
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const uint8_t a = uint8_t(kind == 2 ? rng() : 255);
        for (int k = 0; k < 4; ++k) {
            const float x = corner[k][0] * w / 2, y = corner[k][1] * h / 2;
            RenderVertex v{std::floor(cx) + snap + x * cs - y * sn,
                           std::floor(cy) + snap + x * sn + y * cs,
                           255, 255, 255, a,
                           (corner[k][0] + 1) / 2, (corner[k][1] + 1) / 2};
            if (kind == 1) v.g = uint8_t(rng());  // colours vary over the quad
            out.push_back(v);
        }
    }
    return out;
}

TEST(RasterWindows, DrawTheBitsOfTheWholeTriangle) {
    constexpr int kW = 301, kH = 203;
    std::mt19937 rng(11);
    std::vector<SoftTexture> textures;
    textures.push_back(RandomTexture(64, 48, false, rng));
    textures.push_back(RandomTexture(37, 91, false, rng));
    textures.push_back(RandomTexture(64, 48, true, rng));
    const std::vector<RenderVertex> quads = RandomQuads(60, kW, kH, rng);
    const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    const SoftRaster::Box clips[] = {{0, 0, kW, kH}, {30, 20, 250, 170}};

    // Clears the window and draws all quads into it in the same order. Texture and clip follow
    // from the quad's number alone, so each window repeats the choices made for the whole frame.
    // Every fifth quad has an empty image, and every second one is clipped to the smaller box.
    auto draw = [&](SoftRaster& r, const SoftRaster::Box& window) {
        r.Clear(10, 20, 30, 255, window);
        for (size_t q = 0; q * 4 < quads.size(); ++q) {
            const SoftImage img = q % 5 == 4 ? SoftImage{} : textures[q % 3].View();
            r.DrawTrianglesIn(img, &quads[q * 4], quadIndices, 6, clips[q % 2], window);
        }
    };
    SoftRaster whole;
    whole.Resize(kW, kH);
    draw(whole, {0, 0, kW, kH});
    RasterImage expected;
    whole.CopyTo(expected);

    // The frame again in windows of several shapes: tiles, thin columns, single pixels.
    const struct {
        int w, h;
    } tilings[] = {{64, 64}, {7, 203}, {301, 1}, {1, 13}, {50, 33}};
    for (const auto& t : tilings) {
        SoftRaster tiled;
        tiled.Resize(kW, kH);
        // A colour unlike the one `draw` clears with, so a pixel that no window reaches shows up
        // as a difference.
        tiled.Clear(255, 0, 255, 255);
        // Windows at the right and bottom are trimmed to the frame. At 64 by 64 the last column
        // runs from 256 to 301 and the last row from 192 to 203.
        for (int y = 0; y < kH; y += t.h)
            for (int x = 0; x < kW; x += t.w)
                draw(tiled, {x, y, std::min(kW, x + t.w), std::min(kH, y + t.h)});
        RasterImage got;
        tiled.CopyTo(got);
        // The full size stands for "no difference"; the loop ends at the first byte that differs.
        size_t first = expected.rgba.size();
        for (size_t i = 0; i < expected.rgba.size() && first == expected.rgba.size(); ++i)
            if (expected.rgba[i] != got.rgba[i]) first = i;
        EXPECT_EQ(first, expected.rgba.size())
            << "windows " << t.w << "x" << t.h << ": pixel " << first / 4 % kW << ", "
            << first / 4 / kW;
    }
}


// A quad of `size` pixels at (x, y) in a recorded frame.
void AddQuad(FrameDraws& f, float x, float y, float size, uint8_t alpha = 255) {
    const RenderVertex v[4] = {{x, y, 255, 255, 255, alpha, 0, 0},
                               {x + size, y, 255, 255, 255, alpha, 1, 0},
                               {x + size, y + size, 255, 255, 255, alpha, 1, 1},
                               {x, y + size, 255, 255, 255, alpha, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    f.Add({}, 0, {0, 0, 400, 300}, v, 4, indices, 6);
}

// Boxes are half open: x1 and y1 lie just outside, so boxes that touch share no pixel.
bool Covers(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

TEST(FrameDamage, IsWhereDrawsChangedAndOnlyThere) {
    struct Quad {
        float x, y, size;
        uint8_t alpha;
    };
    // The first quad is 400 pixels square and covers the whole 400 by 300 frame, while the others
    // lie apart on top of it. Damage to one of them can therefore leave the rest alone, and damage
    // to the first reaches everywhere.
    const std::vector<Quad> before = {{0, 0, 400, 255}, {20, 20, 30, 255}, {100, 100, 30, 255},
                                      {200, 50, 30, 255}, {300, 200, 30, 128}};
    struct Case {
        const char* name;
        std::vector<Quad> after;
        // A move damages both places: going from x = 100 to 110, pixel 105 is only in the old quad
        // and 135 only in the new. A quad added or removed shifts the later ones in the list, yet
        // their pixels must be kept, so draws cannot be matched by position in the list alone.
        std::vector<std::pair<int, int>> changed, kept;  // pixels
    } cases[] = {
        {"nothing changed", before, {}, {{35, 35}, {115, 115}, {5, 290}}},
        {"one moved", {before[0], before[1], {110, 100, 30, 255}, before[3], before[4]},
         {{105, 115}, {135, 115}}, {{35, 35}, {215, 65}, {315, 215}}},
        {"one faded", {before[0], before[1], before[2], before[3], {300, 200, 30, 100}},
         {{315, 215}}, {{35, 35}, {115, 115}}},
        {"one gone", {before[0], before[1], before[3], before[4]}, {{115, 115}},
         {{35, 35}, {215, 65}, {315, 215}}},
        {"one new", {before[0], before[1], before[2], {50, 200, 20, 255}, before[3], before[4]},
         {{60, 210}}, {{35, 35}, {115, 115}, {215, 65}}},
        {"two swapped", {before[0], before[2], before[1], before[3], before[4]},
         {}, {{215, 65}, {315, 215}}},
        {"the background moved", {{1, 0, 400, 255}, before[1], before[2], before[3], before[4]},
         {{0, 0}, {399, 299}}, {}},
    };
    FrameDraws prev;
    for (const Quad& q : before) AddQuad(prev, q.x, q.y, q.size, q.alpha);
    for (const Case& c : cases) {
        // Recognised by its address, so this case must stay first and the loop must go by
        // reference.
        const bool nothing = &c == &cases[0];
        FrameDraws next;
        for (const Quad& q : c.after) AddQuad(next, q.x, q.y, q.size, q.alpha);
        const std::vector<PixelBox> boxes = FrameDamage(prev, next, 400, 300);
        // The swapped quads do not overlap, so no pixel is listed as changed for them, but the new
        // order must still yield some damage.
        EXPECT_EQ(boxes.empty(), nothing) << c.name;
        for (auto [x, y] : c.changed) EXPECT_TRUE(Covers(boxes, x, y)) << c.name << " " << x << "," << y;
        for (auto [x, y] : c.kept) EXPECT_FALSE(Covers(boxes, x, y)) << c.name << " " << x << "," << y;
    }
}

TEST(MergeBoxes, CoverEveryBoxInAFewOrTheWholeFrame) {
    std::mt19937 rng(5);
    for (int round = 0; round < 50; ++round) {
        std::vector<PixelBox> boxes;
        const int count = 1 + int(rng() % 40);
        const int most = round % 2 ? 40 : 150;  // small and large boxes
        for (int i = 0; i < count; ++i) {
            // Corners run from -10 to 409 and from -10 to 309, so a box may lie partly or wholly
            // outside the frame. Each is at least one pixel wide and high.
            const int x = int(rng() % 420) - 10, y = int(rng() % 320) - 10;
            boxes.push_back({x, y, x + 1 + int(rng() % most), y + 1 + int(rng() % most)});
        }
        // Asks for at most 8 boxes over at most half the frame, which is 60000 of 120000 pixels;
        // beyond that the answer must be one box of the whole frame.
        const std::vector<PixelBox> merged = MergeBoxes(boxes, 400, 300, 8, 0.5);
        ASSERT_LE(merged.size(), 8u);
        int64_t area = 0;
        // Overlapping boxes are counted twice, which makes the limit below stricter than the area
        // really covered.
        for (const PixelBox& m : merged) area += int64_t(m.x1 - m.x0) * (m.y1 - m.y0);
        const bool whole = merged.size() == 1 && area == 400 * 300;
        EXPECT_TRUE(whole || area <= 400 * 300 / 2) << "round " << round << ": " << area;
        // Only the part of each box inside the frame has to be covered. Every third pixel is tried
        // in each direction, starting from the box's first one.
        for (const PixelBox& b : boxes)
            for (int y = std::max(0, b.y0); y < std::min(300, b.y1); y += 3)
                for (int x = std::max(0, b.x0); x < std::min(400, b.x1); x += 3)
                    ASSERT_TRUE(Covers(merged, x, y)) << "round " << round << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace stage
