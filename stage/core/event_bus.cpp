/*
 * Ends subscriptions and delivers events to the listeners kept for each type. Ending one sets its
 * entry's id to 0, and the entry stays until a sweep at depth_ 0, so removals do not shift the
 * indices of a running broadcast, nested ones included.
 */
#include "stage/core/event_bus.h"

namespace stage {

void Connection::Disconnect() {
    // The bus owns the shared pointer behind bus_, so lock() yields null once the bus is gone.
    if (auto bus = bus_.lock()) (*bus)->Unsubscribe(type_, id_);
    bus_.reset();
}

bool Connection::Connected() const {
    auto bus = bus_.lock();
    return bus && (*bus)->IsSubscribed(type_, id_);
}

void EventBus::Unsubscribe(std::type_index type, SubscriptionId id) {
    auto it = lists_.find(type);
    if (it == lists_.end() || id == 0) return;
    for (auto& entry : it->second)
        if (entry.id == id) entry.id = 0;
    Sweep(it->second);
}

bool EventBus::IsSubscribed(std::type_index type, SubscriptionId id) const {
    auto it = lists_.find(type);
    if (it == lists_.end() || id == 0) return false;
    for (const auto& entry : it->second)
        if (entry.id == id) return entry.owner.Alive();
    return false;
}

size_t EventBus::ListenerCount(std::type_index type) const {
    auto it = lists_.find(type);
    if (it == lists_.end()) return 0;
    size_t n = 0;
    for (const auto& e : it->second) n += e.id != 0 && e.owner.Alive();
    return n;
}

void EventBus::Broadcast(std::type_index type, void* event) {
    auto it = lists_.find(type);
    if (it == lists_.end()) return;
    ++depth_;
    // Fixed before the loop: with 3 entries, one added by a listener lands at index 3 and is not
    // reached.
    size_t count = it->second.size();
    for (size_t i = 0; i < count; ++i) {
        auto& list = lists_[type];  // a listener may subscribe another type
        if (i >= list.size()) break;
        Entry& entry = list[i];
        if (entry.id == 0) continue;
        // Copies: the listener may unsubscribe itself or grow the list.
        auto fn = entry.fn;
        Owner owner = entry.owner;
        if (!DispatchOwned("event handler", owner, [&] { fn(event); })) entry.id = 0;
    }
    --depth_;
    Sweep(lists_[type]);
}

void EventBus::Sweep(std::vector<Entry>& list) {
    // Marked entries of a type other than the one being broadcast wait for that type's next sweep
    // at depth 0.
    if (depth_ > 0) return;
    std::erase_if(list, [](const Entry& e) { return e.id == 0; });
}

}  // namespace stage
