#pragma once
// Internal to stage: sizing the vectors of large pictures. Their pages are asked for as huge
// pages where the system offers them, so filling a picture of several megabytes takes a few
// page faults instead of thousands. Large texel buffers let go are kept for a while and
// handed out again at the same size: their pages are in memory already.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

void AdviseHugePages(void* data, size_t bytes);

// Hands the free pages of the C heap back to the system (a scene's many small allocations
// leave them scattered through it), where the C library offers that.
void ReturnFreedMemory();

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

namespace TexelPool {
// Buffers of at least this many bytes are kept when let go.
constexpr size_t kLargeBytes = size_t(4) << 20;
// Bytes kept at most; the buffers let go first are freed first.
constexpr size_t kKeptBytes = size_t(16) << 20;
// Makes `v` hold n texels: its own memory when already that size, else a kept buffer of
// that size, else a new one. What it holds is left as it was: the caller writes every texel.
void Take(std::vector<uint32_t>& v, size_t n);
// Lets `v`'s memory go (kept when large), leaving it empty.
void Give(std::vector<uint32_t>& v);
// Frees every kept buffer.
void FreeKept();
// Bytes kept now.
size_t KeptBytes();
}  // namespace TexelPool

}  // namespace stage
