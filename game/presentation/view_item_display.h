#pragma once
// Shows and hides one object (with its own canvas group) by the preset pair of its
// DisplayAnimType. It keeps the tweens of the last show or hide and kills them, without
// completing, at the next one, so only the latest request finishes and calls
// finishDelegate. It also switches the object's particle effects.
#include <string>
#include <vector>

#include "game/presentation/view_item.h"
#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/render/particle_system.h"

namespace wl {

class ViewItemDisplay : public stage::Component {
    STAGE_COMPONENT(ViewItemDisplay, stage::Component)
public:
    // Built on creation: the own object as the only item.
    ViewItem viewItem;
    int currentIndex = 0;  // counts show calls
    bool HideAtStart = true;
    bool ShowAtStart = false;
    bool AutoGetItems = true;
    DisplayAnimType displayAnimType = DisplayAnimType::Scale;
    stage::EventList finishDelegate;
    float delayTime = 0;
    // Delay of the default appear sound; negative: no sound.
    float SoundDelayTime = 0.1f;
    // Played at once instead of the default sound when set.
    std::string SoundName;
    bool playNextGroupWhenFinish = true;
    // The tweens of the last show or hide (dead handles where an item made none).
    std::vector<stage::Tween> tweeners;
    // Switched with the display; every particle system of the subtree when left empty.
    std::vector<stage::Ref<stage::ParticleSystem>> particles;

    bool isShowing();

    // Show(0), then ShowParticle after 1 s.
    void Show();
    void Show(float delayOffset);
    void ShowImmediately();
    // Hides and switches the particles off at once.
    void Hide();
    void Hide(float delayOffset);
    void HideImmediately();
    void ShowParticle();
    void ClearHistory();

    void Init();
    void ShowNext(bool instantAnimation, float delayOffset);
    void HideNext(bool instantAnimation, float delayOffset);
    void End();
    void HideEnd();
    void ColliderEnable(stage::Transform* parent, bool enable) {
        ViewItemTools::ColliderEnable(parent, enable);
    }
    stage::Tween PlayAnimation(const ItemInfo& itemInfo, const UIAnimSetting& animation,
                               float delay, bool instantAnimation) {
        return ViewItemTools::PlayAnimation(itemInfo, animation, delay, instantAnimation);
    }
    stage::CanvasGroup* GetCanvasGroup(stage::GameObject* go) {
        return ViewItemTools::GetCanvasGroup(go);
    }
    stage::CanvasGroup* GetCanvasGroup(stage::Transform* t) {
        return ViewItemTools::GetCanvasGroup(t);
    }

protected:
    void Awake() override;

private:
    void StopParticles();
    // Every tween of the last show or hide; tweeners holds each item's last-ending one.
    std::vector<stage::Tween> running_;
};

}  // namespace wl
