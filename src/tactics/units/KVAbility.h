#pragma once

#include "core/IItem.h"
#include "tactics/units/_AbilityType.h"

#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

class AttackInstance;
class Tile;
class Unit;

// What an ability may be aimed at.
enum _TargetType : std::int32_t {
    AllUnit = 0,
    HostileUnit = 1,
    FriendlyUnit = 2,
    AllTile = 3,
    EmptyTile = 4,
};

// One battle ability of a unit. Company mechs and weapons keep abilities for their type, name
// and icon; the battle unit owns its live copies, each knowing its owner and its index in the
// owner's list.
class KVAbility : public IItem {
public:
    using AttackPtr = std::shared_ptr<AttackInstance>;

    // A new ability of the type with the common defaults, then the type's own set-up.
    // isWeap marks an ability granted by a weapon.
    KVAbility(_AbilityType type, bool isWeap);
    // The function objects may read the ability itself, so it is never copied.
    KVAbility(const KVAbility&) = delete;
    KVAbility& operator=(const KVAbility&) = delete;

    // The type's set-up: id, icon, display name and the shared default function objects.
    void Setup();
    // Binds the ability to its owner; called right after it joins the owner's list.
    void Init(Unit* unit, std::int32_t idx);
    // The owner's turn starts: the cooldown runs down by one, never below 0.
    void NewTurn();
    std::int32_t GetCurrentCD() const { return currentCD; }
    void SetCurrentCD(std::int32_t val) { currentCD = val; }

    // Empty when the ability may be cast now, else the reason shown to the player.
    std::string IsAvailable() const;
    // Spends the cast's uses, cooldown and actions; an ability of range 0 takes effect at once.
    void Activate(Tile* tgtTile);
    // Runs the type's effect; answers the delay before the owner finishes the action.
    float HitCallback();

    // The caption of an attack enhanced by an ability of the type ("ATTACK" for the others).
    static std::string GetAttackDesp(_AbilityType type);
    // The types a hostile unit may use.
    static bool ValidForAI(_AbilityType type);

    // Catalogue entry.
    std::int32_t GetID() const override { return ID; }
    std::int32_t GetIndex() const override { return ID; }  // the type number, not a list index
    std::shared_ptr<engine::Sprite> GetIcon() const override { return icon; }
    std::string GetName() const override { return name; }
    std::string GetDesp(std::int32_t lvl) const override;

    std::int32_t ID = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::string name;
    std::string desp;
    _AbilityType type = _AbilityType::Reload;
    std::int32_t actionCost = 0;
    std::int32_t AIcooldown = 5;  // set on use when the owner is a hostile unit
    std::int32_t cooldown = 3;    // owner turns
    std::int32_t currentCD = 0;
    float finishDelay = 1.5f;  // seconds
    float useLimit = 99.0f;    // 99 or more: unlimited
    float useRemain = 99.0f;
    std::int32_t index = 0;  // in the owner's list
    engine::Ref<Unit> srcUnit;
    bool isWeapon = false;
    _TargetType targetType = _TargetType::AllTile;
    std::int32_t range = 4;  // tiles; 0 casts at once on the owner's tile
    std::int32_t aoe = 0;
    bool endTurnAfterCast = true;
    bool disableAfterMoving = false;
    bool shootAttack = false;
    engine::Ref<Tile> targetTile;

    // The type's behaviour; the defaults change nothing.
    std::function<std::string()> getDesp;
    std::function<std::string()> getDespB;
    std::function<std::string()> availabilityCheck;
    std::function<std::string(Tile*)> targetAvailabilityCheck;
    std::function<std::int32_t()> hitCallback;
    std::function<AttackPtr(AttackPtr)> attackCallback;
    std::function<std::int32_t()> getActionCost;
};

}  // namespace Korvane
