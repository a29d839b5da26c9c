/*
 * Searches, fills and empties transform hierarchies. Most listing and picking of direct children
 * goes through GetAllChild, and the deep searches go through Descendants; both leave out objects
 * that are no longer alive. A null transform gives null or an empty list, so calls can be chained
 * without a check between them. The returned lists are copies made at the time of the call and do
 * not follow later changes.
 */
#include "game/common/method_extension_for_transform.h"

#include "stage/core/log.h"
#include "stage/core/random.h"

namespace wl {
namespace {

using stage::GameObject;
using stage::Transform;

// Descendants of `go` in order, `go` excluded.
void CollectDescendants(const GameObject* go, std::vector<Transform*>& out) {
    for (GameObject* child : go->Children()) {
        // Skipping a dead child also skips everything below it.
        if (!child->IsAlive()) continue;
        // Added before the recursion, which puts each parent ahead of its own children.
        out.push_back(child->GetTransform());
        CollectDescendants(child, out);
    }
}

std::vector<Transform*> Descendants(Transform* t) {
    std::vector<Transform*> out;
    if (t) CollectDescendants(t->GetGameObject(), out);
    return out;
}

}  // namespace

std::string MethodExtensionForTransform::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

Transform* MethodExtensionForTransform::GetRoot(Transform* t) {
    // The loop below reads t->Parent(), so null must leave here.
    if (!t) return nullptr;
    while (Transform* p = t->Parent()) t = p;
    return t;
}

Transform* MethodExtensionForTransform::AddChild(Transform* t, const std::string& name) {
    if (!t) return nullptr;
    Transform* child = GameObject::Create(name, t->GetGameObject())->GetTransform();
    child->SetLocalScale({1, 1, 1});
    child->SetLocalPosition({0, 0, 0});
    return child;
}

stage::RectTransform* MethodExtensionForTransform::AddChildRect(Transform* t,
                                                                const std::string& name) {
    if (!t) return nullptr;
    // The kind is given at creation because a plain object cannot become a UI object later.
    GameObject* go = GameObject::Create(name, t->GetGameObject(), stage::ObjectKind::Rect);
    stage::RectTransform* rect = go->GetRectTransform();
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
    return rect;
}

Transform* MethodExtensionForTransform::FindOrAddChild(Transform* t, const std::string& name) {
    if (!t) return nullptr;
    // A found child is returned as it is; its position and scale are not reset as they are for a
    // new one.
    if (Transform* found = t->Find(name)) return found;
    return AddChild(t, name);
}

stage::RectTransform* MethodExtensionForTransform::FindOrAddChildRect(Transform* t,
                                                                      const std::string& name) {
    if (!t) return nullptr;
    Transform* found = t->Find(name);
    if (!found) return AddChildRect(t, name);
    // Null when the child found is a plain object. No second child of that name is added then; the
    // caller gets null and must check.
    stage::RectTransform* rect = found->GetGameObject()->GetRectTransform();
    if (!rect)
        stage::Log::Warning("FindOrAddChildRect: '" + found->GetGameObject()->Path() +
                            "' is not a UI object");
    return rect;
}

std::vector<Transform*> MethodExtensionForTransform::FindChilds(Transform* t,
                                                                const std::string& name) {
    std::vector<Transform*> out;
    // The search goes on below a match, so nested objects of the same name are all listed.
    for (Transform* d : Descendants(t))
        if (d->GetGameObject()->Name() == name) out.push_back(d);
    return out;
}

Transform* MethodExtensionForTransform::FindFuzzy(Transform* t,
                                                  const std::vector<std::string>& names) {
    if (!t) return nullptr;
    for (const auto& name : names) {
        if (Transform* found = t->Find(name)) return found;
        // The lower case of an earlier name beats the exact form of a later one: {"Hand", "Foot"}
        // tries Hand, hand, Foot, foot.
        if (Transform* found = t->Find(ToLower(name))) return found;
    }
    return nullptr;
}

Transform* MethodExtensionForTransform::GetClosestChild(Transform* t,
                                                        const std::vector<Transform*>& set) {
    if (!t) return nullptr;
    stage::Vec3 from = t->Position();
    Transform* best = nullptr;
    float bestDistance = 0;
    for (Transform* e : set) {
        // Entries that are null or no longer alive are passed over; if none is left, the result is
        // null.
        if (!e || !e->IsAlive()) continue;
        float d = stage::Vec3::Distance(from, e->Position());
        // The !best test takes the first usable entry whatever its distance, so the initial 0 in
        // bestDistance is never compared.
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Transform*> MethodExtensionForTransform::GetAllChild(Transform* t) {
    std::vector<Transform*> out;
    if (!t) return out;
    for (GameObject* child : t->GetGameObject()->Children())
        if (child->IsAlive()) out.push_back(child->GetTransform());
    return out;
}

std::vector<stage::RectTransform*> MethodExtensionForTransform::GetAllChildRect(Transform* t) {
    std::vector<stage::RectTransform*> out;
    // Nulls are kept so that index i here matches index i of GetAllChild.
    for (Transform* c : GetAllChild(t)) out.push_back(c->GetGameObject()->GetRectTransform());
    return out;
}

std::vector<GameObject*> MethodExtensionForTransform::GetAllChildGO(Transform* t) {
    std::vector<GameObject*> out;
    for (Transform* c : GetAllChild(t)) out.push_back(c->GetGameObject());
    return out;
}

Transform* MethodExtensionForTransform::GetRandomChild(Transform* t) {
    return GetRandomTran(GetAllChild(t));
}

Transform* MethodExtensionForTransform::GetRandomTran(const std::vector<Transform*>& set) {
    if (set.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays below size. With an empty set there is no
    // valid index, hence the check above.
    return set[size_t(stage::Random::Range(0, int(set.size())))];
}

Transform* MethodExtensionForTransform::FindWithStartName(Transform* t, std::string_view prefix) {
    // Only the name is lowered, so the prefix must be passed in lower case: "box" finds "BoxA",
    // but "Box" finds nothing.
    for (Transform* c : GetAllChild(t))
        if (ToLower(c->GetGameObject()->Name()).starts_with(prefix)) return c;
    return nullptr;
}

std::vector<Transform*> MethodExtensionForTransform::FindAllChildWithStartName(
    Transform* t, std::string_view prefix) {
    // Lowered once here, so unlike in FindWithStartName the letter case of the prefix does not
    // matter.
    std::string lowered = ToLower(prefix);
    std::vector<Transform*> out;
    for (Transform* d : Descendants(t))
        if (ToLower(d->GetGameObject()->Name()).starts_with(lowered)) out.push_back(d);
    return out;
}

std::vector<Transform*> MethodExtensionForTransform::FindAllChildWith(Transform* t,
                                                                      std::string_view prefix,
                                                                      std::string_view ending) {
    std::vector<Transform*> out;
    // The prefix ignores case but the ending does not: for "Item_A", prefix "ITEM" with ending "A"
    // matches and with ending "a" does not.
    for (Transform* d : FindAllChildWithStartName(t, prefix))
        if (d->GetGameObject()->Name().ends_with(ending)) out.push_back(d);
    return out;
}

void MethodExtensionForTransform::DestoryAllChild(Transform* t) {
    // Works on a copied list, because destroying a child at once changes the parent's own list
    // during the loop.
    std::vector<GameObject*> children = GetAllChildGO(t);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stage::DestroyImmediate(*it);
}

}  // namespace wl
