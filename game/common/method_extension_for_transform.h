#pragma once
// Finding, adding, listing and removing the children of a transform. A child is a direct
// child; a descendant is any object below, taken depth first, each parent before its
// children, inactive ones included. Name comparisons are exact unless stated.
#include <string>
#include <string_view>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/transform.h"

namespace wl {

class MethodExtensionForTransform {
public:
    // Lower case of the ASCII letters; other characters are kept.
    static std::string ToLower(std::string_view text);

    // The topmost ancestor (t itself without parent).
    static stage::Transform* GetRoot(stage::Transform* t);
    // A new object of that name under t, at local (0, 0, 0) with local scale 1.
    static stage::Transform* AddChild(stage::Transform* t, const std::string& name);
    // As AddChild, as a UI object.
    static stage::RectTransform* AddChildRect(stage::Transform* t, const std::string& name);
    // The child by name or slash-separated path, else AddChild.
    static stage::Transform* FindOrAddChild(stage::Transform* t, const std::string& name);
    // As FindOrAddChild, as a UI rectangle. A found child that is not a UI object is logged and
    // null is returned (a plain object cannot become one).
    static stage::RectTransform* FindOrAddChildRect(stage::Transform* t, const std::string& name);
    // Every descendant with exactly that name, in order.
    static std::vector<stage::Transform*> FindChilds(stage::Transform* t, const std::string& name);
    // For each name in order: the child of that name, else of its lower case; the first hit.
    static stage::Transform* FindFuzzy(stage::Transform* t, const std::vector<std::string>& names);
    // The set element nearest to t (3D distance); the earlier one on a tie.
    static stage::Transform* GetClosestChild(stage::Transform* t,
                                             const std::vector<stage::Transform*>& set);
    static std::vector<stage::Transform*> GetAllChild(stage::Transform* t);
    // Each child's UI rectangle (null for plain children).
    static std::vector<stage::RectTransform*> GetAllChildRect(stage::Transform* t);
    // Each child's first T (null where absent).
    template <class T>
    static std::vector<T*> GetAllChild(stage::Transform* t) {
        std::vector<T*> out;
        for (stage::Transform* c : GetAllChild(t))
            out.push_back(c->GetGameObject()->GetComponent<T>());
        return out;
    }
    static std::vector<stage::GameObject*> GetAllChildGO(stage::Transform* t);
    // A child chosen uniformly at random (t must have one; null otherwise).
    static stage::Transform* GetRandomChild(stage::Transform* t);
    // Null for an empty array, else an element chosen uniformly at random.
    static stage::Transform* GetRandomTran(const std::vector<stage::Transform*>& set);
    // The first child whose lower-cased name starts with `prefix` as passed.
    static stage::Transform* FindWithStartName(stage::Transform* t, std::string_view prefix);
    // Every descendant whose lower-cased name starts with the lower-cased prefix.
    static std::vector<stage::Transform*> FindAllChildWithStartName(stage::Transform* t,
                                                                    std::string_view prefix);
    // Those of FindAllChildWithStartName whose name (own letter case) ends with `ending`.
    static std::vector<stage::Transform*> FindAllChildWith(stage::Transform* t,
                                                           std::string_view prefix,
                                                           std::string_view ending);
    // Destroys every child at once, from the last to the first.
    static void DestoryAllChild(stage::Transform* t);
};

}  // namespace wl
