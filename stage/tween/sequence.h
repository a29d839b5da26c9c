#pragma once
// A sequence: tweens and callbacks placed on one timeline and played as one tween.
//
//   Tweens::Sequence()
//       .Append(Tweens::Scale(t, 1.2f, 0.3f))    // 0.0 .. 0.3
//       .Join(Tweens::Move(t, {1, 0, 0}, 0.5f))  // 0.0 .. 0.5, with the scale
//       .AppendInterval(0.2f)                    // the content now ends at 0.7
//       .AppendCallback([] { ... })              // at 0.7
//       .Append(Tweens::Scale(t, 1.0f, 0.2f));   // 0.7 .. 0.9
//
// A tween given to a sequence leaves the manager: it runs only as part of the sequence and
// is controlled through it. Tweens go in before the sequence starts; each one starts (and
// reads its start values) when the sequence reaches it. A tween's own delay and loops
// count in its length; one that loops for ever plays once. The parts follow the sequence's
// clock (game or unscaled time). Sequences ease linearly unless told otherwise; an
// incremental sequence restarts like a Restart one. Callbacks of the parts run while the
// sequence plays forwards, not on a yoyo's way back.
#include "stage/tween/tween.h"

namespace stage {

class TweenSequence final : public detail::TweenHandle<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}

    // At the end of the content.
    TweenSequence& Append(const Tween& tween);
    // At the start of the tween or interval placed last.
    TweenSequence& Join(const Tween& tween);
    // At `time` seconds from the start.
    TweenSequence& Insert(float time, const Tween& tween);
    // At the start, everything else moves later by its length.
    TweenSequence& Prepend(const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(TweenCallback fn);
    TweenSequence& InsertCallback(float time, TweenCallback fn);
    // Bound to `owner` (see tween.h).
    TweenSequence& AppendCallback(TweenCallback fn, Owner owner) {
        return AppendCallback(detail::BindCallback(std::move(fn), std::move(owner)));
    }
    TweenSequence& InsertCallback(float time, TweenCallback fn, Owner owner) {
        return InsertCallback(time, detail::BindCallback(std::move(fn), std::move(owner)));
    }

    operator Tween() const { return Tween(node_); }
};

namespace detail {
std::shared_ptr<TweenNode> MakeSequenceNode();
}  // namespace detail

}  // namespace stage
