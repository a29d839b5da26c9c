/*
 * Answers which transform of a group is showing, and switches, finds or converts group members.
 * The GetActiveTran overloads rest on GetActiveTranIndex, which takes the first element that
 * passes IsActiveTran; the parent overloads first turn the parent into a list of children. Null
 * and dead elements are skipped throughout the group functions.
 */
#include "game/common/transform_tools.h"

#include "game/common/method_extension_for_transform.h"
#include "stage/ui/canvas_group.h"

namespace wl {

bool TransformTools::IsActiveTran(const stage::Transform* t) {
    if (!t || !t->IsAlive()) return false;
    stage::GameObject* go = t->GetGameObject();
    // Tests the object's own flag, so an inactive ancestor does not make this fail.
    if (!go->ActiveSelf()) return false;
    auto* group = go->GetComponent<stage::CanvasGroup>();
    // The comparison is strict: an alpha of exactly 0.3f counts as not showing.
    return !group || group->alpha > 0.3f;
}

stage::Transform* TransformTools::GetActiveTran(const std::vector<stage::Transform*>& set) {
    int i = GetActiveTranIndex(set);
    return i < 0 ? nullptr : set[size_t(i)];
}

stage::Transform* TransformTools::GetActiveTran(stage::Transform* parent) {
    return GetActiveTran(MethodExtensionForTransform::GetAllChild(parent));
}

int TransformTools::GetActiveTranIndex(const std::vector<stage::Transform*>& set) {
    for (size_t i = 0; i < set.size(); ++i)
        if (IsActiveTran(set[i])) return int(i);
    return -1;
}

int TransformTools::GetActiveTranIndex(stage::Transform* parent) {
    return GetActiveTranIndex(MethodExtensionForTransform::GetAllChild(parent));
}

void TransformTools::SetActiveTran(const std::vector<stage::Transform*>& set, int index) {
    // Calls SetActive on each live element without comparing its state first, unlike the overload
    // that takes a name.
    for (size_t i = 0; i < set.size(); ++i)
        if (stage::GameObject* go = ObjectOf(set[i])) go->SetActive(int(i) == index);
}

stage::Transform* TransformTools::GetTran(const std::vector<stage::Transform*>& set,
                                          const std::string& name) {
    for (stage::Transform* t : set)
        if (stage::GameObject* go = ObjectOf(t); go && go->Name() == name) return t;
    return nullptr;
}

std::vector<stage::GameObject*> TransformTools::Tran2Object(
    const std::vector<stage::Transform*>& set) {
    std::vector<stage::GameObject*> out;
    // Skipped elements leave no gap, so indices can shift: {a, null, b} gives {a, b}, and b moves
    // from 2 to 1.
    for (stage::Transform* t : set)
        if (stage::GameObject* go = ObjectOf(t)) out.push_back(go);
    return out;
}

void TransformTools::SetParent(stage::Transform* child, stage::Transform* parent) {
    if (!child) return;
    if (child->Parent() != parent) child->SetParent(parent, true);
}

}  // namespace wl
