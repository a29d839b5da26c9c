#include "stage/core/scheduler.h"

#include "stage/core/engine.h"

namespace stage {

double Scheduler::Now() const {
    Engine* e = Engine::TryCurrent();
    if (!e) return 0;
    return clock_ == Clock::Game ? e->Time().time : e->Time().unscaledTime;
}

CallId Scheduler::Run(float delay, std::function<void()> fn, std::string tag, const Object* owner) {
    CallId id = nextId_++;
    Engine* e = Engine::TryCurrent();
    long long frame = e ? e->Time().frameCount : 0;
    double due = Now() + double(delay > 0 ? delay : 0);
    Call call{due,  frame, std::move(fn), std::move(tag), owner ? owner->LifeToken() : nullptr,
              owner};
    calls_.emplace(id, std::move(call));
    queue_.push({due, id});
    return id;
}

CallId Scheduler::NextFrame(std::function<void()> fn, std::string tag) {
    return Run(0, std::move(fn), std::move(tag));
}

void Scheduler::Kill(CallId id) {
    calls_.erase(id);
}

int Scheduler::KillTag(const std::string& tag) {
    return int(std::erase_if(calls_, [&](const auto& kv) { return kv.second.tag == tag; }));
}

int Scheduler::KillOwner(const Object* owner, const std::string* tag) {
    return int(std::erase_if(calls_, [&](const auto& kv) {
        return kv.second.ownerPtr == owner && (!tag || kv.second.tag == *tag);
    }));
}

void Scheduler::KillAll() {
    calls_.clear();
    queue_ = {};
}

bool Scheduler::HasTag(const std::string& tag) const {
    for (const auto& kv : calls_)
        if (kv.second.tag == tag) return true;
    return false;
}

bool Scheduler::HasOwnerTag(const Object* owner, const std::string& tag) const {
    for (const auto& kv : calls_)
        if (kv.second.ownerPtr == owner && kv.second.tag == tag && kv.second.owner &&
            kv.second.owner->alive)
            return true;
    return false;
}

void Scheduler::RunDue(double now, long long frame) {
    // Calls scheduled during this pass get ids above `limit` and wait for the next pass.
    CallId limit = nextId_;
    std::vector<Slot> deferred;
    while (!queue_.empty() && queue_.top().due <= now) {
        Slot slot = queue_.top();
        queue_.pop();
        auto it = calls_.find(slot.id);
        if (it == calls_.end()) continue;  // killed
        if (slot.id >= limit || it->second.frame >= frame) {
            deferred.push_back(slot);
            continue;
        }
        Call call = std::move(it->second);
        calls_.erase(it);
        if (call.ownerPtr && (!call.owner || !call.owner->alive)) continue;
        call.fn();
    }
    for (const auto& s : deferred) queue_.push(s);
}

}  // namespace stage
