#pragma once
// Input scripts: a declarative list of steps that drive only input and time, never game
// methods. A chapter that its script finishes is a chapter a child can finish.
//
// {"scene": "Start", "timeout": 10, "steps": [
//   {"tap": "Canvas/StartButton"},            tap an object (centre of its rectangle) or [x, y]
//   {"press": "Canvas/Knob"}, {"move": [900, 500]}, {"release": [900, 500]},
//   {"drag": {"from": "A", "to": "B" | [x, y], "seconds": 0.6}},
//   {"drag": {"from": "A", "by": [0, 300]}},  an offset in pixels of a 1080-high screen
//   {"back": true},                           press the back key
//   {"wait": 1.5},                            seconds of game time
//   {"waitActive": "Canvas/Panel"},           until active in hierarchy
//   {"waitVisible": "Canvas/Panel", "alpha": 0.9},  active and canvas-group alpha above
//   {"waitInactive": "Canvas/Game/Steps/Tap"}, until inactive in hierarchy, or gone
//   {"waitHidden": "Canvas/Game/Box", "alpha": 0.1},  inactive, alpha at most this, or gone
//   {"waitScene": "Map"}, {"waitLog": "Scene loaded: Map"},
//   {"screenshot": "label"},                  saves the frame when the run saves screenshots
//   each wait may carry its own "timeout" in seconds]}
// Positions are screen pixels (origin bottom left). Object paths start at a root object
// of the loaded scenes.
//
// Recorded scripts (wandlight --record, input_recorder.h) add:
//   {"tap": "Canvas/Button", "at": [612, 301]}  a press on an object at the point it landed
//                                               on (once the object is active; also press)
//   {"tap": "Canvas/Button", "hold": 0.1}       held down that many seconds before the up
// and at the top what the run started from, which a replay starts from too:
//   "seed": 1, "size": [1280, 720], "fixedStep": 0.0166666675, "language": "en",
//   "store": {"key": 2, "volume": 0.5, "name": "text"}   the settings store's values
//
// A wait that times out fails the run naming its step, so a script can pin each thing that
// must happen: after a drag, {"waitHidden": "<the dragged item>"} fails at the drag that did
// not land instead of at some later step. An object that is gone counts as inactive and
// hidden only when the wait saw it first (a mistyped path never passes).
//
// Pointer steps: `press`, `move` and `release` each act at once at their point: `move`
// jumps (no positions in between), so a game that follows the finger sees one step. `drag`
// is press, move, release: it presses where its `from` object is when the step begins (its
// current place, not where it started the scene), moves in a straight line over `seconds`,
// one position a frame, and releases at the end point.
//
// A script may name any scene, also one outside the build and development lists: `--scene`
// and a script's "scene" load any content/scenes/<name>.scene.json. Art is drawn from the
// baked PNG when there is one not older than its SVG, else from the SVG in content/art, so a
// new scene's art shows before the build bakes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/core/data_context.h"
#include "stage/core/engine_module.h"
#include "stage/core/math.h"
#include "stage/ui/script_start.h"

namespace stage {

class GameObject;

struct ScriptTarget {
    std::string path;  // empty: use `point`
    Vec2 point;
    bool pinned = false;  // with a path: press at `point` once the object is active
};

struct ScriptStep {
    enum class Kind {
        Tap,
        Press,
        Move,
        Release,
        Drag,
        Back,
        Wait,
        WaitActive,
        WaitVisible,
        WaitInactive,
        WaitHidden,
        WaitScene,
        WaitLog,
        Screenshot
    };
    Kind kind = Kind::Wait;
    ScriptTarget target;  // Tap, Press, Move, Release, Drag (from)
    ScriptTarget to;      // Drag
    Vec2 by;              // Drag by an offset in 1080p pixels (scaled to the screen)
    bool relative = false;
    float seconds = 0;   // Wait, Drag
    float hold = 0;      // Tap: seconds between down and up (0: up in the next frame)
    float alpha = 0.5f;  // WaitVisible, WaitHidden
    float timeout = 0;   // waits; 0 takes the script's
    std::string text;    // path of an object wait, WaitScene name, WaitLog fragment, label
    std::string Describe() const;
};

struct InputScript {
    std::string name;
    std::string scene;  // scene to start in (optional)
    float timeout = 10;
    std::vector<ScriptStep> steps;
    ScriptStart start;

    // Parses a script; problems are reported through `ctx` (and make the parse fail).
    static bool Parse(const Json& j, InputScript& out, DataContext& ctx);
    // content/autoplay/<name>.json, or a path to a file.
    static bool Load(const std::string& nameOrPath, InputScript& out);
};

// Plays a script one step at a time, frame by frame.
class ScriptRunner : public EngineModule {
public:
    enum class State { Running, Passed, Failed };

    static ScriptRunner& Start(InputScript script);
    State GetState() const { return state_; }
    const std::string& Failure() const { return failure_; }
    int StepIndex() const { return index_; }
    // Called by screenshot steps with their label (nothing happens when unset).
    std::function<void(const std::string&)> onScreenshot;
    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;
    // The app is quitting while the script runs: it passes when every step that is left is
    // a wait that is over (a plain wait, or a condition that holds now), else it fails.
    void OnQuit();

    // Screen point of an object: centre of its rectangle, or its position.
    static bool ScreenPointOf(const std::string& path, Vec2& out);
    static GameObject* FindPath(const std::string& path);
    static float VisibleAlpha(GameObject* o);

private:
    bool Resolve(const ScriptTarget& t, Vec2& out);
    bool ConditionHolds(const ScriptStep& step);
    void Fail(const std::string& why);
    void Next();

    InputScript script_;
    State state_ = State::Running;
    std::string failure_;
    int index_ = 0;
    bool stepBegun_ = false;
    bool targetSeen_ = false;  // the object of a waitInactive / waitHidden was found
    double stepStart_ = 0;
    Vec2 dragFrom_, dragTo_;
    bool dragging_ = false;
    double dragStart_ = 0;
    bool holding_ = false;  // a held tap is down
    double holdStart_ = 0;
    Vec2 holdAt_;
    size_t logMark_ = 0;
};

}  // namespace stage
