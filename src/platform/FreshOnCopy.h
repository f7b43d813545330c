#pragma once

#include <type_traits>

namespace engine {

// A member that a copy of its component does not take over: the copy starts from the default
// value. For events (whoever subscribed to the source did not subscribe to the copy) and for
// state that belongs to one instance only, so the component keeps its implicit copy constructor.
template <class T>
class FreshOnCopy : public T {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) : T() {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        static_cast<T&>(*this) = T();
        return *this;
    }
    FreshOnCopy(FreshOnCopy&&) = default;
    FreshOnCopy& operator=(FreshOnCopy&&) = default;
};

// The same for a plain value (a flag, a counter): reads and writes as the value itself.
template <class T>
requires std::is_scalar_v<T>
class FreshOnCopy<T> {
public:
    FreshOnCopy() = default;
    FreshOnCopy(T value) : value_(value) {}
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) {
        value_ = T{};
        return *this;
    }
    FreshOnCopy& operator=(T value) {
        value_ = value;
        return *this;
    }
    operator T() const { return value_; }

private:
    T value_{};
};

}  // namespace engine
