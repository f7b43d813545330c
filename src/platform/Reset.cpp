#include "platform/Reset.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A function-local static, so that registrations made by other files' static initialisers
// always find the list constructed, whatever order those initialisers run in.
std::vector<std::function<void()>>& Registry() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool Reset::Register(std::function<void()> reset) {
    if (reset) Registry().push_back(std::move(reset));
    return true;
}

void Reset::ResetAll() {
    // By index and by copy: a reset may register another one without invalidating the loop.
    for (std::size_t i = 0; i < Registry().size(); ++i) {
        const std::function<void()> reset = Registry()[i];
        reset();
    }
}

}  // namespace engine
