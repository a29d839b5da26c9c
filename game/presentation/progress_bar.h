#pragma once
// The scene's progress bar and its filled-image variant. Mini-games reach the scene's bar
// through ProgressBar::Instance() and drive it with ShowWithZero(), UpdateValue(value,
// duration) and Hide(false); Show(time) runs a timed fill by itself.
//
// The bar is shown and hidden by the ViewItemDisplay on its object (added when missing) and
// switches every particle system below it with the display.
#include <vector>

#include "game/common/once.h"
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/render/particle_system.h"
#include "stage/tween/tween.h"
#include "stage/ui/image.h"
#include "stage/ui/slider.h"

namespace wl {

class ViewItemDisplay;

class ProgressBar : public stage::Component {
    STAGE_COMPONENT(ProgressBar, stage::Component)
public:
    stage::Ref<stage::Slider> slider;
    // Every particle system below the bar, collected at start.
    std::vector<stage::Ref<stage::ParticleSystem>> particleSystems;
    // Registers the bar as Instance() on creation.
    bool IsInstance = false;
    bool isShowing = false;
    // The running value tween.
    stage::Tween tweener;

    // The scene's bar (null when none registered or it was destroyed).
    static ProgressBar* Instance() { return instance_.Get(); }

    // False when already showing; otherwise shows the bar and its particles.
    virtual bool Show();
    // Shows a hidden bar from 0; a bar already showing keeps its value.
    virtual void ShowWithZero();
    // Kills the value tweens.
    virtual void Stop();
    // Tweens the value linearly to `value` over `duration` and keeps the tween.
    virtual void UpdateValue(float value, float duration);
    // Completes the running value tween at once, then hides a showing bar and its particles.
    virtual void Hide(bool check);
    // ShowWithZero, fill to 1 over `time`, then Hide(false) unless the bar was hidden or
    // shown for a time again meanwhile.
    virtual void Show(float time);

protected:
    void Awake() override;
    void Start() override;

    ViewItemDisplay* Display();

private:
    void CollectParticles();
    Once collected_;
    // Counts timed shows and hides; a timed show's hide runs only while it is the latest.
    int timedShow_ = 0;
    static inline stage::Ref<ProgressBar> instance_;
};

// The fill of a bar drawn with a filled image.
class ProgressBarDisplay : public stage::Component {
    STAGE_COMPONENT(ProgressBarDisplay, stage::Component)
public:
    stage::Ref<stage::Image> fill;
    // Authoring value only.
    float value = 0;

    // Tweens the fill amount linearly over `time`, or sets it at once when `time` is 0.
    // Returns the tween (a dead handle when set at once or without a fill).
    stage::Tween UpdateValue(float value, float time);
    // Kills the fill's tweens.
    void Set0();
};

// A bar drawn with a ProgressBarDisplay, optionally with a head picture riding on it from
// headImgStartPos to headImgEndPos.
class ProgressBar2 : public ProgressBar {
    STAGE_COMPONENT(ProgressBar2, ProgressBar)
public:
    stage::Ref<ProgressBarDisplay> display;
    stage::Ref<stage::Transform> headImg;
    stage::Ref<stage::Transform> headImgStartPos;
    stage::Ref<stage::Transform> headImgEndPos;
    // Invoked by UpdateValue, at most once per 0.5 s.
    stage::EventList valueChangeEvent;

    void ShowWithZero() override;
    void UpdateValue(float value, float duration) override;
    void Hide(bool check) override;
};

}  // namespace wl
