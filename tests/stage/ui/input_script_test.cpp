// Input scripts: found by name; screenshot steps read from JSON and handed to the run.
#include "stage/ui/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "stage/core/game_object.h"
#include "stage/ui/canvas_group.h"

#include "stage/render/renderer.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

// Returns only whether the script was accepted; the problems collected in the context are dropped
// with it.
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
    // A label must be a string and must not be empty, so both the empty one and the number are
    // refused.
    for (const char* bad :
         {R"({"steps": [{"screenshot": ""}]})", R"({"steps": [{"screenshot": 3}]})"}) {
        InputScript s;
        EXPECT_FALSE(ParseText(bad, s)) << bad;
    }
}

TEST(InputScriptTest, AScreenshotStepSavesALabelledFrameWhenTheRunSavesScreenshots) {
    stage::testing::Harness h;
    // Needed before the calls to Renderer::Get() below, which use the result without a null check.
    h.AddOffscreenRenderer(64, 36);
    InputScript script;
    ASSERT_TRUE(ParseText(R"({"steps": [{"wait": 0.1}, {"screenshot": "here"}]})", script));
    const std::string folder = ::testing::TempDir() + "input_script_shots";
    Renderer::Get()->SetScreenshotFolder(folder, 0);
    std::vector<std::string> labels;
    ScriptRunner& runner = ScriptRunner::Start(script);
    // The runner only hands over the label; saving is up to this handler. It can be set after the
    // start because the script first waits 0.1 s and no frame has run yet.
    runner.onScreenshot = [&](const std::string& label) {
        labels.push_back(label);
        Renderer::Get()->SaveLabelledScreenshot(label);
    };
    h.Seconds(0.5f);
    EXPECT_EQ(runner.GetState(), ScriptRunner::State::Passed);
    EXPECT_EQ(labels, std::vector<std::string>{"here"});
    ASSERT_EQ(Renderer::Get()->SavedScreenshots().size(), 1u);
    // Only the end of the file name is checked, so the test does not depend on what comes before
    // the label.
    EXPECT_NE(Renderer::Get()->SavedScreenshots()[0].find("_here.png"), std::string::npos);
}

}  // namespace

// The tests run in the source folder, which has a folder called "demo": a script is still
// found by its name.
TEST(InputScriptTest, AFolderOfTheSameNameDoesNotShadowAScript) {
    // Without such a folder in the working directory the test would prove nothing, so its absence
    // is a failure.
    ASSERT_TRUE(std::filesystem::is_directory("demo"));
    stage::InputScript script;
    ASSERT_TRUE(stage::InputScript::Load("demo", script));
    EXPECT_EQ(script.name, "demo");
    EXPECT_FALSE(script.steps.empty());
}

namespace {

// Waits for something to go: the object turns inactive, fades out or is destroyed while the
// wait runs; a wait that times out fails the run naming its step.
struct GoneCase {
    // One wait step, what happens to the object during it, and whether the run should pass.
    const char* name;
    const char* step;
    // Left null when nothing happens; the test checks for that before the call.
    std::function<void(GameObject*)> change;  // done to "Box" 0.3 s into the run
    bool passes;
};

class WaitForGoneTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(WaitForGoneTest, PassesWhenTheObjectWentAndFailsAtTheStepOtherwise) {
    const GoneCase& c = GetParam();
    stage::testing::Harness h;
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<CanvasGroup>();
    InputScript script;
    // The timeout of 1 s applies to the single step. The run lasts 0.3 s and then 1.5 s, so a wait
    // that is never met has surely timed out by the final check.
    ASSERT_TRUE(ParseText(std::string(R"({"timeout": 1, "steps": [)") + c.step + "]}", script));
    ScriptRunner& runner = ScriptRunner::Start(script);
    h.Seconds(0.3f);
    // Shows that the wait does not pass at once while the object is still there, nor for a path
    // that matches nothing.
    EXPECT_EQ(runner.GetState(), ScriptRunner::State::Running) << "nothing went yet";
    if (c.change) c.change(box);
    h.Seconds(1.5f);
    if (c.passes) {
        EXPECT_EQ(runner.GetState(), ScriptRunner::State::Passed) << runner.Failure();
    } else {
        EXPECT_EQ(runner.GetState(), ScriptRunner::State::Failed);
        // Steps are counted from 0 in the list but from 1 in the failure text, so steps[0] is
        // reported as step 1.
        const std::string describe = script.steps[0].Describe();
        EXPECT_NE(runner.Failure().find("step 1 (" + describe + ") timed out after 1 s"),
                  std::string::npos)
            << runner.Failure();
    }
}

// An object that is destroyed during the wait counts as gone, but a path that never matched
// anything does not, so a typing error times out instead of passing. With a limit of 0.1, an alpha
// of 0.05 is hidden and 0.4 is not.
const GoneCase kGone[] = {
    {"InactiveWhenTurnedOff", R"({"waitInactive": "Box"})",
     [](GameObject* b) { b->SetActive(false); }, true},
    {"InactiveWhenDestroyed", R"({"waitInactive": "Box"})",
     [](GameObject* b) { Destroy(b); }, true},
    {"InactiveNeverHappens", R"({"waitInactive": "Box"})", nullptr, false},
    {"HiddenWhenFadedBelowTheAlpha", R"({"waitHidden": "Box", "alpha": 0.1})",
     [](GameObject* b) { b->GetComponent<CanvasGroup>()->alpha = 0.05f; }, true},
    {"HiddenNotWhileAboveTheAlpha", R"({"waitHidden": "Box", "alpha": 0.1})",
     [](GameObject* b) { b->GetComponent<CanvasGroup>()->alpha = 0.4f; }, false},
    {"HiddenWhenTurnedOff", R"({"waitHidden": "Box"})",
     [](GameObject* b) { b->SetActive(false); }, true},
    {"AMistypedPathNeverPasses", R"({"waitHidden": "Boxx"})", nullptr, false},
};

// The case name becomes the test name, so it may hold only letters, digits and underscores and
// must be unique in the list.
INSTANTIATE_TEST_SUITE_P(Cases, WaitForGoneTest, ::testing::ValuesIn(kGone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
