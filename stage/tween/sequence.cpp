/*
 * Places tweens and callbacks on a timeline and plays them by moving that timeline to a given
 * time. A builder method first asks whether the sequence still takes parts, then claims the tween,
 * then stores it with its start time and stretches the content. During play, Apply turns eased
 * progress into content time and PlayTo passes that on to the parts. OnLoopEnd completes the pass
 * and prepares the next one. The content length and the last played time link these steps.
 */
#include "stage/tween/sequence.h"

#include <algorithm>

#include "stage/core/log.h"

namespace stage {
namespace {

// Float progress maps back to content time with small errors: times this close count as equal.
constexpr double kEps = 1e-4;

class SequenceNode final : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    struct Entry {
        double at = 0;
        std::shared_ptr<TweenNode> tween;  // null for a callback
        std::shared_ptr<const TweenCallback> callback;
        bool fired = false;
        double Length() const { return tween ? tween->FullDuration() : 0.0; }
    };

    const char* KindName() const override { return "sequence"; }
    double LoopDuration() const override { return content_; }

    bool CanAdd(const char* what) const {
        if (Started()) {
            Log::Warning(std::string("Tween: ") + what +
                         " to a sequence that already started is ignored");
            return false;
        }
        return !Dead();
    }

    // The refusals come before MarkNested, so a refused tween is left as it was. An endless one is
    // cut to one loop here, before Place reads its length.
    bool Take(const Tween& t) {
        TweenNode* n = t.Node();
        if (!n || n->Dead()) {
            Log::Warning("Tween: a dead tween cannot join a sequence");
            return false;
        }
        if (n == this || n->Nested() || n->Started()) {
            Log::Warning(std::string("Tween: a ") + n->KindName() +
                         " tween that already runs or belongs to a sequence cannot join another");
            return false;
        }
        if (n->Forever()) {
            Log::Warning(std::string("Tween: a ") + n->KindName() +
                         " tween looping for ever plays once inside a sequence");
            n->loops = 1;
        }
        n->MarkNested();
        return true;
    }

    // Entries stay in the order they were added, not sorted by time. The content never shrinks
    // here: a 0.3 second tween placed at 0.1 leaves a content of 0.5 as it is.
    void Place(double at, const Tween& t) {
        Entry e;
        e.at = std::max(0.0, at);
        e.tween = t.Shared();
        content_ = std::max(content_, e.at + e.Length());
        lastStart_ = e.at;
        entries_.push_back(std::move(e));
    }

    // lastStart_ is left alone, so a Join after a callback lines up with the tween or interval
    // placed before it.
    void PlaceCallback(double at, TweenCallback fn) {
        Entry e;
        e.at = std::max(0.0, at);
        e.callback = std::make_shared<const TweenCallback>(std::move(fn));
        content_ = std::max(content_, e.at);
        entries_.push_back(std::move(e));
    }

    void ShiftAll(double by) {
        for (auto& e : entries_) e.at += by;
        content_ += by;
        lastStart_ += by;
    }

    void AppendInterval(double s) {
        lastStart_ = content_;
        content_ += s;
    }

    double Content() const { return content_; }
    double LastStart() const { return lastStart_; }

protected:
    void Apply(float eased, int /*loop*/) override {
        PlayTo(std::clamp(double(eased), 0.0, 1.0) * content_);
    }

    // PlayTo first brings the pass to its exact end, so parts the last step fell short of are
    // completed.
    void OnLoopEnd(int loop) override {
        bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        PlayTo(backwards ? 0.0 : content_);
        // A callback run by PlayTo may have killed the sequence.
        if (Dead()) return;
        if (loopType != LoopType::Yoyo) {
            // Back to the start, latest entries first so the earliest start values win.
            for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
                if (it->tween && it->tween->Started()) it->tween->Goto(0, false);
            // Without this, the next loop's first time would be below time_ and count as a move
            // backwards.
            time_ = 0;
        }
        // A callback at time 0 is not passed on the way back, so it needs this reset to fire in
        // the next forward pass.
        if (loopType != LoopType::Yoyo || backwards)
            for (auto& e : entries_) e.fired = false;
    }

    void OnDeath() override {
        for (auto& e : entries_)
            if (e.tween) e.tween->DieQuietly();
    }

private:
    // Moves the content to time `t`: forwards entry by entry with callbacks, or backwards
    // (a yoyo's way back) latest entry first and without callbacks. An entry is only
    // touched when its own position changes.
    void PlayTo(double t) {
        const bool forwards = t >= time_;
        time_ = t;
        auto visit = [&](Entry& e) {
            if (e.tween) {
                // For an entry at 0.5 with length 0.3, time 0.6 gives 0.1 and time 1 gives 0.3.
                double at = std::clamp(t - e.at, 0.0, e.Length());
                // A tween that has not started is begun only by a forward move that reaches it. A
                // started one is skipped when already in place, so a finished part does not keep
                // writing over a later one on the same value.
                if (e.tween->Started() ? std::abs(e.tween->Position() - at) < 1e-9
                                       : !forwards || t < e.at - kEps)
                    return;
                std::shared_ptr<TweenNode> keep = e.tween;
                keep->Goto(at, forwards);
            } else if (forwards && !e.fired && t >= e.at - kEps) {
                // Marked before the call, so a nested PlayTo finds it already fired.
                e.fired = true;
                std::shared_ptr<const TweenCallback> keep = e.callback;
                Fire(keep);
            } else if (!forwards && t < e.at - kEps) {
                e.fired = false;
            }
        };
        if (forwards) {
            for (size_t i = 0; i < entries_.size() && !Dead(); ++i) visit(entries_[i]);
        } else {
            for (size_t i = entries_.size(); i-- > 0 && !Dead();) visit(entries_[i]);
        }
    }

    std::vector<Entry> entries_;
    double content_ = 0;
    double lastStart_ = 0;
    double time_ = 0;
};

// A null node gives null back, so builder calls on an empty handle do nothing.
SequenceNode* AsSequence(TweenNode* n) {
    return dynamic_cast<SequenceNode*>(n);
}

}  // namespace

namespace detail {
std::shared_ptr<TweenNode> MakeSequenceNode() {
    return std::make_shared<SequenceNode>();
}
}  // namespace detail

TweenSequence& TweenSequence::Append(const Tween& tween) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("Append") && s->Take(tween)) s->Place(s->Content(), tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("Join") && s->Take(tween)) s->Place(s->LastStart(), tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float time, const Tween& tween) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("Insert") && s->Take(tween)) s->Place(time, tween);
    return *this;
}

TweenSequence& TweenSequence::Prepend(const Tween& tween) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("Prepend") && s->Take(tween)) {
        // The shift comes before Place, or the new tween would move too. Its length is read after
        // Take, which may have cut its loops.
        s->ShiftAll(tween.Node()->FullDuration());
        s->Place(0, tween);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    auto* s = AsSequence(node_.get());
    // A negative interval counts as zero and so cannot shorten the content.
    if (s && s->CanAdd("AppendInterval")) s->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("PrependInterval")) s->ShiftAll(std::max(0.0f, seconds));
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(TweenCallback fn) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("AppendCallback")) s->PlaceCallback(s->Content(), std::move(fn));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float time, TweenCallback fn) {
    auto* s = AsSequence(node_.get());
    if (s && s->CanAdd("InsertCallback")) s->PlaceCallback(time, std::move(fn));
    return *this;
}

}  // namespace stage
