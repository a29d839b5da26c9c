// Two triangles making an axis-aligned rectangle draw through the rectangle path; it must
// cover the pixels the triangles cover and show what they show, in any band split.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "stage/render/soft_raster.h"
#include "stage/render/soft_texture.h"
#include "stage/render/svg_raster.h"
#include "tests/stage/render/soft_raster_fixture.h"

namespace stage {
namespace {

using namespace stage::testing;

constexpr int kW = 96, kH = 64;

struct Quad {
    const char* name;
    float x0, y0, x1, y1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool clipped = false;  // inside PixelRect{9, 5, 40, 30}
};

// Corners in the order the mesh builder writes them, and the index orders meshes use.
std::vector<RenderVertex> Corners(const Quad& q) {
    auto at = [&](float x, float y, float u, float v) {
        return RenderVertex{x, y, q.r, q.g, q.b, q.a, u, v};
    };
    return {at(q.x0, q.y1, q.u0, q.v1), at(q.x0, q.y0, q.u0, q.v0), at(q.x1, q.y0, q.u1, q.v0),
            at(q.x1, q.y1, q.u1, q.v1)};
}
const int kOrders[][6] = {{0, 1, 3, 1, 2, 3}, {1, 2, 3, 1, 3, 0}, {3, 2, 1, 3, 1, 0}};

SoftRaster Frame() {
    SoftRaster r;
    r.Resize(kW, kH);
    r.Clear(40, 90, 160, 255);  // opaque: straight pixels are the premultiplied ones
    return r;
}

void SetClip(SoftRaster& r, const Quad& q) {
    const PixelRect clip{9, 5, 40, 30};
    r.SetClip(q.clipped ? &clip : nullptr);
}

// The largest channel difference between two frames, and whether they cover the same pixels
// (a pixel differs from the cleared frame in both or in neither).
struct Difference {
    int largest = 0;
    bool sameCover = true;
};
Difference Compare(const SoftRaster& a, const SoftRaster& b) {
    RasterImage ia, ib, clear;
    a.CopyTo(ia);
    b.CopyTo(ib);
    Frame().CopyTo(clear);
    Difference d;
    for (size_t p = 0; p < ia.rgba.size(); p += 4) {
        bool coverA = false, coverB = false;
        for (size_t k = p; k < p + 4; ++k) {
            d.largest = std::max(d.largest, std::abs(int(ia.rgba[k]) - int(ib.rgba[k])));
            coverA |= ia.rgba[k] != clear.rgba[k];
            coverB |= ib.rgba[k] != clear.rgba[k];
        }
        d.sameCover &= coverA == coverB;
    }
    return d;
}

const Quad kQuads[] = {
    {"whole pixels", 5, 7, 42, 26},
    {"sub-pixel corners", 5.3f, 7.6f, 42.3f, 26.6f},
    {"canvas art at 1280 x 720", 10.667f, 6.667f, 47.2f, 25.9f},
    {"downscaled 1.5x", -13.333f, 3.25f, 81.333f, 22.583f},
    {"upscaled 2.3x", 20.1f, 4.4f, 62.7f, 48.1f},
    {"mirrored", 30.5f, 60.25f, 3.25f, 10.75f, 0, 0, 1, 1},
    {"flipped texture", 4.5f, 2.5f, 41.5f, 21.5f, 1, 1, 0, 0},
    {"texture part", 8.2f, 9.9f, 50.9f, 31.1f, 0.25f, 0.125f, 0.75f, 0.875f},
    {"off the frame", -20.4f, -9.7f, 30.2f, 20.1f},
    {"past the far edges", 70.3f, 40.6f, 120.2f, 90.1f},
    {"clipped", 3.4f, 1.2f, 60.8f, 50.3f, 0, 0, 1, 1, 255, 255, 255, 255, true},
    {"tinted", 6.25f, 3.75f, 43.25f, 22.75f, 0, 0, 1, 1, 200, 90, 30, 180},
    {"translucent", 6.5f, 3.5f, 33.1f, 30.2f, 0, 0, 1, 1, 255, 255, 255, 230},
    {"thinner than a pixel", 10.2f, 5.1f, 10.6f, 40.3f},
    {"zero width", 12, 5, 12, 40},
};

// An opaque texture whose channels change by at most 3 a texel.
SoftTexture SmoothTexture(int w, int h) {
    std::vector<uint8_t> straight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            straight.insert(straight.end(), {uint8_t(20 + 3 * x), uint8_t(40 + 3 * y),
                                             uint8_t(3 * (x + y)), 255});
    SoftTexture t;
    t.Load(straight, w, h);
    return t;
}

// The rectangle path (both triangles in one draw) against the triangle path (one draw per
// triangle): the same pixels for solid fills; for textures, the same cover and colours
// within 2 of 255 (span starts are rounded once per rectangle instead of per triangle).
// Short spans of a scaled triangle count as one texel a pixel (half a texel off at most),
// so noise textures are compared only where both paths step one texel a pixel.
TEST(SoftRect, DrawsWhatItsTwoTrianglesDraw) {
    constexpr int kTw = 37, kTh = 19;
    const SoftTexture colour = RandomTexture(kTw, kTh, false, 21);
    const SoftTexture glyphs = RandomTexture(kTw, kTh, true, 22);
    const SoftTexture smooth = SmoothTexture(kTw, kTh);
    struct Image {
        const char* name;
        SoftImage view;
        bool noise;
    } images[] = {{"solid", {}, false},
                  {"smooth", smooth.View(), false},
                  {"colour", colour.View(), true},
                  {"mask", glyphs.View(), true}};
    for (const Quad& q : kQuads) {
        const auto v = Corners(q);
        const float w = std::abs(q.x1 - q.x0) / std::abs(q.u1 - q.u0) / kTw;
        const float h = std::abs(q.y1 - q.y0) / std::abs(q.v1 - q.v0) / kTh;
        const bool oneToOne = std::abs(w - 1) < 0.01f && std::abs(h - 1) < 0.01f;
        for (const auto& order : kOrders) {
            for (const Image& image : images) {
                if (image.noise && !oneToOne) continue;
                SoftRaster rect = Frame(), tris = Frame();
                SetClip(rect, q);
                SetClip(tris, q);
                rect.DrawTriangles(image.view, v.data(), order, 6);
                tris.DrawTriangles(image.view, v.data(), order, 3);
                tris.DrawTriangles(image.view, v.data(), order + 3, 3);
                const Difference d = Compare(rect, tris);
                const std::string what = std::string(q.name) + ", " + image.name +
                                         ", order " + std::to_string(order[0]);
                EXPECT_TRUE(d.sameCover) << what;
                EXPECT_LE(d.largest, image.view.texels ? 2 : 0) << what;
            }
        }
    }
}

// Bands of rows and windows of a frame drawn apart (as worker threads and redraws of
// changed areas draw them) give the frame drawn whole.
TEST(SoftRect, BandsAndWindowsDrawTheWholeFrame) {
    const SoftTexture colour = RandomTexture(27, 27, false, 23);
    const SoftTexture smooth = SmoothTexture(37, 19);
    const int rows[] = {0, 7, 8, 19, 40, kH}, columns[] = {0, 13, 14, 50, kW};
    for (const Quad& q : kQuads) {
        for (const SoftTexture* tex : {&colour, &smooth}) {
            const auto v = Corners(q);
            SoftRaster whole = Frame(), banded = Frame(), tiled = Frame();
            for (SoftRaster* r : {&whole, &banded, &tiled}) SetClip(*r, q);
            whole.DrawTriangles(tex->View(), v.data(), kOrders[0], 6);
            const SoftRaster::Box clip = banded.ClipBox();
            for (int b = 0; b + 1 < 6; ++b) {
                banded.DrawTriangleRows(tex->View(), v.data(), kOrders[0], 6, clip, rows[b],
                                        rows[b + 1]);
                for (int c = 0; c + 1 < 5; ++c)
                    tiled.DrawTrianglesIn(tex->View(), v.data(), kOrders[0], 6, clip,
                                          {columns[c], rows[b], columns[c + 1], rows[b + 1]});
            }
            RasterImage a, b, c;
            whole.CopyTo(a);
            banded.CopyTo(b);
            tiled.CopyTo(c);
            EXPECT_TRUE(a.rgba == b.rgba) << q.name << ", in bands";
            EXPECT_TRUE(a.rgba == c.rgba) << q.name << ", in windows";
        }
    }
}

// Pairs that are not one rectangle keep the triangle path: each triangle blends on its own.
TEST(SoftRect, OtherPairsDrawAsTriangles) {
    const SoftTexture colour = RandomTexture(37, 19, false, 24);
    Quad q{"", 5.5f, 4.5f, 40.5f, 30.5f, 0, 0, 1, 1, 255, 255, 255, 160};
    auto v = Corners(q);
    std::vector<RenderVertex> shadedCorner = v;
    shadedCorner[2].g = 10;
    std::vector<RenderVertex> skewedTexture = v;
    skewedTexture[2].u = 0.8f;
    std::vector<RenderVertex> sheared = v;
    sheared[2].x += 3;
    struct Case {
        const char* name;
        const std::vector<RenderVertex>* vertices;
        int indices[6];
    } cases[] = {
        {"the same triangle twice", &v, {0, 1, 3, 0, 1, 3}},
        {"triangles over one side", &v, {0, 1, 2, 0, 1, 3}},
        {"a corner of its own colour", &shadedCorner, {0, 1, 3, 1, 2, 3}},
        {"texture not along the axes", &skewedTexture, {0, 1, 3, 1, 2, 3}},
        {"not a rectangle", &sheared, {0, 1, 3, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SoftRaster both = Frame(), apart = Frame();
        both.DrawTriangles(colour.View(), c.vertices->data(), c.indices, 6);
        apart.DrawTriangles(colour.View(), c.vertices->data(), c.indices, 3);
        apart.DrawTriangles(colour.View(), c.vertices->data(), c.indices + 3, 3);
        RasterImage a, b;
        both.CopyTo(a);
        apart.CopyTo(b);
        EXPECT_TRUE(a.rgba == b.rgba) << c.name;
    }
}

}  // namespace
}  // namespace stage
