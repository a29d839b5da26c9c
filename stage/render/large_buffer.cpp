/*
 * Advises huge pages for big allocations and recycles large texel buffers through one process-wide
 * pool guarded by a mutex. Take first gives the old buffer to the pool, then looks for one of the
 * exact size; Give evicts from the front until the newcomer fits.
 */
#include "stage/render/large_buffer.h"

#include <deque>
#include <mutex>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage {

void AdviseHugePages(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    // Only whole 2 MiB pages inside the buffer are advised: 5 MiB starting at address 1 MiB gives
    // 2 to 6 MiB. A buffer holding no whole page gives end <= begin and is skipped.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace TexelPool {
namespace {

struct Kept {
    std::mutex mutex;
    std::deque<std::vector<uint32_t>> buffers;  // let go first at the front
    size_t bytes = 0;
};
Kept& Pool() {
    static Kept* pool = new Kept;  // outlives every texture, also at exit
    return *pool;
}

}  // namespace

void Take(std::vector<uint32_t>& v, size_t n) {
    if (v.size() == n) return;
    Give(v);
    if (n * sizeof(uint32_t) >= kLargeBytes) {
        Kept& pool = Pool();
        std::lock_guard lock(pool.mutex);
        for (auto it = pool.buffers.begin(); it != pool.buffers.end(); ++it) {
            if (it->size() != n) continue;
            pool.bytes -= n * sizeof(uint32_t);
            v.swap(*it);
            pool.buffers.erase(it);
            return;
        }
    }
    AssignLarge(v, n, 0u);
}

void Give(std::vector<uint32_t>& v) {
    std::vector<uint32_t> mine;
    mine.swap(v);
    const size_t bytes = mine.size() * sizeof(uint32_t);
    // Spare capacity would make the byte count too low, so such a buffer is freed instead of kept.
    if (bytes < kLargeBytes || mine.size() != mine.capacity() || bytes > kKeptBytes) return;
    // Declared before the lock, so it is destroyed after the mutex is released.
    std::deque<std::vector<uint32_t>> freed;  // freed outside the lock
    Kept& pool = Pool();
    std::lock_guard lock(pool.mutex);
    // Ends at the latest with an empty pool, since bytes is at most kKeptBytes here.
    while (pool.bytes + bytes > kKeptBytes) {
        pool.bytes -= pool.buffers.front().size() * sizeof(uint32_t);
        freed.push_back(std::move(pool.buffers.front()));
        pool.buffers.pop_front();
    }
    pool.bytes += bytes;
    pool.buffers.push_back(std::move(mine));
}

void FreeKept() {
    // Declared before the lock for the same reason as in Give.
    std::deque<std::vector<uint32_t>> freed;
    Kept& pool = Pool();
    std::lock_guard lock(pool.mutex);
    freed.swap(pool.buffers);
    pool.bytes = 0;
}

size_t KeptBytes() {
    Kept& pool = Pool();
    std::lock_guard lock(pool.mutex);
    return pool.bytes;
}

}  // namespace TexelPool
}  // namespace stage
