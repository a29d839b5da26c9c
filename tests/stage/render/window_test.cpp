#include <gtest/gtest.h>

#include <cstdlib>

#include "stage/platform/screen.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

// The window back end on SDL's dummy video driver: no display needed, same drawing.
TEST(WindowRendererTest, DrawsPresentsAndStillCapturesTheFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Harness h;
    UiScene ui(h);
    WindowOptions opt;
    opt.width = 320;
    opt.height = 180;
    opt.vsync = false;
    Renderer* r = Renderer::CreateWindow(h.GetEngine(), opt);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsWindow());
    EXPECT_EQ(Renderer::Get(), r);
    EXPECT_EQ(Screen::Width(), 320);
    ui.Rect(ui.Canvas(), "Red", {-480, 0}, {960, 1080}, Color(1, 0, 0, 1));
    h.Frames(2);  // drawn and presented: reading draws the frame again
    EXPECT_EQ(r->ReadPixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(r->ReadPixel(300, 10), (Color32{0, 0, 0, 255}));
    auto frame = r->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), 320);
    EXPECT_EQ(frame->GetPixel32(5, 170), (Color32{255, 0, 0, 255}));
}

}  // namespace
