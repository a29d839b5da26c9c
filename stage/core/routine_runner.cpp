/*
 * Drives component coroutines by polling. Each co_await records a wait in the routine's promise;
 * Tick walks the entries, and Advance compares that wait with the engine clock and resumes the
 * routine when it is over. A nested routine hangs off its parent's wait, so it is advanced before
 * the parent and destroyed with it. A coroutine must not be destroyed while it executes, so
 * stopping the one in running_ only sets a flag that Start or Tick acts on afterwards.
 */
#include "stage/core/routine_runner.h"

#include <algorithm>
#include <exception>

#include "stage/core/dispatch.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"

namespace stage {

namespace detail {
void BeginWait(RoutineWait& wait, WaitKind kind, double seconds) {
    // Drops the previous condition and untilTrue, so await_transform must set its own after this
    // call.
    wait = {};
    wait.kind = kind;
    if (Engine* e = Engine::TryCurrent()) {
        wait.frame = e->Time().frameCount;
        // At time 2.0, WaitSeconds{0.5f} gives until 2.5, and the first normal tick at or past
        // that resumes the routine.
        if (kind == WaitKind::Seconds) wait.until = e->Time().time + seconds;
        if (kind == WaitKind::UnscaledSeconds) wait.until = e->Time().unscaledTime + seconds;
    }
}
}  // namespace detail

// Does not rethrow, so the coroutine reaches its final suspend and counts as done; a parent
// waiting on it carries on.
void Routine::promise_type::unhandled_exception() {
    // The runner resumes a routine as its component's code: the failure names it.
    const auto* top = detail::DispatchScope::Top();
    detail::ReportFailure("routine", top ? top->GetObject() : nullptr);
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    // The child runs at once up to its first wait. Only if it is still unfinished does the parent
    // suspend.
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // the parent goes straight on
    }
    wait->kind = detail::WaitKind::Child;
    wait->child = child;
    return true;
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    auto h = child.Release();
    if (!h) return {std::noop_coroutine(), &wait};
    return {h, &wait};
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_) DestroyTree(e.handle);
}

void RoutineRunner::DestroyTree(Handle h) {
    if (!h) return;
    auto& w = h.promise().wait;
    // The child was released from its Routine, so destroying the parent's frame alone would leak
    // it.
    if (w.kind == detail::WaitKind::Child && w.child)
        DestroyTree(Handle::from_address(w.child.address()));
    h.destroy();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    Handle h = routine.Release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    entries_.push_back({id, h, owner.LifeToken(), &owner});
    // A running routine may call Start, so the outer state is saved here and restored after the
    // resume.
    Handle outer = running_;
    bool outerStop = stopRunning_;
    running_ = h;
    stopRunning_ = false;
    {
        detail::DispatchScope scope(&owner);
        h.resume();
    }
    bool stopped = stopRunning_;
    running_ = outer;
    stopRunning_ = outerStop;
    if (h.done() || stopped) {
        // Searched by handle because the body may have started routines and reallocated entries_.
        for (auto& e : entries_)
            if (e.handle == h) e.handle = {};
        DestroyTree(h);
    }
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && e.handle) StopEntry(e);
}

void RoutineRunner::StopOwner(const Component* owner) {
    for (auto& e : entries_)
        if (e.ownerPtr == owner && e.handle) StopEntry(e);
}

void RoutineRunner::StopEntry(Entry& e) {
    if (e.handle == running_) {
        stopRunning_ = true;  // destroyed once it suspends
    } else {
        DestroyTree(e.handle);
    }
    // The entry itself stays until Tick erases it, so loops over entries_ keep their positions.
    e.handle = {};
}

bool RoutineRunner::Advance(Handle h, bool endOfFrame) {
    auto& w = h.promise().wait;
    const TimeState& t = Engine::Current().Time();
    bool ready = false;
    switch (w.kind) {
        case detail::WaitKind::None:
            ready = !endOfFrame;
            break;
        case detail::WaitKind::NextFrame:
            // A wait begun in frame 10 ends in the normal tick of frame 11.
            ready = !endOfFrame && t.frameCount > w.frame;
            break;
        case detail::WaitKind::EndOfFrame:
            ready = endOfFrame;
            break;
        case detail::WaitKind::Seconds:
            ready = !endOfFrame && t.time >= w.until;
            break;
        case detail::WaitKind::UnscaledSeconds:
            ready = !endOfFrame && t.unscaledTime >= w.until;
            break;
        case detail::WaitKind::While:
            // WaitWhile leaves untilTrue false and ends when the condition turns false; WaitUntil
            // sets it and ends on true. An empty condition ends at once.
            ready = !endOfFrame && (!w.condition || w.condition() == w.untilTrue);
            break;
        case detail::WaitKind::Child: {
            Handle child = Handle::from_address(w.child.address());
            // A child that finishes lets its parent resume in this same tick.
            if (!Advance(child, endOfFrame)) return false;
            child.destroy();
            w.child = {};
            ready = true;
            break;
        }
    }
    if (!ready) return false;
    // Cleared before resuming, since the body may record its next wait during the resume.
    w.kind = detail::WaitKind::None;
    h.resume();
    return h.done();
}

void RoutineRunner::Tick(bool endOfFrame) {
    // Routines started during this pass lie beyond count and wait for the next tick.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.handle) continue;
        // Checked through the shared token, as ownerPtr may already dangle.
        if (!e.owner->alive) {
            DestroyTree(e.handle);
            e.handle = {};
            continue;
        }
        Handle h = e.handle;
        running_ = h;
        stopRunning_ = false;
        // A wait's condition that throws ends its routine, logged like a throw in its body.
        bool finished = true;
        Dispatch("routine", e.ownerPtr, [&] { finished = Advance(h, endOfFrame); });
        bool stopped = stopRunning_;
        running_ = {};
        stopRunning_ = false;
        if (finished || stopped) {
            // Entries may have grown during the resume: look the entry up again.
            for (auto& x : entries_)
                if (x.handle == h) x.handle = {};
            DestroyTree(h);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace stage
