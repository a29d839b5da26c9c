#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "stage/core/engine.h"
#include "stage/core/settings_store.h"
#include "stage/input/desktop_events.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

// The window back end on SDL's dummy video driver: no display needed, same drawing, by
// SDL's renderer and by stage's own rasterizer (the way without a GPU).
class WindowRendererTest : public ::testing::TestWithParam<WindowRaster> {
protected:
    Renderer* Open(Harness& h) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions opt;
        opt.width = 320;
        opt.height = 180;
        opt.vsync = false;
        opt.raster = GetParam();
        return Renderer::CreateWindow(h.GetEngine(), opt);
    }
};

TEST_P(WindowRendererTest, DrawsPresentsAndStillCapturesTheFrame) {
    Harness h;
    UiScene ui(h);
    Renderer* r = Open(h);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->IsWindow());
    EXPECT_EQ(Renderer::Get(), r);
    EXPECT_EQ(Screen::Width(), 320);
    Image* red = ui.Rect(ui.Canvas(), "Red", {-480, 0}, {960, 1080}, Color(1, 0, 0, 1));
    h.Frames(2);  // drawn and presented: reading draws the frame again
    EXPECT_EQ(r->ReadPixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(r->ReadPixel(300, 10), (Color32{0, 0, 0, 255}));
    auto frame = r->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width(), 320);
    EXPECT_EQ(frame->GetPixel32(5, 170), (Color32{255, 0, 0, 255}));

    // Frames that change nothing, then one that does: the window shows the change.
    h.Frames(3);
    red->GetGameObject()->SetActive(false);
    h.Frames(2);
    EXPECT_EQ(r->ReadPixel(10, 10), (Color32{0, 0, 0, 255}));
}

// F11 and Alt+Enter switch the window between fullscreen and windowed, and the store keeps
// the choice; the wheel reaches the input as steps.
TEST_P(WindowRendererTest, FullscreenKeysAndTheWheel) {
    Harness h;
    UiScene ui(h);
    ASSERT_NE(Open(h), nullptr);
    h.GetEngine().AddModule(std::make_unique<DesktopEvents>());
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        h.Frames(1);
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    SettingsStore& store = h.GetEngine().Store();
    EXPECT_TRUE(press(SDLK_F11, KMOD_NONE));
    EXPECT_EQ(store.GetInt(DesktopEvents::kFullscreenKey, -1), 1);
    EXPECT_FALSE(press(SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(store.GetInt(DesktopEvents::kFullscreenKey, -1), 0);
    EXPECT_FALSE(press(SDLK_RETURN, KMOD_NONE)) << "Enter alone is no switch";
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window);
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2;
    SDL_PushEvent(&wheel);
    h.Frames(1);
    // Added after the input here (the app installs it before): its events land a frame later.
    if (Input::MouseScrollDelta() == Vec2{}) h.Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), (Vec2{0, -2}));
    h.Frames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), (Vec2{0, 0})) << "one frame's steps";
}

INSTANTIATE_TEST_SUITE_P(Rasters, WindowRendererTest,
                         ::testing::Values(WindowRaster::Gpu, WindowRaster::Cpu),
                         [](const auto& info) {
                             return std::string(info.param == WindowRaster::Gpu ? "Sdl" : "Own");
                         });

}  // namespace
