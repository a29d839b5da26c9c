// A frame whose first draw is an opaque backdrop over all of it is not cleared first: the
// pixels are those of a frame cleared and then drawn, whatever the last frame left, and a
// backdrop that does not cover every pixel opaquely still gets its clear.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "stage/render/render_backend.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

constexpr int kW = 40, kH = 30;

std::shared_ptr<Texture> Picture(bool oneTranslucentTexel) {
    RasterImage img;
    img.width = 20;
    img.height = 15;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    std::mt19937 rng(5);
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = i % 4 == 3 ? 255 : uint8_t(rng());
    if (oneTranslucentTexel) img.rgba[(7 * 20 + 9) * 4 + 3] = 90;
    return Texture::FromImage(std::move(img), "backdrop");
}

struct Quad {
    std::vector<RenderVertex> v;
    int idx[6] = {0, 1, 2, 0, 2, 3};
};

Quad QuadAt(float x0, float y0, float x1, float y1, uint8_t alpha) {
    return {{{x0, y0, 255, 255, 255, alpha, 0, 0},
             {x1, y0, 255, 255, 255, alpha, 1, 0},
             {x1, y1, 255, 255, 255, alpha, 1, 1},
             {x0, y1, 255, 255, 255, alpha, 0, 1}}};
}

// Two frames: green with a white square, then red with the backdrop and a small square on
// it. With `blankFirst` a draw that draws nothing comes first, so the clear cannot be left out.
RasterImage Frames(const std::shared_ptr<Texture>& backdrop, const Quad& q, bool blankFirst) {
    auto b = CreateOffscreenBackend(kW, kH);
    b->SetThreads(2);
    b->SetDirtyRects(false);
    const Quad square = QuadAt(10, 10, 20, 20, 255);
    b->Begin(Color{0, 1, 0, 1});
    b->Submit(nullptr, square.v.data(), 4, square.idx, 6);
    b->Flush();
    b->Begin(Color{1, 0, 0, 1});
    const Quad blank = QuadAt(0, 0, 1, 1, 0);
    if (blankFirst) b->Submit(nullptr, blank.v.data(), 4, blank.idx, 6);
    b->Submit(backdrop, q.v.data(), 4, q.idx, 6);
    const Quad small = QuadAt(3, 3, 6, 5, 200);
    b->Submit(nullptr, small.v.data(), 4, small.idx, 6);
    RasterImage out;
    EXPECT_TRUE(b->ReadPixels(out));
    return out;
}

TEST(Backdrop, FrameDrawnAsIfClearedFirst) {
    struct Case {
        const char* name;
        bool translucentTexel;
        Quad quad;
    };
    const Case cases[] = {
        {"opaque, covering", false, QuadAt(0, 0, kW, kH, 255)},
        {"opaque, beyond the frame", false, QuadAt(-3.5f, -2, kW + 4, kH + 0.25f, 255)},
        {"a translucent texel", true, QuadAt(0, 0, kW, kH, 255)},
        {"tinted translucent", false, QuadAt(0, 0, kW, kH, 254)},
        {"a pixel row short", false, QuadAt(0, 0, kW, kH - 1, 255)},
        {"half a pixel short", false, QuadAt(0.6f, 0, kW, kH, 255)},
    };
    for (const Case& c : cases) {
        const auto backdrop = Picture(c.translucentTexel);
        const RasterImage got = Frames(backdrop, c.quad, false);
        const RasterImage want = Frames(backdrop, c.quad, true);
        ASSERT_FALSE(want.Empty());
        EXPECT_EQ(got.rgba, want.rgba) << c.name;
    }
}

}  // namespace
}  // namespace stage
