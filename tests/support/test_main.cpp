// The main of every test program: points the home folders at the build's test home (what
// the tests and the programs they start write stays out of the user's), registers the types
// as the app does, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/harness.h"

namespace {

void UseTestHome() {
    const std::string home = WANDLIGHT_TEST_HOME;
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    // Temporary files too, so suites of two build trees run side by side never share one.
    const std::string tmp = home + "/tmp/";
    std::filesystem::create_directories(tmp, ec);
    setenv("TEST_TMPDIR", tmp.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    UseTestHome();
    stage::testing::RegisterAllTypes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
