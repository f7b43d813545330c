#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// The liveness token that objects and components hand to their handles.
using LifeToken = std::weak_ptr<const void>;

// While an object tree is being copied, every handle made or assigned inside a component's copy
// is noted here, and once the whole copy exists the ones that point into the source tree are
// turned to the matching object, transform or component of the copy (see ObjectCopy.h).
namespace copying {
using Remap = void (*)(void* handle);
struct Tracker;
inline thread_local Tracker* active = nullptr;
void Track(void* handle, Remap remap);
void Untrack(void* handle);
// For a thing of the source tree (its token and an address inside it): the matching address
// and token in the copy. False when the thing lies outside the copied tree.
bool Translate(LifeToken& token, const void*& address);
}  // namespace copying

// A non-owning handle to an object, transform or component. It reads as empty once the thing it
// points to is destroyed, so class-wide slots and lists that outlive a scene or a battle never
// dangle. T must offer `LifeToken Life() const`. A handle copied along with its component when an
// object tree is copied points into the copy when it pointed into the source tree.
template <class T>
class Ref {
public:
    Ref() { Note(); }
    Ref(std::nullptr_t) { Note(); }
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : LifeToken{}) { Note(); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), life_(other.Token()) {
        Note();
    }
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { Note(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(std::move(other.life_)) { Note(); }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        life_ = other.life_;
        Note();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = other.ptr_;
        life_ = std::move(other.life_);
        Note();
        return *this;
    }
    ~Ref() {
        if (copying::active) copying::Untrack(this);
    }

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
    void Note() {
        if (copying::active) copying::Track(this, &RemapInto);
    }
    static void RemapInto(void* handle) {
        Ref& r = *static_cast<Ref*>(handle);
        if (!r.ptr_ || r.life_.expired()) return;
        const void* address = r.ptr_;
        LifeToken token = r.life_;
        if (!copying::Translate(token, address)) return;
        r.ptr_ = static_cast<T*>(const_cast<void*>(address));
        r.life_ = std::move(token);
    }

    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
