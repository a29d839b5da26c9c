#pragma once
// Random picks from collections, destroying the elements of a collection, and a stable
// selection sort by name.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/random.h"

namespace wl {

class ArrayTools {
public:
    // An element drawn uniformly (integer range, exclusive upper bound). The collection must
    // not be empty; an empty one is logged and gives a default value.
    template <class T>
    static T GetRandomItem(const std::vector<T>& items) {
        if (items.empty()) {
            stage::Log::Error("ArrayTools.GetRandomItem: empty collection");
            return T{};
        }
        return items[size_t(stage::Random::Range(0, int(items.size())))];
    }
    template <class T, size_t N>
    static T GetRandomItem(const std::array<T, N>& items) {
        return GetRandomItem(std::vector<T>(items.begin(), items.end()));
    }

    // Up to `count` elements at distinct positions, drawn without repetition, in the order
    // drawn; all of them (shuffled) when the array is shorter.
    template <class T>
    static std::vector<T> GetRandomItem(const std::vector<T>& items, int count) {
        std::vector<size_t> left(items.size());
        for (size_t i = 0; i < left.size(); ++i) left[i] = i;
        std::vector<T> out;
        while (int(out.size()) < count && !left.empty()) {
            size_t k = size_t(stage::Random::Range(0, int(left.size())));
            out.push_back(items[left[k]]);
            left.erase(left.begin() + std::ptrdiff_t(k));
        }
        return out;
    }

    // Components are destroyed themselves, at once; objects at the end of the frame. From
    // the last element to the first; the list is left as it is.
    template <class T>
    static void DestoryAllItems(const std::vector<T*>& items) {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            T* e = *it;
            if (!e || !e->IsAlive()) continue;
            if constexpr (std::is_base_of_v<stage::GameObject, T>)
                stage::Destroy(e);
            else
                stage::DestroyImmediate(e);
        }
    }

    // A new list sorted by repeated selection of the smallest remaining element; a later
    // element replaces the pick only when strictly smaller, so equal ones keep their order.
    // Objects and components compare by name, strings by CompareText; any other element
    // type compares equal, so the order stays.
    template <class T>
    static std::vector<T> Sort(const std::vector<T>& items) {
        std::vector<T> left = items;
        std::vector<T> out;
        out.reserve(items.size());
        while (!left.empty()) {
            size_t pick = 0;
            for (size_t i = 1; i < left.size(); ++i)
                if (Less(left[i], left[pick])) pick = i;
            out.push_back(left[pick]);
            left.erase(left.begin() + std::ptrdiff_t(pick));
        }
        return out;
    }

    // Text order as people read it: letters compare regardless of case first ("apple" <
    // "Banana"); when that ties, lower case comes before upper case ("a" < "A"). Bytes
    // outside ASCII compare by value.
    static int CompareText(std::string_view a, std::string_view b);

private:
    template <class T>
    static bool Less(const T& a, const T& b) {
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            return CompareText(a, b) < 0;
        } else if constexpr (std::is_pointer_v<T> &&
                             std::is_base_of_v<stage::Object, std::remove_pointer_t<T>>) {
            return CompareText(NameOf(a), NameOf(b)) < 0;
        } else {
            return false;
        }
    }
    template <class P>
    static std::string NameOf(P* o) {
        if (!o || !o->IsAlive()) return {};
        if constexpr (std::is_base_of_v<stage::GameObject, P>)
            return o->Name();
        else
            return o->GetGameObject() ? o->GetGameObject()->Name() : std::string();
    }
};

}  // namespace wl
