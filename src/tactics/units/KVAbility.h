#pragma once

#include "core/IItem.h"
#include "tactics/units/_AbilityType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Korvane {

// What an ability may be aimed at.
enum _TargetType : std::int32_t {
    AllUnit = 0,
    HostileUnit = 1,
    FriendlyUnit = 2,
    AllTile = 3,
    EmptyTile = 4,
};

// One battle ability of a unit. Company mechs and weapons keep abilities for their type, name
// and icon; the battle unit owns its live copies.
class KVAbility : public IItem {
public:
    // A new ability of the type with the common defaults, then the type's own set-up.
    // isWeap marks an ability granted by a weapon.
    KVAbility(_AbilityType type, bool isWeap);

    // The type's set-up: id, icon and display name.
    void Setup();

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
    std::int32_t AIcooldown = 5;
    std::int32_t cooldown = 3;  // owner turns
    float useLimit = 99.0f;     // 99 or more: unlimited
    float useRemain = 99.0f;
    bool isWeapon = false;
    _TargetType targetType = _TargetType::AllTile;
    std::int32_t range = 4;  // tiles
    bool endTurnAfterCast = true;
};

}  // namespace Korvane
