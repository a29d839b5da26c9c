/*
 * Turns trigger overlaps, clicks and a slider's value into colours and text on other objects. In
 * the overlap component the trigger callbacks only change a count, and Show then derives the tint,
 * the highlight and the label from that count. In the controls component a click raises a counter
 * and a value is passed straight to the fill and label. References left unset are skipped, so a
 * scene may wire just some of them.
 */
#include "demo/demo_helpers.h"

#include <cmath>

#include "stage/core/log.h"
#include "stage/render/sprite_renderer.h"
#include "stage/ui/image.h"
#include "stage/ui/slider.h"
#include "stage/ui/text.h"

namespace demo {

using namespace stage;

STAGE_REGISTER(DemoOverlapTint) {
    t.Field("overlapColor", &DemoOverlapTint::overlapColor);
    t.Field("highlight", &DemoOverlapTint::highlight);
    t.Field("label", &DemoOverlapTint::label);
    t.Field("idleText", &DemoOverlapTint::idleText);
    t.Field("overlapText", &DemoOverlapTint::overlapText);
}

STAGE_REGISTER(DemoControls) {
    t.Field("clickLabel", &DemoControls::clickLabel);
    t.Field("clickText", &DemoControls::clickText);
    t.Field("slider", &DemoControls::slider);
    t.Field("valueFill", &DemoControls::valueFill);
    t.Field("valueLabel", &DemoControls::valueLabel);
    t.Method("CountClick", &DemoControls::CountClick);
    t.Method("ShowValue", &DemoControls::ShowValue);
}

// ---- DemoOverlapTint ----

void DemoOverlapTint::Awake() {
    // Looks for the sprite renderer first, in the same order as SetTint, so the saved colour comes
    // from the component that is tinted later. With neither present, base_ stays white.
    if (auto* sprite = GetComponent<SpriteRenderer>())
        base_ = sprite->color;
    else if (auto* graphic = GetComponent<Graphic>())
        base_ = graphic->color;
    else
        Log::Warning("DemoOverlapTint: '" + GetGameObject()->Path() +
                     "' has no sprite renderer or graphic to tint");
    // Puts the highlight and label in their idle state at once, whatever the scene had them show.
    Show();
}

bool DemoOverlapTint::SetTint(const Color& c) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->color = c;
        return true;
    }
    if (auto* graphic = GetComponent<Graphic>()) {
        graphic->color = c;
        return true;
    }
    return false;
}

void DemoOverlapTint::Show() {
    // A count is needed because triggers can overlap together: with two inside, one leaving gives
    // 1 and the tint stays.
    bool over = overlaps_ > 0;
    SetTint(over ? overlapColor : base_);
    if (GameObject* h = highlight.Get()) h->SetActive(over);
    if (Text* t = label.Get()) t->SetText(over ? overlapText : idleText);
}

void DemoOverlapTint::OnTriggerEnter2D(Collider2D*) {
    ++overlaps_;
    Show();
}

void DemoOverlapTint::OnTriggerExit2D(Collider2D*) {
    // Stops at zero. An exit without a matching enter would otherwise give -1, and the next enter
    // would only reach 0 and show no tint.
    if (overlaps_ > 0) --overlaps_;
    Show();
}

// ---- DemoControls ----

void DemoControls::Start() {
    // Without a slider the fill and value label keep what the scene gave them until ShowValue is
    // called.
    if (Slider* s = slider.Get()) ShowValue(s->NormalizedValue());
    if (Text* t = clickLabel.Get()) t->SetText(clickText + std::to_string(clicks_));
}

void DemoControls::CountClick() {
    ++clicks_;
    if (Text* t = clickLabel.Get()) t->SetText(clickText + std::to_string(clicks_));
}

void DemoControls::ShowValue(float value) {
    value = Mathf::Clamp01(value);
    if (Image* fill = valueFill.Get()) fill->SetFillAmount(value);
    // Rounds to the nearest percent: 0.346 gives 34.6 and shows "35%", where a plain cast would
    // show "34%".
    if (Text* t = valueLabel.Get()) t->SetText(std::to_string(int(std::lround(value * 100))) + "%");
}

}  // namespace demo
