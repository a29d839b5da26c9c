// A script that is still running when the app quits: it passed when nothing it still waits
// for is missing, and it failed, naming the step, when input or a condition was left.
#include <gtest/gtest.h>

#include "stage/core/log.h"
#include "stage/ui/input_script.h"
#include "tests/support/harness.h"

namespace stage {
namespace {

struct QuitCase {
    const char* name;
    const char* steps;   // JSON list of steps
    const char* logged;  // written to the log just before the quit ("" for none)
    bool passes;
    const char* failure;  // a fragment of the failure when it does not pass
};

const QuitCase kCases[] = {
    {"OnlyWaitsLeft", R"([{"wait": 0.1}, {"wait": 30}, {"wait": 5}])", "", true, ""},
    {"AConditionThatHoldsAtTheQuit", R"([{"wait": 0.1}, {"waitLog": "bye now"}, {"wait": 3}])",
     "bye now", true, ""},
    {"AConditionThatNeverHeld", R"([{"wait": 0.1}, {"waitLog": "never written"}])", "", false,
     "step 2 (waitLog \"never written\") did not happen before the app quit"},
    {"InputLeftToGive", R"([{"wait": 30}, {"tap": [10, 10]}])", "", false,
     "step 2 (tap [10, 10]) did not happen before the app quit"},
};

class ScriptQuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(ScriptQuitTest, PassesOnlyWhenEveryStepLeftIsAWaitThatIsOver) {
    const QuitCase& c = GetParam();
    testing::Harness h;
    DataContext ctx;
    InputScript script;
    ASSERT_TRUE(
        InputScript::Parse(Json::parse(std::string(R"({"steps": )") + c.steps + "}"), script, ctx));
    ScriptRunner& runner = ScriptRunner::Start(std::move(script));
    h.Seconds(0.5f);
    ASSERT_EQ(runner.GetState(), ScriptRunner::State::Running);
    if (*c.logged) Log::Info(c.logged);

    runner.OnQuit();
    EXPECT_EQ(runner.GetState(),
              c.passes ? ScriptRunner::State::Passed : ScriptRunner::State::Failed);
    if (!c.passes) {
        EXPECT_NE(runner.Failure().find(c.failure), std::string::npos) << runner.Failure();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptQuitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stage
