#pragma once
// Sorting components by their place in the hierarchy (the update and draw order).
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace stage {
class Component;
class GameObject;
}  // namespace stage

namespace stage::physics2d {

// Where a component stands: the sibling indices from its root down to its object, then its
// index on the object. Keys compare in hierarchy order (a parent before its children).
struct HierarchyKey {
    std::vector<int> path;
    int component = 0;
    auto operator<=>(const HierarchyKey&) const = default;
};

// Computes keys, reusing the list of roots and the keys already made.
class HierarchyOrder {
public:
    const HierarchyKey& KeyOf(const Component* c);
    // Sorts so that later components come first.
    template <class T>
    void SortReverse(std::vector<T*>& items) {
        for (T* t : items) KeyOf(t);
        std::stable_sort(items.begin(), items.end(),
                         [this](T* a, T* b) { return keys_.at(a) > keys_.at(b); });
    }

private:
    void LoadRoots();
    bool rootsLoaded_ = false;
    std::unordered_map<const GameObject*, int> roots_;
    std::unordered_map<const Component*, HierarchyKey> keys_;
};

}  // namespace stage::physics2d
