#pragma once
// Frame-driven routines on C++20 coroutines. A component starts one with StartRoutine();
// the routine runs until its first co_await at once, then resumes when its wait is over.
// It stops when its object is destroyed or deactivated, or when stopped by hand.
//
//   stage::Routine Fade() {
//       co_await stage::WaitSeconds{0.5f};
//       while (alpha < 1) { alpha += 0.1f; co_await stage::NextFrame{}; }
//   }
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "stage/core/coroutine.h"

namespace stage {

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsUnscaled {
    float seconds;
};
// A condition for WaitWhile / WaitUntil. It never owns anything with a destructor:
// GCC 12 destroys temporaries of a co_await expression twice, so a condition is either a
// small trivially copyable callable kept inline (a lambda capturing `this` or plain values)
// or a reference to a named callable that lives in the routine:
//   co_await WaitWhile{[this] { return fading; }};
//   auto done = [op] { return op->IsDone(); };   // captures a shared_ptr: name it
//   co_await WaitUntil{done};
class Condition {
public:
    Condition() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Condition>) Condition(F&& f) {
        using D = std::remove_cvref_t<F>;
        if constexpr (std::is_lvalue_reference_v<F>) {
            ref_ = &f;
            call_ = [](const void* p) { return bool((*static_cast<const D*>(p))()); };
        } else {
            static_assert(std::is_trivially_copyable_v<D> && sizeof(D) <= sizeof(buf_),
                          "name a callable that owns resources, then wait on the name");
            new (buf_) D(std::move(f));
            call_ = [](const void* p) { return bool((*static_cast<const D*>(p))()); };
        }
    }
    bool operator()() const { return call_ && call_(ref_ ? ref_ : static_cast<const void*>(buf_)); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    alignas(std::max_align_t) unsigned char buf_[32] = {};
    const void* ref_ = nullptr;
    bool (*call_)(const void*) = nullptr;
};

struct WaitWhile {
    Condition condition;
};
struct WaitUntil {
    Condition condition;
};

class Routine;

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, UnscaledSeconds, While, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;               // Seconds, UnscaledSeconds
    long long frame = 0;            // frame in which the wait began
    Condition condition;            // While: wait while true
    bool untilTrue = false;         // While: wait until the condition holds instead
    std::coroutine_handle<> child;  // Child: wait until done
};

// Fills the wait from the engine's clock (time, unscaled time, frame).
void BeginWait(RoutineWait& wait, WaitKind kind, double seconds);
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame) {
            detail::BeginWait(wait, detail::WaitKind::NextFrame, 0);
            return {};
        }
        std::suspend_always await_transform(EndOfFrame) {
            detail::BeginWait(wait, detail::WaitKind::EndOfFrame, 0);
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            detail::BeginWait(wait, detail::WaitKind::Seconds, w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitSecondsUnscaled w) {
            detail::BeginWait(wait, detail::WaitKind::UnscaledSeconds, w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitWhile w) {
            detail::BeginWait(wait, detail::WaitKind::While, 0);
            wait.condition = w.condition;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            detail::BeginWait(wait, detail::WaitKind::While, 0);
            wait.condition = w.condition;
            wait.untilTrue = true;
            return {};
        }
        // Waits for a nested routine, which runs as part of this one.
        struct ChildAwaiter {
            std::coroutine_handle<> child;
            detail::RoutineWait* wait;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace stage
