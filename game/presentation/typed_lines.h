#pragma once
// Lines typed out one after another (a preview screen's text): line k starts `interval`
// seconds after line k-1. Each line is a Typewriter over a Text that a localized item fills,
// so the line types the words of the app language; a line stays hidden (its canvas group at
// alpha 0) until its turn. A press on this object's raycast area shows every line whole at
// once, started or not, and the ones not yet due are not typed again.
//   {"type": "TypedLines", "lines": [{"object": "Preview/Line0", "component": "Typewriter"}, ...],
//    "interval": 1}
#include <vector>

#include "stage/input/pointer_events.h"
#include "stage/ui/typewriter.h"

namespace wl {

class TypedLines : public stage::Component, public stage::PointerDownHandler {
    STAGE_COMPONENT(TypedLines, stage::Component)
public:
    std::vector<stage::Ref<stage::Typewriter>> lines;
    float interval = 1;

    void Play();
    // Every line whole at once.
    void ShowAll();
    bool AllShown() const;
    void OnPointerDown(stage::PointerEventData& e) override;

private:
    void StartLine(size_t k);
    std::vector<bool> started_;
};

}  // namespace wl
