#pragma once
// Records the input the game receives as an input script (input_recording.h says how) and
// keeps the file current while the run goes: the whole script is written to FILE.part and
// renamed over FILE every half second of game time, so a crash or a kill leaves a script
// that replays up to then, and once more by Finish(). A script written while the run goes
// ends with a wait one second past its last frame, so that a fault which ended the run
// soon after is replayed too. F12 becomes a screenshot step, and so does a screenshot
// step of a script played while recording.
//
// Start it right after the first scene was loaded and before the first frame, where a
// replay's ScriptRunner starts: frames count from there.
#include <functional>
#include <string>

#include "stage/core/engine_module.h"
#include "stage/ui/input_recording.h"

namespace stage {

class Engine;
class GameObject;
struct PointerEventData;

class InputRecorder : public EngineModule {
public:
    // What the running engine starts from: seed, clock, output size, language, and the
    // settings store as it is now (call before the first scene loads).
    static ScriptStart CaptureStart();
    // Installs a recorder writing to `file`, starting in `scene`; null (logged) when the
    // file cannot be written.
    static InputRecorder* Start(const std::string& file, const std::string& scene,
                                ScriptStart start);
    ~InputRecorder() override;

    // Called at F12 with the label of the screenshot step it wrote.
    std::function<void(const std::string&)> onScreenshot;
    // A screenshot saved this frame by other means (a played script's step): the
    // recording gets a screenshot step with its label, so a replay draws the same frames.
    void NoteScreenshot(const std::string& label) { noted_ = label; }
    const InputRecording& Recording() const { return recording_; }
    const std::string& File() const { return file_; }
    // Writes the script up to the last frame and stops recording; false when it could not
    // be written.
    bool Finish();

    ModulePhase Phase() const override { return ModulePhase::Input; }
    void BeginFrame() override;

    InputRecorder(std::string file, std::string scene, ScriptStart start);

private:
    bool Write(int extraFrames);
    void NotePressArriving(const PointerEventData& press);
    bool ChangesWhatIsUnder(Vec2 from, Vec2 to) const;
    void ReportChanges();

    std::string file_;
    InputRecording recording_;
    int startWidth_, startHeight_;
    std::string noted_;
    int writtenAt_ = 0;
    int screenshots_ = 0;
    int lateReported_ = 0;
    bool sizeReported_ = false;
    bool writeFailed_ = false;
    bool finished_ = false;
    // The mouse's press of this frame, named as it arrived.
    bool pressArrived_ = false;
    std::string arrivedPath_;
};

}  // namespace stage
