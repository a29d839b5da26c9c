// With band workers a frame is drawn while the caller goes on to the next one: textures
// changed, resized, dropped or made new between the frames, and pixels read at any point,
// give what one thread drawing each frame at once gives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "stage/render/render_backend.h"
#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {
namespace {

constexpr int kW = 96, kH = 64;

std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1) {
    return {{x0, y0, 255, 255, 255, 230, 0, 0},
            {x1, y0, 255, 255, 255, 230, 1, 0},
            {x1, y1, 255, 255, 255, 230, 1, 1},
            {x0, y1, 255, 255, 255, 230, 0, 1}};
}

void Paint(Texture& t, int frame) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.SetPixel32(x, y, Color32{uint8_t(x * 9 + frame * 40), uint8_t(y * 13),
                                       uint8_t(frame * 70), uint8_t(128 + (x + y + frame) % 128)});
    t.Apply();
}

TEST(FrameOverlap, FramesDrawnWhileTheNextIsMadeEqualFramesDrawnAtOnce) {
    std::unique_ptr<RenderBackend> backends[2] = {CreateOffscreenBackend(kW, kH),
                                                  CreateOffscreenBackend(kW, kH)};
    backends[0]->SetThreads(1);
    backends[1]->SetThreads(4);
    for (auto& b : backends) b->SetDirtyRects(true);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto changing = Texture::Create(12, 10);
    std::shared_ptr<Texture> fresh;
    for (int frame = 0; frame <= 8; ++frame) {
        // While the last frame may still be drawing: pixels changed, the size changed, the
        // last frame's second texture dropped and a new one made.
        Paint(*changing, frame);
        if (frame == 4) {
            changing->Resize(20, 6);
            Paint(*changing, frame);
        }
        fresh = Texture::Create(7 + frame, 5);
        Paint(*fresh, frame + 1);
        if (frame > 0) {  // the last frame, read now
            RasterImage out[2];
            for (int k = 0; k < 2; ++k) ASSERT_TRUE(backends[k]->ReadPixels(out[k]));
            EXPECT_EQ(out[0].rgba, out[1].rgba) << "frame " << frame - 1;
        }
        for (auto& b : backends) {
            b->Begin(Color{0.2f, 0.3f, 0.4f, 1});
            const auto a = Quad(3.5f + frame, 2, 60.25f, 40.5f);
            b->Submit(changing, a.data(), 4, idx, 6);
            const auto c = Quad(30, 20.5f, 90, 61);
            b->Submit(fresh, c.data(), 4, idx, 6);
            b->Flush();
        }
    }
}

}  // namespace
}  // namespace stage
