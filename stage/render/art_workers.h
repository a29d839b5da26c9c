#pragma once
// Internal to stage: the threads that decode and prepare art. Jobs are posted from any
// thread; a job (or the frame thread) may split its work into parts that idle workers help
// with. The caller of ForEach takes parts too, so it never waits on busy workers.
#include <functional>

namespace stage {

// Runs part(0) ... part(count - 1) and returns when all are done (in parallel or not).
using PartRunner = std::function<void(int count, const std::function<void(int)>& part)>;

}  // namespace stage

namespace stage::ArtWorkers {

// Runs `job` on a worker thread.
void Post(std::function<void()> job);
// Runs part(0) ... part(count - 1), each once, on this thread and idle workers; returns
// when all are done.
void ForEach(int count, const std::function<void(int)>& part);

}  // namespace stage::ArtWorkers
