// The software rasterizer's span kernels against the one-pixel-at-a-time formulas, and the
// fast paths of whole triangles against the general path.
#include "stage/render/soft_raster.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/render/soft_rows.h"
#include "stage/render/soft_spans.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "tests/stage/render/soft_raster_fixture.h"

namespace stage {
namespace {

using namespace stage::testing;
using spans::Source;
using spans::Tint;
using spans::Walk;

// What every kernel must equal: clamped bilinear sample, tint, over, one pixel at a time.
void Reference(uint32_t* dst, int count, const Source& s, Walk w, const Tint& t) {
    // Position i is reached by adding the step i times to a by-value copy of the walk, so the
    // caller's walk stays at its start and can be handed unchanged to the kernel under test.
    for (int i = 0; i < count; ++i, w.u += w.du, w.v += w.dv) {
        uint32_t c = spans::Tinted(spans::SampleClamped(s, w.u, w.v), t);
        // A sample whose tinted alpha comes out as 0 leaves the destination word untouched, so a
        // kernel must either skip such pixels or blend them to the very same bits.
        if (c >> 24) dst[i] = spans::Over(c, dst[i]);
    }
}

const Tint kTints[] = {TintOf(256, 256, 256, 256), TintOf(128, 128, 128, 128),
                       TintOf(200, 40, 90, 230), TintOf(0, 0, 0, 1), TintOf(90, 200, 30, 256)};

// 16.16 walks: 1:1 on and off the texel centres, the 1.5x downscale of canvas art, an
// upscale, rotated, mirrored.
const Walk kWalks[] = {
    {0x1a3c0, 0x2f00, 0x10000, 0},       {0x10000, 0x20000, 0x10000, 0},
    {0x8000, 0x18000, 0x18000, 0},       {0x3456, 0x1abcd, 0x5555, 0},
    {0x40000, 0x2000, 0xe000, 0x7000},   {0x1f0000, 0x120000, -0x11000, -0x3000},
    {0x2345, 0x1f0000, 0x9000, -0xa000},
};

// Checks the run from SpanInterior against a test of each sample on its own. The walks include
// ones that start inside and run off an edge, and one that starts below the image and climbs into
// it.
TEST(SoftSpans, InteriorIsTheLargestRunWhoseNeighbourhoodsStayInside) {
    const SoftTexture tex = RandomTexture(33, 21, false, 1);
    const Source s = SourceOf(tex);
    for (const Walk& w : kWalks) {
        for (bool exact : {false, true}) {
            const int count = 80;
            // The run is inclusive at both ends, so first = 0 with last = -1 stands for an empty
            // one.
            int first = 0, last = -1;
            spans::SpanInterior(w, count, s, exact, first, last);
            // A filtered sample also reads the next texel to the right and below, so it needs one
            // more column and row inside the image. An exact one reads a single texel. For the
            // last walk, v starts at 31 and falls by 0.625 a sample in a 21-row image: filtered
            // samples are inside for 18 to 49, exact ones already from 17.
            const int64_t reach = exact ? 0 : 1;
            auto inside = [&](int i) {
                int64_t x = (w.u + w.du * i) >> 16, y = (w.v + w.dv * i) >> 16;
                return x >= 0 && y >= 0 && x + reach < s.width && y + reach < s.height;
            };
            // Equality is asked in both directions: a sample inside but left out of the run fails
            // as surely as one outside but let in. An empty run passes only if no sample is
            // inside.
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(inside(i), i >= first && i <= last)
                    << "sample " << i << " of walk du=" << w.du << " dv=" << w.dv;
        }
    }
}

// Runs both filtered kernels over each mix of texture kind, walk, tint and length. BlendClamped
// gets the whole walk, edges included, while BlendInside gets just the part whose neighbourhoods
// SpanInterior found inside.
TEST(SoftSpans, FilteredKernelsEqualThePixelFormulas) {
    for (bool mask : {false, true}) {
        SoftTexture tex = RandomTexture(40, 30, mask, 2);
        // Load is expected to fill coverage just for the texture whose colour channels are all
        // white; without this check the mask rounds could silently repeat the colour ones.
        ASSERT_EQ(tex.coverage.empty(), !mask);
        // Columns 8 to 29 become an opaque run between columns of random alpha, so single spans
        // cross from mixed to opaque texels and back.
        MakeOpaque(tex, 8, 30);
        const Source s = SourceOf(tex);
        for (const Walk& w : kWalks) {
            for (const Tint& t : kTints) {
                for (int count : {1, 3, 4, 7, 13, 61}) {
                    // Both buffers begin as the same random frame, because blending depends on
                    // what is already there; the reference then turns one of them into the
                    // expected result.
                    auto want = RandomFrame(count, 3), got = want;
                    Reference(want.data(), count, s, w, t);
                    spans::BlendClamped(got.data(), count, s, w, t);
                    EXPECT_EQ(got, want) << "clamped, mask " << mask << ", count " << count;
                    int first = 0, last = -1;
                    spans::SpanInterior(w, count, s, false, first, last);
                    // A short walk may never get inside, which leaves nothing to give BlendInside.
                    // With the last walk on this 30-row texture, v is still 29.125 at sample 3, so
                    // counts 1, 3 and 4 stop here, while count 7 has the run 4 to 6.
                    if (first > last) continue;
                    const int n = last - first + 1;
                    // The walk is moved forward to the first interior sample, so sample 0 of this
                    // span is sample `first` of the original one.
                    const Walk in{w.u + w.du * first, w.v + w.dv * first, w.du, w.dv};
                    want = RandomFrame(n, 4);
                    got = want;
                    Reference(want.data(), n, s, in, t);
                    spans::BlendInside(got.data(), n, s, in, t);
                    EXPECT_EQ(got, want) << "inside, mask " << mask << ", count " << n << ", du "
                                         << w.du << ", dv " << w.dv;
                }
            }
        }
    }
}

// One-texel steps with fixed weights, on rows inside the image and on rows past its top and
// bottom edges (both texel rows the edge row), for spans shorter and longer than a group;
// and whole rows with their parts beside the image.
TEST(SoftSpans, FixedWeightKernelEqualsThePixelFormulas) {
    for (bool mask : {false, true}) {
        SoftTexture tex = RandomTexture(70, 9, mask, 14);
        for (int y = 0; y < tex.height; ++y) {
            for (int x = 12; x < 30; ++x) {  // a clear run, as around a sprite's shape
                tex.texels[size_t(y * tex.width + x)] = 0;
                if (mask) tex.coverage[size_t(y * tex.width + x)] = 0;
            }
        }
        MakeOpaque(tex, 40, 60);
        const Source s = SourceOf(tex);
        struct Row {
            int64_t v;
            int top, bottom;
        } rows[] = {{0x3a80, 0, 1}, {0x6ff00, 6, 7}, {-0x4c00, 0, 0}, {0x8c000, 8, 8}};
        for (const Row& row : rows) {
            for (const Tint& t : kTints) {
                for (int count : {1, 2, 3, 4, 5, 7, 8, 9, 13, 15, 22, 27, 61}) {
                    const Walk w{0x2a40 + 0x10000 * 3, row.v, 0x10000, 0};
                    auto want = RandomFrame(count, 15), got = want;
                    Reference(want.data(), count, s, w, t);
                    spans::BlendUnitStep(got.data(), count, s, 3, row.top, row.bottom,
                                         spans::WeightOf(w.u), spans::WeightOf(w.v), t);
                    EXPECT_EQ(got, want)
                        << "mask " << mask << ", v " << row.v << ", count " << count;
                }
            }
        }
        // Whole rows from left of the image to past its right, on texel centres (copies) and
        // off them.
        for (int64_t u : {-0x5c000, -0x18000, -0x8000, 0x0, 0x2a40, 0x3e000, 0x45000}) {
            for (int64_t v : {-0x30000, -0x8000, 0x0, 0x23000, 0x3a80, 0x80000, 0x8c000}) {
                for (int count : {1, 3, 6, 9, 30, 77, 90}) {
                    const Walk w{u, v, 0x10000, 0};
                    auto want = RandomFrame(count, 16), got = want;
                    Reference(want.data(), count, s, w, kTints[2]);
                    spans::BlendUnitRow(got.data(), count, s, u, v, kTints[2]);
                    EXPECT_EQ(got, want)
                        << "mask " << mask << ", u " << u << ", v " << v << ", count " << count;
                }
            }
        }
        // Whole rectangles of such rows, each row a hair off one texel below the last.
        for (int64_t u : {-0x18000, 0x0, 0x2a40, 0x3e000})
            for (int64_t v : {-0x28000, 0x0, 0x3a80, 0x23000})
                for (int count : {3, 6, 30, 77}) {
                    const int rows = 12;
                    const int64_t dv = 0x10000 + 3;
                    auto want = RandomFrame(count * rows, 17), got = want;
                    for (int r = 0; r < rows; ++r) {
                        int64_t at = v + dv * r;
                        spans::SnapToCentre(at);
                        Reference(want.data() + r * count, count, s, {u, at, 0x10000, 0},
                                  kTints[1]);
                    }
                    spans::BlendUnitRows(got.data(), size_t(count), rows, count, s, u, v, dv,
                                         kTints[1]);
                    EXPECT_EQ(got, want) << "rows: mask " << mask << ", u " << u << ", v " << v
                                         << ", count " << count;
                }
    }
}

// Rows of a rectangle scaled along its axes: each row as the pixel formulas draw it, for
// rows and columns inside, beside and past the image, shrinking, magnifying and mirrored
// walks, rows stepping by less than a texel (texture rows shared by two rows of pixels),
// by one and by several, clear runs and opaque runs, spans shorter and longer than a group.
TEST(SoftSpans, ScaledRowsEqualThePixelFormulas) {
    for (bool mask : {false, true}) {
        SoftTexture tex = RandomTexture(37, 23, mask, 31);
        for (int y = 0; y < tex.height; ++y)
            for (int x = 4; x < 15; ++x) {
                tex.texels[size_t(y * tex.width + x)] = 0;
                if (mask) tex.coverage[size_t(y * tex.width + x)] = 0;
            }
        MakeOpaque(tex, 20, 33);
        const Source s = SourceOf(tex);
        struct Axis {
            int64_t start, step;
        };
        const Axis us[] = {{-0x38000, 0x18000}, {0x8000, 0x4c000}, {0x2345, 0xc000},
                           {0x1a3c0, 0x10000}, {0x240000, -0x11000}, {-0x90000, 0x5555}};
        const Axis vs[] = {{0x3a80, 0xb000},    {-0x28000, 0x18000}, {0x2000, 0x10000},
                           {0x150000, 0x3c000}, {0x30000, 0},        {0x120000, -0x9000}};
        const int counts[] = {1, 3, 4, 6, 9, 30, 61};
        for (const Axis& u : us)
            for (const Axis& v : vs)
                for (int count : counts)
                    for (bool snap : {false, true}) {
                        const Tint& t = kTints[size_t(count + int(snap)) % std::size(kTints)];
                        const int rows = 7;
                        auto want = RandomFrame(count * rows, 32), got = want;
                        for (int r = 0; r < rows; ++r) {
                            int64_t at = v.start + v.step * r;
                            if (snap) spans::SnapToCentre(at);
                            Reference(want.data() + r * count, count, s, {u.start, at, u.step, 0},
                                      t);
                        }
                        spans::BlendScaledRows(got.data(), size_t(count), rows, count, s,
                                               u.start, u.step, v.start, v.step, t, snap);
                        EXPECT_EQ(got, want) << "mask " << mask << ", u " << u.start << "+"
                                             << u.step << ", v " << v.start << "+" << v.step
                                             << ", count " << count << ", snap " << snap;
                    }
    }
}

// The copy kernels take a plain pointer to texels or coverage instead of a walk. They can match
// the filtered reference because the walk sits on whole texels, where the bilinear sample is the
// texel itself.
TEST(SoftSpans, CopyAndSolidKernelsEqualThePixelFormulas) {
    SoftTexture rgba = RandomTexture(64, 2, false, 5);
    SoftTexture mask = RandomTexture(64, 2, true, 6);
    MakeOpaque(rgba, 0, 12);
    MakeOpaque(mask, 20, 40);
    for (const Tint& t : kTints) {
        for (int count : {1, 2, 5, 8, 31, 64}) {
            const Walk w{0, 0x10000, 0x10000, 0};  // row 1, texel centres
            auto want = RandomFrame(count, 7), got = want;
            Reference(want.data(), count, SourceOf(rgba), w, t);
            // Each row is 64 texels wide, so an offset of 64 is the start of row 1, the row the
            // walk names with v = 0x10000.
            spans::BlendCopy(got.data(), rgba.texels.data() + 64, count, t);
            EXPECT_EQ(got, want) << "copy, count " << count;

            want = RandomFrame(count, 8);
            got = want;
            // The reference is denied the coverage and reads the colour texels, while the kernel
            // reads coverage alone, so this also checks that the two hold the same mask.
            Reference(want.data(), count, SourceOf(mask, false), w, t);
            spans::BlendMaskCopy(got.data(), mask.coverage.data() + 64, count, t);
            EXPECT_EQ(got, want) << "mask copy, count " << count;
        }
    }
    // Premultiplied colours, no channel above its alpha: opaque, about half covered, and the
    // smallest nonzero alpha.
    for (uint32_t solid : {0xff336699u, 0x80402010u, 0x01010101u}) {
        auto want = RandomFrame(23, 9), got = want;
        for (auto& p : want) p = spans::Over(solid, p);
        spans::BlendSolid(got.data(), 23, solid);
        EXPECT_EQ(got, want) << std::hex << solid;
    }
}

// Two triangles of a quad with corners (x0, y0) .. (x1, y1) showing the whole texture.
void DrawQuad(SoftRaster& r, const SoftImage& img, float x0, float y0, float x1, float y1,
              uint8_t alpha, float turn = 0) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Places a corner by its offset from the centre. A nonzero turn rotates the quad by the angle
    // whose tangent is turn and also enlarges it by sqrt(1 + turn * turn), about 1.04 for 0.3.
    auto at = [&](float x, float y, float u, float v) {
        float dx = x - cx, dy = y - cy;
        return RenderVertex{cx + dx - dy * turn, cy + dy + dx * turn, 255, 255, 255, alpha, u, v};
    };
    const RenderVertex v[4] = {at(x0, y0, 0, 0), at(x1, y0, 1, 0), at(x1, y1, 1, 1),
                               at(x0, y1, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(img, v, idx, 6);
}

// The quad is as large as the texture and lies on whole pixels, over a frame cleared to zero
// alpha, so each pixel's alpha must be that of its texel.
TEST(SoftRaster, OneToOneQuadShowsItsTexelsExactly) {
    const SoftTexture tex = RandomTexture(37, 19, false, 10);
    SoftRaster r;
    r.Resize(64, 32);
    r.Clear(0, 0, 0, 0);
    DrawQuad(r, tex.View(), 5, 7, 5 + 37, 7 + 19, 255);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 37; ++x) {
            uint32_t t = tex.texels[size_t(y) * 37 + x];
            uint8_t px[4];
            r.Pixel(5 + x, 7 + y, px);
            ASSERT_EQ(px[3], t >> 24) << x << "," << y;
        }
    // The far edge is exclusive: the 37 columns from x = 5 end at 41, so both 4 and 42 must stay
    // clear.
    uint8_t outside[4];
    r.Pixel(4, 7, outside);
    EXPECT_EQ(outside[3], 0);
    r.Pixel(5 + 37, 7, outside);
    EXPECT_EQ(outside[3], 0);
}

TEST(SoftRaster, GlyphMasksDrawLikeTheirColourTexels) {
    const SoftTexture glyphs = RandomTexture(48, 20, true, 11);
    // Both views share the same texels; clearing the coverage pointer in one makes the rasterizer
    // draw it as an ordinary colour image.
    SoftImage asMask = glyphs.View(), asColour = glyphs.View();
    asColour.coverage = nullptr;
    ASSERT_NE(asMask.coverage, nullptr);
    // In order: one texel a pixel, a shrunken quad at fractional corners, an enlarged one, a
    // turned one, and one hanging over the top left corner of the frame.
    struct Case {
        float x0, y0, x1, y1, turn;
        uint8_t alpha;
    } cases[] = {{3, 2, 51, 22, 0, 255},
                 {3.25f, 2.5f, 35, 15.3f, 0, 200},
                 {0, 0, 90, 40, 0, 128},
                 {10, 4, 58, 24, 0.3f, 255},
                 {-8, -3, 40, 17, 0, 255}};
    for (const Case& c : cases) {
        SoftRaster a, b;
        for (SoftRaster* r : {&a, &b}) {
            r->Resize(96, 48);
            r->Clear(30, 60, 90, 255);
        }
        DrawQuad(a, asMask, c.x0, c.y0, c.x1, c.y1, c.alpha, c.turn);
        DrawQuad(b, asColour, c.x0, c.y0, c.x1, c.y1, c.alpha, c.turn);
        RasterImage ia, ib;
        a.CopyTo(ia);
        b.CopyTo(ib);
        EXPECT_EQ(ia.rgba, ib.rgba) << "quad at " << c.x0 << "," << c.y0;
    }
}

}  // namespace
}  // namespace stage

namespace stage {
namespace {

// A texture drawn at the size class lets its full-size texels go; a later draw at another
// size gets them back and draws as a texture that never let them go.
TEST(SoftTexture, FullSizeTexelsComeBackForOtherSizes) {
    std::vector<uint8_t> straight(64 * 48 * 4);
    std::mt19937 rng(12);
    for (auto& b : straight) b = uint8_t(rng());
    // The height is three quarters of the width, as in the 64 x 48 texture, so both axes are
    // scaled by the same factor.
    auto quad = [](float size) {
        std::vector<RenderVertex> v = {{2, 2, 255, 255, 255, 255, 0, 0},
                                       {2 + size, 2, 255, 255, 255, 255, 1, 0},
                                       {2 + size, 2 + size * 0.75f, 255, 255, 255, 255, 1, 1},
                                       {2, 2 + size * 0.75f, 255, 255, 255, 255, 0, 1}};
        return v;
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SoftTexture once, fresh;
    once.Load(straight, 64, 48);
    fresh.Load(straight, 64, 48);
    auto classQuad = quad(32);  // a 64-texel texture at half size: size class 2
    SoftImage sized = once.ViewFor(classQuad.data(), idx, 6, 2.0);
    EXPECT_EQ(sized.width, 32);
    EXPECT_TRUE(once.texels.empty()) << "full-size texels let go";

    auto bigQuad = quad(60);
    // At 60 pixels the texture is drawn at about 1.07 texels a pixel, which the half-size copy
    // does not serve. With the full size gone, the view comes back with null texels, and the
    // caller must Restore from the straight pixels and ask again.
    EXPECT_EQ(once.ViewFor(bigQuad.data(), idx, 6, 2.0).texels, nullptr);
    once.Restore(straight);
    SoftImage a = once.ViewFor(bigQuad.data(), idx, 6, 2.0);
    SoftImage b = fresh.ViewFor(bigQuad.data(), idx, 6, 2.0);
    ASSERT_NE(a.texels, nullptr);
    EXPECT_TRUE(DrawnAlike(a, b, bigQuad, idx, 70, 60));
    // Drawing at the size class let the texels go the first time; after a Restore the same request
    // must keep them.
    once.ViewFor(classQuad.data(), idx, 6, 2.0);
    EXPECT_FALSE(once.texels.empty()) << "kept once it was needed";
}

// A texture prepared ahead (size-class copy made, full size let go) draws every sequence of
// sizes as a texture loaded at its first draw: restoring the full size changes no count.
// Below 1080 rows the class copy is shrunk; above, enlarged.
TEST(SoftTexture, PreparedAheadDrawsAsLoadedAtFirstDraw) {
    std::vector<uint8_t> straight(96 * 64 * 4);
    std::mt19937 rng(13);
    for (auto& b : straight) b = uint8_t(rng());
    auto quad = [](float w) {
        const float h = w * 64 / 96;
        return std::vector<RenderVertex>{{1, 1, 255, 255, 255, 255, 0, 0},
                                         {1 + w, 1, 255, 255, 255, 255, 1, 0},
                                         {1 + w, 1 + h, 255, 255, 255, 255, 1, 1},
                                         {1, 1 + h, 255, 255, 255, 255, 0, 1}};
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    struct Case {
        double sizeClass;  // 96 texels drawn over 96 / sizeClass pixels
        std::vector<std::vector<float>> sequences;  // widths in pixels
    };
    // The size class, a steady other size, 1:1, a shrink past twofold.
    const Case cases[] = {
        {1.5,
         {{64, 64, 80, 80, 80, 80, 64},
          {80, 80, 80, 80, 64, 96, 30},
          {96, 64, 30, 30, 80, 64},
          {30, 80, 64, 80, 80, 96}}},
        {0.75,
         {{128, 128, 150, 150, 150, 150, 128},
          {110, 110, 110, 110, 128, 96, 30},
          {96, 128, 30, 30, 150, 128},
          {30, 70, 70, 70, 128, 96}}},
    };
    for (const Case& c : cases)
        for (size_t s = 0; s < c.sequences.size(); ++s) {
            SoftTexture ahead, atDraw;
            ahead.Prepare(std::vector<uint8_t>(straight), 96, 64, c.sizeClass);
            EXPECT_TRUE(ahead.texels.empty()) << "full size let go once the copy is made";
            atDraw.Load(straight, 96, 64);
            for (size_t i = 0; i < c.sequences[s].size(); ++i) {
                auto q = quad(c.sequences[s][i]);
                auto view = [&](SoftTexture& t) {  // as the offscreen back end asks
                    SoftImage img = t.ViewFor(q.data(), idx, 6, c.sizeClass);
                    if (img.texels) return img;
                    t.Restore(straight);
                    return t.ViewFor(q.data(), idx, 6, c.sizeClass);
                };
                SoftImage a = view(ahead), b = view(atDraw);
                ASSERT_NE(a.texels, nullptr);
                ASSERT_NE(b.texels, nullptr);
                EXPECT_TRUE(DrawnAlike(a, b, q, idx, 160, 110))
                    << "class " << c.sizeClass << ", sequence " << s << ", draw " << i;
            }
        }
}

// Above 1080 rows art drawn magnified at the size class, or steadily at another size larger
// or smaller than its own, is drawn from a copy at that size: the pixels are those of
// magnifying level 0 itself, within a step of the filter weights' rounding.
TEST(SoftTexture, EnlargedCopiesDrawAsTheMagnifiedTexels) {
    std::vector<uint8_t> straight(40 * 30 * 4);
    std::mt19937 rng(21);
    for (auto& b : straight) b = uint8_t(rng());
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    struct Case {
        float w, h;  // pixels, from (2, 3)
        bool copied;  // a copy at that size, not level 0
    };
    const double kClass = 0.75;  // 40 x 30 texels drawn over 53 x 40 pixels
    const Case cases[] = {{53, 40, true}, {80, 60, true}, {60, 30, true}, {40, 30, false}};
    for (const Case& c : cases) {
        const std::vector<RenderVertex> q = {{2, 3, 255, 255, 255, 255, 0, 0},
                                             {2 + c.w, 3, 255, 255, 255, 255, 1, 0},
                                             {2 + c.w, 3 + c.h, 255, 255, 255, 255, 1, 1},
                                             {2, 3 + c.h, 255, 255, 255, 255, 0, 1}};
        SoftTexture t, plain;
        t.Load(straight, 40, 30);
        plain.Load(straight, 40, 30);
        SoftImage img;
        for (int i = 0; i < 3; ++i) img = t.ViewFor(q.data(), idx, 6, kClass);
        ASSERT_EQ(img.texels != t.texels.data(), c.copied) << c.w << "x" << c.h;
        if (c.copied) {
            EXPECT_EQ(img.width, int(c.w));
            EXPECT_EQ(img.height, int(c.h));
        }
        RasterImage out[2];
        const SoftImage views[2] = {img, plain.View()};
        for (int k = 0; k < 2; ++k) {
            SoftRaster r;
            r.Resize(90, 70);
            r.Clear(0, 0, 0, 255);
            r.DrawTriangles(views[k], q.data(), idx, 6);
            r.CopyTo(out[k]);
        }
        int worst = 0;
        for (size_t i = 0; i < out[0].rgba.size(); ++i)
            worst = std::max(worst, std::abs(int(out[0].rgba[i]) - int(out[1].rgba[i])));
        EXPECT_LE(worst, 2) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace stage
