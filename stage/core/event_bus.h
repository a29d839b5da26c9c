#pragma once
// Typed broadcast: listeners subscribe for one record type; a broadcast calls every
// listener subscribed at that moment, at once, in subscription order. Listeners added
// during a broadcast wait for the next one; listeners removed during it are not called.
//
// A subscription has an owner (owner.h; by default the code running now) and ends when its
// owner is destroyed or its scene unloads. Subscribe() returns a Connection: ignore it and
// the subscription lasts as long as its owner, keep it to end it earlier, or hold it in a
// ScopedConnection to end it when the holder goes.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stage/core/dispatch.h"

namespace stage {

using SubscriptionId = unsigned long long;
class EventBus;

class Connection {
public:
    Connection() = default;
    void Disconnect();
    bool Connected() const;
    SubscriptionId Id() const { return id_; }
    operator SubscriptionId() const { return id_; }

private:
    friend class EventBus;
    Connection(std::weak_ptr<EventBus*> bus, std::type_index type, SubscriptionId id)
        : bus_(std::move(bus)), type_(type), id_(id) {}
    std::weak_ptr<EventBus*> bus_;
    std::type_index type_ = typeid(void);
    SubscriptionId id_ = 0;
};

// Ends its subscription when it is destroyed or given another one.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }

private:
    Connection c_;
};

class EventBus {
public:
    EventBus() : self_(std::make_shared<EventBus*>(this)) {}
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    template <class T>
    Connection Subscribe(std::function<void(T&)> listener, Owner owner = Owner::Current()) {
        SubscriptionId id = nextId_++;
        std::type_index type(typeid(T));
        lists_[type].push_back({id, std::move(owner),
                                [fn = std::move(listener)](void* e) { fn(*static_cast<T*>(e)); }});
        return Connection(self_, type, id);
    }
    template <class T>
    void Unsubscribe(SubscriptionId id) {
        Unsubscribe(std::type_index(typeid(T)), id);
    }
    void Unsubscribe(std::type_index type, SubscriptionId id);
    bool IsSubscribed(std::type_index type, SubscriptionId id) const;

    template <class T>
    void Broadcast(T& event) {
        Broadcast(std::type_index(typeid(T)), &event);
    }
    template <class T>
    size_t ListenerCount() const {
        return ListenerCount(std::type_index(typeid(T)));
    }
    size_t ListenerCount(std::type_index type) const;
    void Clear() { lists_.clear(); }

private:
    struct Entry {
        SubscriptionId id;  // 0: removed, swept after broadcasts
        Owner owner;
        std::function<void(void*)> fn;
    };
    void Broadcast(std::type_index type, void* event);
    void Sweep(std::vector<Entry>& list);

    std::shared_ptr<EventBus*> self_;  // connections see through it whether the bus lives
    SubscriptionId nextId_ = 1;
    int depth_ = 0;
    std::unordered_map<std::type_index, std::vector<Entry>> lists_;
};

}  // namespace stage
