#pragma once
// Name helpers of the dress-up screen: groups and markers are named prefix + "_" + kind.
#include <algorithm>
#include <string>
#include <vector>

namespace wl::dress_names {

// The part of a name after its first "_" (the whole name without one).
inline std::string KindOfName(const std::string& name) {
    const size_t bar = name.find('_');
    return bar == std::string::npos ? name : name.substr(bar + 1);
}

inline bool EndsWith(const std::string& text, const std::string& end) {
    return !end.empty() && text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace wl::dress_names
