// Hostile content and command lines, each through `wandlight --validate` and a headless run
// of the real executable: reported with a clear message, never an abort, and every run ends
// (each reader bounds its work, so no timing is measured here).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "tests/app/app_run.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = WANDLIGHT_SOURCE_DIR;

using wl::testing::Outcome;

// `wrapper` goes before the executable (e.g. a prlimit).
Outcome Execute(const fs::path& content, const std::string& args, const std::string& wrapper = "") {
    return wl::testing::RunApp(content.string(), args, wrapper);
}

// The separator at the end of `s` is repeated too, so the caller has to add a last element to keep
// a JSON list valid.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Builds the text from the innermost object outwards. `depth` counts the objects on the chain: 1
// gives a lone object, 3 gives an object in an object in an object.
std::string NestedChildren(int depth) {
    std::string json = R"({"name": "n"})";
    for (int i = 1; i < depth; ++i) json = R"({"name": "n", "children": [)" + json + "]}";
    return R"({"objects": [)" + json + "]}";
}

// Puts a camera ahead of the row's objects. `objects` must hold at least one JSON object and no
// trailing comma, or the list itself would be malformed and the row would test the parser instead
// of its own case.
std::string Scene(const std::string& objects) {
    return R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}, )" + objects +
           "]}";
}

// One bad input and what must be said about it. `text` is a function so that the large inputs are
// built only when their own test runs, not while the table is set up.
struct Row {
    const char* name;
    const char* file;                   // written into a copy of content/
    std::function<std::string()> text;  // its text
    const char* reported;               // a fragment of the problem's message
    const char* run;                    // arguments of the headless run
    // Needed when the row's file is only the way in and the problem lies in another file, as with
    // a scene that names a template including itself.
    const char* where = nullptr;        // the file the problem names, when not `file`
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The scene name has to match the scenes/Hostile.scene.json that the scene rows write.
const char* kSceneRun = "--headless --scene Hostile --seconds 0.5";

// Each row's `reported` text is searched for in the output of --validate, not of the headless run.
// A row's name ends up in a test name and in a folder name, so it must be unique and made of
// letters, digits and underscores.
const Row kRows[] = {
    {"RepeatedComponentWithEventLists", "scenes/Hostile.scene.json",
     [] {
         // The object T exists so that the event targets can be found, which leaves the doubled
         // Button as the thing to report.
         return Scene(R"({"name": "T"}, {"template": "Templates/Guide", "name": "G", "components": [
             {"type": "Button", "onClick": [{"target": "T", "method": "SetActive", "argument": true},
                                            {"target": "T", "method": "SetActive", "argument": true}]},
             {"type": "Button", "onClick": [{"target": "T", "method": "SetActive", "argument": false}]}]})");
     },
     "'Button' is listed twice", kSceneRun},
    {"TemplateIncludesItself", "scenes/Hostile.scene.json",
     [] { return Scene(R"({"template": "Hostile/SelfIncluding", "name": "S"})"); },
     "includes itself", kSceneRun, "resources/Hostile/SelfIncluding.json"},
    {"TemplatesIncludeEachOther", "scenes/Hostile.scene.json",
     [] { return Scene(R"({"template": "Hostile/PingA", "name": "A"})"); },
     "includes itself (Hostile/Ping", kSceneRun, "resources/Hostile/Ping"},
    {"ChildrenNested7000Deep", "scenes/Hostile.scene.json", [] { return NestedChildren(7000); },
     "nested deeper than 256 levels", kSceneRun},
    {"NumberOutOfRangeInAScene", "scenes/Hostile.scene.json",
     [] { return Scene(R"({"name": "Far", "transform": {"position": [1e400, 0, 0]}})"); },
     "number overflow", kSceneRun},
    {"NumberOutOfRangeInATemplate", "resources/Hostile/Far.json",
     [] { return std::string(R"({"objects": [{"name": "F", "transform": {"scale": -1e400}}]})"); },
     "number overflow", "--headless --seconds 0.5"},
    {"NumberOutOfRangeInTheBuildList", "scenes/build.json",
     [] { return std::string(R"({"scenes": ["Start", 1e400]})"); }, "number overflow",
     "--headless --seconds 0.5"},
    {"NumberOutOfRangeInAnInputScript", "autoplay/hostile.json",
     [] { return std::string(R"({"scene": "Start", "steps": [{"wait": 1e400}]})"); },
     "number overflow", "--headless --autoplay hostile"},
    {"NumberOutOfRangeInThePluginTable", "resources/PluginSimulator.json",
     [] { return std::string(R"({"calls": {"ShowExit": [{"delay": 1e400, "quit": true}]}})"); },
     "number overflow", "--headless --seconds 0.5"},
    {"EventListComponentOfTheWrongType", "scenes/Hostile.scene.json",
     [] {
         // The target and method are well formed, and only the number in place of a type name is
         // wrong, so the fragment points at that one field.
         return Scene(R"({"name": "B", "rect": {}, "components": [{"type": "Button", "onClick": [
             {"target": "B", "component": 5, "method": "SetActive"}]}]})");
     },
     "\"component\" must be a type name", kSceneRun},
    {"EventListTargetIdOfTheWrongType", "scenes/Hostile.scene.json",
     [] {
         return Scene(R"({"name": "B", "rect": {}, "components": [{"type": "Button", "onClick": [
             {"$target": "x", "method": "SetActive"}]}]})");
     },
     "\"$target\" must be an instance id", kSceneRun},
    {"EventListArgumentOfMixedTypes", "scenes/Hostile.scene.json",
     [] {
         // The list mixes numbers with a string, so it can't be read as a list of one type.
         return Scene(R"({"name": "B", "rect": {}, "components": [{"type": "Button", "onClick": [
             {"target": "B", "method": "SetActive", "argument": [1, "a", 2]}]}]})");
     },
     "\"argument\" must be", kSceneRun},
    {"ReferenceIdOfTheWrongType", "scenes/Hostile.scene.json",
     [] {
         return Scene(R"({"name": "B", "rect": {}, "components": [
             {"type": "Button", "targetGraphic": {"$id": "x"}}]})");
     },
     "\"$id\" must be an instance id", kSceneRun},
    {"TemplateNamePartOver255", "scenes/Hostile.scene.json",
     [] {
         // 300 letters in one part of the path exceed 255, the longest file name common file
         // systems accept.
         return Scene(R"({"template": "Templates/)" + std::string(300, 'T') + R"(", "name": "L"})");
     },
     "is not a resource path", kSceneRun},
    {"InputScriptSceneNotAString", "autoplay/hostile.json",
     [] { return std::string(R"({"scene": 5, "steps": [{"wait": 1}]})"); },
     "scene: expected a scene name", "--headless --autoplay hostile"},
    {"InputScriptSecondsNotANumber", "autoplay/hostile.json",
     [] {
         // The script itself is valid JSON with a known step; only `seconds` has the wrong type,
         // so the message must name the step by its index.
         return std::string(
             R"({"scene": "Start", "steps": [{"drag": {"from": "A", "to": "B", "seconds": "x"}}]})");
     },
     "steps[0]: step 'drag' has a value of the wrong type", "--headless --autoplay hostile"},
    {"ParticleBurstOf2To31", "scenes/Hostile.scene.json",
     [] {
         // 2147483647 is the largest signed 32-bit integer, so the count still fits an int and has
         // to be caught by a range check, not by the number parser.
         return Scene(R"({"name": "P", "components": [{"type": "ParticleSystem",
             "bursts": [{"time": 0, "count": 2147483647}]}]})");
     },
     "ParticleBurst", kSceneRun},
    {"ParticleRateOf2To31", "scenes/Hostile.scene.json",
     [] {
         // 2147483648.0 is one past the largest signed 32-bit integer and would not survive a
         // conversion to int. The expected message shows the rate being clamped, not the scene
         // being refused.
         return Scene(R"({"name": "P", "components": [{"type": "ParticleSystem",
             "rateOverTime": 2147483648.0, "maxParticles": 2147483647}]})");
     },
     "ParticleSystem.rateOverTime: out of range 0..10000; clamped", kSceneRun},
    {"SoundEnvelopeOf100000Seconds", "sound/groups.json",
     [] {
         // Only the last envelope value is huge. The expected fragment stops right after 100000,
         // so whatever digits or unit follow it don't matter.
         return std::string(
             R"({"click_btn": {"wave": "sine", "duration": 0.1, "adsr": [0.01, 0.01, 0.5, 100000]}})");
     },
     "\"click_btn\": the clip would last 100000", "--headless --seconds 0.5"},
    {"Polygon100000Points", "scenes/Hostile.scene.json",
     [] {
         // 50000 copies of two points make 100000, and the closing [0, 0] makes 100001, against
         // the 128 the message allows.
         return Scene(R"({"name": "P", "components": [{"type": "PolygonCollider2D", "points": [)" +
                      Repeat("[1, 2], [3, 1], ", 50000) + R"([0, 0]]}]})");
     },
     "PolygonCollider2D.points: longer than 128; cut", kSceneRun},
    {"Text1000000Characters", "scenes/Hostile.scene.json",
     [] {
         // One million letters without a space, against the 8192 the message allows.
         return Scene(R"({"name": "T", "rect": {}, "components": [{"type": "Text", "text": ")" +
                      std::string(1000000, 'a') + R"("}]})");
     },
     "Text.text: longer than 8192; cut", kSceneRun},
    {"SkeletonPartOnAMissingBone", "resources/Skeletons/Hostile.json",
     [] {
         // The part hangs on a bone that isn't in the list, which is what the row looks for. The
         // keyframe times also run backwards, from 0.5 to 0.2, so the headless run meets both.
         return std::string(R"({"bones": [{"name": "root"}], "parts": [
             {"name": "wing", "bone": "shoulder", "art": "common/star"}],
             "animations": {"flap": {"duration": 1, "bones": {"root": {"rotate": [
                 {"t": 0.5, "v": 1}, {"t": 0.2, "v": 2}]}}}}})");
     },
     "parts[0].bone: no bone 'shoulder'", "--headless --seconds 0.5"},
    {"SkeletonOf100000Bones", "resources/Skeletons/Hostile.json",
     [] {
         std::string bones;
         // Every entry ends with a comma, which the bone named last closes off. With root and last
         // the list holds 100002 bones.
         for (int i = 0; i < 100000; ++i)
             bones += R"({"name": "b)" + std::to_string(i) + R"(", "parent": "root"}, )";
         return R"({"bones": [{"name": "root"}, )" + bones + R"({"name": "last"}]})";
     },
     "more than 128 bones; the rest are left out", "--headless --seconds 0.5"},
    {"SkeletonAnimationNotInItsSkeleton", "scenes/Hostile.scene.json",
     [] {
         // The skeleton has to exist in the copied content; otherwise the report would be about a
         // missing skeleton, not about its animation.
         return Scene(R"({"name": "Bird", "components": [{"type": "SkeletonAnimation",
             "skeleton": "Skeletons/Bird", "animation": "moonwalk"}]})");
     },
     "no animation 'moonwalk' in skeleton 'Skeletons/Bird'", kSceneRun},
};

// Each row works on its own copy of the content, because some rows replace files the game needs,
// such as the build list, and tests may run side by side.
class HostileContentTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        content_ = fs::temp_directory_path() /
                   ("wl-hostile-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(content_);
        fs::copy(kSource / "content", content_, fs::copy_options::recursive);
        // A row writes a single file, so the templates its scene refers to must already be in one
        // of these two copies. This one comes second and wins where both have a file of the same
        // name.
        fs::copy(kSource / "fuzz/reproducers/resources", content_ / "resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(content_); }
    fs::path content_;
};

TEST_P(HostileContentTest, IsReportedByTheCheckAndTheRunEndsWithoutAnAbort) {
    const Row& row = GetParam();
    fs::path file = content_ / row.file;
    // The copy may lack the row's folder, and opening a stream does not create one.
    fs::create_directories(file.parent_path());
    // Replaces a file of that name if the copy has one. Binary mode keeps the bytes as built, and
    // the temporary stream closes before the first run reads the file.
    std::ofstream(file, std::ios::binary) << row.text();

    Outcome check = Execute(content_, "--validate");
    ASSERT_TRUE(check.exited) << check.output;
    // Exactly 1 is wanted: the check ran and found problems. A 2 would mean that the command line
    // was refused.
    EXPECT_EQ(check.code, 1) << check.output;
    EXPECT_NE(check.output.find(row.reported), std::string::npos) << check.output;
    // A row may give only the start of a path: resources/Hostile/Ping fits whichever template of
    // the circle is named.
    EXPECT_NE(check.output.find(row.where ? row.where : row.file), std::string::npos)
        << "names the file";

    Outcome run = Execute(content_, row.run);
    ASSERT_TRUE(run.exited) << run.output;
    // Playing on around the bad part (0) and refusing the input (2) are both fine. An abort seen
    // through a shell would be 128 + 6 = 134 and fails here, even though the shell itself exited
    // normally.
    EXPECT_TRUE(run.code == 0 || run.code == 2) << run.code << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileContentTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Arguments that end with a space are unfinished: the test appends a 300 letter name to them. A
// row that doesn't want this must not end with a space.
struct Command {
    const char* name;
    const char* args;
    const char* message;
};

// 4294967297 is 2^32 + 1, which wraps to 1 in 32 bits, so a reader that let it overflow would take
// that size for a plausible 1x1. The other rows likewise come close to a valid value: a good size
// with letters after it, or a URL with a scheme but no host.
const Command kCommands[] = {
    {"InfiniteSeconds", "--headless --seconds inf", "--seconds wants a finite number"},
    {"NegativeSeconds", "--headless --seconds -1", "--seconds wants a finite number"},
    {"NaNScreenshotPeriod", "--headless --screenshot-every nan", "--screenshot-every wants"},
    {"SizeWithTrailingJunk", "--headless --size 1280x720junk", "--size wants WIDTHxHEIGHT"},
    {"SizeThatOverflows", "--headless --size 4294967297x1", "--size wants WIDTHxHEIGHT"},
    {"SceneOutsideTheFolder", "--headless --scene ../scenes/Start", "--scene wants the name"},
    {"SceneNamePartOver255", "--headless --scene ", "--scene wants the name"},
    {"ScriptNamePartOver255", "--headless --autoplay ", "--autoplay wants the name"},
    {"LanguageNotOffered", "--headless --language fr", "--language wants zh or en"},
    {"PromoServerNotHttp", "--headless --promo-url file:///etc/passwd",
     "--promo-url wants an http"},
    {"PromoServerWithoutHost", "--headless --promo-url https://", "--promo-url wants an http"},
};

void PrintTo(const Command& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<Command> {};

// These runs use the source tree's content directly, as the test writes no file into it.
TEST_P(CommandLineTest, IsRefusedWithAClearMessage) {
    std::string args = GetParam().args;
    // For example, "--headless --scene " becomes a scene name of 300 letters, over the 255 a file
    // name may have.
    if (args.ends_with(' ')) args += std::string(300, 'x');
    Outcome run = Execute(kSource / "content", args);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandLineTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving through the exit dialog ends the app while the script's last step, a wait, still
// runs: every step ran, so the script passed.
TEST(AutoplayTest, AScriptEndedByTheExitDialogPasses) {
    fs::path content = fs::temp_directory_path() / ("wl-exit-" + std::to_string(getpid()));
    fs::remove_all(content);
    fs::copy(kSource / "content", content, fs::copy_options::recursive);
    // The stream makes no folder, so the copied content must already have autoplay/. The pauses
    // between the back steps give each one time to take effect, and the tap waits until the button
    // is nearly opaque. The last wait is long, so that the app ends while it still runs.
    std::ofstream(content / "autoplay/exit.json") << R"({"scene": "Start", "steps": [
        {"wait": 1.5}, {"back": true}, {"wait": 0.5}, {"back": true}, {"wait": 0.5},
        {"back": true}, {"waitVisible": "ExitConfirm(Clone)/Panel/ActionButton", "alpha": 0.9},
        {"tap": "ExitConfirm(Clone)/Panel/ActionButton"}, {"wait": 30}]})";
    Outcome run = Execute(content, "--headless --autoplay exit");
    // Removed before the checks, because a failed ASSERT leaves the test at once and would leave
    // the copy behind.
    fs::remove_all(content);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: exit passed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("did not finish"), std::string::npos) << run.output;
}

// The catalogue writer on a disk that fills up (a file size limit; a full disk answers a
// write the same way): a failed write is an error and a non-zero exit, and every catalogue
// file keeps its bytes.
TEST(DressCatalogueTest, AFailedWriteExitsNonZeroAndKeepsTheFiles) {
    fs::path content = fs::temp_directory_path() / ("wl-catalogue-" + std::to_string(getpid()));
    fs::remove_all(content);
    fs::copy(kSource / "content", content, fs::copy_options::recursive);
    // Reads the bytes unchanged, without newline conversion, so the comparison at the end is
    // exact. A file that can't be opened reads as empty.
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path folder = content / "resources/DressUpData";
    // Keyed by file name, so the final comparison also catches a file that was added or lost, such
    // as a half-written temporary left in the folder.
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(folder))
        before[e.path().filename().string()] = read(e.path());
    // With no files to begin with, the comparison at the end would hold without proving anything.
    ASSERT_FALSE(before.empty());
    // The data folder lies inside the copy, so removing the copy clears it too.
    const std::string data = " --data-dir '" + (content / "data").string() + "'";
    // The executable follows the wrapper on the command line, so it arrives as $0 and its
    // arguments as $@. Each file may grow to 64 bytes. Going past that normally kills the process
    // with SIGXFSZ, but an ignored signal stays ignored across exec, so the write fails with an
    // error the program can report. The output goes to a pipe, which the limit does not touch.
    Outcome run = Execute(content, "--headless --dress-catalogue DressUpCatalogue" + data,
                          "sh -c 'trap \"\" XFSZ; exec prlimit --fsize=64 \"$0\" \"$@\"'");
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(folder))
        after[e.path().filename().string()] = read(e.path());
    fs::remove_all(content);
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_NE(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("cannot write the file"), std::string::npos) << run.output;
    // A success line next to the error would mean that the writer claimed a file it had not
    // finished.
    EXPECT_EQ(run.output.find("wrote"), std::string::npos) << run.output;
    EXPECT_EQ(after, before);
}

}  // namespace
