/*
 * Throws pooled sparks outward in a ring, one per direction in shuffled order. OnCreate fills the
 * pool ahead of time, and each enabling starts a routine that draws directions from a list until
 * it is empty.
 */
#include "presentation/SOHitScatterEffect.h"

#include "presentation/CosmeticRandom.h"
#include "presentation/ObjectPoolManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace Korvane {

int SOHitScatterEffect::SlotCount(float spacing) {
    // Written as a negated test so that a NaN spacing also gives 0.
    if (!(spacing > 0.0f)) return 0;
    // Rounded up so that the ring closes: a spacing of 50 gives 8 slots, the last at 350 degrees.
    return static_cast<int>(std::ceil(360.0f / spacing));
}

void SOHitScatterEffect::OnCreate() {
    if (scatterObj) ObjectPoolManager::New(scatterObj, kPoolSize);
}

void SOHitScatterEffect::OnEnable() {
    StartRoutine(ScatterRoutine());
}

engine::Routine SOHitScatterEffect::ScatterRoutine() {
    co_await engine::WaitSeconds{0.125f};
    std::vector<int> slots;
    for (int i = 0; i < SlotCount(spacing); ++i) slots.push_back(i);
    engine::Transform& t = GetTransform();
    while (!slots.empty()) {
        const auto pick = static_cast<std::size_t>(
            CosmeticRandom::Range(0, static_cast<std::int32_t>(slots.size())));
        const int s = slots[pick];
        // Turns the effect's own object, because Forward below is read from it to aim the spark.
        t.SetRotation(glm::angleAxis(glm::radians(spacing * static_cast<float>(s)),
                                     glm::vec3(0.0f, 1.0f, 0.0f)));
        const float x = CosmeticRandom::Range(-0.35f, 0.35f);
        const float y = CosmeticRandom::Range(-0.15f, 0.35f);
        const float z = CosmeticRandom::Range(-0.35f, 0.35f);
        const glm::vec3 at = t.Position() + t.Forward() * 2.0f + glm::vec3(x, y, z);
        ObjectPoolManager::Spawn(scatterObj, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kSparkDuration);
        // Removing the slot keeps a direction from being drawn twice and ends the loop.
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(pick));
        // Pauses after about one spark in four.
        if (CosmeticRandom::Value() > 0.75f) co_await engine::WaitSeconds{0.05f};
    }
}

}  // namespace Korvane
