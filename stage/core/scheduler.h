#pragma once
// The one scheduler of the engine: calls run after a delay of game time or of unscaled time,
// on the next frame or at the end of the frame. Every call has an owner (see owner.h) and
// is dropped, never run, once its owner is destroyed or its scene unloads; it may also carry
// a tag. Calls belong to a group, so that one front's tags and cancels never touch another
// front's calls (deferred calls by name and the game's delayed calls keep apart).
//
// A call never runs before its delay. In a frame the calls due on game time run first, in
// the order of their due time, then of scheduling; then those due on unscaled time, the same
// way. A call scheduled while calls run waits at least for the next pass. End-of-frame calls
// run after rendering, in the order they were scheduled.
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/core/owner.h"

namespace stage {

using CallId = unsigned long long;

enum class Channel : unsigned char { GameTime, UnscaledTime, NextFrame, EndOfFrame };

enum class CallGroup : unsigned char {
    General,  // the engine's own calls and calls made through the scheduler directly
    Invoke,   // deferred calls of components' methods by name (tag: the method)
    Game,     // the game's delayed-call front
};

class Scheduler {
public:
    struct Options {
        Channel channel = Channel::GameTime;
        std::string tag;
        CallGroup group = CallGroup::General;
    };

    // Runs `fn` once `delay` seconds of its channel have passed (next-frame and end-of-frame
    // calls ignore the delay).
    CallId Schedule(float delay, std::function<void()> fn, Owner owner, Options options);

    // Shortcuts in the general group.
    CallId Run(float delay, std::function<void()> fn, std::string tag = {},
               Owner owner = Owner::Current());
    CallId RunUnscaled(float delay, std::function<void()> fn, std::string tag = {},
                       Owner owner = Owner::Current());
    CallId NextFrame(std::function<void()> fn, std::string tag = {},
                     Owner owner = Owner::Current());
    CallId EndOfFrame(std::function<void()> fn, Owner owner = Owner::Current());

    void Kill(CallId id);
    // Cancels the pending calls of `group` under `tag`; returns how many.
    int KillTag(const std::string& tag, CallGroup group = CallGroup::General);
    // Cancels the pending calls of `owner` in `group` (only those under `tag` when given).
    int KillOwner(const Owner& owner, CallGroup group, const std::string* tag = nullptr);
    int KillGroup(CallGroup group);
    void KillAll();
    bool HasTag(const std::string& tag, CallGroup group = CallGroup::General) const;
    bool HasOwnerTag(const Owner& owner, const std::string& tag, CallGroup group) const;
    // Pending calls whose owner lives.
    size_t PendingCount() const;
    // Forgets calls whose owner is gone (they would never run).
    void DropDead();

    // Engine hooks: the frame's pass (game time, unscaled time, next frame) after the
    // updates, and the end-of-frame pass.
    void RunDue(double time, double unscaledTime, long long frame);
    void RunEndOfFrame();

private:
    struct Call {
        long long frame;  // the call may run only in a later frame than this
        std::function<void()> fn;
        std::string tag;
        Owner owner;
        CallGroup group;
    };
    struct Slot {
        double due;
        CallId id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : id > o.id; }
    };
    using Queue = std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>>;
    void RunQueue(Queue& queue, double now, long long frame, CallId limit);
    // Runs the call if it is still pending and its owner lives.
    void RunCall(CallId id);

    CallId nextId_ = 1;
    std::unordered_map<CallId, Call> calls_;
    Queue game_;
    Queue unscaled_;
    std::vector<CallId> endOfFrame_;
};

}  // namespace stage
