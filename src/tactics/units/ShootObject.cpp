/*
 * Carries one shot from its current place to a target and reports the impact. Shoot stores the
 * target, the callback and the start time, then starts the routine for the shot's type, and each
 * routine ends in Hit. The routines share targetPos, which Scatter and Raycast may move before the
 * flight, so the shot ends at the adjusted point and not always at the one passed in. Hit reads
 * the end point from the transform, hands it to the callback or the fallback, quiets the particles
 * and schedules the object's removal.
 */
#include "tactics/units/ShootObject.h"

#include "presentation/AudioManager.h"
#include "presentation/ObjectPoolManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/units/Unit.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane {

namespace {

// Shots strike only what sits on the unit-target layer: the unit under attack.
constexpr int kUnitTargetLayer = 30;

// The rotation that faces along dir with the world up as up (dir must not be zero).
glm::quat LookRotation(const glm::vec3& dir) {
    const glm::vec3 z = glm::normalize(dir);
    glm::vec3 x = glm::cross(glm::vec3(0, 1, 0), z);
    // Straight up or down, the cross product with the world's up is nearly zero and could not be
    // normalized, so the world's z axis stands in. For (0, 1, 0) this gives x = (-1, 0, 0).
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

// Euler angles in degrees, applied Z, then X, then Y, as transforms read them.
glm::quat Euler(float x, float y, float z) {
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// Between two angles in degrees along the shorter arc, t clamped to [0, 1].
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which becomes +20, so halfway is 360 and not 180. The
    // result is not wrapped back below 360, which makes no difference to a rotation.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

// The clamp matters to the missile, whose homing fraction can grow past 1.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace

// The callback, target unit, start time and trails belong to one instance or one shot and are not
// copied; the copy gets them from its own OnCreate and Shoot.
ShootObject::ShootObject(const ShootObject& other)
    : engine::Component(other),
      type(other.type),
      speed(other.speed),
      beamDuration(other.beamDuration),
      targetPos(other.targetPos),
      maxShootAngle(other.maxShootAngle),
      maxShootRange(other.maxShootRange),
      hitThreshold(other.hitThreshold),
      effectHitDelay(other.effectHitDelay),
      autoSearchLineRenderer(other.autoSearchLineRenderer),
      pSystemList_Clear(other.pSystemList_Clear),
      pSystemList_Stop(other.pSystemList_Stop),
      pSystemList_Trail(other.pSystemList_Trail),
      delayBeforeDestroy(other.delayBeforeDestroy),
      shootEffect(other.shootEffect),
      destroyShootEffect(other.destroyShootEffect),
      shootEffectDuration(other.shootEffectDuration),
      hitEffect(other.hitEffect),
      destroyHitEffect(other.destroyHitEffect),
      hitEffectDuration(other.hitEffectDuration),
      devX(other.devX),
      devY(other.devY),
      devZ(other.devZ),
      enableDeviation(other.enableDeviation),
      shootAngleY(other.shootAngleY),
      missileSpeedModifier(other.missileSpeedModifier),
      hitSound(other.hitSound) {
    // Lines set by hand stay; searched ones and trails are gathered again by the copy.
    if (!autoSearchLineRenderer) lineList = other.lineList;
}

void ShootObject::OnCreate() {
    thisObj = &GetObject();
    thisT = &GetTransform();
    if (autoSearchLineRenderer) {
        for (engine::LineRenderer* line :
             GetObject().GetComponentsInChildren<engine::LineRenderer>(true))
            lineList.emplace_back(line);
    }
    for (engine::TrailRenderer* trail :
         GetObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        trailList.emplace_back(trail);
    // The pools are requested here, ahead of the first shot, because Hit spawns the hit effect
    // through the pool manager.
    if (shootEffect) ObjectPoolManager::New(shootEffect, 2);
    if (hitEffect) ObjectPoolManager::New(hitEffect, 2);
}

void ShootObject::OnEnable() {
    for (const engine::Ref<engine::TrailRenderer>& trail : trailList)
        if (trail) StartRoutine(ClearTrail(trail));
}

// Holds the trail at a negative time for one frame, so a shot that has just been shown does not
// draw a streak from its former place. The trail may be destroyed during that frame, so the
// reference is resolved again before the old time is put back.
engine::Routine ShootObject::ClearTrail(engine::Ref<engine::TrailRenderer> trail) {
    engine::TrailRenderer* t = trail.Get();
    if (!t) co_return;
    const float kept = t->time;
    t->time = -1.0f;
    t->Clear();
    co_await engine::NextFrame{};
    if (engine::TrailRenderer* again = trail.Get()) again->time = kept;
}

// The fields are filled before the switch because the routines read them. shotTime_ also starts
// the clock that OverTime checks.
void ShootObject::Shoot(const glm::vec3& tgtPos, float hitTH, HitCallback callback, Unit* tgtUnit) {
    hit = false;
    targetPos = tgtPos;
    hitThreshold = hitTH;
    hitCallback = std::move(callback);
    targetUnit = tgtUnit;
    shotTime_ = engine::Time::TimeSinceStart();
    switch (type) {
        case _ShootObjectType::Simple:
            StartRoutine(SimpleRoutine());
            break;
        case _ShootObjectType::Projectile:
            StartRoutine(ProjectileRoutine());
            break;
        case _ShootObjectType::Missile:
            // The two routines work as a pair: the first writes missileSpeedModifier, the second
            // multiplies its speed by it.
            StartRoutine(MissileSpeedRoutine());
            StartRoutine(MissileRoutine());
            break;
        case _ShootObjectType::Beam:
            StartRoutine(BeamRoutine());
            break;
        case _ShootObjectType::Effect:
            StartRoutine(EffectRoutine());
            break;
    }
}

float ShootObject::GetProjectileShootAngle(const glm::vec3& shootPos,
                                           const glm::vec3& tgtPos) const {
    if (type != _ShootObjectType::Projectile) return 0.0f;
    const float dist = glm::distance(shootPos, tgtPos);
    // The launch angle grows with distance and stops at maxShootAngle: with a range of 10 and an
    // angle of 40, a target 5 away gets 20 degrees and one 15 away gets 40. A range of zero or
    // less gives the full angle and avoids the division.
    const float ratio = maxShootRange > 0.0f ? std::min(1.0f, dist / maxShootRange) : 1.0f;
    return ratio * maxShootAngle;
}

// Looks along the shot's forward axis, so the caller must turn it to the target first. A miss ends
// on the same axis, from 0.5 short of the target's distance to 1 beyond it, so missed shots do not
// all stop at one depth.
glm::vec3 ShootObject::Raycast(const glm::vec3& tgtPos) const {
    const engine::Transform& t = GetTransform();
    const glm::vec3 pos = t.Position();
    const glm::vec3 fwd = t.Forward();
    const float maxDist = glm::distance(pos, tgtPos);
    engine::RaycastHit rayHit;
    if (engine::Physics::Raycast(pos, fwd, &rayHit, maxDist, 1u << kUnitTargetLayer))
        return rayHit.point;
    return pos + fwd * (maxDist + engine::Random::Range(-0.5f, 1.0f));
}

// With midpoint set, the target moves halfway towards the point straight ahead at the same
// distance: from the origin facing +z, a target at (10, 0, 0) becomes (5, 0, 5). This must run
// before LookAt; afterwards the point ahead is the target itself and the averaging changes
// nothing.
void ShootObject::Scatter(bool midpoint) {
    if (!enableDeviation) return;
    engine::Transform& t = GetTransform();
    if (midpoint) {
        const glm::vec3 pos = t.Position();
        const glm::vec3 ahead = pos + t.Forward() * glm::distance(pos, targetPos);
        targetPos = (ahead + targetPos) / 2.0f;
    }
    const float x = engine::Random::Range(-0.5f, 0.5f);
    // The vertical range is lopsided, so shots stray higher more than lower: a devY of 2 gives
    // -0.5 to 1.
    const float y = engine::Random::Range(-0.25f, 0.5f);
    const float z = engine::Random::Range(-0.5f, 0.5f);
    targetPos += glm::vec3(devX * x, devY * y, devZ * z);
}

// Bounds the flight, so a shot that cannot get close enough still reaches Hit and its callback
// still runs.
bool ShootObject::OverTime() const {
    return engine::Time::TimeSinceStart() - shotTime_ >= kMaxFlightTime;
}

engine::Routine ShootObject::SimpleRoutine() {
    engine::Transform& t = GetTransform();
    Scatter(true);
    t.LookAt(targetPos);
    // Needs the LookAt above, as the ray follows the forward axis. The end point then lies on that
    // axis, and the loop can fly straight without steering.
    targetPos = Raycast(targetPos);
    while (!hit) {
        const float d = glm::distance(t.Position(), targetPos);
        if (d < 0.1f || OverTime()) {
            Hit();
            co_return;
        }
        // The step is capped at the remaining distance so a fast shot cannot jump past the target:
        // with 0.3 left and a step of 0.5 it moves 0.3, and the next pass hits.
        t.SetPosition(t.Position() + t.Forward() * std::min(speed * engine::Time::DeltaTime(), d));
        co_await engine::WaitSeconds{engine::Time::DeltaTime()};
    }
}

engine::Routine ShootObject::ProjectileRoutine() {
    engine::Transform& t = GetTransform();
    Scatter(false);
    if (shootEffect) engine::Object::Instantiate(shootEffect, t.Position(), t.Rotation());
    const double launch = engine::Time::TimeSinceStart();
    t.LookAt(targetPos);
    const float angle = GetProjectileShootAngle(t.Position(), targetPos);
    // Multiplying on the right turns the shot about its own x axis, and the negative angle raises
    // the nose.
    t.SetRotation(t.Rotation() * glm::angleAxis(glm::radians(-angle), glm::vec3(1, 0, 0)));
    const glm::vec3 start = t.Position();
    const float initialPitch = t.EulerAngles().x;
    const float floor = std::min(targetPos.y, start.y);
    const float total = glm::distance(start, targetPos);
    while (!hit) {
        const glm::vec3 pos = t.Position();
        const float flat = glm::distance(glm::vec3(pos.x, floor, pos.z), targetPos);
        const float d = glm::distance(pos, targetPos);
        if (d < hitThreshold || OverTime()) {
            Hit();
            co_return;
        }
        const glm::vec3 dir = targetPos - pos;
        // For the first 3.5 seconds the pitch blends from the launch pitch to the direct line as
        // the ground distance shrinks. With total 10 and flat 5 the blend is 0.5, so a launch
        // pitch of 330 and a look of 0 give 345. After that the shot heads straight for the
        // target, so the arc cannot keep it away.
        if (engine::Time::TimeSinceStart() - launch < 3.5) {
            const float ratio = total > 0.0f ? std::min(1.0f, flat / total) : 0.0f;
            if (glm::length(dir) > 0.0f) {
                // The look's Euler angles, read through the transform's own conversion.
                t.SetRotation(LookRotation(dir));
                const glm::vec3 look = t.EulerAngles();
                t.SetRotation(Euler(LerpAngle(initialPitch, look.x, 1.0f - ratio), look.y, look.z));
            }
        } else if (glm::length(dir) > 0.0f) {
            t.SetRotation(LookRotation(dir));
        }
        t.SetPosition(t.Position() + t.Forward() * std::min(speed * engine::Time::DeltaTime(), d));
        co_await engine::WaitFixedStep{};
    }
}

engine::Routine ShootObject::MissileSpeedRoutine() {
    float elapsed = 0.0f;
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    while (elapsed < 1.0f) {
        // A nested sine eases the speed in over about one second: 0 at the start, about 0.90 at
        // half a second, close to 1 at the end.
        missileSpeedModifier = std::sin(kHalfPi * std::sin(kHalfPi * elapsed));
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    missileSpeedModifier = 1.0f;
}

engine::Routine ShootObject::MissileRoutine() {
    engine::Transform& t = GetTransform();
    const float angleX = engine::Random::Range(maxShootAngle * 0.5f, maxShootAngle);
    float angleY = engine::Random::Range(shootAngleY * 0.5f, maxShootAngle);
    if (engine::Random::Range(0.0f, 1.0f) > 0.5f) angleY = -angleY;
    t.LookAt(targetPos);
    // The first heading is lifted and swung to a random side of the target, so missiles fired
    // together spread out before they home in.
    glm::quat wanted = t.Rotation() * Euler(-angleX, angleY, 0.0f);
    const float turnRate = engine::Random::Range(4.0f, 10.0f);
    const float total = glm::distance(t.Position(), targetPos);
    // The flight time at full speed, such as 2 seconds for 20 units at speed 10. Until it has
    // passed the missile only turns towards the offset heading; a speed of zero gives 0, so homing
    // starts almost at once.
    const float estimate = speed > 0.0f ? total / speed : 0.0f;
    const double launch = engine::Time::TimeSinceStart();
    while (!hit) {
        const float d = glm::distance(t.Position(), targetPos);
        const float since = static_cast<float>(engine::Time::TimeSinceStart() - launch);
        const float step = engine::Time::FixedDeltaTime();
        if (since > estimate) {
            const glm::vec3 dir = targetPos - t.Position();
            if (glm::length(dir) > 0.0f) wanted = LookRotation(dir);
            // The turn gets sharper with time and nearness. With an estimate of 2 and 3 seconds
            // flown, a distance of 5 gives a fraction of 0.1 and a distance of 0.5 gives 1, which
            // faces the target fully. A span of zero would divide by zero, so it counts as 1.
            const float span = estimate * d;
            t.SetRotation(
                Slerp(t.Rotation(), wanted, span > 0.0f ? (since - estimate) / span : 1.0f));
        } else {
            t.SetRotation(Slerp(t.Rotation(), wanted, step * turnRate));
        }
        if (d < hitThreshold || OverTime()) {
            Hit();
            co_return;
        }
        t.SetPosition(t.Position() +
                      t.Forward() * std::min(speed * step * missileSpeedModifier, d));
        co_await engine::WaitFixedStep{};
    }
}

engine::Routine ShootObject::BeamRoutine() {
    engine::Transform& t = GetTransform();
    Scatter(true);
    t.LookAt(targetPos);
    targetPos = Raycast(targetPos);
    for (const engine::Ref<engine::LineRenderer>& line : lineList) {
        engine::LineRenderer* l = line.Get();
        if (!l) continue;
        // A line needs two points before its start and end can be set.
        if (l->PositionCount() < 2) l->SetPositionCount(2);
        l->SetPosition(0, t.Position());
        l->SetPosition(1, targetPos);
    }
    co_await engine::WaitSeconds{beamDuration};
    // The beam object has stayed at the muzzle, and Hit takes the impact point from the transform,
    // so it moves to the far end first.
    t.SetPosition(targetPos);
    Hit();
}

engine::Routine ShootObject::EffectRoutine() {
    engine::Transform& t = GetTransform();
    if (effectHitDelay > 0.0f) co_await engine::WaitSeconds{effectHitDelay};
    const glm::vec3 along = targetPos - t.Position();
    // Normalizing a zero vector would give NaN, so a shot already at its target gets no direction.
    const glm::vec3 dir = glm::length(along) > 0.0f ? glm::normalize(along) : glm::vec3(0.0f);
    // There is no flight: the object jumps to a point hitThreshold beyond the target on the line
    // from its start.
    t.SetPosition(targetPos + dir * hitThreshold);
    Hit();
    co_await engine::NextFrame{};
}

void ShootObject::Hit() {
    hit = false;
    engine::Transform& t = GetTransform();
    const glm::vec3 pos = t.Position();
    // Shot sounds play flat, so the source's place does not matter.
    if (hitSound) AudioManager::PlaySound(hitSound, glm::vec3(0.0f));
    if (hitEffect) {
        // A duration of -1 is passed when the hit effect is not to be removed on a timer.
        ObjectPoolManager::Spawn(hitEffect, pos, t.Rotation(),
                                 destroyHitEffect ? hitEffectDuration : -1.0f);
    }
    // A caller with a callback handles the impact alone. Without one, the selected unit shows its
    // ability effect and the target plays a dummy hit; either may be missing.
    if (hitCallback) {
        hitCallback(pos);
    } else {
        if (Unit* selected = GameControl::GetSelectedUnit())
            selected->SpawnAttackWithAbilityEffect(pos);
        if (Unit* tgt = targetUnit.Get()) tgt->DummyHit(pos);
    }
    for (const engine::Ref<engine::ParticleSystem>& p : pSystemList_Clear)
        if (p) p->Stop(engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    for (const engine::Ref<engine::ParticleSystem>& p : pSystemList_Stop)
        if (p) p->Stop();
    for (const engine::Ref<engine::ParticleSystem>& p : pSystemList_Trail)
        if (p) p->emissionEnabled = false;
    // Removal waits for delayBeforeDestroy, which leaves time for particles that were stopped but
    // not cleared to run out.
    engine::Object::Destroy(&GetObject(), delayBeforeDestroy);
}

}  // namespace Korvane
