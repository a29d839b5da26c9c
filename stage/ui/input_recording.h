#pragma once
// Turns what the game received frame by frame into an input script that, played by the
// ScriptRunner, gives the game the same input in the same frames.
//
// The runner plays one step a frame and its input reaches the game in the next frame, so a
// press the game saw in frame F is a step in frame F - 1; the frames between steps become
// waits, written in seconds that end on exactly that frame. What the game reads of the
// pointer is kept and nothing else: every frame's position while the button is held (a
// drag keeps its path), and, while it is up, only moves that change what lies under the
// pointer (idle moves go). A press and a release with nothing between are a tap (with
// "hold" when the release came later than the next frame); both within one frame are a tap
// too, its release replayed a frame late (input applies a frame's events all at once). The back key and a screenshot
// take the first frame no pointer step needs (a frame late when one does). A scene that
// loaded becomes a waitScene in a free frame, so a replay that went elsewhere stops there.
#include <string>
#include <vector>

#include "stage/ui/input_script.h"

namespace stage {

// One frame of input as the game saw it (after Input applied its events).
struct RecordedFrame {
    double time = 0;  // game time of the frame
    bool down = false, up = false, held = false;
    Vec2 position;
    // The button is up and the pointer moved onto something else than what lies under the
    // replay's pointer (ReplayPointer()).
    bool idleMoveMatters = false;
    std::string pressed;  // down: path of the object the press landed on ("" for none)
    bool back = false;
    std::string screenshot;  // label of a screenshot taken in this frame
    std::string scene;       // the active scene
};

class InputRecording {
public:
    InputRecording(std::string scene, ScriptStart start, float fixedStep);

    void Add(const RecordedFrame& frame);
    int Frames() const { return int(times_.size()); }
    // Where the replay's pointer is after the frames so far.
    Vec2 ReplayPointer() const { return replayPointer_; }
    // Input that replays a frame late: two things in one frame that need a step each.
    int LateSteps() const { return late_; }
    // The script of the frames so far, running `extraFrames` frames past the last one.
    InputScript Script(int extraFrames = 0) const;

private:
    struct Placed {
        int slot;  // frame in which the runner plays it (1: the first)
        int span;  // frames it takes
        ScriptStep step;
    };
    int NextFree() const { return steps_.empty() ? 1 : steps_.back().slot + steps_.back().span; }
    void PlacePointer(int frame, ScriptStep step);
    void PlaceFloating(int frame);
    void MakeTap();
    double TimeOf(int frame) const;
    float Seconds(int from, int to) const;
    void Fill(InputScript& out, int from, int to, size_t& scene) const;

    std::string scene_;
    ScriptStart start_;
    float fixedStep_;
    std::vector<Placed> steps_;
    std::vector<std::pair<int, ScriptStep>> floating_;  // wanted frame, step
    std::vector<double> times_;
    std::vector<std::pair<int, std::string>> scenes_;  // frame it became active, name
    Vec2 replayPointer_;
    int late_ = 0;
};

// The shortest number of seconds that a wait started at game time `start` ends exactly at
// `end` with, and not at `before` (the frame before); the runner's rule is
// elapsed >= seconds - 1e-6.
float WaitSecondsBetween(double start, double before, double end);

}  // namespace stage
