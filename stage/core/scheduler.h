#pragma once
// Calls run after a delay, optionally under a tag or bound to an owner whose death drops
// them. A call never runs before its delay; calls due in the same frame run in the order
// of their due time, then of scheduling. A call scheduled while calls run is never run in
// the same pass.
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/core/object.h"

namespace stage {

using CallId = unsigned long long;

class Scheduler {
public:
    enum class Clock { Game, Unscaled };

    explicit Scheduler(Clock clock = Clock::Game) : clock_(clock) {}

    // Runs `fn` once `delay` seconds from now have passed (at the earliest in the next pass).
    CallId Run(float delay, std::function<void()> fn, std::string tag = {},
               const Object* owner = nullptr);
    // Runs `fn` in the next frame's pass.
    CallId NextFrame(std::function<void()> fn, std::string tag = {});
    void Kill(CallId id);
    // Cancels every pending call under `tag`; returns how many.
    int KillTag(const std::string& tag);
    // Cancels every pending call bound to `owner` (optionally only those under `tag`).
    int KillOwner(const Object* owner, const std::string* tag = nullptr);
    void KillAll();
    bool HasTag(const std::string& tag) const;
    bool HasOwnerTag(const Object* owner, const std::string& tag) const;
    size_t PendingCount() const { return calls_.size(); }

    // Runs every call that is due at `now` (the engine calls this once per frame).
    void RunDue(double now, long long frame);

private:
    struct Call {
        double due;
        long long frame;  // the call may run only in a later frame than this
        std::function<void()> fn;
        std::string tag;
        std::shared_ptr<detail::Life> owner;
        const Object* ownerPtr = nullptr;
    };
    struct Slot {
        double due;
        CallId id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    double Now() const;

    Clock clock_;
    CallId nextId_ = 1;
    std::unordered_map<CallId, Call> calls_;
    std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> queue_;
};

}  // namespace stage
