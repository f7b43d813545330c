#include "tactics/units/KVAbility.h"

#include "core/AbilityDB.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"

#include <algorithm>
#include <array>

namespace Korvane {

namespace {

// One type's settings. A row without a name is a type that has no entry: it keeps the record's
// defaults, with no name, text or effect.
struct CatalogueRow {
    const char* name = nullptr;
    std::int32_t range = 4;
    std::int32_t aoe = 0;
    _TargetType target = AllTile;
    std::int32_t cost = 0;
    std::int32_t cooldown = 3;
    float uses = 99.0f;
    bool endTurn = true;
    bool afterMove = false;  // refused after the owner has moved
    bool shoot = false;
    float finish = 1.5f;
    const char* desp = "";  // none: composed when the ability is made (see SetupType)
    const char* despB = "";
};

// The ability catalogue, by type.
// clang-format off
const std::array<CatalogueRow, 40> kCatalogue = {{
    {.name = "Reload", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 0, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reload weapon and end unit's turn.",
     .despB = "End turn after use."},
    {.name = "Overwatch", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 0, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = nullptr,
     .despB = "End turn after use."},
    {.name = "Force Engage", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 0, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, next attack will force the target to return fire. Does not work with overwatch.",
     .despB = ""},
    {.name = "Auxiliary Shield", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 2, .endTurn = true, .afterMove = false, .shoot = false, .finish = 2.0f,
     .desp = "Activate onboard auxiliary shield module. Recharge shield by 4. Cannot restore more than starting shield value.",
     .despB = ""},
    {.name = "Bulwark", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Gain immunity to critical hit and 25% defend. All attacks directed towards friendly units within range of 2 with be diverted to the unit instead. Effect lasts for 1 turn.",
     .despB = ""},
    {.name = "Shockwave", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = nullptr,
     .despB = ""},
    {.name = "Target Tag", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Tag all adjacent hostiles for the next 2 turns. All attack directed towards them gained 20 attack bonus and 20% critical bonus.",
     .despB = "End turn after use."},
    {.name = "Charged Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Disable all move and start charging weapon, gain 3x damage when attacking in the next turn.",
     .despB = "End turn after use."},
    {.name = "Damage Boost", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Consume a shield to boost damage by 300% in the next attack.",
     .despB = "Cannot be used after moving."},
    {.name = "Draw Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Increase defend by 100% and draw all hostile attack for the turn.",
     .despB = "End turn after use."},
    {.name = "Hack Defend", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and reduce a hostile unit defend by 30 for the next 3 turns.",
     .despB = ""},
    {.name = "Hack Attack", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and reduce a hostile unit attack by 50% for the next 3 turns.",
     .despB = ""},
    {.name = "Hack Protocol", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack a hostile unit, reduce its attack and defend by 50% and prevent it from using any ability for the next 2 turns.",
     .despB = ""},
    {.name = "Aid Protocol", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Buff a friendly unit, increase its attack and defend by 50% for the next 2 turns.",
     .despB = ""},
    {.name = "Suppression Field", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Generate a suppression field covering adjacent tiles. All units within in gain 25% bonus defend takes 50% less damage. Effect lasts 3 turns or until unit moves.",
     .despB = "End turn after use."},
    {.name = "System Roboots", .range = 4, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 1, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reset the system on a friendly unit, removes all effects.",
     .despB = ""},
    {.name = "Shield Up", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "All friendly units within the range of 2 gain one additional shield. Cannot restore more than starting shield value.",
     .despB = ""},
    {.name = "Recharge Shield", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 1, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Recharge shield on a friendly unit. Target restores 2 shields each turn for 2 turns. Cannot restore more than starting shield value.",
     .despB = ""},
    {.name = "Stasis Field", .range = 0, .aoe = 1, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Generate a stasis field which stuns all units in adjacent tiles for two turns. While stunned, the target takes 2x shield damage.",
     .despB = "End turn after use."},
    {.name = "Overdrive", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reduce own's defend by 25% to increase the attack of all friendly units within 2 adjacent tiles by 30%.",
     .despB = "End turn after use."},
    {.name = "Long Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Increase the damage of next attack based on distance from the target, each tile away from target increase damage by 1",
     .despB = ""},
    {.name = "Crippling Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the next attack will cripple target for the turn, reducing both it's attack and defence and prevent it from using any ability.",
     .despB = ""},
    {.name = "Cryo-Torpedo", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = nullptr,
     .despB = "Cannot be used after moving. End turn after use."},
    {.name = "Ion-Torpedo", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = "A warhead that releases ionized charges, temporarily disable all target's shields within range for 2 turns.",
     .despB = "Cannot be used after moving. End turn after use."},
    {.name = "Ionized Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the next attack causes double damage against shield and has 50% chance to destroy the target's shield entirely.",
     .despB = ""},
    {.name = "Sticky-Bots", .range = 3, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = true, .finish = 1.5f,
     .desp = "Hit the target with sticky hacker bots that bypass shield. Cause 4 hull damage each turn over the next 3 turns.",
     .despB = ""},
    {.name = "Overload Shield", .range = 6, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and overload target shield, temporarily disable the target's shield for a turn and damage the target's hull by the amount of shield they have.",
     .despB = ""},
    {.name = "EM Charge", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Fire an Electro-Magnetically charged bolt in the next attack. 50% chance to stun the target for the next 2 turns.",
     .despB = ""},
    {.name = "Rapid Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Gain one additional attack for current turn at the cost of -15 attack penalty",
     .despB = ""},
    {.name = "Aim Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, grant 25 Attack and 25% critical chance for the next shot",
     .despB = ""},
    {},  // ScatterShot: no entry
    {.name = "Incendiary Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Use incendiary shot at the next attack. Reduce critical chance for 10% but cause 40% weapon damage to the target's hull for the next 2 subsequent turns.",
     .despB = ""},
    {.name = "Cluster Bomb", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = "Launch a cluster bomb, causing weapon damage to all unit in the area of effect.",
     .despB = "Cannot be used after moving. End turn after use."},
    {.name = "Shock Attack", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, fire a shot that disrupts target system at the next attack. Reduce target attack and defend by 25% for the next 3 turn.\n\nEffect does not stack.",
     .despB = ""},
    {.name = "Chained Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the unit will perform 2 attacks on its next target but suffer -15% critical chance. Does not work with overwatch",
     .despB = ""},
    {.name = "Focus Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, the next attack is guaranteed to hit but will consumed 2 ammo",
     .despB = ""},
    {.name = "Repair", .range = 1, .aoe = 0, .target = FriendlyUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Repair hull damage on a friendly unit",
     .despB = ""},
    {.name = "Self-destruct EMP", .range = 0, .aoe = 1, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Self-destruct and release an emp charge, damage and stun all adjacent units",
     .despB = ""},
    {.name = "Spawn Drone", .range = 3, .aoe = 0, .target = EmptyTile, .cost = 0, .cooldown = 3, .uses = 4, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Spawn a kamikaze drone",
     .despB = ""},
    {.name = "SignalLink", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Buff a friendly unit's, increase its attack by 50 and damage by 1",
     .despB = ""},

}};
// clang-format on

// The enumerators' own names, for the warnings.
constexpr std::array<const char*, 40> kTypeNames = {
    "Reload",       "Overwatch",       "ForceEngage",    "AuxShield",   "Bulwark",
    "Shockwave",    "TargetTag",       "ChargeShot",     "DamageBoost", "DrawFire",
    "HackDefend",   "HackWeapon",      "HackProtocol",   "AidProtocol", "SuppressionField",
    "SystemReboot", "ShieldUp",        "RechargeShield", "StasisField", "Overdrive",
    "LongShot",     "CripplingShot",   "CryogenBomb",    "IonBomb",     "IonizedShot",
    "StickyBot",    "OverloadShield",  "EMRound",        "RapidFire",   "AimShot",
    "ScatterShot",  "IncendiaryRound", "ClusterBomb",    "SystemShock", "ChainShot",
    "FocusFire",    "DroneRepair",     "SelfDestruct",   "SpawnDrone",  "SignalLink",
};

std::string TypeName(_AbilityType type) {
    if (type < 0 || type >= static_cast<std::int32_t>(kTypeNames.size()))
        return std::to_string(static_cast<std::int32_t>(type));
    return kTypeNames[static_cast<std::size_t>(type)];
}

const CatalogueRow* Row(_AbilityType type) {
    if (type < 0 || type >= static_cast<std::int32_t>(kCatalogue.size())) return nullptr;
    const CatalogueRow& row = kCatalogue[static_cast<std::size_t>(type)];
    return row.name ? &row : nullptr;
}

}  // namespace

KVAbility::KVAbility(_AbilityType abilityType, bool isWeap) : type(abilityType), isWeapon(isWeap) {
    Setup();
}

void KVAbility::Setup() {
    ID = type;
    icon = AbilityDB::GetIcon(type);
    if (!icon) engine::Log::Warning("ability has no icon");
    getDesp = [this] { return desp; };
    getDespB = [] { return std::string(); };
    getActionCost = [this] { return actionCost; };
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
    const CatalogueRow* row = Row(type);
    if (!row) {
        engine::Log::Warning("Error initiating KVAbility- " + TypeName(type));
        return;
    }
    name = row->name;
    range = row->range;
    aoe = row->aoe;
    targetType = row->target;
    actionCost = row->cost;
    cooldown = row->cooldown;
    useLimit = useRemain = row->uses;
    endTurnAfterCast = row->endTurn;
    disableAfterMoving = row->afterMove;
    shootAttack = row->shoot;
    finishDelay = row->finish;
    if (row->desp) desp = row->desp;
    if (*row->despB) {
        const std::string second = row->despB;
        getDespB = [second] { return second; };
    }

    // The unit is looked up at each call: the owner is bound after the set-up.
    const auto owner = [this] { return srcUnit.Get(); };
    const auto ammoCheck = [owner](const char* text) {
        return [owner, text] {
            const Unit* u = owner();
            return u && u->OutOfAmmo() ? std::string(text) : std::string();
        };
    };
    const auto attackCheck = [this](std::int32_t minAmmo) {
        return [this, minAmmo] { return AttackBuffAvaiCheck(minAmmo); };
    };
    // A check on the unit standing on the chosen tile; a tile without one is refused, so that
    // no cast is spent on nothing.
    const auto targetCheck = [](bool (Unit::*has)() const, const char* text) {
        return [has, text](Tile* t) {
            const Unit* u = t ? t->GetUnit() : nullptr;
            if (!u) return std::string("Invalid target");
            return (u->*has)() ? std::string(text) : std::string();
        };
    };
    const auto needsUnit = [](Tile* t) {
        return t && t->GetUnit() ? std::string() : std::string("Invalid target");
    };

    switch (type) {
        case _AbilityType::Reload:
            // Each reload with an auto-loader of level 1 or 2 uses one level up (see the
            // effect); level 3 and above reloads for free every time.
            getActionCost = [this, owner] {
                const Unit* u = owner();
                return u && u->autoLoader >= 1 ? 0 : actionCost;
            };
            availabilityCheck = [owner] {
                const Unit* u = owner();
                return u && u->CanReload() ? std::string()
                                           : std::string("Ammo's full. No need to reload");
            };
            break;
        case _AbilityType::Overwatch:
            // Follows the crew as it is whenever the text is asked for.
            getDesp = [] {
                return std::string(
                           "Set up a defensive perimeter, attack the first hostile unit "
                           "that move within the attack range. ") +
                       (KVCrewManager::HasCombatAnalysis()
                            ? "Attack critical chance is reduced by 50%."
                            : "Attack critical chance is reduced by 100%.");
            };
            availabilityCheck = ammoCheck("Out of ammo");
            break;
        case _AbilityType::ForceEngage:
        case _AbilityType::ChargeShot:
        case _AbilityType::LongShot:
        case _AbilityType::IonizedShot:
        case _AbilityType::EMRound:
            availabilityCheck = ammoCheck("Unit has no ammo");
            break;
        case _AbilityType::AuxShield:
            availabilityCheck = [owner] {
                const Unit* u = owner();
                return u && u->SH >= u->SHFull ? std::string("Unit's shield is full")
                                               : std::string();
            };
            break;
        case _AbilityType::Shockwave:
            // The option as it stands when the ability is made.
            desp = std::string("Shock all adjacent units, causing ") +
                   (MainControl::MassDestruction() ? "3" : "2") +
                   " shield damage and reduce target's defend by 20 for the next 2 turns.";
            break;
        case _AbilityType::DamageBoost:
            availabilityCheck = [owner] {
                const Unit* u = owner();
                if (!u) return std::string();
                if (u->OutOfAmmo()) return std::string("Unit has no ammo");
                if (u->SH <= 0.0f) return std::string("Unit has insufficient shield");
                return std::string();
            };
            break;
        case _AbilityType::HackDefend:
            targetAvailabilityCheck =
                targetCheck(&Unit::IsDefendHacked, "Target defend has already been hacked");
            break;
        case _AbilityType::HackWeapon:
            targetAvailabilityCheck =
                targetCheck(&Unit::IsAttackHacked, "Target attack has already been hacked");
            break;
        case _AbilityType::HackProtocol:
            targetAvailabilityCheck =
                targetCheck(&Unit::IsHacked, "Target has already been hacked");
            break;
        case _AbilityType::AidProtocol:
            targetAvailabilityCheck = targetCheck(&Unit::IsAided, "Target has already been buffed");
            break;
        case _AbilityType::SystemReboot:
        case _AbilityType::StickyBot:
        case _AbilityType::OverloadShield:
            targetAvailabilityCheck = needsUnit;
            break;
        case _AbilityType::RechargeShield:
            targetAvailabilityCheck = [](Tile* t) {
                const Unit* u = t ? t->GetUnit() : nullptr;
                if (!u) return std::string("Invalid target");
                if (u->SH >= u->SHFull) return std::string("Target's shield is full");
                if (u->IsShieldRecharging())
                    return std::string("Target's shield is already recharging ");
                return std::string();
            };
            break;
        case _AbilityType::CripplingShot:
        case _AbilityType::AimShot:
        case _AbilityType::IncendiaryRound:
        case _AbilityType::SystemShock:
            availabilityCheck = attackCheck(1);
            break;
        case _AbilityType::RapidFire:
        case _AbilityType::ChainShot:
        case _AbilityType::FocusFire:
            availabilityCheck = attackCheck(2);
            break;
        case _AbilityType::CryogenBomb:
            desp = std::string("A warhead aims to freeze target's sub-system, causing ") +
                   (MainControl::MassDestruction() ? "3-6" : "1-4") +
                   " damage and limit their damage output by 50% for two turns. Ineffective "
                   "against shield.";
            break;
        case _AbilityType::SignalLink:
            targetAvailabilityCheck = targetCheck(&Unit::IsSignalLinked, "Target has been buffed");
            break;
        default:
            break;
    }
    InstallEffect();
    InstallScorer();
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
    // Every cost is spent before anything of the cast is shown.
    if (useLimit < 99.0f) useRemain -= 1.0f;
    currentCD = owner->isAIUnit ? AIcooldown : cooldown;
    owner->actionRemain -= getActionCost ? getActionCost() : actionCost;
    owner->hasUsedAbility = true;
    targetTile = tgtTile;
    GameControl::onBattleDisplayE.Raise();
    engine::Log::Info("Activate " + name);
    if (range < 1) {
        HitCallback();
        return;
    }
    OverlayManager::ClearSelection();
    StartCastRoutine(*owner);
}

float KVAbility::HitCallback() {
    if (!(shootAttack && range >= 0)) AudioManager::PlayAbilityActivated();
    engine::Log::Info("Ability '" + name + "' HitCallback!    endTurn-" +
                      (endTurnAfterCast ? "True" : "False"));
    if (hitCallback) hitCallback();
    if (Unit* owner = srcUnit.Get()) StartFinishRoutine(*owner);
    return finishDelay;
}

std::string KVAbility::AttackBuffAvaiCheck(std::int32_t minAmmo) const {
    const Unit* owner = srcUnit.Get();
    if (owner && owner->ammo < minAmmo) return "Insufficient Ammo";
    if (GridManager::GetSelectedUnitTargetCount() < 1) return "No target available";
    return {};
}

engine::Object* KVAbility::SpawnEff(const engine::Blueprint& obj, const glm::vec3& pos,
                                    const glm::quat& rot) const {
    if (!obj) return nullptr;
    return &engine::Object::Instantiate(obj, pos, rot);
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
                    if (GridManager::GetDistance(t, ut, false) <= ability.range &&
                        FogOfWar::InLOS(t, ut, -1.0f, nullptr))
                        list.push_back(ut);
                }
                break;
        }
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
    owner.StartRoutine(owner.AttackRoutineAbility(at, at ? at->GetUnit() : nullptr, so, index));
}

void KVAbility::StartFinishRoutine(Unit& owner) {
    owner.StartRoutine(owner.DelayFinishAction(finishDelay, endTurnAfterCast));
}

std::string KVAbility::GetDesp(std::int32_t) const {
    return getDesp ? getDesp() : desp;
}

}  // namespace Korvane
