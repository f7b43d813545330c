/*
 * Carries one ability from its table row to its finished cast. Construction sets default hooks and
 * then copies the AbilityKind row of the type, and Init ties the ability to its unit. Activate
 * pays the costs, then either calls HitCallback at once or starts an aim or attack routine on the
 * owner; HitCallback runs the effect and starts the finish routine. Activate does not ask
 * IsAvailable itself, so a caller has to do that first. A separate static helper lists the target
 * tiles reachable from given tiles.
 */
#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"
#include "presentation/AudioManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"

#include <algorithm>

namespace Korvane {

KVAbility::KVAbility(_AbilityType abilityType, bool isWeap) : type(abilityType), isWeapon(isWeap) {
    Setup();
}

// The defaults must come before SetupType, because the row's install step may replace any of these
// hooks; run later, they would wipe out the type's own behaviour.
void KVAbility::Setup() {
    ID = type;
    icon = AbilityDB::GetIcon(type);
    if (!icon) engine::Log::Warning("ability has no icon");
    // This lambda and the one for getActionCost read the field when called, so a later change of
    // desp or actionCost shows. They hold this and must not outlive the ability.
    getDesp = [this] { return desp; };
    getDespB = [] { return std::string(); };
    getActionCost = [this] { return actionCost; };
    // An empty string means no objection, here and in IsAvailable; any other text is the reason
    // for a refusal.
    availabilityCheck = [] { return std::string(); };
    targetAvailabilityCheck = [](Tile*) { return std::string(); };
    hitCallback = [] { return 0; };
    attackCallback = [](AttackPtr attack) { return attack; };
    delayCallback = [] { return 0; };
    analyseAI = [](const std::vector<Tile*>&) { return ActionPtr(); };
    enableForAI = false;
    SetupType();
}

void KVAbility::SetupType() {
    const AbilityKind* kind = AbilityKind::Find(type);
    // A type without a row keeps the default hooks and field values.
    if (!kind) {
        engine::Log::Warning("Error initiating KVAbility- " + AbilityTypeName(type));
        return;
    }
    name = kind->name;
    range = kind->range;
    aoe = kind->aoe;
    targetType = kind->target;
    actionCost = kind->cost;
    cooldown = kind->cooldown;
    useLimit = useRemain = kind->uses;
    endTurnAfterCast = kind->endTurn;
    disableAfterMoving = kind->afterMove;
    shootAttack = kind->shoot;
    finishDelay = kind->finish;
    if (kind->desp) desp = kind->desp;
    // Unlike desp, despB is read without a null test, so a row with no second text needs an empty
    // string here.
    if (*kind->despB) {
        const std::string second = kind->despB;
        getDespB = [second] { return second; };
    }
    // The type's checks, texts, effect, attack hook and scorer, from its family's source.
    if (kind->install) kind->install(*this);
}

// Until this runs there is no owner: IsAvailable refuses and Activate does nothing. The index is
// what the owner's cast routines are given to identify the ability.
void KVAbility::Init(Unit* unit, std::int32_t idx) {
    index = idx;
    srcUnit = unit;
}

void KVAbility::NewTurn() {
    // A cooldown of 2 goes to 1 and then 0, so IsAvailable stops refusing after the second call.
    currentCD = std::max(0, currentCD - 1);
}

// The first failed check decides the message, so the order of the tests is also the priority of
// the reasons.
std::string KVAbility::IsAvailable() const {
    const Unit* owner = srcUnit.Get();
    if (!owner) return "No action remain";
    if (owner->actionRemain < 1) return "No action remain";
    if (owner->IsStunned()) return "Unit is stunned";
    // Reload and Overwatch are limited only by actions, stun and their own checks.
    if (type != _AbilityType::Reload && type != _AbilityType::Overwatch) {
        if (owner->hasUsedAbility) return "Unit has used ability in this turn";
        if (currentCD >= 1) return "Ability on cooldown";
        // A limit of 2 allows two casts: Activate takes useRemain from 2 to 1 to 0, and the third
        // is refused here. Limits of 99 or more are not counted down.
        if (useRemain <= 0.0f) return "Ability is used up";
        // Having moved is judged by the actions left: an owner with 1 is refused, one with 2
        // passes.
        if (disableAfterMoving && owner->actionRemain <= 1)
            return "Cannot be used after unit moved";
    }
    // The type's own check runs last, so it can rely on an owner that exists, has an action and is
    // not stunned.
    return availabilityCheck ? availabilityCheck() : std::string();
}

void KVAbility::Activate(Tile* tgtTile) {
    Unit* owner = srcUnit.Get();
    if (!owner) return;
    // Every cost is spent before anything of the cast is shown.
    if (useLimit < 99.0f) useRemain -= 1.0f;
    currentCD = owner->isAIUnit ? AIcooldown : cooldown;
    // The cost goes through the hook so that a type can work it out at cast time; the plain field
    // serves only when the hook is empty.
    owner->actionRemain -= getActionCost ? getActionCost() : actionCost;
    owner->hasUsedAbility = true;
    targetTile = tgtTile;
    // Raised after the costs and the target are stored, so a listener reading them finds the new
    // values.
    GameControl::onBattleDisplayE.Raise();
    engine::Log::Info("Activate " + name);
    // A range below 1 needs no aiming, so the effect lands within this call and the selection is
    // left as it is.
    if (range < 1) {
        HitCallback();
        return;
    }
    OverlayManager::ClearSelection();
    StartCastRoutine(*owner);
}

float KVAbility::HitCallback() {
    // Only a shooting ability with a range of 0 or more skips this sound.
    if (!(shootAttack && range >= 0)) AudioManager::PlayAbilityActivated();
    engine::Log::Info("Ability '" + name + "' HitCallback!    endTurn-" +
                      (endTurnAfterCast ? "True" : "False"));
    if (hitCallback) hitCallback();
    // The owner is looked up after the effect has run; if the reference is empty by then, no
    // finish routine starts, but the delay is still returned.
    if (Unit* owner = srcUnit.Get()) StartFinishRoutine(*owner);
    return finishDelay;
}

// The ammo test is skipped without an owner, while the target count is that of the selected unit,
// not of srcUnit.
std::string KVAbility::AttackBuffAvaiCheck(std::int32_t minAmmo) const {
    const Unit* owner = srcUnit.Get();
    if (owner && owner->ammo < minAmmo) return "Insufficient Ammo";
    if (GridManager::GetSelectedUnitTargetCount() < 1) return "No target available";
    return {};
}

engine::Object* KVAbility::SpawnEff(const engine::Blueprint& obj, const glm::vec3& pos,
                                    const glm::quat& rot) const {
    // An empty blueprint gives null, so callers must test the result before using it.
    if (!obj) return nullptr;
    return &engine::Object::Instantiate(obj, pos, rot);
}

// A type is closed to the AI unless listed here, so a new ability needs its own case to be opened.
bool KVAbility::ValidForAI(_AbilityType type) {
    switch (type) {
        case _AbilityType::AuxShield:
        case _AbilityType::Shockwave:
        case _AbilityType::HackDefend:
        case _AbilityType::HackWeapon:
        case _AbilityType::HackProtocol:
        case _AbilityType::AidProtocol:
        case _AbilityType::RechargeShield:
        case _AbilityType::CryogenBomb:
        case _AbilityType::IonBomb:
        case _AbilityType::ClusterBomb:
        case _AbilityType::DroneRepair:
        case _AbilityType::SelfDestruct:
        case _AbilityType::SpawnDrone:
        case _AbilityType::SignalLink:
            return true;
        default:
            return false;
    }
}

// Each tile in the list is treated as a place to cast from, while possible targets are taken where
// they stand now. A null unit turns off the faction filters. For AllUnit and FriendlyUnit the
// unit's own present tile can be listed too.
void KVAbility::SetupAbilityTgtInRangeforTile(Unit* unit, const std::vector<Tile*>& tileList,
                                              const KVAbility& ability) {
    for (Tile* t : tileList) {
        if (!t) continue;
        std::vector<Tile*> list;
        switch (ability.targetType) {
            case AllTile:
            case EmptyTile:
                for (Tile* x :
                     GridManager::GetTilesWithinDistance(t, ability.range, false, false)) {
                    if (ability.targetType == EmptyTile && x->GetUnit()) continue;
                    if (FogOfWar::InLOS(t, x, -1.0f, nullptr)) list.push_back(x);
                }
                break;
            case AllUnit:
            case HostileUnit:
            case FriendlyUnit:
                for (Unit* u : FactionManager::GetAllUnit()) {
                    if (!u || !u->tile) continue;
                    if (ability.targetType == HostileUnit && unit &&
                        u->factionID == unit->factionID)
                        continue;
                    if (ability.targetType == FriendlyUnit && unit &&
                        u->factionID != unit->factionID)
                        continue;
                    Tile* ut = u->tile.Get();
                    // Distance is tested first, so the line of sight is worked out only for units
                    // within range.
                    if (GridManager::GetDistance(t, ut, false) <= ability.range &&
                        FogOfWar::InLOS(t, ut, -1.0f, nullptr))
                        list.push_back(ut);
                }
                break;
        }
        // The list is handed over even when empty, so a tile with no targets gets that result as
        // well.
        t->SetAbilityTgtInRange(std::move(list));
    }
}

void KVAbility::StartCastRoutine(Unit& owner) {
    Tile* at = targetTile.Get();
    if (!shootAttack) {
        owner.StartRoutine(owner.AimRoutineAbility(at, index));
        return;
    }
    // The type's own shot, else the owner's weapon shot.
    engine::Blueprint so = AbilityEffectDB::GetAbilitySO(type);
    if (!so) {
        engine::Log::Info("custom so for ability unassigned");
        so = owner.shootObject;
    }
    // Without a target tile the routine gets null for both the tile and the unit.
    owner.StartRoutine(owner.AttackRoutineAbility(at, at ? at->GetUnit() : nullptr, so, index));
}

void KVAbility::StartFinishRoutine(Unit& owner) {
    owner.StartRoutine(owner.DelayFinishAction(finishDelay, endTurnAfterCast));
}

// The argument has no effect on the text.
std::string KVAbility::GetDesp(std::int32_t) const {
    return getDesp ? getDesp() : desp;
}

}  // namespace Korvane
