// Unit: the ability sequences, death, retreat, the sight refresh and the shield-recharge flash.
#include "tactics/units/Unit.h"

#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "presentation/AudioManager.h"
#include "presentation/ObjectPoolManager.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/UnitSequenceHelpers.h"
#include "tactics/units/UnitTurning.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <string>

namespace Korvane {

using namespace unit_turning;

// ---- Abilities ------------------------------------------------------------------------------

engine::Routine Unit::AimRoutineAbility(engine::Ref<Tile> targetTile, std::int32_t abilityIndex) {
    // Raised before the wait, so the flag is already true while the routine is held up by
    // ClearToProceed.
    inAction = true;
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
    TurnControl::ActionCommenced();
    // The tile reference is tested again on each frame because it can empty during a wait; the
    // turning then ends. A unit that targets its own tile has no direction to face and skips the
    // loop.
    if (targetTile && targetTile.Get() != tile.Get())
        while (targetTile && !Aiming(targetTile.Get(), nullptr, nullptr, 3.0f))
            co_await engine::NextFrame{};
    if (!Dravik::SkipAnimation()) co_await engine::WaitSeconds{0.25};
    // The callback's result is used twice: ActionCompleted receives it, and this routine keeps
    // inAction up for that many seconds.
    const float d = KVAbilityHit(abilityIndex);
    TurnControl::ActionCompleted(d);
    co_await engine::WaitSeconds{d};
    inAction = false;
}

// Fires an ability as a shot. KVAbilityHit, which runs the ability's own callback, is held back
// until the shot reports its hit through AbilityHitCallback or the time limit passes, so the
// effect does not come at launch.
engine::Routine Unit::AttackRoutineAbility(engine::Ref<Tile> targetTile,
                                           engine::Ref<Unit> targetUnit, engine::Blueprint so,
                                           std::int32_t abilityIndex) {
    inAction = true;
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
    TurnControl::ActionCommenced();

    const KVAbility* ab = GetKVAbility(abilityIndex);
    // Stays null for abilities other than the three bombs, which then skip both the text and the
    // half-second pause.
    const char* announcement = nullptr;
    if (ab) switch (ab->type) {
            case _AbilityType::ClusterBomb:
                announcement = "Cluster-Bomb";
                break;
            case _AbilityType::IonBomb:
                announcement = "Ion-Torpedo";
                break;
            case _AbilityType::CryogenBomb:
                announcement = "Cryo-Torpedo";
                break;
            default:
                break;
        }
    if (announcement) {
        ShowText(GetTargetTPos(), announcement, glm::vec4(1.0f, 0.4f, 0.1f, 1.0f));
        co_await engine::WaitSeconds{0.5};
    }

    {
        // The probe gives Aiming the launch pitch of the shot. It is confined to this block so
        // that the inactive copy is destroyed as soon as the turning is over.
        const ShotTemplate probe(so);
        if (targetTile && targetTile.Get() != tile.Get())
            while (targetTile && !Aiming(targetTile.Get(), targetUnit.Get(), probe.Get(), 1.0f))
                co_await engine::NextFrame{};
    }
    if (const float delay = PlayAttackAnimationNAudio(false); delay > 0.0f)
        co_await engine::WaitSeconds{delay};

    // Raised before Shoot: if a hit were reported during that call, raising the flag afterwards
    // would wipe out the report and leave the wait below to run to its limit.
    waitingForAbilityHit = true;
    // Either reference may have emptied during the waits above, so the aim falls back from the
    // unit to the tile and then to the shooter's own target point.
    glm::vec3 aim = GetTargetTPos();
    if (Unit* u = targetUnit.Get())
        aim = u->GetTargetTPos();
    else if (Tile* t = targetTile.Get())
        aim = t->GetPos();
    const float threshold = targetUnit ? targetUnit->GetHitThreshold() : 0.2f;
    engine::Blueprint shot = so;
    // A shot registered for the ability's type takes the place of the one passed in.
    if (ab)
        if (engine::Blueprint custom = AbilityEffectDB::GetAbilitySO(ab->type)) shot = custom;
    engine::Transform* from = abilityShootPoint ? abilityShootPoint.Get() : GetTargetT();
    // The callback holds a Ref instead of the raw pointer because the shot can land after this
    // unit is gone. The report is then dropped.
    const engine::Ref<Unit> self = this;
    Shoot(
        shot, from, aim, threshold,
        [self](const glm::vec3& p) {
            if (Unit* u = self.Get()) u->AbilityHitCallback(p);
        },
        nullptr, nullptr);

    // Limits the wait, so that a shot which never reports cannot hold up the battle for ever.
    // Launched at 40.0 on the engine clock, it is given up at the first check from 52.0 on.
    const double since = engine::Time::TimeSinceStart();
    co_await engine::WaitUntil{[this, since] {
        return !waitingForAbilityHit || engine::Time::TimeSinceStart() - since >= 12.0;
    }};
    if (waitingForAbilityHit) {
        engine::Log::Warning("no hit report for the ability of " + unitName);
        waitingForAbilityHit = false;
    }
    const float d = KVAbilityHit(abilityIndex);
    // Reported before the turret swings back, so the return is not part of the action, although
    // inAction stays up until it ends.
    TurnControl::ActionCompleted(d);

    // A turret that is the unit's own transform has no rest pose to return to, so without a barrel
    // there is no wait. The wait condition does the turning itself: each check moves the parts one
    // step, and the wait also ends when aiming becomes true.
    engine::Transform* turret = turretObject.Get();
    if ((turret && turret != &GetTransform()) || barrelObject)
        co_await engine::WaitUntil{[this] { return RotateTurretToOrigin() || aiming; }};
    inAction = false;
}

void Unit::AbilityHitCallback(const glm::vec3& /*hitPoint*/) {
    waitingForAbilityHit = false;
}

// An index without an ability gives 0, so the action completes with no added delay.
float Unit::KVAbilityHit(std::int32_t abilityIndex) {
    KVAbility* ab = GetKVAbility(abilityIndex);
    return ab ? ab->HitCallback() : 0.0f;
}

engine::Routine Unit::DelayFinishAction(float delay, bool forcedEndTurn) {
    co_await engine::WaitSeconds{delay};
    // ClearToProceed may have become false during the delay, so a forced end of turn waits for it
    // once more.
    if (forcedEndTurn) co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
    FinishAction(forcedEndTurn);
}

// ---- Death ----------------------------------------------------------------------------------

void Unit::Dead(float delay) {
    // Makes death a one-time event. A second killing blow, or one that comes after Retreat has set
    // the flag, changes nothing, and the managers below are told once.
    if (leftBattle) return;
    leftBattle = true;
    hullDestroyed = true;
    // Off the grid, out of its side and the effect ticking at once, even while the wreck
    // waits for its explosion.
    if (Tile* t = tile.Get(); t && t->GetUnit() == this) t->SetUnit(nullptr);
    GridManager::OnUnitDestroyed(this);
    FactionManager::OnUnitDestroyed(this, false);
    TurnControl::OnUnitDestroyed();
    ObjectiveTracker::OnUnitDestroyed(this);
    if (isAIUnit) KVAchievement::DestroyHostileUnit();
    // The routine needs an active object to run on. An inactive unit is destroyed directly,
    // without the explosion or the other steps of DeadRoutine.
    if (GetObject().ActiveInHierarchy())
        StartRoutine(DeadRoutine(delay));
    else
        engine::Object::Destroy(&GetObject());
}

engine::Routine Unit::DeadRoutine(float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};

    if (const engine::Blueprint boom = BattleObjectDB::GetUnitDestroyedExplosion(IsDrone())) {
        const float turn = static_cast<float>(engine::Random::Range(0, 360));
        engine::Object& e =
            engine::Object::Instantiate(boom, GetTargetTPos(), FromEuler(0.0f, turn, 0.0f));
        // The explosion is an object of its own with a five-second life, so it outlasts the unit
        // destroyed at the end of this routine.
        engine::Object::Destroy(&e, 5.0f);
        destroyEffectObj = &e;
    }

    if (isAIUnit) {
        Dravik::OnAIUnitDestroyed(this);
        // Dead has already taken this unit out of its side, so the count holds the survivors. With
        // none left, no collectible is dropped.
        const std::size_t left = FactionManager::GetAllUnitsOfFaction(1).size();
        engine::Log::Info(
            "faction count: " + std::to_string(FactionManager::GetTotalFactionCount()) +
            "   unit count of faction 1: " + std::to_string(left));
        if (spawnCollectibleOnDestroyed && left > 0)
            CollectibleManager::OnAIUnitDestroyed(tile.Get(), 0.5f);
    } else {
        Dravik::OnPlayerUnitDestroyed(this);
        if (KVCrewManager::GetRetaliationBonus() > 0) FactionManager::ActivateRetaliation();
    }
    // Has the tiles this unit saw judged again now that it is out of its side. It must come before
    // the Destroy, while the unit still holds its tile list.
    ClearVisibleTile();
    engine::Object::Destroy(&GetObject());
}

void Unit::SelfDestruct() {
    // Cleared before the call, because with no delay DeadRoutine can reach its collectible test
    // before Dead returns.
    spawnCollectibleOnDestroyed = false;
    Dead(0.0f);
}

// ---- Retreat --------------------------------------------------------------------------------

void Unit::Retreat() {
    if (leftBattle) return;
    // From here the unit is out of the fight: it takes no damage and dies no more.
    leftBattle = true;
    StartRoutine(RetreatRoutine());
}

engine::Routine Unit::RetreatRoutine() {
    engine::Log::Info("retreat");
    ObjectPoolManager::Spawn(BattleObjectDB::GetUnitRetreatEffect(), GetTargetTPos(),
                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 5.0f);
    GameControl::ClearSelectedUnit();
    co_await engine::WaitSeconds{0.5};
    // Lifted far out of view instead of being switched off, because the routine still has steps to
    // run.
    GetTransform().SetPosition(glm::vec3(0.0f, 99999.0f, 0.0f));
    co_await engine::WaitSeconds{1.0};
    // The true marks a retreat; Dead passes false here.
    FactionManager::OnUnitDestroyed(this, true);
    TurnControl::OnUnitDestroyed();
    if (!FactionManager::SelectNextUnitInFaction_Free()) onEndTurnHintE.Raise(true);
    // The unit leaves the field but is kept, switched off, until the battle object goes: the
    // battle's end hands retreated units back to the roster with the hull they left with.
    // (Switching it off ends this routine, so it comes last.)
    GetObject().SetActive(false);
}

// ---- Sight and shield -----------------------------------------------------------------------

engine::Routine Unit::FogOfWarNewTile(bool /*ignoreFaction*/) {
    std::vector<Tile*> seen;
    if (Tile* own = tile.Get()) {
        seen = GridManager::GetTilesWithinDistance(own, sight, false, false);
        seen.push_back(own);
    }
    // Remembers the old view, so that only newly seen tiles are judged in the loop below. Going
    // from tiles A, B, C to B, C, D, ClearVisibleTile judges A, B and C, and the loop judges D.
    std::vector<Tile*> before;
    for (const auto& t : visibleTileList)
        if (Tile* p = t.Get()) before.push_back(p);
    ClearVisibleTile(seen);
    for (Tile* t : seen)
        if (std::find(before.begin(), before.end(), t) == before.end())
            t->SetVisible(FogOfWar::CheckTileVisibility(t));
    // Replaced after ClearVisibleTile, which still reads the old list.
    visibleTileList.assign(seen.begin(), seen.end());
    co_await engine::NextFrame{};
}

void Unit::GainShieldEffect() {
    if (GetObject().ActiveInHierarchy()) StartRoutine(GainShieldEffectRoutine());
}

// Starts three flashes, at 0, 0.3 and 0.6 seconds. The false asks for a flash and not a collapse.
engine::Routine Unit::GainShieldEffectRoutine() {
    ShieldControlFlash(false);
    AudioManager::PlayShieldRecharge(GetTargetTPos());
    if (const engine::Blueprint fx = BattleObjectDB::GetShieldRecharge())
        engine::Object::Instantiate(fx, GetTargetTPos(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await engine::WaitSeconds{0.3};
    ShieldControlFlash(false);
    co_await engine::WaitSeconds{0.3};
    ShieldControlFlash(false);
}

}  // namespace Korvane
