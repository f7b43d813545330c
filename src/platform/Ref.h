#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// The liveness token that objects and components hand to their handles.
using LifeToken = std::weak_ptr<const void>;

// A non-owning handle to an object, transform or component. It reads as empty once the thing it
// points to is destroyed, so class-wide slots and lists that outlive a scene or a battle never
// dangle. T must offer `LifeToken Life() const`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : LifeToken{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), life_(other.Token()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

    // The same thing seen as another type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        T* p = Get();
        U* u = p ? dynamic_cast<U*>(p) : nullptr;
        return u ? Ref<U>(u) : Ref<U>();
    }
    const LifeToken& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
