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
    // Written out: not every standard library compares vectors with <=>.
    friend bool operator<(const HierarchyKey& a, const HierarchyKey& b) {
        if (a.path != b.path)
            return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(),
                                                b.path.end());
        return a.component < b.component;
    }
    friend bool operator>(const HierarchyKey& a, const HierarchyKey& b) { return b < a; }
    friend bool operator==(const HierarchyKey& a, const HierarchyKey& b) {
        return a.path == b.path && a.component == b.component;
    }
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
