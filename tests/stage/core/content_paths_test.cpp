#include "stage/core/content_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/stage/platform/env_guard.h"

namespace stage {
namespace {
namespace fs = std::filesystem;

TEST(ContentPaths, ContentAndArtComeFromBesideTheExecutableUnlessTheEnvironmentSaysOtherwise) {
    testing::EnvGuard env;
    env.Set("WANDLIGHT_CONTENT", nullptr);
    env.Set("WANDLIGHT_ART", "");
    // The test program sits in the build tree, whose share/wandlight leads to the sources'
    // content and the baked art; the sources' path itself is nowhere in the program.
    EXPECT_NE(Paths::ContentDir(), WANDLIGHT_CONTENT_DIR);
    EXPECT_TRUE(fs::equivalent(Paths::ContentDir(), WANDLIGHT_CONTENT_DIR));
    EXPECT_TRUE(fs::equivalent(Paths::ArtDir(), WANDLIGHT_ART_DIR));
    env.Set("WANDLIGHT_CONTENT", "/elsewhere/content");
    env.Set("WANDLIGHT_ART", "/elsewhere/art");
    EXPECT_EQ(Paths::ContentDir(), "/elsewhere/content");
    EXPECT_EQ(Paths::ArtDir(), "/elsewhere/art");
    EXPECT_FALSE(fs::exists("/elsewhere"));
}

}  // namespace
}  // namespace stage
