#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace Korvane {

class Unit;

// How a shot travels from its muzzle to its target. (A scoped enum: the last kind shares its
// name with the tactics package's Effect record.)
enum class _ShootObjectType : std::int32_t {
    Simple = 0,      // straight at the ray-cast point
    Projectile = 1,  // a ballistic arc toward the aim point
    Missile = 2,     // a curved launch, then homing
    Beam = 3,        // lines drawn to the ray-cast point, then the hit
    Effect = 4,      // shows up beyond the aim point after a delay
};

// What a weapon or an ability visibly fires. The firing unit makes a new copy of the shot's
// template at a muzzle and calls Shoot at once; the shot then flies by its type, and on arrival
// plays its hit sound, shows its impact effect (from the object pool), reports the impact point
// and removes itself. It decides nothing about the attack: it gives the moment and the point.
class ShootObject : public engine::Component {
public:
    using HitCallback = std::function<void(const glm::vec3&)>;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // A shot that has not arrived after this many seconds of game time hits where it is, so no
    // attack waits for ever on a shot that circles or was sent somewhere it cannot reach.
    static constexpr float kMaxFlightTime = 10.0f;

    _ShootObjectType type = _ShootObjectType::Simple;
    float speed = 5.0f;         // units per second
    float beamDuration = 0.5f;  // seconds a beam stays drawn before its hit
    bool hit = false;           // cleared by Shoot and by Hit; flights run while it is clear
    glm::vec3 targetPos{0.0f};
    float maxShootAngle = 0.0f;  // degrees: a projectile's steepest launch, a missile's widest
    float maxShootRange = 0.5f;  // a projectile reaches maxShootAngle at this distance
    float hitThreshold = 0.15f;  // arrival distance; every Shoot sets it
    float effectHitDelay = 0.25f;
    bool autoSearchLineRenderer = true;
    std::vector<engine::Ref<engine::LineRenderer>> lineList;
    std::vector<engine::Ref<engine::TrailRenderer>> trailList;
    std::vector<engine::Ref<engine::ParticleSystem>> pSystemList_Clear;  // stopped and cleared
    std::vector<engine::Ref<engine::ParticleSystem>> pSystemList_Stop;   // stopped
    std::vector<engine::Ref<engine::ParticleSystem>> pSystemList_Trail;  // emission off
    float delayBeforeDestroy = 0.0f;  // seconds from the hit until the object goes
    HitCallback hitCallback;
    engine::Ref<Unit> targetUnit;   // struck for show when there is no hit report
    engine::Blueprint shootEffect;  // launch effect of projectiles
    bool destroyShootEffect = true;
    float shootEffectDuration = 1.0f;
    engine::Blueprint hitEffect;  // impact effect, from the object pool
    bool destroyHitEffect = true;
    float hitEffectDuration = 1.0f;
    engine::Ref<engine::Object> thisObj;
    engine::Ref<engine::Transform> thisT;
    float devX = 1.0f, devY = 1.0f, devZ = 1.0f;  // scatter scale along the world axes
    bool enableDeviation = true;
    float shootAngleY = 20.0f;  // half of it is the least sideways launch angle of a missile
    float missileSpeedModifier = 1.0f;
    ClipPtr hitSound;

    ShootObject() = default;
    // A copy is a new shot: the template's settings, none of the source's flight or renderers.
    ShootObject(const ShootObject& other);

    void OnCreate() override;
    void OnEnable() override;

    // Starts the flight toward tgtPos: hitTH is the arrival distance, callback the hit report
    // (may be empty), tgtUnit the unit shown as struck without a report (may be none). The
    // flight runs up to its first wait inside this call.
    void Shoot(const glm::vec3& tgtPos, float hitTH, HitCallback callback, Unit* tgtUnit);
    // 0 unless a projectile; else its launch pitch in degrees for the distance.
    float GetProjectileShootAngle(const glm::vec3& shootPos, const glm::vec3& tgtPos) const;
    // The impact point along the shot's facing: the unit-target layer's first collider, else
    // a point just past or short of tgtPos.
    glm::vec3 Raycast(const glm::vec3& tgtPos) const;
    // The arrival: sound, impact effect, report, particles, removal.
    void Hit();
    // Wipes a trail for one frame.
    engine::Routine ClearTrail(engine::Ref<engine::TrailRenderer> trail);

private:
    engine::Routine SimpleRoutine();
    engine::Routine ProjectileRoutine();
    engine::Routine MissileRoutine();
    engine::Routine MissileSpeedRoutine();
    engine::Routine BeamRoutine();
    engine::Routine EffectRoutine();
    void Scatter(bool midpoint);
    // Seconds of game time since Shoot; ends a flight that has gone on too long.
    bool OverTime() const;
    double shotTime_ = 0.0;
};

}  // namespace Korvane
