#pragma once
// Internal to stage: sizing the vectors of large pictures. Their pages are asked for as huge
// pages where the system offers them, so filling a picture of several megabytes takes a few
// page faults instead of thousands.
#include <cstddef>
#include <vector>

namespace stage {

void AdviseHugePages(void* data, size_t bytes);

// v.assign(n, value), with huge pages advised for a large, newly allocated buffer.
template <typename T>
void AssignLarge(std::vector<T>& v, size_t n, T value = T{}) {
    if (n * sizeof(T) >= (size_t(4) << 20) && v.capacity() < n) {
        std::vector<T>().swap(v);
        v.reserve(n);
        AdviseHugePages(v.data(), n * sizeof(T));
    }
    v.assign(n, value);
}

}  // namespace stage
