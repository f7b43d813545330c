// Unit: the timed move, attack and overwatch sequences and the hand-back of control.
#include "tactics/units/Unit.h"

#include "presentation/AudioManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/AStar.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitSequenceHelpers.h"
#include "tactics/units/UnitTurning.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <algorithm>
#include <string>

namespace Korvane {

using namespace unit_turning;

namespace {

// The longest a sequence waits for its shot to report a hit; shots themselves land after
// 10 s at the latest, so this only matters when a shot object is lost without landing.
constexpr double kShotWaitLimit = 12.0;

}  // namespace

// ---- Move -----------------------------------------------------------------------------------

void Unit::Move(Tile* targetTile, bool runRoutine) {
    // A refusal is silent and costs nothing. The action is charged when the order is given, so
    // passing runRoutine as false spends it without moving the unit.
    if (!TurnControl::ClearToProceed() || actionRemain < 1) return;
    actionRemain -= 1;
    if (runRoutine) StartRoutine(MoveRoutine(targetTile));
}

// Walks the unit tile by tile, holding the turn lock from ActionCommenced until one of the
// ActionCompleted calls. The start tile is given up first, and the unit is registered as an
// occupant again only where it stops, not on the tiles it crosses.
engine::Routine Unit::MoveRoutine(engine::Ref<Tile> targetTile) {
    Tile* dest = targetTile.Get();
    engine::Log::Info("moving " + unitName + " to " +
                      (dest ? "tile " + std::to_string(dest->index) : std::string("nowhere")));
    OverlayManager::ClearSelection();
    CheckRemoveSuppression();
    previousTile = tile;
    // Freed only when this unit is the registered occupant, so another unit's claim on the tile is
    // not wiped.
    if (Tile* t = tile.Get(); t && t->GetUnit() == this) t->SetUnit(nullptr);
    GridManager::ClearAllTile(true);

    std::vector<engine::Ref<Tile>> path;
    if (tile && dest)
        for (Tile* t : AStar::SearchWalkableTile(tile.Get(), dest)) path.emplace_back(t);
    // Cuts the path from its far end: 5 tiles with a range of 3 lose two and the unit stops on the
    // third. After a move the effective range is 0, which empties the path; the routine then runs
    // on without a step and takes its own tile back at the end.
    while (static_cast<std::int32_t>(path.size()) > std::max(0, GetEffectiveMoveRange()))
        path.pop_back();

    // Move has already tested the lock, but this routine can also be started directly, so it waits
    // for its own turn here.
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};

    // A hostile moving wholly out of the player's sight is simply put where it was going.
    if (GameControl::EnableFogOfWar() && isAIUnit && !path.empty() &&
        std::none_of(path.begin(), path.end(),
                     [](const engine::Ref<Tile>& t) { return t && t->IsVisible(); })) {
        // The path is known not to be empty here; that test also matters because none_of is true
        // for an empty range. This branch returns before ActionCommenced, so there is no lock to
        // hand back, and no watcher is asked to fire.
        if (Tile* last = path.back().Get()) {
            GetTransform().SetPosition(last->GetPos());
            tile = last;
            last->SetUnit(this);
            UpdateVisibility(last);
        }
        co_return;
    }

    inAction = true;
    TurnControl::ActionCommenced();
    if (!path.empty())
        if (UnitAnimation* anim = unitAnim.Get()) anim->Move();

    for (const engine::Ref<Tile>& stepRef : path) {
        // Tiles are held as references and tested again after every wait, because one may
        // disappear while the routine is suspended. The body first turns to within 10 degrees of
        // the next tile; the rest of the turn is made while moving.
        if (!stepRef) continue;
        UpdateMoveState(stepRef.Get());
        while (stepRef && Rotate(stepRef->GetPos()) > 10.0f) co_await engine::NextFrame{};
        if (!stepRef) continue;
        moveState = Moving;
        AudioManager::PlayUnitMoving();

        if (Dravik::SkipAnimation()) {
            const glm::vec3 to = stepRef->GetPos();
            GetTransform().SetRotation(LookRotation(to - GetTransform().Position()));
            GetTransform().SetPosition(to);
        } else {
            QuickTime quick;
            if (Dravik::QuickAnimation()) quick.Start();
            while (stepRef) {
                const float dt = engine::Time::DeltaTime();
                engine::Transform& body = GetTransform();
                engine::Transform* turret = turretObject.Get();
                // Eases the turret back to rest at twice the body's turning rate. A turret that is
                // the unit's own transform is left out, since resetting its local rotation would
                // work against the heading set below.
                if (turret && turret != &body)
                    turret->SetLocalRotation(
                        Slerp(turret->LocalRotation(), turretDefaultRot, dt * moveSpeed * 2.0f));
                const glm::vec3 to = stepRef->GetPos();
                const float dist = glm::distance(body.Position(), to);
                // Leaving the loop here also keeps normalize away from a zero-length vector. The
                // step below is capped at the distance left: at speed 5 and a 0.02 s frame a step
                // is 0.1, so with 0.06 to go the unit moves 0.06 and the next frame ends the loop.
                if (dist < 0.05f) break;
                body.SetRotation(
                    Slerp(body.Rotation(), LookRotation(to - body.Position()), dt * moveSpeed));
                body.SetPosition(body.Position() + glm::normalize(to - body.Position()) *
                                                       std::min(moveSpeed * dt, dist));
                co_await engine::NextFrame{};
            }
        }
        Tile* step = stepRef.Get();
        if (!step) continue;

        // Must be set before TriggerOverWatch, because CheckOverWatch measures range and line of
        // sight from the mover's tile.
        tile = step;
        // A hostile is drawn exactly while it stands on a tile the player's units see: it
        // comes out of the fog, or goes into it, as it steps.
        UpdateVisibility(step);
        CheckTactialAwarenessBonus();
        FactionManager::UpdateHostileUnitTriggerStatus(this, false);
        // Waits until the watchers have finished firing, so the hull and stun tests below see the
        // result before another step is taken.
        co_await TriggerOverWatch();

        // Destroyed or stunned by a watcher: the move ends on this tile. The action stays
        // open (the unit is not marked as moved); the lock is handed back a little later.
        if (HP <= 0.0f || IsStunned()) {
            if (HP <= 0.0f) {
                Dead(0.5f);
            } else {
                moveState = Idle;
                // The start tile was released at the beginning, so a stunned unit has to claim the
                // tile it was stopped on. A destroyed one claims none.
                step->SetUnit(this);
                GetTransform().SetPosition(step->GetPos());
                step->TriggerCollectible(this);
            }
            TurnControl::SelectedUnitMoveDepleted();
            TurnControl::ActionCompleted(0.25f);
            co_return;
        }
    }

    if (UnitAnimation* anim = unitAnim.Get()) anim->StopMove();
    moveState = Idle;
    if (Tile* t = tile.Get()) {
        t->SetUnit(this);
        GetTransform().SetPosition(t->GetPos());
        t->TriggerCollectible(this);
        if (!isAIUnit) ObjectiveTracker::UnitReachTile(t);
    }
    TurnControl::ActionCompleted(0.15f);
    // Set before FinishAction hands control back, so that GetEffectiveMoveRange already answers 0
    // when the unit is selected again.
    hasMoved = true;
    inAction = false;
    FinishAction();
}

// ---- Attack ---------------------------------------------------------------------------------

void Unit::Attack(Unit* target, bool isCounter, bool chain) {
    StartAttack(target, isCounter, chain);
}

// Tests and charges the attack, then starts the routine. The result matters to the chain shot in
// AttackRoutine, which must release control itself when the second attack is refused.
bool Unit::StartAttack(Unit* target, bool isCounter, bool chain) {
    engine::Log::Info(unitName + " attacking " + (target ? target->unitName : "nothing"));
    if (!target) return false;
    if (ammoFull >= 1 && ammo <= 0) {
        AudioManager::PlayNoAmmo();
        Dravik::OnGameMessage("Out of ammo!");
        return false;
    }
    // One action left is enough although an attack costs 2: the count then drops to -1, which the
    // tests elsewhere treat as none left. Rapid fire and chain shot skip this test altogether.
    if (!RapidFire() && !ChainShot() && actionRemain <= 0) {
        engine::Log::Info("Insufficient action point");
        return false;
    }
    actionRemain -= 2;
    OverlayManager::ClearSelection();
    StartRoutine(AttackRoutine(target, isCounter, false, chain));
    return true;
}

Unit::AttackPtr Unit::GetAttackInfo(Unit* target, bool /*isCounter*/, bool isOverWatch) {
    return AttackInstance::Normal(this, target, isOverWatch);
}

void Unit::AttackHitCallback(const glm::vec3& hitPoint) {
    // The point is stored before the flag is cleared, since the cleared flag lets AttackRoutine go
    // on and pass this point to the target.
    lastAttackHitPoint = hitPoint;
    waitingForAttackHit = false;
    SpawnAttackWithAbilityEffect(hitPoint);
}

float Unit::PlayAttackAnimationNAudio(bool isMelee) {
    UnitAnimation* anim = unitAnim.Get();
    if (!anim) return 0.0f;
    if (isMelee) {
        anim->AttackMelee();
        return anim->attackDelayMelee;
    }
    anim->Attack();
    return anim->attackDelay;
}

void Unit::Shoot(const engine::Blueprint& so, engine::Transform* shootPoint,
                 const glm::vec3& tgtPos, float hitTH,
                 std::function<void(const glm::vec3&)> callback, Unit* tgtUnit,
                 const ClipPtr& hitSound) {
    engine::Transform* from = shootPoint ? shootPoint : GetTargetT();
    ShootObject* shot = nullptr;
    if (so)
        shot = engine::Object::Instantiate(so, from->Position(), from->Rotation())
                   .GetComponent<ShootObject>();
    if (!shot) {
        // Nothing can fly: the attack lands at once where it was aimed instead of waiting.
        engine::Log::Warning("shoot object missing for " + unitName);
        // The callback runs inside this call, so a caller that waits for the report must set its
        // waiting flag before calling Shoot.
        if (callback) callback(tgtPos);
        return;
    }
    const engine::Ref<ShootObject> ref = shot;
    shot->Shoot(tgtPos, hitTH, std::move(callback), tgtUnit);
    // A shot that lands inside Shoot has already gone, and so goes without its sound.
    if (ShootObject* s = ref.Get()) s->hitSound = hitSound;
}

// Runs one whole attack: ammunition, aiming, a shot from each muzzle, the wait for the last hit,
// the damage, then the follow-up rules. Damage is applied once for the whole volley, not per shot.
engine::Routine Unit::AttackRoutine(engine::Ref<Unit> targetRef, bool isCounter, bool isOverWatch,
                                    bool /*chain*/) {
    // Only player units pay ammunition, and overwatch shots pay as well because they run through
    // here. Focus fire costs 2 rounds in total.
    if (!isAIUnit) {
        ammo -= 1;
        if (FocusFire()) ammo -= 1;
    }
    GameControl::onUnitStatsE.Raise(this);
    inAction = true;
    // An overwatch shot is fired while the mover's routine is suspended with its action still
    // open, so waiting for a clear lock here would hold up both. AttackOverwatch has already
    // called ActionCommenced for it.
    if (!isOverWatch) {
        co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
        TurnControl::ActionCommenced();
    }

    // Null when the target is already gone. The later use of att is guarded by targetRef, which
    // can only hold a unit there if it held one here.
    AttackPtr att = targetRef ? GetAttackInfo(targetRef.Get(), isCounter, isOverWatch) : nullptr;
    QuickTime quick;
    if (Dravik::QuickAnimation() || Dravik::SkipAnimation()) quick.Start();

    engine::Blueprint so = shootObject;
    // An ability riding on this attack may bring its own shot. It is chosen before the probe is
    // made, so the barrel is aimed for the shot that will really be fired.
    if (const KVAbility* ab = GetKVAbility(attackWithAbilityIdx))
        if (engine::Blueprint custom = AbilityEffectDB::GetAbilitySO(ab->type)) so = custom;
    const ShotTemplate probe(so);

    while (targetRef && !Aiming(targetRef->tile.Get(), targetRef.Get(), probe.Get(), 1.0f))
        co_await engine::NextFrame{};
    if (const float delay = PlayAttackAnimationNAudio(false); delay > 0.0f)
        co_await engine::WaitSeconds{delay};

    bool destroyed = false;
    const bool targetLost = !targetRef;
    if (!targetLost) {
        // Raised before the first shot because Shoot can report the hit before it returns.
        waitingForAttackHit = true;
        targetRef->SetAsCurrentAttackTarget();
        if (!shootSoundOnEachSO) AudioManager::PlaySound(weaponShootSound, GetTargetTPos());
        // The report holds a reference rather than this, as a shot may land after the attacker has
        // been destroyed.
        const engine::Ref<Unit> self = this;
        for (std::size_t i = 0; i < shootPointList.size() && targetRef; ++i) {
            Unit* target = targetRef.Get();
            // Only the last muzzle's shot carries the report that ends the wait; the earlier ones
            // carry the target instead. With three muzzles and spacings of 0.2 and 0.1, the pauses
            // are 0.2 s, 0.1 s and then delayBetweenShootPoint if it is above 0.
            const bool last = i + 1 == shootPointList.size();
            std::function<void(const glm::vec3&)> report;
            if (last)
                report = [self](const glm::vec3& p) {
                    if (Unit* u = self.Get()) u->AttackHitCallback(p);
                };
            Shoot(so, shootPointList[i].Get(), target->GetTargetTPos(), target->GetHitThreshold(),
                  std::move(report), last ? nullptr : target, weaponHitSound);
            if (shootSoundOnEachSO) AudioManager::PlaySound(weaponShootSound, GetTargetTPos());
            if (i < shootSpacing.size())
                co_await engine::WaitSeconds{shootSpacing[i]};
            else if (delayBetweenShootPoint > 0.0f)
                co_await engine::WaitSeconds{delayBetweenShootPoint};
        }

        const double since = engine::Time::TimeSinceStart();
        // The time limit matters because the report may never come, for instance when the target
        // vanishes before the last muzzle has fired.
        co_await engine::WaitUntil{[this, since] {
            return !waitingForAttackHit || engine::Time::TimeSinceStart() - since >= kShotWaitLimit;
        }};
        if (waitingForAttackHit) {
            engine::Log::Warning("no hit report for the attack of " + unitName);
            waitingForAttackHit = false;
            // Without a report the stored point would still be that of an earlier attack, so the
            // aim point stands in for it.
            if (targetRef) lastAttackHitPoint = targetRef->GetTargetTPos();
        }
        quick.Stop();
        if (Unit* target = targetRef.Get()) {
            target->ClearAsCurrentAttackTarget();
            att->hitPoint = lastAttackHitPoint;
            target->ApplyAttack(att, isOverWatch, false);
            destroyed = att->destroyed;
        }
    }
    // Needed for the path where the target was lost before firing, which skips the stop above.
    quick.Stop();

    // The first rapid-fire attack gets its cost back: 2 actions drop to 0 and return to 2, and the
    // unit can fire again. The second finds hasAttacked set, falls through to
    // ClearSpecialAttackFlag and ends with no actions.
    if (RapidFire() && !hasAttacked) {
        actionRemain += 2;
    } else if (ChainShot() && !hasAttacked && !destroyed && !isOverWatch && targetRef &&
               !targetRef->HasLeftBattle()) {
        // Set before the second shot starts, so that shot cannot chain again. The 2 actions
        // returned here pay for it in StartAttack, and the lock is released because the new
        // routine waits for it to clear.
        hasAttacked = true;
        actionRemain += 2;
        TurnControl::ActionCompleted(0.25f);
        // The second shot runs as a new attack; when it cannot start (no ammunition left)
        // this one still hands control back.
        if (StartAttack(targetRef.Get(), false, true)) co_return;
        actionRemain = 0;
        ClearSpecialAttackFlag();
        inAction = false;
        FinishAction();
        co_return;
    } else {
        ClearSpecialAttackFlag();
    }

    engine::Transform* turret = turretObject.Get();
    if ((turret && turret != &GetTransform()) || barrelObject) {
        const double since = engine::Time::TimeSinceStart();
        // Waits at most one second for the turret to come back to rest, and gives up at once for
        // units with aiming set.
        co_await engine::WaitUntil{[this, since] {
            return RotateTurretToOrigin() || aiming ||
                   engine::Time::TimeSinceStart() - since >= 1.0;
        }};
    }

    // Tests the flag before setting it: a first attack keeps whatever actions are left, a repeated
    // one ends the turn's actions.
    if (hasAttacked) actionRemain = 0;
    hasAttacked = true;
    hasUsedAbility = true;

    const glm::vec4 white(1.0f);
    // Has to follow the lines above, which would otherwise undo the grant. Level 1 passes on a
    // roll below 0.5, level 2 and up on every kill. The single action given is enough for another
    // attack, as StartAttack refuses only at 0 or less.
    if (destroyed && (powerSurge > 1 || (powerSurge == 1 && engine::Random::Value() < 0.5f))) {
        ShowText("Power Surge!", white);
        actionRemain = 1;
        hasAttacked = false;
        hasMoved = false;
    } else if (autoTrigger > 0 &&
               engine::Random::Value() < static_cast<float>(autoTrigger) * 0.25f) {
        ShowText("Auto-Trigger", white);
        actionRemain = 1;
        hasAttacked = false;
        hasMoved = false;
    }

    inAction = false;
    // After a kill the lock is held for 2.5 s instead of 0.05 s.
    TurnControl::ActionCompleted(destroyed ? GetDestroyDuration() : 0.05f);
    engine::Log::Info("finish action");
    FinishAction();
}

// ---- Overwatch ------------------------------------------------------------------------------

engine::Routine Unit::TriggerOverWatch() {
    // Walks a copy: a shot may destroy units (the mover among them) while the list is walked.
    std::vector<engine::Ref<Unit>> watchers;
    for (Unit* u : FactionManager::GetAllUnit()) watchers.emplace_back(u);
    bool fired = false;
    for (const engine::Ref<Unit>& w : watchers) {
        // Run by the mover, so this is the target and w the watcher that may fire.
        if (!w || w->HasLeftBattle() || w->factionID == factionID || !w->CheckOverWatch(this))
            continue;
        if (fired) {
            co_await engine::WaitSeconds{0.125};
            // The watcher may have been lost during the pause, so it is tested again before it
            // fires.
            if (!w || w->HasLeftBattle()) continue;
        }
        fired = true;
        co_await w->AttackOverwatch(this);
        // Only an empty hull ends the round; a mover that was merely stunned is still fired at by
        // the remaining watchers.
        if (HP <= 0.0f) break;
    }
}

bool Unit::CheckOverWatch(Unit* mover) const {
    if (!mover || !overwatching || mover->factionID == factionID) return false;
    Tile* own = tile.Get();
    Tile* other = mover->tile.Get();
    if (!own || !other) return false;
    // The range is inclusive: with an attack range of 3, a mover 3 tiles away can be fired at.
    if (GridManager::GetDistance(own, other, false) > GetAttackRange()) return false;
    return FogOfWar::InLOS(own, other);
}

engine::Routine Unit::AttackOverwatch(engine::Ref<Unit> mover) {
    // Cleared before the shot, so one overwatch order gives one shot; the mover runs this check
    // again on each tile it enters.
    overwatching = false;
    inAction = true;
    // Paired with the ActionCompleted at the end of AttackRoutine, which does not open the action
    // itself for overwatch.
    TurnControl::ActionCommenced();
    GameControl::DisplayMessage("overwatch");
    if (Unit* m = mover.Get(); m && !onActionCamE.Empty()) {
        const Tile* t = m->tile.Get();
        onActionCamE.Raise(this, t ? t->GetPos() : m->GetTransform().Position(),
                           GameControl::GetAttackActionCamFreq());
    }
    co_await AttackRoutine(mover, false, true, false);
}

// ---- Hand-back ------------------------------------------------------------------------------

void Unit::FinishAction(bool /*forcedEndTurn*/) {
    // Hostile units have no selection to hand back.
    if (isAIUnit) return;
    if (actionRemain > 0 || RapidFire()) {
        GameControl::ReselectUnit();
        return;
    }
    // Reached when this unit has nothing left to do. The hint is raised only if no other unit
    // could be selected in its place.
    if (!FactionManager::SelectNextUnitInFaction_Free()) {
        GameControl::ClearSelectedUnit();
        onEndTurnHintE.Raise(true);
    }
}

}  // namespace Korvane
