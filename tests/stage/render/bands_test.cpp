// Frames drawn in bands on several threads have the same bits as frames drawn on one.
#include <gtest/gtest.h>

#include "stage/render/renderer.h"
#include "stage/render/svg_raster.h"
#include "tests/support/harness.h"

namespace stage {
namespace {

RasterImage FrameOf(const std::string& scene, int threads, int width, int height) {
    testing::Harness h;
    h.AddOffscreenRenderer(width, height);
    Renderer::Get()->SetRenderThreads(threads);
    EXPECT_TRUE(h.LoadScene(scene));
    h.Seconds(1.5f);  // art loaded, particles and tweens under way
    RasterImage out;
    std::shared_ptr<Texture> frame = Renderer::Get()->CaptureFrame();
    if (frame) out = frame->ToImage();
    return out;
}

TEST(BandedFrames, EqualTheSingleThreadedFrame) {
    struct Case {
        const char* scene;
        int threads, width, height;
    } cases[] = {{"Demo", 4, 1280, 720},
                 {"Demo", 3, 333, 187},
                 {"Map", 8, 1280, 720},
                 {"Showcase", 5, 640, 360}};
    for (const Case& c : cases) {
        RasterImage one = FrameOf(c.scene, 1, c.width, c.height);
        RasterImage many = FrameOf(c.scene, c.threads, c.width, c.height);
        ASSERT_FALSE(one.Empty()) << c.scene;
        EXPECT_EQ(one.width, many.width);
        EXPECT_TRUE(one.rgba == many.rgba)
            << c.scene << " with " << c.threads << " threads at " << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace stage
