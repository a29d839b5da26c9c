/*
 * Tweens a value of type T between two ends, reaching it through a getter and a setter that are
 * called unchecked and so must not be empty. Startup() reads the start value and stores the change
 * once the delay is over, unless ApplyFrom() has already fixed both ends. Apply() then writes
 * start plus scaled change.
 */
#pragma once
// A tween of one value read and written through a getter and a setter: the form behind
// moves, scales, fades, fills and every value tween of the game.
#include <functional>

#include "stage/core/math.h"
#include "stage/tween/tween_node.h"

namespace stage {

namespace detail {
template <class T>
struct TweenMath {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, float s) { return a * s; }
};

// Channels are not clamped here: a change from 1 to 0.2 must stay -0.8.
template <>
struct TweenMath<Color> {
    static Color Add(const Color& a, const Color& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    static Color Sub(const Color& a, const Color& b) {
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    }
    static Color Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};
}  // namespace detail

template <class T>
class ValueTween final : public TweenNode {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using M = detail::TweenMath<T>;

    ValueTween(Getter get, Setter set, T end, float seconds, const char* kind = "value")
        : get_(std::move(get)), set_(std::move(set)), end_(end), kind_(kind) {
        duration = seconds;
    }

    bool ApplyFrom() override {
        T current = get_();
        // With a current value of 5 and an end of 2, the tween runs from 2 to 5, or from 7 to 5
        // when relative.
        start_ = relative ? M::Add(current, end_) : end_;
        end_ = current;
        fromSet_ = true;
        set_(start_);
        return true;
    }
    const char* KindName() const override { return kind_; }

protected:
    bool Startup() override {
        // After From() both ends are final; adding the offset again would shift the end.
        if (!fromSet_) {
            start_ = get_();
            if (relative) end_ = M::Add(start_, end_);
        }
        change_ = M::Sub(end_, start_);
        return true;
    }
    void Apply(float eased, int loop) override {
        if (!IncrementalLoops() && (eased == 0.0f || eased == 1.0f)) {
            set_(eased == 0.0f ? start_ : end_);  // exactly, not through the sum
            return;
        }
        // Incremental loops add whole changes: start 5, change 2, loop 2 and eased 0.5 give 5 + 2
        // x 2.5 = 10. An overshooting ease goes past the ends the same way.
        float f = eased + (IncrementalLoops() ? float(loop) : 0.0f);
        set_(M::Add(start_, M::Scale(change_, f)));
    }

private:
    Getter get_;
    Setter set_;
    T start_{}, end_{}, change_{};
    bool fromSet_ = false;
    // Not copied, so the text must outlive the tween; a string literal does.
    const char* kind_;
};

}  // namespace stage
