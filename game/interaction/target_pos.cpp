/*
 * Registers the two markers, creates objects that carry a TargetPos, and moves a marker up its
 * hierarchy when it wakes with Auto2Root set.
 */
#include "game/interaction/target_pos.h"

namespace wl {

STAGE_REGISTER(TargetPos) {
    t.Field("Auto2Root", &TargetPos::Auto2Root)
        .Field("radius", &TargetPos::radius)
        .Field("alwaysDisplay", &TargetPos::alwaysDisplay);
}
STAGE_REGISTER(Mark) {}

stage::GameObject* TargetPos::CreateTargetPosGO() {
    stage::GameObject* go = stage::GameObject::Create("targetPos");
    go->AddComponent<TargetPos>();
    return go;
}

stage::Transform* TargetPos::CreateNewTran(const std::string& name, stage::Transform* parent) {
    stage::GameObject* go = stage::GameObject::Create(name);
    go->GetTransform()->SetParent(parent, false);
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    // Auto2Root is off by default, so Awake() leaves the new object under the given parent.
    go->AddComponent<TargetPos>();
    return go->GetTransform();
}

void TargetPos::Awake() {
    if (!Auto2Root) return;
    stage::GameObject* top = GetGameObject()->Root();
    // A top object is its own root and must not become its own child. Otherwise Top/A/Marker
    // becomes Top/Marker.
    if (top && top != GetGameObject()) GetGameObject()->SetParent(top, true);
}

}  // namespace wl
