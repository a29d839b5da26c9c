/*
 * Pending calls live in one map by id, while two due-time heaps and an end-of-frame list hold only
 * ids. Scheduling fills both sides; cancelling erases from the map alone, and a pass skips an id
 * it no longer finds there. Ids are not reused, so a leftover slot cannot reach a newer call. Each
 * pass hands its calls to RunCall, which takes them out of the map before dispatching them.
 */
#include "stage/core/scheduler.h"

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"

namespace stage {

CallId Scheduler::Schedule(float delay, std::function<void()> fn, Owner owner, Options options) {
    CallId id = nextId_++;
    // Without a current engine, times and the frame stamp count from 0.
    Engine* e = Engine::TryCurrent();
    const TimeState* t = e ? &e->Time() : nullptr;
    // A negative or NaN delay counts as 0. At game time 5, a delay of 0.5 gives a due time of 5.5.
    double wait = double(delay > 0 ? delay : 0);
    calls_.emplace(id, Call{t ? t->frameCount : 0, std::move(fn), std::move(options.tag),
                            std::move(owner), options.group});
    switch (options.channel) {
        case Channel::GameTime:
            game_.push({(t ? t->time : 0) + wait, id});
            break;
        case Channel::NextFrame:
            // Already due, so it can run even while game time stands still; the frame stamp alone
            // holds it back until a later frame.
            game_.push({t ? t->time : 0, id});
            break;
        case Channel::UnscaledTime:
            unscaled_.push({(t ? t->unscaledTime : 0) + wait, id});
            break;
        case Channel::EndOfFrame:
            endOfFrame_.push_back(id);
            break;
    }
    return id;
}

CallId Scheduler::Run(float delay, std::function<void()> fn, std::string tag, Owner owner) {
    return Schedule(delay, std::move(fn), std::move(owner), {Channel::GameTime, std::move(tag)});
}

CallId Scheduler::RunUnscaled(float delay, std::function<void()> fn, std::string tag, Owner owner) {
    return Schedule(delay, std::move(fn), std::move(owner),
                    {Channel::UnscaledTime, std::move(tag)});
}

CallId Scheduler::NextFrame(std::function<void()> fn, std::string tag, Owner owner) {
    return Schedule(0, std::move(fn), std::move(owner), {Channel::NextFrame, std::move(tag)});
}

CallId Scheduler::EndOfFrame(std::function<void()> fn, Owner owner) {
    return Schedule(0, std::move(fn), std::move(owner), {Channel::EndOfFrame});
}

void Scheduler::Kill(CallId id) {
    calls_.erase(id);
}

// An empty tag matches the group's untagged calls. The count includes calls whose owner is gone
// but which are not yet dropped.
int Scheduler::KillTag(const std::string& tag, CallGroup group) {
    return int(std::erase_if(
        calls_, [&](const auto& kv) { return kv.second.group == group && kv.second.tag == tag; }));
}

int Scheduler::KillOwner(const Owner& owner, CallGroup group, const std::string* tag) {
    return int(std::erase_if(calls_, [&](const auto& kv) {
        return kv.second.group == group && kv.second.owner == owner &&
               (!tag || kv.second.tag == *tag);
    }));
}

int Scheduler::KillGroup(CallGroup group) {
    return int(std::erase_if(calls_, [&](const auto& kv) { return kv.second.group == group; }));
}

void Scheduler::KillAll() {
    calls_.clear();
    game_ = {};
    unscaled_ = {};
    endOfFrame_.clear();
}

bool Scheduler::HasTag(const std::string& tag, CallGroup group) const {
    for (const auto& kv : calls_)
        if (kv.second.group == group && kv.second.tag == tag && kv.second.owner.Alive())
            return true;
    return false;
}

bool Scheduler::HasOwnerTag(const Owner& owner, const std::string& tag, CallGroup group) const {
    for (const auto& kv : calls_)
        if (kv.second.group == group && kv.second.owner == owner && kv.second.tag == tag &&
            kv.second.owner.Alive())
            return true;
    return false;
}

size_t Scheduler::PendingCount() const {
    size_t n = 0;
    for (const auto& kv : calls_) n += kv.second.owner.Alive();
    return n;
}

void Scheduler::DropDead() {
    std::erase_if(calls_, [](const auto& kv) { return !kv.second.owner.Alive(); });
}

void Scheduler::RunCall(CallId id) {
    auto it = calls_.find(id);
    if (it == calls_.end()) return;  // killed
    // Moved out and erased first, because the call may itself schedule or cancel calls and so
    // invalidate the iterator.
    Call call = std::move(it->second);
    calls_.erase(it);
    DispatchOwned("scheduled call", call.owner, call.fn);
}

void Scheduler::RunQueue(Queue& queue, double now, long long frame, CallId limit) {
    std::vector<Slot> later;
    while (!queue.empty() && queue.top().due <= now) {
        Slot slot = queue.top();
        queue.pop();
        auto it = calls_.find(slot.id);
        if (it == calls_.end()) continue;  // killed
        // Set aside until the loop ends: pushed straight back, the slot would return to the top
        // and the loop would never finish. A call stamped with frame 10 is held in frame 10's pass
        // and can run in frame 11's.
        if (slot.id >= limit || it->second.frame >= frame) {
            later.push_back(slot);
            continue;
        }
        RunCall(slot.id);
    }
    for (const auto& s : later) queue.push(s);
}

void Scheduler::RunDue(double time, double unscaledTime, long long frame) {
    // Calls scheduled during this pass get ids from `limit` on and wait for the next pass.
    CallId limit = nextId_;
    // Both queues share one limit, so an unscaled call scheduled by a game-time call waits too.
    RunQueue(game_, time, frame, limit);
    RunQueue(unscaled_, unscaledTime, frame, limit);
}

void Scheduler::RunEndOfFrame() {
    // Calls scheduled in this pass wait for the next frame's end.
    auto batch = std::move(endOfFrame_);
    endOfFrame_.clear();
    // An id cancelled by an earlier call of the batch is gone from the map, so RunCall passes over
    // it.
    for (CallId id : batch) RunCall(id);
}

}  // namespace stage
