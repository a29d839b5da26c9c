#pragma once
// Base of everything that lives in a scene, and the handle that reads null once its
// target is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace stage {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never reused.
    uint64_t InstanceId() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

    // Looks up a live object by instance id (null when destroyed or unknown).
    static Object* FindById(uint64_t id);

protected:
    // Marks the object dead: every handle to it reads null from now on.
    void Kill();

private:
    uint64_t id_;
    std::shared_ptr<detail::Life> life_;
};

// A handle to an object or component: reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Raw()), life_(o.Life()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Same target (destroyed targets compare equal to null).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // Raw access for conversions; may point at a destroyed target.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<detail::Life>& Life() const { return life_; }

    // Casts to a derived type; null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace stage
