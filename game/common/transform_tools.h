#pragma once
// Groups of transforms: which one is showing, showing one of them, shuffling their places,
// converting between objects and transforms.
#include <string>
#include <type_traits>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/random.h"
#include "stage/core/transform.h"

namespace wl {

class TransformTools {
public:
    // Its object is active itself and has no canvas group, or one with alpha above 0.3.
    static bool IsActiveTran(const stage::Transform* t);
    // The first element (or child of `parent`) for which IsActiveTran holds; null otherwise.
    static stage::Transform* GetActiveTran(const std::vector<stage::Transform*>& set);
    static stage::Transform* GetActiveTran(stage::Transform* parent);
    // Its index, or -1.
    static int GetActiveTranIndex(const std::vector<stage::Transform*>& set);
    static int GetActiveTranIndex(stage::Transform* parent);

    // Activates the elements named `name` and deactivates the others, touching only objects
    // whose state differs; returns the last element with that name, or null. T is Transform
    // or any component.
    template <class T>
    static T* SetActiveTran(const std::vector<T*>& set, const std::string& name) {
        T* last = nullptr;
        for (T* e : set) {
            stage::GameObject* go = ObjectOf(e);
            if (!go) continue;
            bool match = go->Name() == name;
            if (go->ActiveSelf() != match) go->SetActive(match);
            if (match) last = e;
        }
        return last;
    }
    // Activates the element at `index` and deactivates the others.
    static void SetActiveTran(const std::vector<stage::Transform*>& set, int index);

    // The first element named `name`, or null.
    static stage::Transform* GetTran(const std::vector<stage::Transform*>& set,
                                     const std::string& name);

    // For each index i in order, swaps the world positions of element i and of an element
    // drawn uniformly from the whole array (possibly itself).
    template <class T>
    static void RandomOrder(const std::vector<T*>& set) {
        int n = int(set.size());
        for (int i = 0; i < n; ++i) {
            int j = stage::Random::Range(0, n);
            stage::Transform* a = TransformOf(set[size_t(i)]);
            stage::Transform* b = TransformOf(set[size_t(j)]);
            if (!a || !b) continue;
            stage::Vec3 pa = a->Position();
            a->SetPosition(b->Position());
            b->SetPosition(pa);
        }
    }

    // The transforms of the set elements (objects or components), in order.
    template <class T>
    static std::vector<stage::Transform*> Object2Tran(const std::vector<T*>& set) {
        std::vector<stage::Transform*> out;
        for (T* e : set)
            if (stage::Transform* t = TransformOf(e)) out.push_back(t);
        return out;
    }
    // The objects of the set elements, in order.
    static std::vector<stage::GameObject*> Tran2Object(const std::vector<stage::Transform*>& set);

    // Re-parents `child` (keeping its world placement) only when its parent differs.
    static void SetParent(stage::Transform* child, stage::Transform* parent);

private:
    template <class T>
    static stage::GameObject* ObjectOf(T* e) {
        if (!e || !e->IsAlive()) return nullptr;
        if constexpr (std::is_base_of_v<stage::GameObject, T>)
            return e;
        else
            return e->GetGameObject();
    }
    template <class T>
    static stage::Transform* TransformOf(T* e) {
        stage::GameObject* go = ObjectOf(e);
        return go ? go->GetTransform() : nullptr;
    }
};

}  // namespace wl
