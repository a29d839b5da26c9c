#pragma once
// Small components the engine's demo scene is wired with.
//
// DemoOverlapTint: tints its object's sprite renderer (or graphic) while a trigger overlaps
// one of its colliders, shows `highlight` meanwhile and swaps the label's text.
//
// DemoControls: counts clicks on a label (method "CountClick") and shows a value as a fill
// and a percentage (method "ShowValue", e.g. from a slider's onValueChanged); at start it
// shows the slider's value.
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"
#include "stage/physics2d/collider2d.h"

namespace stage {
class Text;
class Image;
class Slider;
}  // namespace stage

namespace demo {

class DemoOverlapTint : public stage::Component, public stage::TriggerHandler2D {
    STAGE_COMPONENT(DemoOverlapTint, stage::Component)
public:
    stage::Color overlapColor{0.55f, 1.0f, 0.7f, 1};
    stage::Ref<stage::GameObject> highlight;
    stage::Ref<stage::Text> label;
    std::string idleText;
    std::string overlapText;

    // Triggers overlapping now.
    int Overlaps() const { return overlaps_; }

    void OnTriggerEnter2D(stage::Collider2D* other) override;
    void OnTriggerExit2D(stage::Collider2D* other) override;

protected:
    void Awake() override;

private:
    void Show();
    bool SetTint(const stage::Color& c);

    int overlaps_ = 0;
    stage::Color base_ = stage::Color::White();
};

class DemoControls : public stage::Component {
    STAGE_COMPONENT(DemoControls, stage::Component)
public:
    stage::Ref<stage::Text> clickLabel;
    // Shown before the count.
    std::string clickText = "Clicks: ";
    stage::Ref<stage::Slider> slider;
    stage::Ref<stage::Image> valueFill;
    stage::Ref<stage::Text> valueLabel;

    int Clicks() const { return clicks_; }
    void CountClick();
    // Shows 0..1 as the fill amount and as a whole percentage.
    void ShowValue(float value);

protected:
    void Start() override;

private:
    int clicks_ = 0;
};

}  // namespace demo
