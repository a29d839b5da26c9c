/*
 * Checks content validation on a small content tree written to the temp directory: one valid
 * scene, one scene with two faults, one file that does not parse and one of plain data. The report
 * must count all four files and hold the three problems.
 */
#include "stage/core/content_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/harness.h"

using namespace stage;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(ContentValidator, ReportsEveryProblemAndChecksEveryJsonFile) {
    stage::testing::Harness h;
    // The process id in the name keeps test programs that run at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("wl-validate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Write(dir / "scenes/Good.scene.json",
          R"({"objects": [{"name": "A", "children": [{"name": "B"}]}]})");
    Write(
        dir / "scenes/Bad.scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "RectTransform"}]}]})");
    Write(dir / "resources/Broken.json", "{ \"objects\": [ ");
    Write(dir / "resources/Data.json", R"({"anything": [1, 2, 3]})");
    ValidationReport report = ValidateContent(dir.string());
    EXPECT_EQ(report.filesChecked, 4);
    // ASSERT, because the lines below index messages 0 to 2.
    ASSERT_EQ(report.problems, 3) << ::testing::PrintToString(report.messages);
    EXPECT_NE(report.messages[0].find("Broken.json"), std::string::npos);
    EXPECT_NE(
        report.messages[1].find("Bad.scene.json: A: components: unknown component type 'Nope'"),
        std::string::npos);
    EXPECT_NE(report.messages[2].find("the object's transform is not a RectTransform"),
              std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
