#include "stage/ui/input_recording.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace stage {

float WaitSecondsBetween(double start, double before, double end) {
    const double elapsed = end - start, shorter = before - start;
    auto fits = [&](float v) {
        double limit = double(v) - 1e-6;  // as the runner compares
        return limit <= elapsed && limit > shorter;
    };
    double scale = 1;
    for (int digits = 0; digits <= 9; ++digits, scale *= 10) {
        float v = float(std::floor((elapsed + 1e-6) * scale) / scale);
        if (v >= 0 && fits(v)) return v;
    }
    float v = float(elapsed);
    while (double(v) - 1e-6 > elapsed) v = std::nextafter(v, 0.0f);
    return v;
}

InputRecording::InputRecording(std::string scene, ScriptStart start, float fixedStep)
    : scene_(std::move(scene)), start_(std::move(start)), fixedStep_(fixedStep) {}

void InputRecording::Add(const RecordedFrame& frame) {
    using K = ScriptStep::Kind;
    times_.push_back(frame.time);
    const int f = Frames();
    if (scenes_.empty() || scenes_.back().second != frame.scene)
        scenes_.emplace_back(f, frame.scene);

    ScriptStep pointer;
    pointer.target.point = frame.position;
    bool placed = true;
    if (frame.down && frame.up) {
        // Both within one frame: a press that ended up is a tap, a release followed by a new
        // press that is still down a release and a press; the second replays a frame late.
        ScriptStep first = pointer, second = pointer;
        first.kind = frame.held ? K::Release : K::Press;
        second.kind = frame.held ? K::Press : K::Release;
        ScriptStep& press = frame.held ? second : first;
        press.target.path = frame.pressed;
        press.target.pinned = !frame.pressed.empty();
        PlacePointer(f, first);
        PlacePointer(f, second);
        replayPointer_ = frame.position;
        placed = false;
    } else if (frame.down) {
        pointer.kind = K::Press;
        pointer.target.path = frame.pressed;
        pointer.target.pinned = !frame.pressed.empty();
    } else if (frame.up) {
        pointer.kind = K::Release;
    } else if (frame.held ? frame.position != replayPointer_ : frame.idleMoveMatters) {
        pointer.kind = K::Move;
    } else {
        placed = false;
    }
    if (placed) {
        PlacePointer(f, pointer);
        replayPointer_ = frame.position;
    }

    if (frame.back) {
        ScriptStep back;
        back.kind = K::Back;
        floating_.emplace_back(f - 1, back);
    }
    if (!frame.screenshot.empty()) {
        ScriptStep shot;
        shot.kind = K::Screenshot;
        shot.text = frame.screenshot;
        floating_.emplace_back(f, shot);
    }
    PlaceFloating(f);
    if (frame.up && !frame.held) MakeTap();
}

void InputRecording::PlacePointer(int frame, ScriptStep step) {
    int slot = std::max(frame - 1, NextFree());
    if (slot != frame - 1) ++late_;
    steps_.push_back({slot, 1, std::move(step)});
}

// Back and screenshot steps go into a frame once it is sure no pointer step needs it.
void InputRecording::PlaceFloating(int frame) {
    while (!floating_.empty()) {
        auto& [wanted, step] = floating_.front();
        int slot = std::max(wanted, NextFree());
        if (slot > frame - 1) return;
        if (slot != wanted && step.kind == ScriptStep::Kind::Back) ++late_;
        steps_.push_back({slot, 1, std::move(step)});
        floating_.erase(floating_.begin());
    }
}

// The release just placed and the press right before it, on one point: a tap.
void InputRecording::MakeTap() {
    size_t n = steps_.size();
    if (n < 2) return;
    Placed& press = steps_[n - 2];
    const Placed& release = steps_[n - 1];
    if (press.step.kind != ScriptStep::Kind::Press ||
        release.step.kind != ScriptStep::Kind::Release ||
        press.step.target.point != release.step.target.point)
        return;
    int held = release.slot - press.slot;
    press.step.kind = ScriptStep::Kind::Tap;
    if (held > 1) {
        press.step.hold = Seconds(press.slot, release.slot);
        press.span = held + 1;
    }
    steps_.pop_back();
}

double InputRecording::TimeOf(int frame) const {
    if (times_.empty()) return double(fixedStep_) * frame;
    if (frame <= Frames()) return times_[size_t(std::max(frame, 1) - 1)];
    return times_.back() + double(fixedStep_) * (frame - Frames());
}

// Seconds of a wait that starts in frame `from` and ends in frame `to`.
float InputRecording::Seconds(int from, int to) const {
    if (to <= from) return 0;
    return WaitSecondsBetween(TimeOf(from), TimeOf(to - 1), TimeOf(to));
}

// Frames [from, to] hold no step: waits, with a waitScene where a scene became active.
void InputRecording::Fill(InputScript& out, int from, int to, size_t& scene) const {
    auto wait = [&](int a, int b) {
        ScriptStep w;
        w.kind = ScriptStep::Kind::Wait;
        w.seconds = Seconds(a, b);
        out.steps.push_back(w);
    };
    while (scene < scenes_.size()) {
        const auto& [frame, name] = scenes_[scene];
        int next = scene + 1 < scenes_.size() ? scenes_[scene + 1].first : INT_MAX;
        int at = std::max(from, frame);
        if (at > to) break;  // for a later gap
        ++scene;
        if (at >= next) continue;  // left again before a free frame came
        if (at > from) wait(from, at - 1);
        ScriptStep w;
        w.kind = ScriptStep::Kind::WaitScene;
        w.text = name;
        out.steps.push_back(w);
        from = at + 1;
    }
    if (from <= to) wait(from, to);
}

InputScript InputRecording::Script(int extraFrames) const {
    InputScript out;
    out.scene = scene_;
    out.start = start_;
    std::vector<Placed> steps = steps_;
    for (const auto& [wanted, step] : floating_) {
        int next = steps.empty() ? 1 : steps.back().slot + steps.back().span;
        steps.push_back({std::max(wanted, next), 1, step});
    }
    const int end = Frames() + extraFrames;
    size_t scene = !scenes_.empty() && scenes_[0].first == 1 && scenes_[0].second == scene_;
    int cursor = 1;
    for (const Placed& p : steps) {
        if (p.slot > end) break;
        Fill(out, cursor, p.slot - 1, scene);
        out.steps.push_back(p.step);
        cursor = p.slot + p.span;
    }
    Fill(out, cursor, end, scene);
    return out;
}

}  // namespace stage
