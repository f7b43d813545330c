/*
 * Keeps the renderer's quality choices in one state shared by the whole program. Setters bring
 * values into the supported range, so getters return them unchecked.
 */
#include "platform/render/QualitySettings.h"

#include "platform/Reset.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
struct State {
    int textureLimit = 0;
    int antiAliasing = 0;
    int shadowResolution = 512;
    int bloomQuality = 2;
};
State state;
}  // namespace

// Assigning a new State restores the defaults written beside its members.
KORVANE_REGISTER_RESET(QualitySettings) {
    state = State{};
}

int QualitySettings::TextureLimit() {
    return state.textureLimit;
}

void QualitySettings::SetTextureLimit(int limit) {
    state.textureLimit = std::clamp(limit, 0, 3);
}

int QualitySettings::AntiAliasing() {
    return state.antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
    int best = 0;
    for (int option : {0, 2, 4, 8})
        if (std::abs(option - samples) < std::abs(best - samples)) best = option;
    state.antiAliasing = best;
}

int QualitySettings::ShadowResolution() {
    return state.shadowResolution;
}

void QualitySettings::SetShadowResolution(int texels) {
    // Rounds up to a doubling of 512, so 600 gives 1024; requests above 4096 stop there.
    int side = 512;
    while (side < texels && side < 4096) side *= 2;
    state.shadowResolution = side;
}

int QualitySettings::BloomQuality() {
    return state.bloomQuality;
}

void QualitySettings::SetBloomQuality(int quality) {
    state.bloomQuality = std::clamp(quality, 0, 2);
}

}  // namespace engine
