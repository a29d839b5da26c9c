#pragma once
// Alpha, pointer blocking and interactability for a UI subtree. Groups above an object
// multiply their alphas and AND their flags, up to and including the first group with
// ignoreParentGroups.
#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/render/canvas_parts.h"

namespace stage {

class GameObject;

class CanvasGroup : public CanvasFade {
    STAGE_COMPONENT(CanvasGroup, CanvasFade)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float FadeAlpha() const override { return alpha; }
    bool FadeBlocksRaycasts() const override { return blocksRaycasts; }
    bool IgnoresParentFades() const override { return ignoreParentGroups; }

    // For `object`: the product of the alphas of the enabled groups on it and above it.
    static float EffectiveAlpha(const GameObject* object);
    // False when an enabled group on it or above has blocksRaycasts off.
    static bool BlocksRaycasts(const GameObject* object);
    // False when an enabled group on it or above has interactable off.
    static bool Interactable(const GameObject* object);
};

}  // namespace stage
