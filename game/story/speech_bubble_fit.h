#pragma once
// Sizes a speech bubble to its words. The texts among its direct children (active ones with
// words, in child order) are stacked from the top of the picture's text area, `gap` apart,
// each as tall as its wrapped lines; the bubble grows upwards (its bottom edge and tail stay)
// when they need more than the text area of its authored height, and never shrinks below it.
// A bubble with one text shows it centred in the text area. Laid out again whenever a text,
// its width or its active state changes.
//   {"type": "SpeechBubbleFit", "textTop": 0.12, "textBottom": 0.667, "gap": 10}
#include <string>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class SpeechBubbleFit : public stage::Component {
    STAGE_COMPONENT(SpeechBubbleFit, stage::Component)
public:
    // The picture's text area, as parts of the bubble's height from its top.
    float textTop = 0.12f;
    float textBottom = 0.667f;
    // Space between two texts, UI units.
    float gap = 10;

    // Lays the texts out now.
    void Fit();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // What the layout was made for: the texts, their widths and states.
    std::string Key() const;
    std::string key_;
    float authoredHeight_ = -1;
    float authoredY_ = 0;
};

}  // namespace wl
