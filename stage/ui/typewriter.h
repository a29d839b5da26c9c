#pragma once
// Typewriter: reveals a text on its Text component letter by letter. Letters are UTF-8 code
// points, so Chinese and English texts reveal one character at a time.
//
// The whole text takes `duration` seconds, or, with no duration, `charsPerSecond` sets the
// pace. The fields can be driven directly too: set fullText, duration, elapsed = 0 and
// playing = true to restart it.
#include <functional>
#include <string>
#include <string_view>

#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace stage {

class Text;

namespace Utf8 {
// Number of code points (a malformed byte counts as one).
int CountCodePoints(std::string_view text);
// Bytes taken by the first `count` code points.
size_t PrefixBytes(std::string_view text, int count);
}  // namespace Utf8

class Typewriter : public Component {
    STAGE_COMPONENT(Typewriter, Component)
public:
    // The text shown; the object's own Text when empty.
    Ref<Text> target;
    // The text being revealed.
    std::string fullText;
    // Seconds for the whole text; 0 or less uses charsPerSecond.
    float duration = 0;
    float charsPerSecond = 20;
    // Runs on unscaled time (keeps typing while the game is paused).
    bool unscaledTime = false;
    // Seconds since the reveal started.
    float elapsed = 0;
    bool playing = false;
    // Runs when a reveal completes (by time or by Complete()).
    EventList onComplete;

    // Reveals fullText from the start (the Text's current text when fullText is empty).
    void Play();
    // Reveals `text` over `seconds` (<= 0: at charsPerSecond); `done` runs once at the end.
    void Play(const std::string& text, float seconds, std::function<void()> done = {});
    void PlayText(std::string text) { Play(text, duration); }
    // Moves the Text's current text into fullText and clears what is shown.
    void CaptureText();
    // Shows the whole text at once and completes.
    void Complete();
    void Skip() { Complete(); }
    // Stops where it is, without completing.
    void Stop() { playing = false; }

    bool IsPlaying() const { return playing; }
    int TotalCount() const { return Utf8::CountCodePoints(fullText); }
    // Characters due at the current elapsed time.
    int VisibleCount() const;
    float Progress() const;

protected:
    void Update() override;

private:
    Text* TargetText() const;
    void Show(int count);
    void Finish();

    std::function<void()> done_;
};

}  // namespace stage
