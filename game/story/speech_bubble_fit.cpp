/*
 * Grows a bubble to fit the texts shown in it and stacks them inside, starting from the height and
 * position read in Start. After that, LateUpdate compares a key built from the child texts with
 * the key of the last layout and calls Fit only when they differ. Nothing is laid out until a
 * positive starting height has been read.
 */
#include "game/story/speech_bubble_fit.h"

#include <algorithm>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"
#include "stage/ui/text.h"

namespace wl {

STAGE_REGISTER(SpeechBubbleFit) {
    t.Field("textTop", &SpeechBubbleFit::textTop)
        .Field("textBottom", &SpeechBubbleFit::textBottom)
        .Field("gap", &SpeechBubbleFit::gap);
    t.Method("Fit", &SpeechBubbleFit::Fit);
}

namespace {
std::vector<stage::Text*> Shown(stage::GameObject* bubble) {
    std::vector<stage::Text*> out;
    for (stage::GameObject* child : bubble->Children()) {
        if (!child->IsAlive() || !child->ActiveSelf()) continue;
        auto* text = child->GetComponent<stage::Text>();
        if (text && !text->text.empty()) out.push_back(text);
    }
    return out;
}
}  // namespace

void SpeechBubbleFit::Start() {
    auto* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    // Read before the first Fit overwrites them, so later layouts measure from the same base and
    // growth does not add up.
    authoredHeight_ = rect->sizeDelta.y;
    authoredY_ = rect->AnchoredPosition().y;
    Fit();
}

std::string SpeechBubbleFit::Key() const {
    std::string key;
    for (stage::GameObject* child : GetGameObject()->Children()) {
        auto* text = child->GetComponent<stage::Text>();
        if (!text) continue;
        key += child->ActiveSelf() ? '1' : '0';
        // Whole units only: a shown text 180.4 wide saying "Hi" gives "1180Hi" and a line break.
        key += std::to_string(int(child->GetRectTransform()->sizeDelta.x));
        key += text->text;
        key += '\n';
    }
    return key;
}

void SpeechBubbleFit::LateUpdate() {
    if (authoredHeight_ > 0 && Key() != key_) Fit();
}

void SpeechBubbleFit::Fit() {
    auto* rect = GetGameObject()->GetRectTransform();
    if (!rect || authoredHeight_ <= 0) return;
    // Stored before the return for an empty list, so a bubble without words is not laid out again
    // each frame.
    key_ = Key();
    const std::vector<stage::Text*> texts = Shown(GetGameObject());
    std::vector<float> heights;
    float needed = 0;
    for (stage::Text* t : texts) {
        const float h = std::max(t->PreferredHeight(), float(t->fontSize));
        heights.push_back(h);
        needed += h;
    }
    if (texts.empty()) return;
    needed += gap * float(texts.size() - 1);
    // The floor keeps the division below from meeting a zero or negative share.
    const float area = std::max(textBottom - textTop, 0.05f);
    // With an authored height of 200, the default fields and texts 60 and 70 tall, needed is 140,
    // the height becomes 140 / 0.547, about 256, and the bubble moves up by 28.
    const float height = std::max(authoredHeight_, needed / area);
    // The bottom edge stays where it was authored.
    rect->sizeDelta.y = height;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, authoredY_ + (height - authoredHeight_) / 2});
    // The block of texts centred in the text area (local y from the bubble's centre).
    const float areaTop = height * (0.5f - textTop);
    const float areaBottom = height * (0.5f - textBottom);
    // The top of the stack, with y pointing up; each text is then placed by its centre, half its
    // height lower.
    float y = (areaTop + areaBottom) / 2 + needed / 2;
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* r = texts[i]->GetGameObject()->GetRectTransform();
        r->sizeDelta.y = heights[i];
        r->SetAnchoredPosition({r->AnchoredPosition().x, y - heights[i] / 2});
        y -= heights[i] + gap;
    }
}

}  // namespace wl
