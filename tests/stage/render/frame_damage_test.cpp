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
    std::uniform_real_distribution<float> pos(-40, float(width) + 40), unit(0, 1);
    std::vector<RenderVertex> out;
    for (int q = 0; q < count; ++q) {
        const float cx = pos(rng), cy = pos(rng) * float(height) / float(width);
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
        tiled.Clear(255, 0, 255, 255);
        for (int y = 0; y < kH; y += t.h)
            for (int x = 0; x < kW; x += t.w)
                draw(tiled, {x, y, std::min(kW, x + t.w), std::min(kH, y + t.h)});
        RasterImage got;
        tiled.CopyTo(got);
        size_t first = expected.rgba.size();
        for (size_t i = 0; i < expected.rgba.size() && first == expected.rgba.size(); ++i)
            if (expected.rgba[i] != got.rgba[i]) first = i;
        EXPECT_EQ(first, expected.rgba.size())
            << "windows " << t.w << "x" << t.h << ": pixel " << first / 4 % kW << ", "
            << first / 4 / kW;
    }
}

}  // namespace
}  // namespace stage
