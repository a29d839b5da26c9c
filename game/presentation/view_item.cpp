/*
 * Supplies the item data and shared steps behind animated groups of UI objects. Capturing records
 * an object's position, rotation, scale and alpha as its rest state; PlayAnimation later passes
 * these to the move, rotate, scale and fade samplers and returns the tween that ends last, for
 * callers to chain on. Capture therefore has to run while the items are at rest. Other helpers map
 * an animation type to its pair of presets and switch colliders or particles across a subtree.
 */
#include "game/presentation/view_item.h"

#include <algorithm>

#include "game/presentation/default_ui_anim.h"
#include "game/presentation/ui_animator_sample.h"
#include "game/presentation/view_display.h"
#include "stage/physics2d/collider2d.h"
#include "stage/render/particle_system.h"

namespace wl {

STAGE_REGISTER(ItemInfo) {
    t.Field("go", &ItemInfo::go);
    t.Field("startPosition", &ItemInfo::startPosition);
    t.Field("startRotation", &ItemInfo::startRotation);
    t.Field("startScale", &ItemInfo::startScale);
    t.Field("startAlpha", &ItemInfo::startAlpha);
}

STAGE_REGISTER(ViewItem) {
    t.Field("itemObjects", &ViewItem::itemObjects);
    t.Field("itemInfos", &ViewItem::itemInfos);
    t.Field("inAnim", &ViewItem::inAnim);
    t.Field("outAnim", &ViewItem::outAnim);
}

ItemInfo ItemInfo::Capture(stage::GameObject* go) {
    ItemInfo info;
    // A null object gives an entry with no `go`, for which PlayAnimation returns an empty tween
    // and which DropDestroyed removes.
    if (!go) return info;
    stage::Transform* t = go->GetTransform();
    info.go = go;
    info.startPosition = UIAnimatorSample::UIPosition(t);
    info.startRotation = t->LocalEulerAngles();
    info.startScale = t->LocalScale();
    // Adds a CanvasGroup to an object that has none, so capturing can change the object.
    info.startAlpha = go->GetOrAddComponent<stage::CanvasGroup>()->alpha;
    return info;
}

void ViewItem::Capture() {
    // Starts afresh, so a second capture takes the items' current pose as the rest pose, even one
    // halfway through a tween. Dead objects are skipped, so indices here need not match those of
    // itemObjects.
    itemInfos.clear();
    for (const auto& o : itemObjects)
        if (o) itemInfos.push_back(ItemInfo::Capture(o.Get()));
}

void ViewItem::DropDestroyed() {
    // The order is kept, and callers that stagger by index close the gap: with the second of three
    // items gone, the third starts one step earlier.
    std::erase_if(itemInfos, [](const ItemInfo& i) { return !i.go; });
    std::erase_if(itemObjects, [](const stage::Ref<stage::GameObject>& o) { return !o; });
}

void ViewItemTools::PresetsOf(DisplayAnimType type, UIAnimSetting& in, UIAnimSetting& out) {
    using D = DefaultUIAnim;
    switch (type) {
        // The numbering is crossed: Move takes the presets ending in 2 and Move2 those without,
        // matching defaultAnimIndex 0 and 1 in ViewDisplay.
        case DisplayAnimType::Move:
            in = D::MoveInAnim2();
            out = D::MoveOutAnim2();
            return;
        case DisplayAnimType::Move2:
            in = D::MoveInAnim();
            out = D::MoveOutAnim();
            return;
        case DisplayAnimType::MoveUp:
            in = D::MoveUpInAnim();
            out = D::MoveUpOutAnim();
            return;
        case DisplayAnimType::MoveDown:
            in = D::MoveDownInAnim();
            out = D::MoveDownOutAnim();
            return;
        case DisplayAnimType::MoveRight:
            in = D::ListMoveInRightAnim();
            out = D::ListMoveOutRightAnim();
            return;
        case DisplayAnimType::Fade:
            in = D::FadeInAnim();
            out = D::FadeOutAnim();
            return;
        case DisplayAnimType::FadeFast:
            in = D::FadeFastInAnim();
            out = D::FadeFastOutAnim();
            return;
        // Leaves the switch to share the scale presets below with values outside the enum.
        case DisplayAnimType::Scale:
            break;
    }
    in = D::ScaleInAnim();
    out = D::ScaleOutAnim();
}

stage::Tween ViewItemTools::PlayAnimation(const ItemInfo& itemInfo, const UIAnimSetting& animation,
                                          float delayTime, bool instantAnimation,
                                          std::vector<stage::Tween>* made) {
    stage::GameObject* go = itemInfo.go.Get();
    if (!go) return {};
    stage::Transform* target = go->GetTransform();
    const stage::Tween parts[] = {
        UIAnimatorSample::Move(target, itemInfo.startPosition, animation, instantAnimation),
        UIAnimatorSample::Rotate(target, itemInfo.startRotation, animation, instantAnimation),
        UIAnimatorSample::Scale(target, itemInfo.startScale, animation, instantAnimation),
        UIAnimatorSample::Fade(target, itemInfo.startAlpha, animation, instantAnimation),
    };
    stage::Tween chosen;
    float chosenEnd = 0;
    for (stage::Tween tween : parts) {
        if (!tween.IsAlive()) continue;
        // Takes each live part, not just the one returned, so that an interrupt can also kill
        // those that end earlier.
        if (made) made->push_back(tween);
        // Adds to the preset's delay. With delayTime 0.25, a move of delay 0.2 and duration 0.5
        // ends at 0.95 and a fade of delay 0 and duration 0.6 at 0.85, so the move is returned. On
        // a tie the earlier entry of `parts` stays chosen.
        tween.SetDelay(tween.Delay() + delayTime);
        float end = tween.Delay() + tween.Duration(true);
        if (!chosen.IsAlive() || end > chosenEnd) {
            chosen = tween;
            chosenEnd = end;
        }
    }
    return chosen;
}

void ViewItemTools::ColliderEnable(stage::Transform* parent, bool enable) {
    if (!parent) return;
    stage::GameObject* go = parent->GetGameObject();
    for (stage::Collider2D* c : go->GetComponents<stage::Collider2D>()) c->SetEnabled(enable);
    for (stage::GameObject* child : go->Children()) {
        // A child with its own ViewDisplay is skipped with everything below it, because that panel
        // switches its own colliders. The check covers children only: the object passed in is
        // switched even if it has a ViewDisplay.
        if (!child->IsAlive() || child->GetComponent<ViewDisplay>()) continue;
        ColliderEnable(child->GetTransform(), enable);
    }
}

stage::CanvasGroup* ViewItemTools::GetCanvasGroup(stage::GameObject* go) {
    // Null in gives null out, so callers that use the result directly must pass a live object.
    return go ? go->GetOrAddComponent<stage::CanvasGroup>() : nullptr;
}

stage::CanvasGroup* ViewItemTools::GetCanvasGroup(stage::Transform* t) {
    return t ? GetCanvasGroup(t->GetGameObject()) : nullptr;
}

void ViewItemTools::PlayParticles(stage::GameObject* root) {
    if (!root) return;
    // Unlike ColliderEnable, this does not stop at a nested ViewDisplay, so particles of panels
    // inside this one are started too.
    for (stage::ParticleSystem* p : root->GetComponentsInChildren<stage::ParticleSystem>())
        p->Play();
}

void ViewItemTools::StopParticles(stage::GameObject* root) {
    if (!root) return;
    for (stage::ParticleSystem* p : root->GetComponentsInChildren<stage::ParticleSystem>())
        p->Stop();
}

}  // namespace wl
