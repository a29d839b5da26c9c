/*
 * Holds the top-level tweens and steps them once per update. Add() puts a node in pending_, and
 * the next Update() moves it to active_, walks that list and then drops the dead and nested nodes
 * from both lists. Queries and kills look at both lists, so a tween counts from the moment it is
 * added. Kills work on a collected copy, because callbacks may add tweens while they run.
 */
#include "stage/tween/tween_manager.h"

#include <algorithm>

#include "stage/core/engine.h"
#include "stage/core/time.h"

namespace stage {
namespace {
bool Live(const TweenNode& n) {
    return !n.Dead() && !n.Nested() && n.TargetAlive();
}
}  // namespace

TweenManager& TweenManager::Get() {
    return Engine::Current().Installed<TweenManager>("tween");
}

TweenManager* TweenManager::TryGet() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Module<TweenManager>() : nullptr;
}

Tween TweenManager::Add(std::shared_ptr<TweenNode> node) {
    // A null node is not queued and gives an empty handle. The list takes its copy before the
    // pointer is moved away below.
    if (node) pending_.push_back(node);
    return Tween(std::move(node));
}

template <class F>
void TweenManager::ForEachLive(F&& f) const {
    // The lists are walked directly, so `f` must not add tweens: growing pending_ would invalidate
    // the iterators.
    for (const auto* list : {&active_, &pending_})
        for (const auto& n : *list)
            if (Live(*n)) f(n);
}

std::vector<std::shared_ptr<TweenNode>> TweenManager::Matching(const Object* target) const {
    std::vector<std::shared_ptr<TweenNode>> out;
    if (!target) return out;
    ForEachLive([&](const std::shared_ptr<TweenNode>& n) {
        if (n->Target() == target) out.push_back(n);
    });
    return out;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // Collected first: the callbacks of one kill may make or kill other tweens.
    auto matching = Matching(target);
    // Kill() ignores a node that an earlier callback already killed, but the returned count still
    // includes it.
    for (auto& n : matching) n->Kill(complete);
    return int(matching.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenNode>> all;
    ForEachLive([&](const std::shared_ptr<TweenNode>& n) { all.push_back(n); });
    // Tweens made by these callbacks are not in the copy and survive.
    for (auto& n : all) n->Kill(complete);
    return int(all.size());
}

int TweenManager::Count() const {
    int count = 0;
    ForEachLive([&](const std::shared_ptr<TweenNode>&) { ++count; });
    return count;
}

bool TweenManager::IsTweening(const Object* target) const {
    return !Matching(target).empty();
}

std::vector<Tween> TweenManager::TweensOf(const Object* target) const {
    std::vector<Tween> out;
    for (auto& n : Matching(target)) out.emplace_back(n);
    return out;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A callback that calls Update() returns here, so active_ is neither grown nor erased from
    // during the walk.
    if (walking_) return;
    if (!pending_.empty()) {
        active_.insert(active_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }
    walking_ = true;
    // New tweens go to pending_, so the list walked here does not change.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        TweenNode& node = *active_[i];
        if (node.Dead() || node.Nested()) continue;
        // Checked before `paused`, so a paused tween still ends when its target is gone.
        if (!node.TargetAlive()) {
            node.DieQuietly();
            continue;
        }
        if (node.paused) continue;
        node.Advance(node.unscaled ? unscaledDeltaTime : deltaTime);
        // Goto() has already run onComplete; this kill runs onKill and frees the callbacks.
        if (!node.Dead() && node.Completed()) node.Kill(false);
    }
    walking_ = false;
    std::erase_if(active_,
                  [](const std::shared_ptr<TweenNode>& n) { return n->Dead() || n->Nested(); });
    // Callbacks may have made tweens during the walk and killed them or put them in a sequence at
    // once.
    std::erase_if(pending_,
                  [](const std::shared_ptr<TweenNode>& n) { return n->Dead() || n->Nested(); });
}

void TweenManager::AfterUpdate() {
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace stage
