// The desktop opener: a missing xdg-open is reported as a failure; a present one gets the
// path as one argument, untouched by any shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "stage/platform/desktop_open.h"
#include "tests/stage/platform/env_guard.h"
#include "tests/support/temp_home.h"

using namespace stage;

namespace {

std::string ReadWhenWritten(const std::filesystem::path& file) {
    // The opener runs detached: give it a few seconds to write.
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopOpen, MissingOpenerIsAFailureAndPresentOneGetsThePathAsOneArgument) {
    stage::testing::TempHome home;
    stage::testing::EnvGuard env;
    std::filesystem::path bin = home.Dir() / "bin";
    std::filesystem::create_directories(bin);

    env.Set("PATH", bin.c_str());
    EXPECT_FALSE(DesktopOpen::Open("/tmp"));

    std::filesystem::path seen = home.Dir() / "seen.txt";
    std::filesystem::path opener = bin / "xdg-open";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\n"
               << "mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
    }
    chmod(opener.c_str(), 0755);
    env.Set("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
    const std::string path = "/tmp/a folder; touch x $(id)";
    EXPECT_TRUE(DesktopOpen::Open(path));
    EXPECT_EQ(ReadWhenWritten(seen), "1|" + path);
}

}  // namespace
