/*
 * Samples the mouse, the back key, F12 and the active scene once a frame and hands them to an
 * InputRecording, whose script is saved at intervals. Start() writes a script without steps, hooks
 * the event system's press callback and gives the recorder to the engine. After that
 * NotePressArriving() leaves a path in arrivedPath_, the next BeginFrame() uses it up, and Write()
 * runs when enough frames have gathered. Finish() saves a last time and ends the sampling.
 */
#include "stage/ui/input_recorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/scene.h"
#include "stage/input/event_system.h"
#include "stage/input/execute_events.h"
#include "stage/input/input.h"
#include "stage/platform/screen.h"
#include "stage/platform/system_language.h"
#include "stage/render/renderer.h"
#include "stage/ui/input_script_writer.h"

namespace stage {

namespace {
// Counted in frames, so the time between saves depends on the step: 30 frames are half a second at
// 60 a second.
constexpr int kWriteEveryFrames = 30;
constexpr int kRunningExtraFrames = 60;
constexpr const char* kComment =
    "Recorded with wandlight --record. Replay: wandlight --autoplay FILE\n"
    "(--screenshots DIR saves the pictures of the screenshot steps).";

// Takes the first hit as the topmost. Null over empty space, so two points that both hit nothing
// compare as equal.
GameObject* TopmostAt(const EventSystem& events, Vec2 screen) {
    std::vector<RaycastResult> hits = events.RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}
}  // namespace

ScriptStart InputRecorder::CaptureStart() {
    Engine& engine = Engine::Current();
    ScriptStart start;
    start.hasSeed = true;
    start.seed = engine.Options().seed;
    start.fixedStep = engine.Options().fixedStep;
    Renderer* renderer = Renderer::Get();
    start.width = renderer ? renderer->Width() : Screen::Width();
    start.height = renderer ? renderer->Height() : Screen::Height();
    start.language = SystemLanguage();
    if (auto* store = dynamic_cast<MemorySettingsStore*>(&engine.Store())) {
        start.hasStore = true;
        start.store = store->Entries();
    } else {
        Log::Warning("recording: the settings store cannot be listed; its values are left out");
    }
    return start;
}

// Hands start on by copy: startWidth_ and startHeight_ are initialised after recording_ and still
// read it.
InputRecorder::InputRecorder(std::string file, std::string scene, ScriptStart start)
    : file_(std::move(file)),
      recording_(std::move(scene), start, Engine::Current().Options().fixedStep),
      startWidth_(start.width),
      startHeight_(start.height) {}

InputRecorder* InputRecorder::Start(const std::string& file, const std::string& scene,
                                    ScriptStart start) {
    auto recorder = std::make_unique<InputRecorder>(file, scene, std::move(start));
    // Done first, so that an unwritable file shows before the recorder joins the engine.
    if (!recorder->Write(0)) return nullptr;
    recorder->writeFailed_ = false;
    if (EventSystem* events = EventSystem::TryGet()) {
        // The raw pointer stays good after the move below, which passes on ownership and leaves
        // the object in place; the destructor removes the callback.
        InputRecorder* self = recorder.get();
        events->onPressArriving = [self](const PointerEventData& press) {
            self->NotePressArriving(press);
        };
    }
    Log::Notice("recording: input goes to " + file);
    return static_cast<InputRecorder*>(&Engine::Current().AddModule(std::move(recorder)));
}

InputRecorder::~InputRecorder() {
    if (!finished_) Finish();
    if (EventSystem* events = EventSystem::TryGet()) events->onPressArriving = nullptr;
}

bool InputRecorder::Write(int extraFrames) {
    // Set even when the write fails, so a retry comes 30 frames later and not on the next frame.
    writtenAt_ = recording_.Frames();
    const std::string text = InputScriptText(recording_.Script(extraFrames), kComment);
    const std::string part = file_ + ".part";
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        // The flush is part of the test, so that an error on buffered data is seen before the
        // rename replaces the last good script.
        ok = out && (out << text) && (out.flush(), bool(out));
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(part, file_, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        // One message for a run of failures; the next successful write arms it again.
        if (!writeFailed_)
            Log::Error("recording: cannot write " + file_ + " (kept in memory; trying again)");
        writeFailed_ = true;
        return false;
    }
    writeFailed_ = false;
    return true;
}

bool InputRecorder::Finish() {
    if (finished_) return true;
    // Set before the write, so the destructor does not write again, even after a failure.
    finished_ = true;
    bool ok = Write(0);
    if (ok)
        Log::Notice("recording: " + std::to_string(recording_.Frames()) + " frames written to " +
                  file_);
    return ok;
}

// The object a press of the mouse is going to (else the one it hits), named as it arrives,
// before a handler can move it elsewhere; empty when its path does not find it again.
void InputRecorder::NotePressArriving(const PointerEventData& press) {
    if (press.pointerId != 0) return;
    GameObject* hit = press.rawPointerPress.Get();
    GameObject* o = ExecuteEvents::GetEventHandler<PointerDownHandler>(hit);
    if (!o) o = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit);
    if (!o) o = hit;
    pressArrived_ = true;
    arrivedPath_.clear();
    if (!o || !o->ActiveInHierarchy()) return;
    std::string path = o->Path();
    // Two roots may share a name: FindPath gives the first, so a press on the second itself keeps
    // an empty path and is recorded by its point alone.
    if (ScriptRunner::FindPath(path) == o) arrivedPath_ = std::move(path);
}

bool InputRecorder::ChangesWhatIsUnder(Vec2 from, Vec2 to) const {
    EventSystem* events = EventSystem::TryGet();
    return events && TopmostAt(*events, from) != TopmostAt(*events, to);
}

void InputRecorder::BeginFrame() {
    if (finished_) return;
    Engine& engine = Engine::Current();
    RecordedFrame frame;
    frame.time = engine.Time().time;
    frame.down = Input::GetMouseButtonDown();
    frame.up = Input::GetMouseButtonUp();
    frame.held = Input::GetMouseButton();
    frame.position = Input::MousePosition();
    if (frame.down && pressArrived_) frame.pressed = arrivedPath_;
    pressArrived_ = false;
    // Measured from the replay's pointer, not from the last frame, so a slow move made of small
    // ignored steps still counts once it reaches another object.
    if (!frame.down && !frame.up && !frame.held && frame.position != recording_.ReplayPointer())
        frame.idleMoveMatters = ChangesWhatIsUnder(recording_.ReplayPointer(), frame.position);
    frame.back = Input::GetKeyDown(Key::Back);
    const bool f12 = Input::GetKeyDown(Key::F12);
    if (f12) frame.screenshot = "F12-" + std::to_string(++screenshots_);
    // F12 wins over a label noted for the same frame, which is then dropped.
    if (frame.screenshot.empty()) frame.screenshot = std::move(noted_);
    noted_.clear();
    if (Scene* scene = engine.Scenes().ActiveScene()) frame.scene = scene->Name();
    recording_.Add(frame);
    if (f12 && onScreenshot) onScreenshot(frame.screenshot);
    ReportChanges();
    if (recording_.Frames() - writtenAt_ >= kWriteEveryFrames) Write(kRunningExtraFrames);
}

// What a replay will not repeat exactly, said once when it happens.
void InputRecorder::ReportChanges() {
    // LateSteps() is a running total, so it is compared with the total last reported; two late
    // steps in one frame give one warning.
    if (recording_.LateSteps() > lateReported_) {
        lateReported_ = recording_.LateSteps();
        Log::Warning("recording: two inputs of frame " + std::to_string(recording_.Frames()) +
                     " need a step each; the replay gives the second a frame later");
    }
    Renderer* renderer = Renderer::Get();
    if (renderer && !sizeReported_ &&
        (renderer->Width() != startWidth_ || renderer->Height() != startHeight_)) {
        sizeReported_ = true;
        Log::Warning("recording: the output changed size; the replay keeps the size it started with");
    }
}

}  // namespace stage
