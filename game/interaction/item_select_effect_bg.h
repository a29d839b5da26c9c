#pragma once
// The shared highlight drawn behind the selected button of a list. One per scene, made on
// first use from the template "ItemSelectEffectBGTemplate" (a frame that stretches over the
// button it marks); Show() moves it behind a new button's content with a click sound and a
// small burst of stars.
#include "stage/core/component.h"
#include "stage/core/math.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

class ItemSelectEffectBG : public stage::Component {
    STAGE_COMPONENT(ItemSelectEffectBG, stage::Component)
public:
    static constexpr const char* kTemplate = "ItemSelectEffectBGTemplate";
    static constexpr float kParticleDelay = 0.1f;

    // The scene's highlight, made when there is none (null when the template is missing).
    static ItemSelectEffectBG* Instance();

    // Behind `parent`'s other children, centred, scale 1, with the sound and the stars.
    void Show(stage::Transform* parent);
    // The same without sound or stars (marking what was chosen before).
    void Place(stage::Transform* parent);
    // The same, then at the world `position`.
    void Show(stage::Transform* parent, stage::Vec3 position);
    void ShowParticle();

private:
    static inline stage::Ref<ItemSelectEffectBG> instance;
};

}  // namespace wl
