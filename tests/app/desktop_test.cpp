// The executable as a desktop program: without a display it says so and ends, its command
// line reads as "wandlight" with the authoring options apart, and its terminal stays quiet
// unless asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/app_run.h"

namespace {

namespace fs = std::filesystem;
using wl::testing::Outcome;
using wl::testing::RunApp;
using wl::testing::RunShell;

const std::string kContent = std::string(WANDLIGHT_SOURCE_DIR) + "/content";

// Gives each test its own data folder. Runs within one test share it, so a later start can read
// what an earlier one kept, while other tests can't see it.
class DataDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("wl-desktop-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder under a reused process id would bring its kept settings along. The
        // folder is only removed here, so a test that puts files in it has to create it first.
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The leading space lets callers append this to any command line, and the quotes keep a path
    // with spaces one shell word.
    std::string Arg() const { return " --data-dir '" + dir_.string() + "'"; }
    fs::path dir_;
};

bool Has(const std::string& output, const std::string& fragment) {
    return output.find(fragment) != std::string::npos;
}

using NoDisplayTest = DataDir;

// No display and no --headless: a clear message and an exit, not an invisible game. The
// time-out only ends a run that hangs (it then fails as killed).
TEST_F(NoDisplayTest, SaysSoAndExits) {
    // RunApp would set SDL_VIDEODRIVER=dummy, which stands in for a display, so this line is built
    // by hand and strips all three variables that could offer one.
    Outcome run = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                           "WANDLIGHT_CONTENT='" + kContent + "' SDL_AUDIODRIVER=dummy "
                           "timeout -s KILL 20 '" WANDLIGHT_APP "'" + Arg());
    // A time-out can show in two ways: a shell that waited reports the kill as 128 + 9 = 137,
    // while a shell that replaced itself with the command is killed too and leaves exited false.
    ASSERT_TRUE(run.exited && run.code != 137) << "killed: it kept running\n" << run.output;
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_TRUE(Has(run.output, "no display")) << run.output;
    EXPECT_TRUE(Has(run.output, "--headless")) << "says how to run without one\n" << run.output;
}

TEST_F(NoDisplayTest, HeadlessRunsStillNeedNone) {
    Outcome run = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                           "WANDLIGHT_CONTENT='" + kContent + "' SDL_AUDIODRIVER=dummy '"
                           WANDLIGHT_APP "' --headless --seconds 0.2" + Arg());
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
}

using FullscreenTest = DataDir;

// --fullscreen and --windowed are remembered: a start without either is as the last one
// said (a window on SDL's dummy driver, a few frames of it).
TEST_F(FullscreenTest, TheChoiceIsKeptForTheNextStart) {
    // Each call starts the app once on the same data folder, so it sees what the call before it
    // left. When neither window line was printed it returns the whole output, which the failed
    // comparison then shows. The check inside is an EXPECT because an ASSERT can't be used in a
    // lambda that returns a value.
    auto start = [&](const std::string& flag) {
        Outcome run = RunApp(kContent, "--verbose --seconds 0.1 " + flag + Arg());
        EXPECT_EQ(run.code, 0) << run.output;
        return Has(run.output, "Window: starts fullscreen")  ? std::string("fullscreen")
               : Has(run.output, "Window: starts windowed") ? std::string("windowed")
                                                             : run.output;
    };
    // The order of these five starts matters. Each flagged start is followed by a plain one, and
    // the last shows that --windowed replaced the kept fullscreen choice instead of overriding it
    // for one run.
    EXPECT_EQ(start(""), "windowed") << "a first start is in a window";
    EXPECT_EQ(start("--fullscreen"), "fullscreen");
    EXPECT_EQ(start(""), "fullscreen");
    EXPECT_EQ(start("--windowed"), "windowed");
    EXPECT_EQ(start(""), "windowed");
}

// `name` becomes part of the test's name, so it may hold only letters, digits and underscores;
// `message` is a fragment looked for in the output.
struct UsageError {
    const char* name;
    const char* args;
    const char* message;
};

// googletest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const UsageError& u, std::ostream* os) {
    *os << u.name;
}

const UsageError kUsageErrors[] = {
    {"UnknownOption", "--no-such-option", "--no-such-option"},
    {"MissingValue", "--scene", "--scene"},
    {"NotANumber", "--seconds soon", "--seconds"},
    {"AuthorWithTooFewValues", "--author a b", "--author"},
    {"FullscreenAndWindowed", "--headless --fullscreen --windowed", "choose one"},
};

class UsageErrorTest : public ::testing::TestWithParam<UsageError> {};

// Usage errors are expected to end with 2, apart from the 1 of a start without a display.
TEST_P(UsageErrorTest, ExitsWithTwoAndNamesTheOption) {
    Outcome run = RunApp(kContent, GetParam().args);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_TRUE(Has(run.output, GetParam().message)) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Errors, UsageErrorTest, ::testing::ValuesIn(kUsageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpTest, NamesTheProgramAndGroupsTheAuthoringOptions) {
    Outcome run = RunApp(kContent, "--help");
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(Has(run.output, "Usage: wandlight [OPTIONS]")) << run.output;
    // The newline in front ties the match to a heading at the start of a line, not to the word
    // inside an option's description.
    size_t authoring = run.output.find("\nAuthoring:");
    ASSERT_NE(authoring, std::string::npos) << run.output;
    for (const char* option : {"--author", "--dress-catalogue", "--validate", "--force", "--dry-run"})
        EXPECT_GT(run.output.find(option), authoring) << option << " is not with authoring";
    // An option missing from the help gives npos, the largest size_t, so it fails this check as
    // well.
    for (const char* option : {"--headless", "--scene", "--fullscreen", "--verbose"})
        EXPECT_LT(run.output.find(option), authoring) << option << " is with authoring";
}

using TerminalTest = DataDir;

// By default one line per scene and problems; the rest with --verbose or WANDLIGHT_LOG. The
// start of an input script is logged as information.
TEST_F(TerminalTest, ShowsOneLinePerSceneUnlessAskedForMore) {
    fs::create_directories(dir_);
    const fs::path script = dir_ / "wait.json";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the app starts.
    std::ofstream(script) << R"({"scene": "Map", "steps": [{"wait": 0.5}]})";
    const std::string run = "--headless --autoplay '" + script.string() + "'" + Arg();
    Outcome quiet = RunApp(kContent, run);
    // Stops here on a failed run, whose missing [info] lines would prove nothing.
    ASSERT_EQ(quiet.code, 0) << quiet.output;
    EXPECT_TRUE(Has(quiet.output, "[notice] Scene loaded: Map")) << quiet.output;
    EXPECT_FALSE(Has(quiet.output, "[info]")) << quiet.output;
    EXPECT_FALSE(Has(quiet.output, "[debug]")) << quiet.output;

    // The first pass asks through the option; the empty string stands for the second, which asks
    // through the environment variable instead.
    for (const std::string& more : {std::string("--verbose"), std::string("")}) {
        std::string env = more.empty() ? "WANDLIGHT_LOG=debug " : "";
        Outcome loud = RunShell(env + "WANDLIGHT_CONTENT='" + kContent +
                                "' SDL_AUDIODRIVER=dummy '" WANDLIGHT_APP "' " + run + " " + more);
        ASSERT_EQ(loud.code, 0) << loud.output;
        EXPECT_TRUE(Has(loud.output, "[info] autoplay: wait starts"))
            << (more.empty() ? "WANDLIGHT_LOG" : more) << "\n" << loud.output;
        EXPECT_TRUE(Has(loud.output, "[notice] Scene loaded: Map"));
    }
}

TEST_F(TerminalTest, AnUnknownLevelIsReportedAndTheDefaultKept) {
    Outcome run = RunShell("WANDLIGHT_LOG=chatty WANDLIGHT_CONTENT='" + kContent +
                           "' SDL_AUDIODRIVER=dummy '" WANDLIGHT_APP "' --headless --seconds 0.2" +
                           Arg());
    // An unknown level must not end the run; the missing [info] lines below then show that the
    // quiet default still holds.
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "WANDLIGHT_LOG: unknown level 'chatty'")) << run.output;
    EXPECT_FALSE(Has(run.output, "[info]")) << run.output;
}

}  // namespace
