/*
 * Keeps a list of blurs that joins and leaves follow through OnEnable and OnDisable, from which
 * ActiveStrength takes the largest size, starting at 0.
 */
#include "platform/ui/ScreenBlur.h"

#include "platform/Reset.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Ref<ScreenBlur>>& Live() {
    static std::vector<Ref<ScreenBlur>> live;
    return live;
}
}  // namespace

KORVANE_REGISTER_RESET(ScreenBlur) {
    Live().clear();
}

void ScreenBlur::OnEnable() {
    Live().emplace_back(this);
}

void ScreenBlur::OnDisable() {
    // References whose blur is gone are dropped in the same pass.
    std::erase_if(Live(), [&](const Ref<ScreenBlur>& b) { return !b || b == this; });
}

float ScreenBlur::ActiveStrength() {
    float strength = 0.0f;
    for (const Ref<ScreenBlur>& b : Live())
        if (b && b->IsActiveAndEnabled()) strength = std::max(strength, b->Size());
    return strength;
}

}  // namespace engine
