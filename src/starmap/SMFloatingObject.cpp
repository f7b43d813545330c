/*
 * Moves convoys, pirate fleets and the hunter squadron across the star map and settles their
 * meetings. Each unpaused frame, OnUpdate steps the object by type, while routines count out
 * anchoring, cooldowns and engagements in game hours. A fleet's scan runs beside the frame step
 * and picks the target that the step then chases. When a fleet reaches a convoy, a distress point
 * hides both and later releases them, by timeout or through ResolveEngagement. Deactivation ends
 * an object's routines, so OnEnable restarts the scan and the pending waits, and a cooldown has to
 * be started after activation, not before.
 */
#include "starmap/SMFloatingObject.h"

#include "core/TimeControl.h"
#include "encounters/ENC_Hostile_Attacked.h"
#include "encounters/ENC_Hostile_Counter.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <limits>

namespace Korvane {

bool SMFloatingObject::showGizmos = true;

KORVANE_REGISTER_RESET(SMFloatingObject) {
    SMFloatingObject::showGizmos = true;
}

namespace {
// Contact and arrival distance of every floating object.
constexpr float kReach = 0.1f;

// A horizontal unit direction from two draws (x, then z); a zero one goes along +x, so that
// the same draws are taken either way.
glm::vec3 DrawDirection() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const glm::vec3 dir(x, 0.0f, z);
    // The length test keeps a near-zero vector from being divided by its own length. Draws of 0.3
    // and -0.4 have length 0.5 and give (0.6, 0, -0.8).
    return glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
}

std::string SpeedLine(float speed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(speed));
    return "\n<I> - speed: " + std::string(buf) + "</I>";
}
}  // namespace

std::string SMFloatingObject::GetTooltipDesp() const {
    switch (type) {
        case _SMObjType::hunter:
            return objName + SpeedLine(speed);
        case _SMObjType::hostile:
            // Tested before the target, because a fleet can still hold a target while it is
            // cooling down.
            if (!canEngage) return objName + "\n<I> - idle</I>";
            if (const SMFloatingObject* t = hostileTarget.Get())
                return objName + "\n<I> - pursuing " + t->objName + "</I>" + SpeedLine(speed);
            return objName + "\n<I> - looking for target</I>" + SpeedLine(speed);
        case _SMObjType::civic: {
            if (reseting) return objName + "\n<I> - anchored</I>";
            const SMLocation* d = destination.Get();
            // The destination is empty while a convoy heads for a free point near a location, so
            // such a leg reads as unknown.
            const std::string where = d ? "heading to " + d->objName : "unknown destination";
            return objName + "\n <I>- " + where + "</I>" + SpeedLine(speed);
        }
        default:
            return objName;
    }
}

void SMFloatingObject::SetDestination(SMLocation* loc, const glm::vec3& pos) {
    if (IsPOI() || IsDistress()) return;
    // A new order also ends the anchored state, since UpdateCiv does not move an object while
    // reseting is set.
    reseting = false;
    destination = loc;
    destPoint = pos;
}

glm::vec3 SMFloatingObject::GetDestPos() const {
    if (const SMLocation* d = destination.Get()) return d->GetPos();
    return destPoint;
}

void SMFloatingObject::Stop() {
    // Both fields change together: with no location and the point at the object's own position,
    // UpdateCiv would measure a distance of 0 and take it as an arrival.
    destination = nullptr;
    destPoint = GetPos();
}

void SMFloatingObject::RandomDestination() {
    // Draw order: the location, the docking draw (only when docking is allowed), then the
    // radius and the two direction components.
    const auto& locations = SMControl::GetLocationList();
    // With no locations nothing is drawn. After a Stop the point is still the object's own
    // position, so a patrolling convoy arrives at once, anchors again and retries after that wait.
    if (locations.empty()) {
        reseting = false;
        return;
    }
    // The upper bound is exclusive, so four locations give an index from 0 to 3.
    const std::int32_t idx = engine::Random::Range(0, static_cast<std::int32_t>(locations.size()));
    SMLocation* loc = locations[static_cast<std::size_t>(idx)].Get();
    destination = loc;
    if (dontDock || engine::Random::Value() < 0.5f) {
        const float r = engine::Random::Range(3.0f, 5.0f);
        const glm::vec3 dir = DrawDirection();
        // A radius of 4 along (0.6, 0, -0.8) puts the point at (2.4, 0, -3.2) from the location.
        // The location is then cleared, because GetDestPos and UpdateCiv would otherwise prefer it
        // to the point.
        destPoint = (loc ? loc->GetPos() : glm::vec3(0.0f)) + dir * r;
        destination = nullptr;
    }
    reseting = false;
}

void SMFloatingObject::SetVisible(bool visible) {
    SMFreeRoamRadar::RemoveItem(this);
    GetObject().SetLayerRecursively(visible ? SMFreeRoamRadar::kShownLayer
                                            : SMFreeRoamRadar::kHiddenLayer);
}

void SMFloatingObject::LaunchEncounter(std::int32_t ID, bool startCD) {
    // Set before the encounter opens, so that the index already belongs to this object when
    // OnNormalEncounter runs.
    EncManager::currentHostileSMObjIdx = SMControl::GetHostileIndex(this);
    EncManager::OnNormalEncounter(ID);
    if (startCD) HostileCooldown();
}

void SMFloatingObject::Init() {
    StartRoutine(_Init());
}

engine::Routine SMFloatingObject::_Init() {
    SetupEnvIndex();
    co_await engine::NextFrame{};
    // Speed is drawn before the destination, which fixes the order of the random draws. reseting
    // starts out true and RandomDestination clears it, so without patrol UpdateCiv leaves the
    // object in place until something such as SetDestination clears the flag.
    speed = engine::Random::Range(speedMin, speedMax);
    hostileTarget = nullptr;
    if (patrol) RandomDestination();
}

// ---- Lifecycle and frame step ---------------------------------------------------------------

void SMFloatingObject::OnEnable() {
    // Hiding the object ended its routines: a cooldown is over, the fleet scans anew.
    canEngage = true;
    if (IsHostile()) StartRoutine(HostileRoutine());
    // The flag is checked along with the hours: SetDestination clears reseting but leaves
    // pendingAnchorHours, and an object given a new course must not be anchored again here.
    if (pendingAnchorHours >= 0.0f && reseting) DelayGetRandomDestination(pendingAnchorHours);
    if (pendingEngageHours >= 0.0f && engaged) StartRoutine(_EngageWait(pendingEngageHours));
}

void SMFloatingObject::OnStart() {
    // Objects the radar must find start hidden and join its list.
    if (!alwaysVisible) SMFreeRoamRadar::AddItem(this);
}

void SMFloatingObject::OnUpdate() {
    if (TimeControl::IsPaused()) return;
    switch (type) {
        case _SMObjType::civic:
            UpdateCiv();
            break;
        case _SMObjType::hostile:
            UpdateHostile();
            break;
        case _SMObjType::hunter:
            UpdateHunter();
            break;
        default:
            break;  // points of interest and distress signals never move
    }
}

void SMFloatingObject::MoveToward(const glm::vec3& target) {
    const glm::vec3 at = GetPos();
    const glm::vec3 delta = target - at;
    const float d = glm::length(delta);
    // At the target already, where dividing by the zero length would give an invalid position.
    // Otherwise the step is the clock's frame time multiplied by speed: 0.02 at speed 1.5 moves
    // 0.03 units.
    if (d <= 0.0f) return;
    SetPos(at + delta / d * (TimeControl::GetDeltaScale() * speed));
}

void SMFloatingObject::UpdateCiv() {
    if (reseting) return;
    const SMLocation* dest = destination.Get();
    const glm::vec3 target = dest ? dest->GetPos() : destPoint;
    MoveToward(target);
    if (glm::distance(GetPos(), target) >= kReach) return;
    // Read before Stop clears the destination, since it tells docking from reaching a free point.
    const bool docking = dest != nullptr;
    Stop();
    if (!patrol) return;
    // A docked object is hidden for 1.5 to 5 game hours and gets its next destination right away,
    // so it can set off once it is shown. At a free point it stays in view, anchored for 0.2 to 1
    // hours.
    if (docking) {
        investigated = false;
        SMControl::RestartFloatingObject(this, engine::Random::Range(1.5f, 5.0f));
        RandomDestination();
    } else {
        DelayGetRandomDestination(engine::Random::Range(0.2f, 1.0f));
    }
}

void SMFloatingObject::UpdateHostile() {
    // Past the cooldown test the order is a convoy first, then the ship, then roaming.
    if (!canEngage) return;
    if (SMFloatingObject* target = hostileTarget.Get()) {
        // A convoy that docked or is already caught by another fleet is no prey: two
        // engagements would hold the same convoy.
        if (!target->IsActive()) {
            hostileTarget = nullptr;
            return;
        }
        MoveToward(target->GetPos());
        if (glm::distance(GetPos(), target->GetPos()) < kReach) EngageCivObj(target);
        return;
    }
    if (pursuingPlayer) {
        const engine::Transform* ship = SMControl::GetPlayerT();
        if (!ship) return;
        MoveToward(ship->Position());
        if (glm::distance(GetPos(), ship->Position()) >= kReach) return;
        // Pausing makes OnUpdate return early, so the fleet does not step on and meet the ship
        // again behind the encounter.
        if (!TimeControl::IsPaused()) TimeControl::PauseGame();
        // A ship heading for the fleet meets it head on.
        const bool counter = SMControl::GetDestT() == &GetTransform();
        // The encounter class takes fac through a static field, so it is filled in before the
        // launch.
        if (counter) {
            ENC_Hostile_Counter::fac = fac;
            LaunchEncounter(ENC_Hostile_Counter::ID, true);
        } else {
            ENC_Hostile_Attacked::fac = fac;
            LaunchEncounter(ENC_Hostile_Attacked::ID, true);
        }
        return;
    }
    // With nothing to chase, a fleet roams, docks and anchors by the convoy rules. reseting holds
    // it only in this branch, so an anchored fleet can still give chase.
    UpdateCiv();
}

void SMFloatingObject::UpdateHunter() {
    const engine::Transform* ship = SMControl::GetPlayerT();
    if (!ship) return;
    MoveToward(ship->Position());
    if (glm::distance(GetPos(), ship->Position()) >= kReach) return;
    if (!TimeControl::IsPaused()) TimeControl::PauseGame();
    LaunchEncounter(ENC_Hunted::ID, true);
    // The hunter goes after a single meeting. This comes last because LaunchEncounter still works
    // on the object.
    engine::Object::Destroy(&GetObject());
}

// ---- Pirate fleets --------------------------------------------------------------------------

engine::Routine SMFloatingObject::HostileRoutine() {
    co_await engine::WaitRealSeconds{0.5};
    while (true) {
        // Polled every frame during a cooldown, so scanning resumes as soon as the flag returns.
        // The loop has no exit of its own and ends with the object's deactivation.
        if (!canEngage) {
            co_await engine::NextFrame{};
            continue;
        }
        if (!hostileTarget) {
            if (hostileToCivilian) {
                // The nearest active convoy slow enough to catch; the earlier one on a tie.
                float best = std::numeric_limits<float>::infinity();
                SMFloatingObject* prey = nullptr;
                for (const auto& ref : SMControl::GetCivilianList()) {
                    SMFloatingObject* civ = ref.Get();
                    // A fleet of speed 1.0 goes after convoys of speed 0.8 or less; faster ones
                    // are passed over even when they are nearer.
                    if (!civ || !civ->IsActive() || civ->speed > 0.8f * speed) continue;
                    const float d = glm::distance(civ->GetPos(), GetPos());
                    if (d < best) {
                        best = d;
                        prey = civ;
                    }
                }
                if (prey && best < 2.5f) hostileTarget = prey;
            }
            const engine::Transform* ship = SMControl::GetPlayerT();
            // Evaluated after the search, so prey found in this same pass turns off the chase of
            // the ship. A ship standing at a location is left alone.
            pursuingPlayer = hostileToPlayer && !SMControl::InLocation() && !hostileTarget &&
                             ship && glm::distance(ship->Position(), GetPos()) < 2.5f;
        } else if (!hostileTarget->IsActive()) {
            // Only the target is dropped here; the next pass, 0.2 seconds later, looks for a new
            // one.
            hostileTarget = nullptr;
        }
        co_await engine::WaitRealSeconds{0.2};
    }
}

void SMFloatingObject::HostileCooldown() {
    cooldown_.Stop();
    cooldown_ = StartRoutine(HostileEngageCooldown());
}

engine::Routine SMFloatingObject::HostileEngageCooldown() {
    canEngage = false;
    co_await TimeControl::WaitForHours(engine::Random::Range(3.5f, 5.5f));
    canEngage = true;
}

void SMFloatingObject::ClearTarget() {
    hostileTarget = nullptr;
}

void SMFloatingObject::DestroyTarget() {
    hostileTarget = nullptr;
    // Activation must come before the cooldown: OnEnable sets canEngage to true and would cancel a
    // cooldown begun earlier.
    if (!GetObject().ActiveSelf()) SetActive(true);
    HostileCooldown();
}

// ---- Anchoring ------------------------------------------------------------------------------

void SMFloatingObject::DelayGetRandomDestination(float duration) {
    StartRoutine(_DelayGetRandomDestination(duration));
}

engine::Routine SMFloatingObject::_DelayGetRandomDestination(float duration) {
    reseting = true;
    // Kept while the wait runs so that OnEnable can begin it again after a deactivation. It goes
    // back to -1 before the object moves on, so a finished wait is not repeated.
    pendingAnchorHours = duration;
    co_await TimeControl::WaitForHours(duration);
    pendingAnchorHours = -1.0f;
    RandomDestination();
}

// ---- Engagements ----------------------------------------------------------------------------

void SMFloatingObject::EngageCivObj(SMFloatingObject* obj) {
    engine::Log::Info(
        "EngageCivObj  !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    SMGenerator* gen = SMGenerator::instance.Get();
    if (!gen || !obj) return;
    // The point belongs with the sector's other floating objects: it hides in battle and
    // goes when the sector is cleared.
    SMFloatingObject* point =
        gen->SpawnDistress(GetPos(), SMControl::GetFloatingObjectParent(), true);
    if (!point) return;
    point->GetObject().SetName("Distress (Engaged)");
    point->objName = "distress signal\n<I> - civillian under attack!</I>";
    // Called on the point, not on the fleet, so the engagement's timer keeps running although both
    // parties are deactivated.
    point->EngageRoutine(this, obj, false);
    point->fac = fac;
    SMControl::AddDistressItem(point);
}

void SMFloatingObject::EngageRoutine(SMFloatingObject* hostile, SMFloatingObject* civ,
                                     bool loading) {
    engaged = true;
    engagedHostile = hostile;
    engagedCiv = civ;
    for (SMFloatingObject* party : {hostile, civ}) {
        if (!party) continue;
        party->diversionObj = this;
        party->engagedObj = this;
        party->SetActive(false);
    }
    float hours = engine::Random::Range(10.0f, 15.0f);
    // Halved after the draw, so a restored engagement takes the same single draw: 12 hours become
    // 6.
    if (loading) hours *= 0.5f;
    StartRoutine(_EngageWait(hours));
}

engine::Routine SMFloatingObject::_EngageWait(float hours) {
    pendingEngageHours = hours;
    co_await TimeControl::WaitForHours(hours);
    pendingEngageHours = -1.0f;
    EndEngagementByTimeout();
}

void SMFloatingObject::EndEngagementByTimeout() {
    // The player let it run its course: the fleet wins and cools down, the convoy is lost.
    if (SMFloatingObject* hostile = engagedHostile.Get()) {
        // The links are cleared before activation, so the fleet is already free of the point when
        // its enable step runs.
        hostile->engagedObj = nullptr;
        hostile->diversionObj = nullptr;
        hostile->SetActive(true);
        hostile->DestroyTarget();
    }
    if (SMFloatingObject* civ = engagedCiv.Get()) {
        civ->Destroyed();
        civ->diversionObj = nullptr;
        civ->engagedObj = nullptr;
    }
    SMControl::RemoveDistressItem(this);
}

void SMFloatingObject::ResolveEngagement(bool sideWithCivilian, bool /*civillianRan*/) {
    SMFloatingObject* hostile = engagedHostile.Get();
    SMFloatingObject* civ = engagedCiv.Get();
    if (sideWithCivilian) {
        if (hostile) hostile->Destroyed();
        // The rescued convoy carries on to the destination it had, which the engagement left
        // untouched.
        if (civ) civ->SetActive(true);
    } else {
        if (hostile) {
            hostile->SetActive(true);
            // Siding with the pirates makes this fleet peaceful toward the ship for good.
            hostile->hostileToPlayer = false;
            hostile->HostileCooldown();
        }
        if (civ) civ->Destroyed();
    }
    // The point is removed at the end of the frame; the parties let go of it now.
    for (SMFloatingObject* party : {hostile, civ}) {
        if (!party) continue;
        party->diversionObj = nullptr;
        party->engagedObj = nullptr;
    }
    // With the flag down and no hours pending, OnEnable cannot start the wait again on a point
    // that is already settled.
    engaged = false;
    pendingEngageHours = -1.0f;
    SMControl::RemoveDistressItem(this);
}

// ---- Defeat ---------------------------------------------------------------------------------

void SMFloatingObject::Destroyed() {
    // An object without reset is parked far off the map and flagged. It returns before
    // PirateDestroyed is called and before a random number is drawn.
    if (!enableReset) {
        SetPos({0.0f, 0.0f, 99999.0f});
        destroyed = true;
        SetActive(false);
        return;
    }
    if (IsHostile()) EncManager::PirateDestroyed();
    // Draw order: the hidden time (a fleet's whole days after its hours), the location, then
    // the offset of an object that never docks.
    float hidden = engine::Random::Range(2.5f, 6.0f);
    // The integer draw excludes 30 and adds 24 to 29 hours. Draws of 4.0 and 26 hide a fleet for
    // 30 hours, while a convoy with the same first draw is back after 4.
    if (IsHostile()) hidden += static_cast<float>(engine::Random::Range(24, 30));
    SMControl::RestartFloatingObject(this, hidden);
    const auto& locations = SMControl::GetLocationList();
    // Dropped so that a returning fleet does not take up the chase it was on before its defeat.
    hostileTarget = nullptr;
    // With no locations to choose from, the object reappears where it was lost.
    if (locations.empty()) return;
    const std::int32_t idx = engine::Random::Range(0, static_cast<std::int32_t>(locations.size()));
    const SMLocation* loc = locations[static_cast<std::size_t>(idx)].Get();
    glm::vec3 pos = loc ? loc->GetPos() : GetPos();
    if (dontDock) {
        const float r = engine::Random::Range(3.0f, 5.0f);
        pos += DrawDirection() * r;
    }
    SetPos(pos);
}

}  // namespace Korvane
