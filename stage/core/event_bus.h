#pragma once
// Typed broadcast: listeners subscribe for one record type; a broadcast calls every
// listener subscribed at that moment, at once, in subscription order. Listeners added
// during a broadcast wait for the next one; listeners removed during it are not called.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace stage {

using SubscriptionId = unsigned long long;

class EventBus {
public:
    template <class T>
    SubscriptionId Subscribe(std::function<void(T&)> listener) {
        SubscriptionId id = nextId_++;
        auto& list = lists_[std::type_index(typeid(T))];
        list.push_back({id, [fn = std::move(listener)](void* e) { fn(*static_cast<T*>(e)); }});
        return id;
    }
    template <class T>
    void Unsubscribe(SubscriptionId id) {
        auto it = lists_.find(std::type_index(typeid(T)));
        if (it == lists_.end()) return;
        for (auto& entry : it->second)
            if (entry.id == id) entry.id = 0;  // swept after broadcasts
        Sweep(it->second);
    }
    template <class T>
    void Broadcast(T& event) {
        auto it = lists_.find(std::type_index(typeid(T)));
        if (it == lists_.end()) return;
        ++depth_;
        size_t count = it->second.size();
        for (size_t i = 0; i < count; ++i) {
            auto& list = lists_[std::type_index(typeid(T))];
            if (i >= list.size()) break;
            if (list[i].id == 0) continue;
            auto fn = list[i].fn;  // the listener may unsubscribe itself
            fn(&event);
        }
        --depth_;
        Sweep(lists_[std::type_index(typeid(T))]);
    }
    template <class T>
    size_t ListenerCount() const {
        auto it = lists_.find(std::type_index(typeid(T)));
        if (it == lists_.end()) return 0;
        size_t n = 0;
        for (const auto& e : it->second) n += e.id != 0;
        return n;
    }
    void Clear() { lists_.clear(); }

private:
    struct Entry {
        SubscriptionId id;
        std::function<void(void*)> fn;
    };
    void Sweep(std::vector<Entry>& list) {
        if (depth_ > 0) return;
        std::erase_if(list, [](const Entry& e) { return e.id == 0; });
    }
    SubscriptionId nextId_ = 1;
    int depth_ = 0;
    std::unordered_map<std::type_index, std::vector<Entry>> lists_;
};

}  // namespace stage
