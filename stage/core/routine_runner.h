#pragma once
// Internal: keeps the running routines of components and resumes them when their waits end.
#include <memory>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/routine.h"

namespace stage {

class RoutineRunner {
public:
    ~RoutineRunner();
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwner(const Component* owner);
    // Resumes every routine whose wait is over; `endOfFrame` resumes those waiting for it.
    void Tick(bool endOfFrame);
    size_t Count() const { return entries_.size(); }

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Entry {
        RoutineId id;
        Handle handle;
        std::shared_ptr<detail::Life> owner;
        const Component* ownerPtr;
    };
    // Resumes `h` if its wait is over; true when it has finished.
    bool Advance(Handle h, bool endOfFrame);
    static void DestroyTree(Handle h);
    void StopEntry(Entry& e);

    // The routine being resumed: stopping it is deferred until it suspends.
    Handle running_;
    bool stopRunning_ = false;
    RoutineId nextId_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace stage
