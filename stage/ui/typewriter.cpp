/*
 * Reveals a string on a Text by showing a growing prefix of it, cut between code points. Update
 * adds the frame's time to elapsed, derives the due count from it and shows that prefix; when the
 * count reaches the total, Finish shows the whole text and runs the callbacks. The count is never
 * stored, so a direct write to elapsed, duration or fullText takes effect at the next Update.
 * Counting and cutting share one stepping rule, so they agree on malformed text too.
 */
#include "stage/ui/typewriter.h"

#include <cmath>

#include "stage/core/time.h"
#include "stage/ui/text.h"

namespace stage {

STAGE_REGISTER(Typewriter) {
    t.Field("target", &Typewriter::target);
    t.Field("fullText", &Typewriter::fullText);
    t.Field("duration", &Typewriter::duration);
    t.Field("charsPerSecond", &Typewriter::charsPerSecond);
    t.Field("unscaledTime", &Typewriter::unscaledTime);
    t.Field("onComplete", &Typewriter::onComplete);
    // Play is overloaded, so the cast picks the version without arguments.
    t.Method("Play", static_cast<void (Typewriter::*)()>(&Typewriter::Play));
    t.Method("PlayText", &Typewriter::PlayText);
    t.Method("CaptureText", &Typewriter::CaptureText);
    t.Method("Complete", &Typewriter::Complete);
    t.Method("Skip", &Typewriter::Skip);
    t.Method("Stop", &Typewriter::Stop);
}

namespace Utf8 {
namespace {
bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
// Length of the code point starting at `i`: its lead byte and the continuation bytes after it.
size_t Step(std::string_view text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so three bytes. Stray bytes
    // take one, which keeps the walks advancing.
    size_t want = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 1;
    size_t n = 1;
    // Stops early at a byte that continues nothing, so 0xE4 followed by 'a' counts as two and the
    // 'a' survives.
    while (n < want && i + n < text.size() && Continuation(static_cast<unsigned char>(text[i + n])))
        ++n;
    return n;
}
}  // namespace

int CountCodePoints(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); i += Step(text, i)) ++count;
    return count;
}

size_t PrefixBytes(std::string_view text, int count) {
    size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) i += Step(text, i);
    return i;
}
}  // namespace Utf8

Text* Typewriter::TargetText() const {
    if (Text* t = target.Get()) return t;
    return GetComponent<Text>();
}

void Typewriter::Play() {
    // Must come before Show(0), which blanks the Text and would lose its words.
    if (fullText.empty())
        if (Text* t = TargetText()) fullText = t->text;
    elapsed = 0;
    playing = true;
    Show(0);
}

void Typewriter::Play(const std::string& text, float seconds, std::function<void()> done) {
    fullText = text;
    duration = seconds;
    done_ = std::move(done);
    elapsed = 0;
    playing = true;
    Show(0);
}

void Typewriter::CaptureText() {
    Text* t = TargetText();
    if (!t) return;
    fullText = t->text;
    t->SetText("");
}

int Typewriter::VisibleCount() const {
    int total = TotalCount();
    if (!playing) return total;
    // Ten letters over 2 seconds give 2.5 at 0.5 seconds, so two are shown. With neither pace
    // positive, everything is due at once.
    float due = duration > 0         ? total * elapsed / duration
                : charsPerSecond > 0 ? elapsed * charsPerSecond
                                     : float(total);
    // The small bias keeps a rounding result such as 2.99999 from holding a letter back.
    return std::min(total, std::max(0, int(std::floor(due + 1e-4f))));
}

float Typewriter::Progress() const {
    int total = TotalCount();
    return total > 0 ? float(VisibleCount()) / float(total) : 1.0f;
}

void Typewriter::Show(int count) {
    Text* t = TargetText();
    if (!t) return;
    size_t bytes = Utf8::PrefixBytes(fullText, count);
    // Skips the write on frames that add no letter.
    if (t->text.size() != bytes || t->text.compare(0, bytes, fullText, 0, bytes) != 0)
        t->SetText(fullText.substr(0, bytes));
}

void Typewriter::Update() {
    if (!playing) return;
    elapsed += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    int visible = VisibleCount();
    Show(visible);
    if (visible >= TotalCount()) Finish();
}

void Typewriter::Complete() {
    if (!playing) {
        Show(TotalCount());
        return;
    }
    Finish();
}

void Typewriter::Finish() {
    playing = false;
    Show(TotalCount());
    // Moved out before onComplete runs, because a listener may call Play with a new callback,
    // which must be neither run nor cleared here.
    auto done = std::move(done_);
    done_ = nullptr;
    onComplete.Invoke();
    if (done) done();
}

}  // namespace stage
