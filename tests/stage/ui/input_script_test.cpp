// Input scripts: found by name; screenshot steps read from JSON and handed to the run.
#include "stage/ui/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "stage/render/renderer.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// The context lives for one call, so nothing a rejected script leaves in it can reach the next
// parse.
bool ParseText(const std::string& text, InputScript& out) {
    DataContext ctx;
    return InputScript::Parse(Json::parse(text), out, ctx);
}

TEST(InputScriptTest, ScreenshotStepsNeedALabel) {
    InputScript ok;
    ASSERT_TRUE(ParseText(R"({"steps": [{"screenshot": "chapter1"}]})", ok));
    ASSERT_EQ(ok.steps.size(), 1u);
    EXPECT_EQ(ok.steps[0].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(ok.steps[0].Describe(), "screenshot chapter1");
    // Both texts are valid JSON, so it is the label that gets them refused: one is empty, the
    // other is a number.
    for (const char* bad :
         {R"({"steps": [{"screenshot": ""}]})", R"({"steps": [{"screenshot": 3}]})"}) {
        InputScript s;
        EXPECT_FALSE(ParseText(bad, s)) << bad;
    }
}

TEST(InputScriptTest, AScreenshotStepSavesALabelledFrameWhenTheRunSavesScreenshots) {
    stage::testing::Harness h;
    // The test calls Renderer::Get() directly, so a renderer must exist before the folder is set.
    h.AddOffscreenRenderer(64, 36);
    InputScript script;
    ASSERT_TRUE(ParseText(R"({"steps": [{"wait": 0.1}, {"screenshot": "here"}]})", script));
    const std::string folder = ::testing::TempDir() + "input_script_shots";
    Renderer::Get()->SetScreenshotFolder(folder, 0);
    std::vector<std::string> labels;
    ScriptRunner& runner = ScriptRunner::Start(script);
    // The callback does the saving. It is set after Start but before any time passes, and the 0.1
    // second wait also comes ahead of the screenshot step.
    runner.onScreenshot = [&](const std::string& label) {
        labels.push_back(label);
        Renderer::Get()->SaveLabelledScreenshot(label);
    };
    h.Seconds(0.5f);
    EXPECT_EQ(runner.GetState(), ScriptRunner::State::Passed);
    EXPECT_EQ(labels, std::vector<std::string>{"here"});
    ASSERT_EQ(Renderer::Get()->SavedScreenshots().size(), 1u);
    // The label must stand after an underscore and right before the extension; the rest of the
    // name is left open.
    EXPECT_NE(Renderer::Get()->SavedScreenshots()[0].find("_here.png"), std::string::npos);
}

}  // namespace

// The tests run in the source folder, which has a folder called "demo": a script is still
// found by its name.
TEST(InputScriptTest, AFolderOfTheSameNameDoesNotShadowAScript) {
    // Without this folder the test would pass without proving anything, so its absence is a
    // failure.
    ASSERT_TRUE(std::filesystem::is_directory("demo"));
    stage::InputScript script;
    ASSERT_TRUE(stage::InputScript::Load("demo", script));
    EXPECT_EQ(script.name, "demo");
    EXPECT_FALSE(script.steps.empty());
}
