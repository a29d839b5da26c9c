// The chapter skeleton as tools/content/new_chapter.py writes it, compiled with its own
// scenario test: its types are registered beside the game's, and the content it joins
// (this program runs on a copy of content/ holding the skeleton's scene, scripts and art)
// still validates with no problem.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/core/content_paths.h"
#include "stage/core/content_validator.h"
#include "stage/ui/input_script.h"
#include "tests/support/harness.h"

namespace wl {
void RegisterSkeletonTypes();
}  // namespace wl

namespace {

// Before any test: the skeleton's types, and its copy of the content.
class SkeletonTypes : public ::testing::Environment {
public:
    void SetUp() override {
        wl::RegisterSkeletonTypes();
        setenv("WANDLIGHT_CONTENT", WANDLIGHT_SKELETON_CONTENT, 1);
    }
};
const auto* const kSkeletonTypes = ::testing::AddGlobalTestEnvironment(new SkeletonTypes);

TEST(ChapterSkeleton, TheContentWithTheSkeletonsSceneValidates) {
    stage::testing::Harness h;
    stage::ValidationReport report = stage::ValidateContent(stage::Paths::ContentDir());
    std::string messages;
    for (const std::string& m : report.messages) messages += m + "\n";
    EXPECT_GT(report.filesChecked, 0);
    EXPECT_EQ(report.problems, 0) << messages;
    EXPECT_EQ(stage::Paths::ContentDir(), std::string(WANDLIGHT_SKELETON_CONTENT))
        << "the copy with the skeleton in it, not the repository's content";
}

TEST(ChapterSkeleton, BothInputScriptsRead) {
    for (const std::string name : {WANDLIGHT_SKELETON_CHAPTER, WANDLIGHT_SKELETON_CHAPTER "-clumsy"}) {
        stage::InputScript script;
        EXPECT_TRUE(stage::InputScript::Load(name, script)) << name;
    }
}

}  // namespace
