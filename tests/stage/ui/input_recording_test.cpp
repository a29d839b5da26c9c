// Recording input: a recorded script, played back, gives the game the same input in the
// same frames; what it leaves out (idle moves) changes nothing the game sees; the script
// reads as a hand-written one (taps, named presses) and parses back to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "stage/core/transform.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/ui/canvas.h"
#include "stage/ui/image.h"
#include "stage/ui/input_recorder.h"
#include "stage/ui/input_script_writer.h"
#include "tests/support/harness.h"

namespace stage::testing {
namespace {

// Input given before a frame: frame number (1: the first) -> what to queue.
using Gesture = std::multimap<int, std::function<void(Input&)>>;

const Vec2 kAway{100, 100};          // over nothing
const Vec2 kAwayToo{300, 900};       // over nothing either
// The button covers x 860 to 1060 and y 490 to 590, so this point and the next both lie on it.
const Vec2 kOnButton{960, 540};      // over the button
const Vec2 kOnButtonToo{1000, 520};  // elsewhere on it

// Lifts its object to the top of the canvas when pressed, as a dragged item does.
class LiftWhenPressed : public Component, public PointerDownHandler {
    STAGE_COMPONENT(LiftWhenPressed, Component)
public:
    // Walks up to the root and reparents directly under it, which turns the path
    // Canvas/Panel/Button into Canvas/Button while the press is still being handled.
    void OnPointerDown(PointerEventData&) override {
        GameObject* top = GetGameObject();
        while (top->Parent()) top = top->Parent();
        GetGameObject()->SetParent(top);
    }
};
STAGE_REGISTER(LiftWhenPressed) {}

// An engine with a 1920 x 1080 canvas and a 200 x 100 "Button" image at its centre; a
// lifting button sits in Canvas/Panel instead.
struct World {
    // Declared as a member so that the engine exists before the constructor body creates objects
    // in it.
    Harness h;
    explicit World(bool lifting = false) {
        GameObject* canvas = GameObject::Create("Canvas", nullptr, ObjectKind::Rect);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* parent = canvas;
        if (lifting) {
            parent = GameObject::Create("Panel", canvas, ObjectKind::Rect);
            // The panel is centred like the button, so the button keeps the same place on the
            // screen in both layouts.
            parent->GetRectTransform()->sizeDelta = {600, 600};
        }
        GameObject* button = GameObject::Create("Button", parent, ObjectKind::Rect);
        button->GetRectTransform()->sizeDelta = {200, 100};
        button->AddComponent<Image>();
        if (lifting) button->AddComponent<LiftWhenPressed>();
    }

    // What the game sees in a frame: the press and the pointer while the button is down
    // (and in the frame it goes up), what lies under the pointer, and the back key.
    static std::string Seen() {
        std::string s;
        // The release frame is included so that the point where the pointer went up is compared
        // too. With nothing pressed the position is left out, because the recording drops idle
        // moves and the replay's pointer may rest elsewhere.
        bool pressed = Input::GetMouseButton() || Input::GetMouseButtonUp();
        if (Input::GetMouseButtonDown()) s += "down ";
        if (Input::GetMouseButtonUp()) s += "up ";
        if (pressed) {
            Vec2 p = Input::MousePosition();
            s += "at " + ShortFloat(p.x) + "," + ShortFloat(p.y) + " ";
        }
        GameObject* hover = EventSystem::Get().CurrentHover();
        s += "over " + (hover ? hover->Name() : std::string("-"));
        // Stays the last part of the text: the test with two inputs in one frame cuts it off the
        // end by its length.
        if (Input::BackKeyDown()) s += " back";
        return s;
    }

    // Queues the input of frame f, runs that frame and then notes what the game saw, so the entry
    // for frame f has index f - 1. Inputs of the same frame are queued in the order in which they
    // were put into the multimap.
    std::vector<std::string> Run(int frames, const Gesture& gesture) {
        std::vector<std::string> seen;
        for (int f = 1; f <= frames; ++f) {
            auto [first, last] = gesture.equal_range(f);
            for (auto it = first; it != last; ++it) it->second(Input::Get());
            h.Frames(1);
            seen.push_back(Seen());
        }
        return seen;
    }
};

// The outcome of one recording and its replay: what each run saw, frame by frame, the script as
// loaded from the file, its text as the recorder held it, and the number of steps that could not
// keep their frame.
struct Runs {
    std::vector<std::string> recorded, replayed;
    InputScript script;
    std::string text;
    int late = 0;
};

// Records `frames` frames of the gesture, then plays the script in a new engine.
Runs RecordAndReplay(int frames, const Gesture& gesture, bool lifting = false) {
    Runs runs;
    // One file a test: ctest runs them side by side.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would be taken for folders in the path.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string file = ::testing::TempDir() + "recording_" + name + ".json";
    {
        // The block ends the first engine before the second is made. Input and the event system
        // are reached through static calls, so the two runs must not overlap.
        World world(lifting);
        // Started before any frame has run, so the recording counts its frames from the same point
        // as the gesture and the replay.
        InputRecorder* recorder = InputRecorder::Start(file, "Test", InputRecorder::CaptureStart());
        EXPECT_NE(recorder, nullptr);
        // The ASSERT macros need a function that returns void, so the early exit is written out
        // here to avoid using a null recorder.
        if (!recorder) return runs;
        runs.recorded = world.Run(frames, gesture);
        runs.late = recorder->Recording().LateSteps();
        EXPECT_TRUE(recorder->Finish());
        runs.text = InputScriptText(recorder->Recording().Script());
    }
    // The replay uses the script read back from the file, not the one in memory, so saving and
    // loading are covered as well.
    EXPECT_TRUE(InputScript::Load(file, runs.script));
    World world(lifting);
    ScriptRunner& runner = ScriptRunner::Start(runs.script);
    // The gesture is empty, so the input seen in this run comes from the script. It gets as many
    // frames as the recording had, and the script must have passed by then.
    runs.replayed = world.Run(frames, {});
    EXPECT_EQ(runner.GetState(), ScriptRunner::State::Passed) << runner.Failure();
    return runs;
}

auto Down(Vec2 p) {
    return [p](Input& in) { in.PointerDown(p); };
}
auto Up(Vec2 p) {
    return [p](Input& in) { in.PointerUp(p); };
}
auto MoveTo(Vec2 p) {
    return [p](Input& in) { in.PointerMove(p); };
}
auto TapAt(Vec2 p) {
    return [p](Input& in) { in.Tap(p); };
}
// Presses and releases the key before one and the same frame, so the game has to notice it from a
// single frame.
auto BackKey() {
    return [](Input& in) {
        in.KeyDown(Key::Back);
        in.KeyUp(Key::Back);
    };
}

// A drag along a bent path from `from`, one move a frame, resting in the middle.
Gesture Drag(int start, Vec2 from) {
    // Nine moves of (13.5, 4), five frames without one, then ten moves of (-3, 17.25). From (960,
    // 540) the path turns at (1081.5, 576) and ends at (1051.5, 748.5).
    Gesture g{{start, Down(from)}};
    Vec2 p = from;
    for (int i = 1; i <= 24; ++i) {
        // Skips the position as well as the move, so the path goes on from where it rested without
        // a jump.
        if (i >= 10 && i < 15) continue;  // held still
        p = p + (i < 12 ? Vec2{13.5f, 4} : Vec2{-3, 17.25f});
        g.emplace(start + i, MoveTo(p));
    }
    // Three frames after the last move and at the same point, so the release adds no movement of
    // its own.
    g.emplace(start + 27, Up(p));
    return g;
}

int Count(const InputScript& s, ScriptStep::Kind kind) {
    int n = 0;
    // The comparison counts as 1 or 0 in the sum.
    for (const ScriptStep& step : s.steps) n += step.kind == kind;
    return n;
}

// One gesture to record and replay. It is held as a function, so its map is built when the test
// runs; `frames` must leave room for the last input and for the script to finish.
struct Case {
    const char* name;
    int frames;
    std::function<Gesture()> gesture;
};

const Case kCases[] = {
    {"ATap", 20,
     [] {
         return Gesture{{5, TapAt(kOnButton)}};
     }},
    {"TwoTapsInARow", 20,
     [] {
         return Gesture{{5, TapAt(kOnButton)}, {7, TapAt(kAway)}};
     }},
    {"APressHeldStill", 30,
     [] {
         return Gesture{{4, Down(kOnButton)}, {15, Up(kOnButton)}};
     }},
    {"ADragKeepsItsPath", 50, [] { return Drag(6, kOnButton); }},
    {"ADragFromNothing", 50, [] { return Drag(3, kAway); }},
    {"IdleMovesOnAndOffTheButton", 40,
     [] {
         return Gesture{{3, MoveTo(kAway)},        {5, MoveTo(kAwayToo)}, {8, MoveTo(kOnButton)},
                        {9, MoveTo(kOnButtonToo)}, {12, MoveTo(kAway)},   {20, TapAt(kAwayToo)},
                        {25, MoveTo(kOnButton)}};
     }},
    {"TheBackKeyAlone", 20,
     [] {
         return Gesture{{6, BackKey()}, {9, BackKey()}};
     }},
    {"TheBackKeyWhileHeld", 30,
     [] {
         return Gesture{{4, Down(kAway)}, {8, BackKey()}, {12, Up(kAway)}};
     }},
};

class RecordedInputTest : public ::testing::TestWithParam<Case> {};

TEST_P(RecordedInputTest, TheReplayGivesTheSameInputInTheSameFrames) {
    const Case& c = GetParam();
    Runs runs = RecordAndReplay(c.frames, c.gesture());
    // With no late steps every input had a frame to itself, which is what allows the strict
    // comparison below. The tests further down cover gestures where a step does come late.
    EXPECT_EQ(runs.late, 0);
    EXPECT_EQ(runs.replayed, runs.recorded) << runs.text;
}

INSTANTIATE_TEST_SUITE_P(Gestures, RecordedInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputRecordingTest, ADragIsItsPressOneMoveForEachFrameThePointerMovedAndItsRelease) {
    Runs runs = RecordAndReplay(50, Drag(6, kOnButton));
    using K = ScriptStep::Kind;
    EXPECT_EQ(Count(runs.script, K::Press), 1);
    EXPECT_EQ(Count(runs.script, K::Move), 19) << "24 frames, 5 of them held still";
    EXPECT_EQ(Count(runs.script, K::Release), 1);
    // A press that moved must stay a press, moves and a release, since a tap would lose the path.
    EXPECT_EQ(Count(runs.script, K::Tap), 0);
}

TEST(InputRecordingTest, IdleMovesAreKeptOnlyWhereTheyChangeWhatIsUnderThePointer) {
    Runs runs = RecordAndReplay(30, Gesture{{3, MoveTo(kAway)},
                                            {5, MoveTo(kAwayToo)},
                                            {8, MoveTo(kOnButton)},
                                            {9, MoveTo(kOnButtonToo)},
                                            {12, MoveTo(kAway)},
                                            {15, MoveTo(kAwayToo)}});
    // Onto the button and off it again; the moves over nothing and on the button go.
    ASSERT_EQ(Count(runs.script, ScriptStep::Kind::Move), 2) << runs.text;
    // Holds although moves were dropped: with nothing pressed, only the object under the pointer
    // is compared.
    EXPECT_EQ(runs.replayed, runs.recorded);
}

TEST(InputRecordingTest, PressesOnAnObjectNameItAndTheirPointAndTapsAreTaps) {
    Runs runs = RecordAndReplay(40, Gesture{{5, TapAt(kOnButtonToo)},
                                            {10, TapAt(kAway)},
                                            {20, Down(kOnButton)},
                                            {26, Up(kOnButton)}});
    EXPECT_NE(runs.text.find(R"({"tap": "Canvas/Button", "at": [1000, 520]})"), std::string::npos)
        << runs.text;
    EXPECT_NE(runs.text.find(R"({"tap": [100, 100]})"), std::string::npos) << runs.text;
    // Held for six frames: down in frame 20, up in frame 26.
    EXPECT_NE(runs.text.find(R"({"tap": "Canvas/Button", "at": [960, 540], "hold": 0.1})"),
              std::string::npos)
        << runs.text;
    EXPECT_EQ(runs.replayed, runs.recorded);
}

TEST(InputRecordingTest, APressIsNamedWhereItsObjectWasBeforeTheHandlerMovedIt) {
    // The last argument chooses the world where the button reparents itself on the press.
    Runs runs = RecordAndReplay(30, Drag(4, kOnButton), true);
    // The replay starts with the button still in its panel. A name taken after the handler ran
    // would be Canvas/Button, which does not exist at that moment.
    EXPECT_NE(runs.text.find(R"({"press": "Canvas/Panel/Button", "at": [960, 540]})"),
              std::string::npos)
        << runs.text;
    EXPECT_EQ(runs.replayed, runs.recorded);
}

TEST(InputRecordingTest, TwoInputsThatNeedAStepEachInOneFrameReplayTheSecondAFrameLater) {
    // The back key in the frame the pointer moves during a drag.
    Gesture g{{4, Down(kAway)}, {6, MoveTo(kAwayToo)}, {6, BackKey()}, {10, Up(kAwayToo)}};
    Runs runs = RecordAndReplay(20, g);
    EXPECT_EQ(runs.late, 1);
    ASSERT_EQ(runs.replayed.size(), runs.recorded.size());
    for (size_t f = 0; f < runs.recorded.size(); ++f) {
        std::string expected = runs.recorded[f];
        // Index 5 is frame 6, and " back" is five characters long. The recorded text is shifted by
        // hand to give what the replay should show, and the other frames must match unchanged.
        if (f == 5) expected = expected.substr(0, expected.size() - 5);  // without " back"
        if (f == 6) expected += " back";
        EXPECT_EQ(runs.replayed[f], expected) << "frame " << f + 1;
    }
}

TEST(InputRecordingTest, APressAndItsReleaseInOneFrameAreATapWhoseReleaseReplaysAFrameLate) {
    // Queues both halves before the same frame, unlike a press and release given in separate
    // frames.
    auto quick = [](Input& in) {
        in.PointerDown(kOnButton);
        in.PointerUp(kOnButton);
    };
    Runs runs = RecordAndReplay(20, Gesture{{5, quick}, {10, Down(kAway)}});
    EXPECT_EQ(runs.late, 1);
    EXPECT_EQ(Count(runs.script, ScriptStep::Kind::Tap), 1) << runs.text;
    // Index 4 is frame 5. The recording saw both edges at once, while the replay spreads them over
    // frames 5 and 6, with the pointer at the same point in both.
    EXPECT_EQ(runs.recorded[4], "down up at 960,540 over Button");
    EXPECT_EQ(runs.replayed[4], "down at 960,540 over Button");
    EXPECT_EQ(runs.replayed[5], "up at 960,540 over Button");
    // The press of frame 10 is never released, so both runs must end with the pointer held at
    // (100, 100) and no trace of the earlier delay.
    EXPECT_EQ(runs.replayed.back(), runs.recorded.back())
        << "nothing left held; the later press too";
}

// The runner ends a wait when elapsed >= seconds - 1e-6 on game time summed frame by frame.
TEST(InputRecordingTest, WaitsEndExactlyOnTheirFrame) {
    // A float that is then added up in double, so the times carry the same rounding as summed game
    // time. Entry i of `times` is the time after i frames.
    const float step = 1.0f / 60.0f;
    std::vector<double> times{0};
    for (int i = 0; i < 20000; ++i) times.push_back(times.back() + double(step));
    // The later starts test waits that begin after rounding has built up in the sum.
    for (int start : {0, 1, 777, 12345}) {
        // Tries every length up to 200 frames and then every 97th, which reaches long waits
        // without testing all pairs.
        for (int frames = 1; frames + start < int(times.size()); frames += frames < 200 ? 1 : 97) {
            double a = times[size_t(start)];
            float s = WaitSecondsBetween(a, times[size_t(start + frames - 1)],
                                         times[size_t(start + frames)]);
            // The wait must be over at its last frame but not one frame earlier, so this limit has
            // to lie between those two elapsed times. For 12 frames from 0 they are about 0.1833
            // and 0.2, and a wait of 0.2 s gives 0.199999.
            double limit = double(s) - 1e-6;
            ASSERT_LE(limit, times[size_t(start + frames)] - a) << start << " + " << frames;
            ASSERT_GT(limit, times[size_t(start + frames - 1)] - a) << start << " + " << frames;
        }
    }
    // Twelve float steps add up to slightly more than 0.2, yet the round number is expected, so
    // that a recorded script reads like one written by hand.
    EXPECT_EQ(WaitSecondsBetween(0, 11 * double(step), 12 * double(step)), 0.2f);
    EXPECT_EQ(WaitSecondsBetween(0, 59 * double(step), 60 * double(step)), 1.0f);
}

TEST(InputRecordingTest, AScriptInTextParsesBackToTheSameSteps) {
    const char* text = R"({"scene": "Map", "seed": 7, "size": [640, 360],
        "fixedStep": 0.016666668, "language": "zh",
        "store": {"Level": 3, "Volume": 0.25, "Whole": 2.0, "Name": "Twinkle \"cat\""},
        "timeout": 12, "steps": [
        {"tap": "Canvas/Button", "at": [612.5, 301], "hold": 0.1}, {"tap": [1, 2]},
        {"press": "A/B", "at": [0.1, 2e-7]}, {"move": [3, 4]}, {"move": "A/C"},
        {"release": [5, 6]}, {"drag": {"from": "A", "to": [7, 8], "seconds": 0.6}},
        {"drag": {"from": [1, 1], "by": [0, 300], "seconds": 0.5}, "timeout": 3}, {"back": true},
        {"wait": 1.25}, {"waitActive": "P"}, {"waitVisible": "P/Q", "alpha": 0.9},
        {"waitScene": "Level2", "timeout": 20}, {"waitLog": "a \"b\""}, {"screenshot": "x y"}]})";
    DataContext ctx;
    InputScript first, second;
    ASSERT_TRUE(InputScript::Parse(Json::parse(text), first, ctx));
    // The added comment spans two lines, and the parser used below has to accept the text with it.
    std::string written = InputScriptText(first, "a comment\nof two lines");
    Json again;
    std::string error;
    ASSERT_TRUE(ParseJson(written, again, error)) << error << "\n" << written;
    ASSERT_TRUE(InputScript::Parse(again, second, ctx)) << written;
    // Writing the second script gives the same text again, so the form is stable. This alone would
    // miss something lost in the first writing, which is why the steps and fields are also
    // compared with the original.
    EXPECT_EQ(InputScriptText(second, "a comment\nof two lines"), written);
    ASSERT_EQ(second.steps.size(), first.steps.size());
    for (size_t i = 0; i < first.steps.size(); ++i)
        EXPECT_EQ(second.steps[i].Describe(), first.steps[i].Describe());
    EXPECT_EQ(second.steps[0].Describe(), "tap Canvas/Button at [612.5, 301] held 0.1 s");
    // Very small numbers must survive; a writer with a fixed count of decimals would turn this one
    // into 0.
    EXPECT_EQ(second.steps[2].target.point.y, 2e-7f);
    EXPECT_EQ(second.scene, "Map");
    EXPECT_EQ(second.timeout, 12.0f);
    EXPECT_EQ(second.start.seed, 7u);
    EXPECT_EQ(second.start.width, 640);
    EXPECT_EQ(second.start.fixedStep, 1.0f / 60.0f);
    EXPECT_EQ(second.start.language, "zh");
    ASSERT_EQ(second.start.store.size(), 4u);
    // The type follows from how the number is written: 3 is an int and 2.0 a float. The writer has
    // to keep that difference, or "Whole" would come back as an int.
    EXPECT_EQ(second.start.store.at("Level").type, "int");
    EXPECT_EQ(second.start.store.at("Whole").type, "float");
    EXPECT_EQ(second.start.store.at("Name").value, "Twinkle \"cat\"");
}

TEST(InputRecordingTest, RecordedPartsOfTheWrongFormAreProblems) {
    // Each text is valid JSON with one thing wrong, so the refusal comes from the script parser.
    // Among them, 4294967296 is one more than 32 unsigned bits can hold, and "at" is refused
    // beside a tap that already gives a point.
    for (const char* bad : {
             R"({"seed": -1, "steps": []})",
             R"({"seed": 4294967296, "steps": []})",
             R"({"size": [0, 720], "steps": []})",
             R"({"size": "1280x720", "steps": []})",
             R"({"fixedStep": 0, "steps": []})",
             R"({"language": "../x", "steps": []})",
             R"({"store": {"a": [1]}, "steps": []})",
             R"({"store": 3, "steps": []})",
             R"({"steps": [{"tap": [1, 2], "at": [3, 4]}]})",
             R"({"steps": [{"tap": "A", "at": "B"}]})",
             R"({"steps": [{"tap": "A", "hold": -1}]})",
         }) {
        DataContext ctx;
        InputScript s;
        EXPECT_FALSE(InputScript::Parse(Json::parse(bad), s, ctx)) << bad;
    }
}

}  // namespace
}  // namespace stage::testing
