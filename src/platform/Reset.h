#pragma once

#include <functional>

namespace engine {

// Every class with class-wide state registers how to put it back to its program-start values,
// so that each test starts from a fresh program. ResetAll runs them in registration order.
class Reset {
public:
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace engine

// Registers a reset from a source file: KORVANE_REGISTER_RESET(MainControl) { ... }
#define KORVANE_REGISTER_RESET(tag)                            \
    static void ResetClassWide_##tag();                        \
    [[maybe_unused]] static const bool registeredReset_##tag = \
        ::engine::Reset::Register(&ResetClassWide_##tag);      \
    static void ResetClassWide_##tag()
