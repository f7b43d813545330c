#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace Korvane {

class Unit;

// What a weapon or an ability visibly fires. The flights come with the shot visuals; until
// then a shot keeps what it was told and does not fly.
class ShootObject : public engine::Component {
public:
    enum class _ShootObjectType : std::int32_t {
        Simple = 0,
        Projectile = 1,
        Missile = 2,
        Beam = 3,
        Effect = 4
    };
    using HitCallback = std::function<void(const glm::vec3&)>;

    void Shoot(const glm::vec3& tgtPos, float hitTH, HitCallback callback, Unit* tgtUnit) {
        hit = false;
        targetPos = tgtPos;
        hitThreshold = hitTH;
        hitCallback = std::move(callback);
        targetUnit = tgtUnit;
    }
    // The launch pitch of an arcing shot in degrees; 0 for the other kinds.
    float GetProjectileShootAngle(const glm::vec3& shootPos, const glm::vec3& tgtPos) const {
        if (type != _ShootObjectType::Projectile || maxShootRange <= 0.0f) return 0.0f;
        return std::min(1.0f, glm::distance(shootPos, tgtPos) / maxShootRange) * maxShootAngle;
    }

    _ShootObjectType type = _ShootObjectType::Simple;
    bool hit = false;
    glm::vec3 targetPos{0.0f};
    float maxShootAngle = 0.0f;
    float maxShootRange = 0.5f;
    float hitThreshold = 0.15f;
    HitCallback hitCallback;
    engine::Ref<Unit> targetUnit;
    engine::AudioClipPtr hitSound;
};

}  // namespace Korvane
