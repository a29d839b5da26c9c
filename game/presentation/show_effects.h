#pragma once
// Reveals: a new item rising out of a spinning halo (ItemShowAnim), an object appearing or
// vanishing in a puff of smoke (DisplayWithSmoke), a flip-book that cycles its pictures
// (LoopDisplayItem) and fades of the sprite renderers of a subtree (SpriteRendererShowHide).
//
//   {"type": "ItemShowAnim", "image": "Canvas/NewItem/Picture"}
//   {"type": "DisplayWithSmoke", "targetTran": "Canvas/Hat", "smokeParticle": "Canvas/Smoke",
//    "finMsg": {"TargetGO": "Logic", "MessageName": "HatShown"}}
//   {"type": "LoopDisplayItem", "time": 0.1}                 the children, 0.1 s each
//   {"type": "SpriteRendererShowHide", "time": 0.5}
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/render/particle_system.h"

namespace wl {

class ItemShowAnim : public stage::Component {
    STAGE_COMPONENT(ItemShowAnim, stage::Component)
public:
    // The revealed picture: rises 150 units and settles back.
    stage::Ref<stage::Transform> image;

    // Fades the object in, spins the halo (the first UIRotate in the subtree), lifts the
    // picture; after 2 s the halo stops and the level-up sound plays.
    void Show();
    void EndShow();
};

class DisplayWithSmoke : public stage::Component {
    STAGE_COMPONENT(DisplayWithSmoke, stage::Component)
public:
    // Seconds from the puff to the fade, and to the finish message.
    static constexpr float kFadeDelay = 1;
    static constexpr float kFinishDelay = 2;

    stage::Ref<stage::Transform> targetTran;
    MyMessage finMsg;
    stage::Ref<stage::ParticleSystem> smokeParticle;

    // The puff: the magic sound and the smoke played again from its start.
    void ShowSmokeParticle();
    // The puff, then the target fades in (SmokeHide: out) over 0.2 s, then finMsg. Called
    // again within the second, the later call's fade is the one that runs.
    void SmokeShow();
    void SmokeHide();

private:
    void Smoke(float alpha);
    unsigned run_ = 0;
};

class LoopDisplayItem : public stage::Component {
    STAGE_COMPONENT(LoopDisplayItem, stage::Component)
public:
    // The pictures, in order; the children when empty.
    std::vector<stage::Ref<stage::Transform>> tranArray;
    int currentIndex = 0;
    // Seconds each picture shows.
    float time = 0.1f;

    // Hides the current picture, shows the next and calls itself again after `time`.
    void ShowNext();

protected:
    void Start() override;
};

class SpriteRendererShowHide : public stage::Component {
    STAGE_COMPONENT(SpriteRendererShowHide, stage::Component)
public:
    float time = 0.5f;

    // Fades every sprite renderer of the subtree to alpha 1 (Hide: 0) over `time`.
    void Show();
    void Hide();
    void ShowImmediately();
    void HideImmediately();

private:
    void FadeAll(float alpha, float duration);
};

}  // namespace wl
