#pragma once
// An event list: calls authored in data (target object, component type, method, argument)
// plus listeners added and removed in code. Invoke() runs the data calls first, then the
// code listeners, each in the order they were added. Listeners added during an Invoke wait
// for the next one; listeners removed during it are not called.
//
// A listener may be bound to an owner (owner.h), usually the component that adds it:
//
//   button->onClick.AddListener([this] { Open(); }, this);
//
// It then runs as the owner's code and is dropped, never called, once the owner is destroyed
// or its scene unloads, as scheduled calls and bus handlers are: no guard, no id to remove
// in OnDestroy. An unbound listener lasts as long as the list.
//
// In data: [{"target": "Canvas/Panel", "component": "ViewDisplay", "method": "Show",
//            "argument": 1}, ...]. The component "GameObject" names the object itself
//            (methods "SetActive", "Destroy").
#include <functional>
#include <string>
#include <vector>

#include "stage/core/dispatch.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace stage {

using ListenerId = unsigned long long;

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Value argument;  // used when `hasArgument`
    bool hasArgument = false;
};

namespace detail {
// Calls one authored call; `dynamic` is the event's own first argument (if any).
void InvokePersistent(const PersistentCall& call, const Value* dynamic);
bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, DataContext& ctx);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, DataContext& ctx);
Value JsonToValue(const Json& j);
template <class A>
Value ToValue(const A& a) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string> || std::is_same_v<A, Vec2> ||
                  std::is_same_v<A, Vec3> || std::is_same_v<A, Color>)
        return Value(a);
    else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_pointer_t<A>>)
        return Value(Ref<Object>(a));
    else
        return Value();
}
}  // namespace detail

template <class... Args>
class EventListOf {
public:
    ListenerId AddListener(std::function<void(Args...)> fn) {
        return Add(std::move(fn), Owner(), false);
    }
    // Bound to `owner` (see the top of this file).
    ListenerId AddListener(std::function<void(Args...)> fn, Owner owner) {
        return Add(std::move(fn), std::move(owner), true);
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.id = 0;
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& l) { return l.id == 0; });
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.id = 0;
        if (depth_ == 0) listeners_.clear();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.id != 0 && l.owner.Alive();
        return n;
    }

    void Invoke(Args... args) {
        Value dynamic;
        if constexpr (sizeof...(Args) > 0)
            dynamic = detail::ToValue(std::get<0>(std::tie(args...)));
        for (const auto& call : persistent)
            detail::InvokePersistent(call, sizeof...(Args) ? &dynamic : nullptr);
        ++depth_;
        size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            Listener& l = listeners_[i];
            if (l.id == 0) continue;
            if (!l.bound) {
                auto fn = l.fn;  // a copy: the listener may remove itself or grow the list
                fn(args...);
                continue;
            }
            auto fn = l.fn;
            Owner owner = l.owner;
            if (!DispatchOwned("event listener", owner, [&] { fn(args...); })) l.id = 0;
        }
        --depth_;
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& l) { return l.id == 0; });
    }

    std::vector<PersistentCall> persistent;

private:
    struct Listener {
        ListenerId id;  // 0: removed, swept once no Invoke runs
        std::function<void(Args...)> fn;
        Owner owner;  // the engine when unbound: always alive
        bool bound;
    };
    ListenerId Add(std::function<void(Args...)> fn, Owner owner, bool bound) {
        ListenerId id = nextId_++;
        if (depth_ == 0)  // dead bound listeners go when no Invoke walks the list
            std::erase_if(listeners_, [](const auto& l) { return l.id == 0 || !l.owner.Alive(); });
        listeners_.push_back({id, std::move(fn), std::move(owner), bound});
        return id;
    }
    ListenerId nextId_ = 1;
    int depth_ = 0;
    std::vector<Listener> listeners_;
};

using EventList = EventListOf<>;

template <class... Args>
struct FieldTraits<EventListOf<Args...>> {
    static constexpr const char* kKind = "event list [{target, component, method, argument}]";
    static bool Read(const Json& j, EventListOf<Args...>& out, DataContext& ctx) {
        DataContext::Locator outer = ctx.locator;
        ctx.locator =
            detail::MemberLocator(detail::LocatorOr(ctx, &out), &EventListOf<Args...>::persistent);
        bool ok = detail::ReadPersistentCalls(j, out.persistent, ctx);
        ctx.locator = std::move(outer);
        return ok;
    }
    static Json Write(const EventListOf<Args...>& v, DataContext& ctx) {
        return detail::WritePersistentCalls(v.persistent, ctx);
    }
};

}  // namespace stage
