#pragma once

#include "core/_UnitWeaponType.h"
#include "tactics/units/_AIUnitType.h"
#include "tactics/units/_UnitType.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Sprite;
}  // namespace engine

namespace Korvane {

class KVAbility;
class KVUnit;
class Tile;

// A battle unit. The same component also serves as the battle-unit template of a chassis or a
// hostile kind: the mech registry and the hostile-force generator hold such templates, the
// chassis writes its class and faction list into them, and the battle instantiates them.
class Unit : public engine::Component {
public:
    // Kind and template data. The scene sets these on a template; a chassis writes unitType and
    // baseFaction (values of _Fac) into its own template.
    std::int32_t minStage = 1;
    std::int32_t instanceID = 0;  // position in the battle's unit list at game start
    std::int32_t factionID = 0;
    std::string unitName = "Unit";
    std::shared_ptr<engine::Sprite> iconSprite;  // written by the icon maker
    _AIUnitType aiType = _AIUnitType::Default;
    _UnitType unitType = _UnitType::Drone;
    std::int32_t limitPerBattle = 9999;
    _UnitWeaponType weaponType = _UnitWeaponType::Laser1;
    std::vector<std::int32_t> baseFaction{1, 2, 3};
    bool aiCanAttack = true;

    // Battle state.
    std::int32_t globalAbilityCD = 0;
    float aiAttackScoreModifier = 1.0f;
    float aiAbilityScoreModifier = 0.0f;
    float aiSurrenderScore = 0.0f;
    bool trigger = false;  // woken by a nearby player unit
    bool isAIUnit = false;
    bool isKeyUnit = false;  // losing a key unit loses the battle
    engine::Ref<Tile> tile;
    bool requireDirectLOSToAttack = true;
    float value = 1.0f;
    float HPFull = 0.0f;
    float HP = 0.0f;
    float SH = 0.0f;
    float attack = 1.0f;
    std::int32_t sight = 6;         // whole tiles
    std::int32_t moveRange = 3;     // tiles
    std::int32_t attackRange = 3;   // tiles
    std::int32_t actionRemain = 2;  // actions left this turn
    bool hasMoved = false;
    bool hasAttacked = false;
    std::vector<engine::Ref<engine::Collider>> colliderList;  // gathered at creation
    std::vector<std::shared_ptr<KVAbility>> kvAbilityList;
    bool spawnCollectibleOnDestroyed = true;
    std::vector<engine::Ref<Tile>> visibleTileList;

    // Ranges and what the unit may still do this turn. The effective move range is 0 once the
    // unit has moved.
    std::int32_t GetMoveRange() const { return moveRange; }
    std::int32_t GetEffectiveMoveRange() const { return hasMoved ? 0 : GetMoveRange(); }
    std::int32_t GetAttackRange() const { return attackRange; }
    std::int32_t GetSight() const { return sight; }
    bool CanMove() const;
    bool CanAttack() const;
    // The unit's own colliders: they never block its own line of sight when it attacks.
    std::vector<engine::Collider*> GetColliderList() const;

    // Fog of war: with the fog on, a player unit (any unit with ignoreFaction) refreshes the
    // tiles it sees: those within its sight and its own, each judged again with the tiles it
    // saw before.
    void SetupFogOfWar(bool ignoreFaction);

    // The company mech the unit was built from; none for a hostile unit.
    std::shared_ptr<KVUnit> GetKVUnit() const { return kvUnit.lock(); }
    std::weak_ptr<KVUnit> kvUnit;

    // Presentation.
    engine::Ref<engine::Transform> thisT;
    engine::Ref<engine::Object> thisObj;
};

}  // namespace Korvane
