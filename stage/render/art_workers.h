#pragma once
// Internal to stage: the threads that decode and prepare art. Jobs are posted from any
// thread; a job (or the frame thread) may split its work into parts that idle workers help
// with. The caller of ForEach takes parts too, so it never waits on busy workers.
#include <algorithm>
#include <functional>

namespace stage {

// Runs part(0) ... part(count - 1) and returns when all are done (in parallel or not).
using PartRunner = std::function<void(int count, const std::function<void(int)>& part)>;

// Rows [0, rows) in bands of 64 rows, each band(y0, y1) a part of `run` (all on this
// thread without one).
inline void ForRowBands(int rows, const PartRunner& run,
                        const std::function<void(int, int)>& band) {
    constexpr int kBandRows = 64;
    const int n = (rows + kBandRows - 1) / kBandRows;
    auto part = [&](int k) { band(k * kBandRows, std::min(rows, (k + 1) * kBandRows)); };
    if (run && n > 1)
        run(n, part);
    else
        for (int k = 0; k < n; ++k) part(k);
}

}  // namespace stage

namespace stage::ArtWorkers {

// Runs `job` on a worker thread.
void Post(std::function<void()> job);
// Runs waiting jobs and parts on this thread until `done` holds (a thread that would only
// wait for art helps decode it instead).
void HelpUntil(const std::function<bool()>& done);
// Runs part(0) ... part(count - 1), each once, on this thread and idle workers; returns
// when all are done.
void ForEach(int count, const std::function<void(int)>& part);

}  // namespace stage::ArtWorkers
