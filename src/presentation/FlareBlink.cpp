/*
 * Records the flare's brightness in OnStart with a random speed and phase, then computes each
 * frame's brightness from that record, so no error builds up. Without a flare, OnUpdate does
 * nothing.
 */
#include "presentation/FlareBlink.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/LensFlare.h"

#include <cmath>

namespace Korvane {

void FlareBlink::OnStart() {
    if (!flare) flare = GetComponent<engine::LensFlare>();
    const engine::LensFlare* f = flare.Get();
    defaultValue = f ? f->brightness : 0.0f;
    deviation = defaultValue * 0.05f;
    freq = CosmeticRandom::Range(4.0f, 6.0f);
    offset = CosmeticRandom::Range(0.0f, 5.0f);
}

void FlareBlink::OnUpdate() {
    engine::LensFlare* f = flare.Get();
    if (!f) return;
    const float time = static_cast<float>(engine::Time::TimeSinceStart());
    // A starting brightness of 2 gives a deviation of 0.1, so it swings between 1.9 and 2.1.
    f->brightness = defaultValue + std::sin(time * freq + offset) * deviation;
}

}  // namespace Korvane
