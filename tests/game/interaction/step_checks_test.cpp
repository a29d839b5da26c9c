// The content validator reports steps whose targets, triggers or message receivers are not
// there, and passes a sound sequence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/core/content_validator.h"
#include "tests/game/interaction/sequence_fixture.h"

using namespace stage;

namespace {

// Writes each test's objects into a scene file in a temporary content folder, runs the content
// validator over the folder and checks the report it returns. Problems and warnings are counted
// apart, and their texts share one list that is searched for fragments. The plain tests cover
// problems, while the table of cases at the end covers warnings, each case running the same check
// on its own scene. Ctrl and Plain are added to every scene, so the tests can point at an object
// with a Receiver and at one with no components.
class StepChecksTest : public ::testing::Test {
protected:
    // Validates a content folder holding one scene with `objects` under a canvas.
    ValidationReport Validate(const std::string& children) {
        namespace fs = std::filesystem;
        // The process id keeps test programs that run at the same time from writing into or
        // deleting each other's folder. The path is kept in dir for TearDown.
        dir = fs::temp_directory_path() / ("wl_step_checks_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // completely written before the validator reads it.
        std::ofstream(dir / "scenes" / "Check.scene.json") << R"({"objects": [
          {"name": "Canvas", "rect": {"size": [1920, 1080]}, "components": [{"type": "Canvas"}],
           "children": [{"name": "Ctrl", "rect": {"size": [10, 10]}, "components": [{"type": "Receiver"}]},
                        {"name": "Plain", "rect": {"size": [10, 10]}},
                        )" + children + R"(]}]})";
        return ValidateContent(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Searches for a fragment, so a test need not repeat the full wording; it also can't tell a
    // problem from a warning.
    static bool Mentions(const ValidationReport& r, const std::string& what) {
        for (const auto& m : r.messages)
            if (m.find(what) != std::string::npos) return true;
        return false;
    }
    stage::testing::Harness h;
    std::filesystem::path dir;
};

TEST_F(StepChecksTest, AWellFormedSequencePasses) {
    // Covers a receiver given without a component name, one given with it, and a drag that ends at
    // a position instead of a trigger.
    auto r = Validate(R"({"name": "Game", "rect": {"size": [100, 100]},
        "components": [{"type": "UIInteractiveManager"}],
        "children": [
          {"name": "Tap", "components": [{"type": "ClickOneTime", "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Ping"}}]},
          {"name": "Drag", "components": [{"type": "FollowMouse", "targetPosGO": "Canvas/Ctrl"}]},
          {"name": "Tell", "components": [{"type": "SendMessageOneTime",
                                           "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong", "ComponentName": "Receiver"}}]}]})");
    // The first message is added to a failure so that its cause can be read; the check for an
    // empty list guards the access to element 0.
    EXPECT_EQ(r.problems, 0) << (r.messages.empty() ? "" : r.messages[0]);
}

TEST_F(StepChecksTest, MissingTargetsTriggersAndReceiversAreReported) {
    // Eight steps with one fault each: seven inside the sequence, and Stray, which lies beside it
    // and so has no sequencer above it. Names such as Plain exist but lack the needed component,
    // which is a different fault from a name that can't be found.
    auto r = Validate(R"({"name": "Game", "rect": {"size": [100, 100]},
        "components": [{"type": "UIInteractiveManager"}],
        "children": [
          {"name": "Tap", "components": [{"type": "ClickOneTime", "clickEvent": {"TargetGO": "Canvas/Ctrl", "MessageName": "Nope"}}]},
          {"name": "Drag", "components": [{"type": "FollowMouse"}]},
          {"name": "Rub", "components": [{"type": "FollowMouse", "isTriggerCheck": true, "targetTriggers": ["Canvas/Plain"]}]},
          {"name": "Tell", "components": [{"type": "SendMessageOneTime", "myMessage": {"TargetGO": "Canvas/Ctrl", "MessageName": "Pong", "ComponentName": "Image"}}]},
          {"name": "Event", "components": [{"type": "SendEventOneTime"}]},
          {"name": "Relay", "components": [{"type": "ItemRelay", "startItem": "Canvas/Plain"}]},
          {"name": "Walk", "components": [{"type": "PathMove"}]}]},
      {"name": "Stray", "components": [{"type": "DelayOneTime"}]})");
    EXPECT_TRUE(Mentions(r, "Canvas/Game/Tap")) << "problems name the object";
    EXPECT_TRUE(Mentions(r, "method 'Nope'"));
    EXPECT_TRUE(Mentions(r, "it never arrives"));
    EXPECT_TRUE(Mentions(r, "(Plain) has no TriggerActivation"));
    EXPECT_TRUE(Mentions(r, "Ctrl has no Image"));
    EXPECT_TRUE(Mentions(r, "triggerGO is null"));
    EXPECT_TRUE(Mentions(r, "startItem don't have UIInteractiveManager"));
    EXPECT_TRUE(Mentions(r, "has no PathAnimation"));
    EXPECT_TRUE(Mentions(r, "not on or under a UIInteractiveManager"));
    // The exact count also catches a fault that is reported twice or a message about something
    // that is in order.
    EXPECT_EQ(r.problems, 8) << "one for each faulty step";
}

// Drop targets that no drag can reach: no collider, and nothing listing them adds one.
TEST_F(StepChecksTest, DropTargetsWithoutAColliderThatNoneWillGetAreReported) {
    // Listed and Dabbed have no collider but are named in a step's targetTriggers, the latter
    // inside a nested myTriggerCheck, and Boxed brings its own. Any checks triggers without naming
    // one, which does not help Bare, so Bare remains the single problem.
    auto r = Validate(R"({"name": "Bare", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Listed", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Boxed", "rect": {"size": [100, 100]}, "components": [{"type": "BoxCollider2D"}, {"type": "TriggerActivation"}]},
        {"name": "Dabbed", "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}]},
        {"name": "Game", "rect": {"size": [100, 100]},
         "components": [{"type": "UIInteractiveManager"}],
         "children": [
           {"name": "Rub", "components": [{"type": "FollowMouse", "isTriggerCheck": true, "targetTriggers": ["Canvas/Listed"]}]},
           {"name": "Any", "components": [{"type": "FollowMouse", "isTriggerCheck": true}]},
           {"name": "Dab", "components": [{"type": "ItemTrigger", "myTriggerCheck": {"targetTriggers": ["Canvas/Dabbed"]}}]}]})");
    EXPECT_EQ(r.problems, 1);
    EXPECT_TRUE(Mentions(r, "Canvas/Bare")) << (r.messages.empty() ? "" : r.messages[0]);
    EXPECT_TRUE(Mentions(r, "without a collider"));
}

// Content that loads but would not play as meant is warned about; warnings fail no check.
struct WarningCase {
    // Becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    // Not owned: the text pointed to must stay alive until the tests have run.
    const char* children;  // objects under the canvas
    const char* warning;   // a fragment of the one warning expected, "" for none
};

// Two sequences: `first` is the first step of an auto-playing one, `later` follows a tap
// (`tap` is its IsPointerDown).
const char* kCarry = R"({"name": "Bag", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}%s]},
   {"name": "Toy", "rect": {"size": [50, 50]}, "components": [{"type": "TriggerActivation"}, {"type": "BoxCollider2D"}]},
   {"name": "Hand", "rect": {"size": [50, 50]}},
   {"name": "Game", "rect": {"size": [100, 100]}, "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": %s}],
    "children": [%s
      {"name": "Carry", "components": [{"type": "ItemCarry", "InteractiveItem": "Canvas/Hand", "InventoryGO": "Canvas/Bag",
        "myTriggerCheck": {"targetTriggers": ["Canvas/Toy"], "checkPoint": "Canvas/Hand"},
        "myTriggerCheck2": {"targetTriggers": ["Canvas/Bag"], "checkPoint": "Canvas/Hand"}}]}]})";

// Fills the three gaps of kCarry in order: extra components for Bag, which must begin with a
// comma, the AutoPlayFirst value as true or false, and the steps placed before Carry, which must
// end with one.
std::string Carry(const char* bag, const char* autoPlay, const char* before) {
    // The filled text has to fit here with its end mark, as snprintf cuts off anything longer and
    // the scene would no longer be valid JSON.
    char buf[2048];
    std::snprintf(buf, sizeof buf, kCarry, bag, autoPlay, before);
    return buf;
}

// targetExtras is added inside Spot's list of components, so it begins with a comma or is empty.
// targetActive goes in without quotes and must be the JSON word true or false.
std::string Rub(const char* targetExtras, const char* targetActive = "true") {
    return std::string(R"({"name": "Spot", "active": )") + targetActive +
           R"(, "rect": {"size": [100, 100]}, "components": [{"type": "TriggerActivation"}, {"type": "BoxCollider2D"})" +
           targetExtras + R"(]},
      {"name": "Game", "rect": {"size": [100, 100]}, "components": [{"type": "UIInteractiveManager"}],
       "children": [{"name": "Rub", "components": [{"type": "FollowMouse", "isTriggerCheck": true,
                     "targetTriggers": ["Canvas/Spot"]}]}]})";
}

// The art name has no extension: checks/blank stands for the file art/checks/blank.svg made in
// SetUp. With paint set the picture is painted into view, otherwise it is wiped away, and the
// warning's wording depends on which it is.
std::string Picture(const char* art, bool paint) {
    return std::string(R"({"name": "Picture", "rect": {"size": [40, 40]}, "components": [
        {"type": "Image"}, {"type": "ImageChange", "originTexture": ")") + art +
           R"(", "width": 40, "height": 40, "Hide2Display": )" + (paint ? "true" : "false") +
           R"(}, {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}]})";
}

// Adds a case from the table to the folder handling of its base, plus a second folder with the
// pictures' art. The art is found through an environment variable, which is shared by the whole
// process and so has to be put back afterwards.
class StepWarningsTest : public StepChecksTest, public ::testing::WithParamInterface<WarningCase> {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The pictures' art is read from this content folder.
        art = fs::temp_directory_path() / ("wl_step_art_" + std::to_string(::getpid()));
        fs::create_directories(art / "art" / "checks");
        // One picture has nothing opaque in it and one is filled completely. They stand for the
        // two outcomes wanted: no check points at all, and check points to be found.
        std::ofstream(art / "art/checks/blank.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"/>)";
        std::ofstream(art / "art/checks/filled.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
               R"(<rect width="40" height="40" fill="#c04080"/></svg>)";
        // Saved before the variable is overwritten. If it was not set, previous stays empty, and
        // TearDown takes that as the sign to remove the variable.
        if (const char* was = std::getenv("WANDLIGHT_CONTENT")) previous = was;
        ::setenv("WANDLIGHT_CONTENT", art.c_str(), 1);
    }
    void TearDown() override {
        if (previous.empty())
            ::unsetenv("WANDLIGHT_CONTENT");
        else
            ::setenv("WANDLIGHT_CONTENT", previous.c_str(), 1);
        // Only the art folder goes here. The base's TearDown must still be called, because it
        // deletes the folder that Validate wrote the scene into.
        std::filesystem::remove_all(art);
        StepChecksTest::TearDown();
    }
    std::filesystem::path art;
    std::string previous;
};

TEST_P(StepWarningsTest, IsWarnedAboutOnceAndFailsNothing) {
    const WarningCase& c = GetParam();
    auto r = Validate(c.children);
    EXPECT_EQ(r.problems, 0) << ::testing::PrintToString(r.messages);
    // Looks at the first character of the text: for an empty string it is the end mark, so no
    // warning at all is allowed, and otherwise exactly one is.
    EXPECT_EQ(r.warnings, *c.warning ? 1 : 0) << ::testing::PrintToString(r.messages);
    if (*c.warning) {
        EXPECT_TRUE(Mentions(r, c.warning)) << ::testing::PrintToString(r.messages);
    }
}

// The trailing comma is needed because Carry puts this text directly in front of the Carry step in
// the list of children.
const std::string kTap = R"({"name": "Tap", "components": [{"type": "ClickOneTime"}]},)";
// Differs from the tap only in IsPointerDown: this step ends on the press, so the finger is still
// down when Carry begins and no warning is due.
const std::string kPress =
    R"({"name": "Press", "components": [{"type": "ClickOneTime", "IsPointerDown": true}]},)";
// Owns the scene texts that kWarnings points into, so it must be defined before that table and
// after kTap and kPress, which it uses. Objects in one source file are set up in the order they
// are written.
const std::string kCases[] = {
    Carry("", "false", ""), Carry("", "true", ""), Carry("", "false", kTap.c_str()),
    Carry("", "true", kPress.c_str()), Carry(R"(, {"type": "ViewItemDisplay"})", "false", ""),
    Rub(""), Rub(R"(, {"type": "ViewItemDisplay"})"),
    Rub(R"(, {"type": "ViewItemDisplay", "HideAtStart": false})"), Rub("", "false"),
    Picture("checks/filled", true), Picture("checks/blank", true), Picture("checks/blank", false),
};

// Tied to kCases by position: entry 0 uses text 0, and so on up to 11. A scene inserted in the
// middle of kCases shifts all later ones, so the indices here must be changed with it.
const WarningCase kWarnings[] = {
    {"CarryStartedByAPressedSwitch", kCases[0].c_str(), ""},
    {"CarryFirstInASequencePlayedAtTheStart", kCases[1].c_str(),
     "ItemCarry follows the finger only while it is down, and it is the first step"},
    {"CarryAfterATap", kCases[2].c_str(), "the step before it (Tap) is a tap"},
    {"CarryAfterAPress", kCases[3].c_str(), ""},
    {"CarryBagHiddenAtTheStart", kCases[4].c_str(),
     "InventoryGO (Bag) starts hidden: its ViewItemDisplay hides it at the start"},
    {"DropSpotShown", kCases[5].c_str(), ""},
    {"DropSpotHiddenByItsDisplay", kCases[6].c_str(),
     "targetTriggers[0] (Spot) starts hidden: its ViewItemDisplay hides it"},
    {"DropSpotWithADisplayShownAtTheStart", kCases[7].c_str(), ""},
    {"DropSpotInactive", kCases[8].c_str(), "targetTriggers[0] (Spot) starts hidden: it is inactive"},
    {"PaintedPictureWithCheckPoints", kCases[9].c_str(), ""},
    {"PaintedPictureWithNoCheckPoints", kCases[10].c_str(),
     "the painted picture has no check points"},
    {"WipedPictureWithNoCheckPoints", kCases[11].c_str(), "the wiped picture has no check points"},
};

// Makes one test for each row and names it after the row, so a failure shows the case by name
// instead of by number.
INSTANTIATE_TEST_SUITE_P(Cases, StepWarningsTest, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
