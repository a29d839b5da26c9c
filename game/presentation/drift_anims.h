#pragma once
// Slow scene life: clouds drifting across the screen and back in from the other side
// (Cloud2DMoveAnim), a figure breathing by 1 % (CharacterSampleAnim_idle), and the
// authoring tool that bakes scale into rectangle sizes (ChangeScaleScript).
//
//   {"type": "Cloud2DMoveAnim", "durationMin": 30, "durationMax": 40, "Left2Right": true}
//   {"type": "CharacterSampleAnim_idle", "timeMin": 2, "timeMax": 3}
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/tween/tween.h"

namespace wl {

// Drifts from where it stands to one screen edge (just out of sight) and starts again from
// the other; a pass part-way across takes the same part of the drift time.
class Cloud2DMoveAnim : public stage::Component {
    STAGE_COMPONENT(Cloud2DMoveAnim, stage::Component)
public:
    float durationMin = 15;
    float durationMax = 15;
    bool AutoStart = true;
    bool Left2Right = true;
    stage::Vec3 leftPos;
    stage::Vec3 rightPos;

    void Play();

protected:
    void Start() override;

private:
    stage::Tween tweener;
    unsigned loop_ = 0;
};

// Grows to `sizeMax` and shrinks to `sizeMin` in turns, moving up and down so that its
// bottom edge stays put.
class CharacterSampleAnim_idle : public stage::Component {
    STAGE_COMPONENT(CharacterSampleAnim_idle, stage::Component)
public:
    float sizeMin = 0.99f;
    float sizeMax = 1.01f;
    float timeMin = 10;
    float timeMax = 15;
    // UI height; negative: the rectangle's own, taken on start.
    float height = -1;
    float origionY = 0;

    void Scale1();
    void Scale2();

protected:
    void Start() override;

private:
    void Breathe(float size, bool grow);
};

// Authoring: multiplies rectangle sizes by their scales (down the hierarchy) and sets the
// scales to 1, so the look stays and the layout is plain.
class ChangeScaleScript : public stage::Component {
    STAGE_COMPONENT(ChangeScaleScript, stage::Component)
public:
    stage::Ref<stage::RectTransform> rootTran;

    void ChangeScale();
    void ChangeScale(stage::RectTransform* rect);
    void ChangeScale2(stage::RectTransform* rect, stage::Vec3 parentScale);

private:
    stage::RectTransform* tempTran = nullptr;
};

}  // namespace wl
