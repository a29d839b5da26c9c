/*
 * Checks where the data and cache folders land, given HOME, the two XDG variables and a folder
 * chosen by the program. Asking for a path also creates the folder, so the tests look at the disk
 * after each query. Everything happens under one temporary root, with HOME pointed inside it.
 */
#include "stage/platform/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/stage/platform/env_guard.h"

namespace stage {
namespace {
namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous runs apart. Tests within one process share the root,
        // so it is emptied before and after each of them.
        root_ = fs::temp_directory_path() / ("wl-paths-" + std::to_string(getpid()));
        fs::remove_all(root_);
        env_.Set("HOME", (root_ / "home").c_str());
        env_.Set("XDG_DATA_HOME", nullptr);
        env_.Set("XDG_CACHE_HOME", nullptr);
    }
    void TearDown() override {
        // The chosen folder is static state and would carry over into the next test; an empty
        // string clears it.
        Paths::SetDataDir("");
        fs::remove_all(root_);
    }
    std::string Under(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
    testing::EnvGuard env_;
};

TEST_F(PathsTest, DataAndCacheFollowXdgOrHomeAndAreCreated) {
    struct Case {
        const char* xdgData;
        const char* xdgCache;
        std::string data;
        std::string cache;
    };
    // Unset, empty and relative values all count as not given, so the three rows expect the same
    // folders under HOME.
    const Case cases[] = {
        {nullptr, nullptr, Under("home/.local/share/wandlight"), Under("home/.cache/wandlight")},
        {"", "", Under("home/.local/share/wandlight"), Under("home/.cache/wandlight")},
        {"relative/data", "relative/cache", Under("home/.local/share/wandlight"),
         Under("home/.cache/wandlight")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgData ? c.xdgData : "unset");
        // Without this, folders made in an earlier round would satisfy the directory checks below.
        fs::remove_all(root_);
        env_.Set("XDG_DATA_HOME", c.xdgData);
        env_.Set("XDG_CACHE_HOME", c.xdgCache);
        EXPECT_EQ(Paths::DataDir(), c.data);
        EXPECT_EQ(Paths::CacheDir(), c.cache);
        EXPECT_TRUE(fs::is_directory(c.data));
        EXPECT_TRUE(fs::is_directory(c.cache));
    }
    // Absolute values are used, with the "wandlight" folder added beneath them.
    std::string xdgData = Under("xdg/data"), xdgCache = Under("xdg/cache");
    env_.Set("XDG_DATA_HOME", xdgData.c_str());
    env_.Set("XDG_CACHE_HOME", xdgCache.c_str());
    EXPECT_EQ(Paths::DataDir(), xdgData + "/wandlight");
    EXPECT_EQ(Paths::CacheDir(), xdgCache + "/wandlight");
    EXPECT_TRUE(fs::is_directory(xdgData + "/wandlight"));
}

TEST_F(PathsTest, ChosenDataDirWinsUntilCleared) {
    std::string chosen = Under("chosen/data");
    Paths::SetDataDir(chosen);
    EXPECT_EQ(Paths::DataDir(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    // Choosing a data folder leaves the cache folder where it was.
    EXPECT_EQ(Paths::CacheDir(), Under("home/.cache/wandlight"));
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), Under("home/.local/share/wandlight"));
}

}  // namespace
}  // namespace stage
