// Texel buffers are handed from picture to picture: a reused buffer never shows what it held
// before, and a level 0 let go and restored again draws what it drew the first time.
#include <gtest/gtest.h>

#include <cstring>

#include "stage/render/large_buffer.h"
#include "stage/render/soft_raster.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"

namespace stage {
namespace {

constexpr int kW = 1024, kH = 1024;  // 4 MB of texels: large enough to be kept

std::vector<uint8_t> Gradient(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = uint8_t(128 + (x + y) % 128);
        }
    return px;
}

// A buffer of old texels let go, so that the next picture of that size is given it.
const uint32_t* LeaveOldTexels() {
    TexelPool::FreeKept();
    std::vector<uint32_t> old(size_t(kW) * kH, 0xdeadbeefu);
    const uint32_t* data = old.data();
    TexelPool::Give(old);
    EXPECT_EQ(TexelPool::KeptBytes(), size_t(kW) * kH * 4);
    return data;
}

TEST(TexelReuse, ReusedBufferNeverShowsOldTexels) {
    const std::vector<uint8_t> px = Gradient(kW, kH);
    SoftTexture fresh;
    fresh.Load(px, kW, kH);

    struct Case {
        const char* what;
        std::function<void(SoftTexture&)> load;
        int rowsGiven;
    };
    const Case cases[] = {
        {"loaded from bytes", [&](SoftTexture& t) { t.Load(px, kW, kH); }, kH},
        {"loaded from fewer bytes than the picture",
         [&](SoftTexture& t) {
             t.Load(std::vector<uint8_t>(px.begin(), px.begin() + kW * 4 * 300), kW, kH);
         },
         300},
        {"written in place",
         [&](SoftTexture& t) {
             t.LoadWith(kW, kH, [&](uint8_t* out, const PixelRowsDone& done) {
                 std::memcpy(out, px.data(), px.size());
                 done(0, kH / 2);
                 done(kH / 2, kH);
             });
         },
         kH},
        {"a writer that hands over only some rows",
         [&](SoftTexture& t) {
             t.LoadWith(kW, kH, [&](uint8_t* out, const PixelRowsDone& done) {
                 std::memcpy(out, px.data(), size_t(kW) * 4 * 300);
                 done(0, 300);
             });
         },
         300},
    };
    for (const Case& c : cases) {
        const uint32_t* old = LeaveOldTexels();
        SoftTexture t;
        c.load(t);
        EXPECT_EQ(t.texels.data(), old) << c.what << ": the kept buffer was not reused";
        EXPECT_EQ(TexelPool::KeptBytes(), 0u) << c.what;
        const size_t given = size_t(c.rowsGiven) * kW;
        EXPECT_TRUE(std::equal(t.texels.begin(), t.texels.begin() + long(given),
                               fresh.texels.begin()))
            << c.what;
        EXPECT_TRUE(std::all_of(t.texels.begin() + long(given), t.texels.end(),
                                [](uint32_t v) { return v == 0; }))
            << c.what << ": rows not written show old texels";
    }
    TexelPool::FreeKept();
}

// The texture drawn 1:1 into a frame of its size (level 0 itself is drawn), restored first
// when it was let go.
std::vector<uint8_t> DrawOneToOne(SoftTexture& t, const std::vector<uint8_t>& px, bool& restored) {
    const RenderVertex v[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                               {float(kW), 0, 255, 255, 255, 255, 1, 0},
                               {float(kW), float(kH), 255, 255, 255, 255, 1, 1},
                               {0, float(kH), 255, 255, 255, 255, 0, 1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SoftImage img = t.ViewFor(v, idx, 6, 2.0);
    restored = !img.texels;
    if (restored) {
        t.RestoreWith([&](uint8_t* out, const PixelRowsDone& done) {
            std::memcpy(out, px.data(), px.size());
            done(0, kH);
        });
        img = t.ViewFor(v, idx, 6, 2.0);
    }
    SoftRaster raster;
    raster.Resize(kW, kH);
    raster.Clear(0, 0, 0, 0);
    raster.DrawTriangles(img, v, idx, 6);
    RasterImage out;
    raster.CopyTo(out);
    return out.rgba;
}

TEST(TexelReuse, LevelZeroLetGoAfterTheFrameAndRestoredAgainDrawsTheSame) {
    TexelPool::FreeKept();
    const std::vector<uint8_t> px = Gradient(kW, kH);
    SoftTexture t;
    t.Prepare(std::vector<uint8_t>(px), kW, kH, 2.0);  // level 0 let go for the half-size copy
    ASSERT_FALSE(t.HoldsBase());
    bool restored = false;
    const std::vector<uint8_t> first = DrawOneToOne(t, px, restored);
    EXPECT_TRUE(restored);
    t.ReleaseRetired(true);
    EXPECT_TRUE(t.HoldsBase()) << "drawn from this frame: kept";
    t.ReleaseRetired(false);
    EXPECT_TRUE(t.HoldsBase()) << "kept when restoring might give other texels";
    t.ReleaseRetired(true);
    EXPECT_FALSE(t.HoldsBase()) << "not drawn from since: let go";
    EXPECT_EQ(TexelPool::KeptBytes(), size_t(kW) * kH * 4) << "its buffer kept for reuse";
    const std::vector<uint8_t> again = DrawOneToOne(t, px, restored);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(first == again);
    TexelPool::FreeKept();
}

// Art drawn shrunk fourfold draws from its halves: once they are made level 0 goes after the
// frame (it can be restored), and later frames draw the same pixels from the halves alone.
TEST(TexelReuse, LevelZeroGoesOnceTheHalvesDrawnFromAreMade) {
    const std::vector<uint8_t> px = Gradient(kW, kH);
    const float s = float(kW) / 4;
    const RenderVertex v[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                               {s, 0, 255, 255, 255, 255, 1, 0},
                               {s, s, 255, 255, 255, 255, 1, 1},
                               {0, s, 255, 255, 255, 255, 0, 1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto draw = [&](SoftTexture& t) {
        SoftImage img = t.ViewFor(v, idx, 6, 1.0);
        EXPECT_NE(img.texels, nullptr) << "no restore asked for";
        SoftRaster raster;
        raster.Resize(int(s), int(s));
        raster.Clear(0, 0, 0, 0);
        raster.DrawTriangles(img, v, idx, 6);
        RasterImage out;
        raster.CopyTo(out);
        return out.rgba;
    };
    SoftTexture t;
    t.Load(px, kW, kH);
    const std::vector<uint8_t> first = draw(t);
    t.ReleaseRetired(false);
    EXPECT_TRUE(t.HoldsBase()) << "kept when restoring might give other texels";
    t.ReleaseRetired(true);
    EXPECT_FALSE(t.HoldsBase()) << "the halves were made from it, nothing drawn from it";
    const std::vector<uint8_t> again = draw(t);
    EXPECT_FALSE(t.HoldsBase());
    EXPECT_TRUE(first == again);
    TexelPool::FreeKept();
}

}  // namespace
}  // namespace stage
