/*
 * Checks the static Application calls against a live engine. Pause changes travel over the event
 * bus, web addresses are filtered and logged, and a quit request stops the frames. Each test
 * builds its own Harness and reads the outcome back from the bus, the log or the engine's clock.
 */
#include "stage/platform/application.h"

#include <gtest/gtest.h>

#include "stage/platform/screen.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

TEST(Application, PauseAndResumeReachTheBusOncePerChange) {
    stage::testing::Harness h;
    std::vector<bool> seen;
    h.GetEngine().Bus().Subscribe<ApplicationPauseEvent>(
        [&](ApplicationPauseEvent& e) { seen.push_back(e.paused); });
    Application::NotifyPause(true);
    // The repeated true changes nothing, so three calls give two events: true, then false.
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::IsPaused());
}

TEST(Application, OpensOnlyWebAndStoreAddressesAndNeverHeadless) {
    stage::testing::Harness h;
    // Headless mode logs even an accepted address without opening it, so the test reads each
    // decision from the log.
    Application::SetHeadless(true);
    Application::OpenURL("https://example.org/privacy");
    Application::OpenURL("--help");
    Application::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(Log::Contains("OpenURL: https://example.org/privacy (headless: not opened)"));
    EXPECT_TRUE(Log::Contains("OpenURL: refused '--help'"));
    EXPECT_TRUE(Log::Contains("OpenURL: refused 'file:///etc/passwd'"));
}

TEST(Application, QuitStopsTheEngineAndOrientationFollowsTheScreen) {
    stage::testing::Harness h;
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Application::Orientation(), ScreenOrientation::Portrait);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Application::Orientation(), ScreenOrientation::LandscapeLeft);
    Application::Quit();
    EXPECT_TRUE(h.GetEngine().QuitRequested());
    // These five frames are asked for after Quit, so a count still at 0 shows that none of them
    // ran.
    h.Frames(5);
    EXPECT_EQ(Time::FrameCount(), 0) << "frames stop once a quit is asked for";
}

}  // namespace
