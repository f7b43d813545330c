#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Korvane {

// A ring of sparks around a hit: an eighth of a second after the effect shows, it throws one
// spark from the pool into each of ceil(360 / spacing) directions in a random order, 2 units
// out with a little scatter, now and then pausing 0.05 s between two. Each spark stays 2 s.
// A pooled hit starts the ring again whenever it is handed out.
class SOHitScatterEffect : public engine::Component {
public:
    static constexpr int kPoolSize = 8;
    static constexpr float kSparkDuration = 2.0f;

    void OnCreate() override;
    void OnEnable() override;

    // The number of directions for a spacing in degrees (none for a spacing of 0 or less).
    static int SlotCount(float spacing);

    engine::Blueprint scatterObj;
    float spacing = 60.0f;

private:
    engine::Routine ScatterRoutine();
};

}  // namespace Korvane
