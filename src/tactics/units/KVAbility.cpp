#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"

#include <algorithm>

#include <array>

namespace Korvane {

namespace {

// Display names by ability type; ScatterShot (30) has no entry and stays nameless.
constexpr std::array<const char*, 40> kAbilityNames = {
    "Reload",
    "Overwatch",
    "Force Engage",
    "Auxiliary Shield",
    "Bulwark",
    "Shockwave",
    "Target Tag",
    "Charged Shot",
    "Damage Boost",
    "Draw Fire",
    "Hack Defend",
    "Hack Attack",
    "Hack Protocol",
    "Aid Protocol",
    "Suppression Field",
    "System Roboots",
    "Shield Up",
    "Recharge Shield",
    "Stasis Field",
    "Overdrive",
    "Long Shot",
    "Crippling Shot",
    "Cryo-Torpedo",
    "Ion-Torpedo",
    "Ionized Shot",
    "Sticky-Bots",
    "Overload Shield",
    "EM Charge",
    "Rapid Fire",
    "Aim Shot",
    "",
    "Incendiary Shot",
    "Cluster Bomb",
    "Shock Attack",
    "Chained Shot",
    "Focus Fire",
    "Repair",
    "Self-destruct EMP",
    "Spawn Drone",
    "SignalLink",
};

}  // namespace

KVAbility::KVAbility(_AbilityType abilityType, bool isWeap) : type(abilityType), isWeapon(isWeap) {
    Setup();
}

void KVAbility::Setup() {
    ID = type;
    icon = AbilityDB::GetIcon(type);
    if (type >= 0 && type < static_cast<std::int32_t>(kAbilityNames.size()))
        name = kAbilityNames[static_cast<std::size_t>(type)];
    getDesp = [this] { return desp; };
    getDespB = [] { return std::string(); };
    getActionCost = [this] { return actionCost; };
    availabilityCheck = [] { return std::string(); };
    targetAvailabilityCheck = [](Tile*) { return std::string(); };
    hitCallback = [] { return 0; };
    attackCallback = [](AttackPtr attack) { return attack; };
}

void KVAbility::Init(Unit* unit, std::int32_t idx) {
    index = idx;
    srcUnit = unit;
}

void KVAbility::NewTurn() {
    currentCD = std::max(0, currentCD - 1);
}

std::string KVAbility::IsAvailable() const {
    const Unit* owner = srcUnit.Get();
    if (!owner) return "No action remain";
    if (owner->actionRemain < 1) return "No action remain";
    if (owner->IsStunned()) return "Unit is stunned";
    // Reload and Overwatch are limited only by actions, stun and their own checks.
    if (type != _AbilityType::Reload && type != _AbilityType::Overwatch) {
        if (owner->hasUsedAbility) return "Unit has used ability in this turn";
        if (currentCD >= 1) return "Ability on cooldown";
        if (useRemain <= 0.0f) return "Ability is used up";
        if (disableAfterMoving && owner->actionRemain <= 1)
            return "Cannot be used after unit moved";
    }
    return availabilityCheck ? availabilityCheck() : std::string();
}

void KVAbility::Activate(Tile* tgtTile) {
    Unit* owner = srcUnit.Get();
    if (!owner) return;
    if (useLimit < 99.0f) useRemain -= 1.0f;
    currentCD = owner->isAIUnit ? AIcooldown : cooldown;
    owner->actionRemain -= getActionCost ? getActionCost() : actionCost;
    owner->hasUsedAbility = true;
    targetTile = tgtTile;
    engine::Log::Info("Activate " + name);
    if (range < 1) HitCallback();
}

float KVAbility::HitCallback() {
    engine::Log::Info("Ability '" + name + "' HitCallback!    endTurn-" +
                      (endTurnAfterCast ? "True" : "False"));
    if (hitCallback) hitCallback();
    return finishDelay;
}

std::string KVAbility::GetAttackDesp(_AbilityType type) {
    switch (type) {
        case _AbilityType::ChargeShot:
            return "CHARGED SHOT";
        case _AbilityType::DamageBoost:
            return "BOOSTED ATTACK";
        case _AbilityType::LongShot:
            return "LONG SHOT";
        case _AbilityType::IonizedShot:
            return "IONIZED SHOT";
        case _AbilityType::EMRound:
            return "EM ROUND";
        case _AbilityType::AimShot:
            return "AIM SHOT";
        case _AbilityType::ScatterShot:
            return "SCATTER SHOT";
        case _AbilityType::IncendiaryRound:
            return "INCENDIARY ROUND";
        case _AbilityType::SystemShock:
            return "SYSTEM SHOCK";
        case _AbilityType::ChainShot:
            return "CHAIN SHOT";
        case _AbilityType::FocusFire:
            return "FOCUS FIRE";
        default:
            return "ATTACK";
    }
}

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

std::string KVAbility::GetDesp(std::int32_t) const {
    return getDesp ? getDesp() : desp;
}

}  // namespace Korvane
