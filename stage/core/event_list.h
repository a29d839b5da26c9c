#pragma once
// An event list: calls authored in data (target object, component type, method, argument)
// plus listeners added and removed in code. Invoke() runs the data calls first, then the
// code listeners, each in the order they were added.
//
// In data: [{"target": "Canvas/Panel", "component": "ViewDisplay", "method": "Show",
//            "argument": 1}, ...]. The component "GameObject" names the object itself
//            (methods "SetActive", "Destroy").
#include <functional>
#include <string>
#include <vector>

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
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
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
        for (const auto& l : listeners_) n += l.id != 0;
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
            if (listeners_[i].id == 0) continue;
            auto fn = listeners_[i].fn;
            fn(args...);
        }
        --depth_;
        if (depth_ == 0) std::erase_if(listeners_, [](const auto& l) { return l.id == 0; });
    }

    std::vector<PersistentCall> persistent;

private:
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
    };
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
