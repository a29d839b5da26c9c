/*
 * Reveals typewriter lines one after another. Play resets started_, hides the lines, starts the
 * first and queues a StartLine call for the rest at multiples of the interval; ShowAll starts and
 * completes them at once. Both paths meet in StartLine, which ignores a line already marked, so a
 * delayed call arriving after ShowAll does nothing.
 */
#include "game/presentation/typed_lines.h"

#include "game/common/my_delay_invoke.h"
#include "game/presentation/ui_effects.h"
#include "stage/ui/text.h"

namespace wl {

STAGE_REGISTER(TypedLines) {
    t.Field("lines", &TypedLines::lines).Field("interval", &TypedLines::interval);
    t.Method("Play", &TypedLines::Play).Method("ShowAll", &TypedLines::ShowAll);
}

void TypedLines::Play() {
    started_.assign(lines.size(), false);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k]) MyUGUI::FadeImmediate(lines[k]->GetGameObject(), 0.0f);
        if (k == 0)
            StartLine(0);
        else
            MyDelayInvoke::Run(interval * float(k), [this, k] { StartLine(k); }, this);
    }
}

void TypedLines::StartLine(size_t k) {
    if (k >= started_.size() || started_[k]) return;
    // Marked before the null test, so an empty slot counts as started and cannot keep AllShown
    // false.
    started_[k] = true;
    stage::Typewriter* line = lines[k].Get();
    if (!line) return;
    MyUGUI::FadeImmediate(line->GetGameObject(), 1.0f);
    line->fullText.clear();
    line->CaptureText();
    line->Play();
}

void TypedLines::ShowAll() {
    if (started_.size() != lines.size()) started_.assign(lines.size(), false);
    for (size_t k = 0; k < lines.size(); ++k) {
        StartLine(k);
        if (lines[k]) lines[k]->Complete();
    }
}

bool TypedLines::AllShown() const {
    if (started_.size() != lines.size()) return false;
    for (size_t k = 0; k < lines.size(); ++k)
        if (!started_[k] || (lines[k] && lines[k]->IsPlaying())) return false;
    return true;
}

void TypedLines::OnPointerDown(stage::PointerEventData&) { ShowAll(); }

}  // namespace wl
