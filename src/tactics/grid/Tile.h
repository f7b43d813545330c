#pragma once

#include "tactics/battle/DVDuration.h"
#include "tactics/grid/CoverSystem.h"
#include "tactics/grid/_TileType.h"
#include "tactics/units/Effect.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Korvane {

class Collectible;
class TileAStar;
class Unit;

// One cell of the battle grid, a component on the cell's object. Battle code refers to tiles,
// never to raw coordinates; a saved battle refers to them by index. The tile carries its cube
// coordinates, whether units may enter it, the unit and pickup on it, its fog state, its cover
// and the per-tile lists the selection, the computer player and the abilities fill.
class Tile : public engine::Component {
public:
    Tile();
    ~Tile() override;

    // Caches the transform; called by Grid::Init.
    void Init();
    // World position (from the cached transform once Init ran); GetPosG with height 0.
    glm::vec3 GetPos() const;
    glm::vec3 GetPosG() const;

    Unit* GetUnit() const { return unit.Get(); }
    void SetUnit(Unit* u);

    // Fog of war. Hiding is refused while the tile is forced visible; a unit on the tile moves
    // with its children to the drawn or the hidden unit layer.
    bool IsVisible() const { return visible; }
    void SetVisible(bool flag);
    void SetFogOfWarObj(engine::Transform* fogObjT);
    void ForceVisible(std::int32_t dur);
    void IterateForcedVisibleDuration();

    // The tile's neighbours (see TileAStar::GetNeighbourList); empty before the graph exists.
    std::vector<Tile*> GetNeighbourList(bool walkableOnly) const;

    // Hostiles attackable from here, filled by the grid manager and the computer player.
    void SetHostileInRange(std::vector<Tile*> list) { hostileInRangeList = std::move(list); }
    const std::vector<Tile*>& GetHostileInRange() const { return hostileInRangeList; }
    // Fills the list for srcUnit standing here (the unit on the tile when none is given).
    const std::vector<Tile*>& SetupHostileInRange(Unit* srcUnit);
    void ClearHostileInRange() { hostileInRangeList.clear(); }

    // The computer player's ability analysis.
    void SetAbilityTgtInRange(std::vector<Tile*> list) { abilityTgtInRangeList = std::move(list); }
    const std::vector<Tile*>& GetAbilityTgtInRange() const { return abilityTgtInRangeList; }
    void CalculateAbDistScore(float dist) { distAB = distAB / dist; }
    void ClearDistAB() { distAB = 0.0f; }

    // Hands the pickup on the tile to the unit and forgets it.
    void TriggerCollectible(Unit* u);

    // Tile effects: a permanent one and timed ones, summed into activeEffect.
    void ApplyEffect(const Effect& eff);
    void IterateEffectDuration();
    void UpdateActiveEffect();
    void AddToActiveEffect(const Effect& eff);
    float GetHPPerTurn() const { return activeEffect.HPPerTurn; }
    float GetAPPerTurn() const { return activeEffect.APPerTurn; }
    float GetMoveAPCost() const { return activeEffect.moveAPCost; }
    float GetAttackAPCost() const { return activeEffect.attackAPCost; }
    std::int32_t GetMoveRange() const { return activeEffect.moveRange; }
    std::int32_t GetAttackRange() const { return activeEffect.attackRange; }
    std::int32_t GetSight() const { return activeEffect.sight; }
    float GetDamage() const { return activeEffect.damage; }
    float GetHitChance() const { return activeEffect.hitChance; }
    float GetDodgeChance() const { return activeEffect.dodgeChance; }
    float GetCritChance() const { return activeEffect.critChance; }
    float GetCritAvoidance() const { return activeEffect.critAvoidance; }
    float GetCritMultiplier() const { return activeEffect.critMultiplier; }
    float GetStunChance() const { return activeEffect.stunChance; }
    float GetStunAvoidance() const { return activeEffect.stunAvoidance; }
    std::int32_t GetStunDuration() const { return activeEffect.stunDuration; }
    float GetSilentChance() const { return activeEffect.silentChance; }
    float GetSilentAvoidance() const { return activeEffect.silentAvoidance; }
    std::int32_t GetSilentDuration() const { return activeEffect.silentDuration; }
    float GetFlankingBonus() const { return activeEffect.flankingBonus; }
    float GetFlankedModifier() const { return activeEffect.flankedModifier; }

    std::int32_t index = 0;  // position in the grid's tile list
    _TileType type = _TileType::Hex;
    bool walkable = true;                 // false for corner tiles and tiles under obstacles
    bool isObjectiveDestination = false;  // reaching it wins a Destination battle
    bool visible = true;                  // the player's side sees the tile
    engine::Ref<engine::Object> fogOfWarObj;
    std::vector<CoverSystem::Cover> coverList;
    engine::Ref<Unit> unit;
    std::int32_t spawnAreaID = -1;       // faction whose spawn recipe may use the tile
    std::int32_t deployAreaID = -1;      // faction whose deploy area holds the tile
    float x = 0.0f, y = 0.0f, z = 0.0f;  // cube coordinates (whole numbers, summing to 0)
    std::unique_ptr<TileAStar> aStar;    // made by Grid::Init
    std::int32_t distance = 0;           // ring number from the last range query that set it
    engine::Ref<engine::Transform> thisT;
    std::vector<Tile*> hostileInRangeList;
    std::vector<Tile*> abilityTgtInRangeList;
    float distAB = 0.0f;
    DVDuration forcedVisibleDuration;
    std::int32_t hostileCount = 0;
    std::int32_t coverScore = 0;
    engine::Ref<engine::Transform> obstacleT;
    engine::Ref<Collectible> collectible;
    Effect fixedEffect;
    std::vector<Effect> effectList;
    Effect activeEffect;
};

}  // namespace Korvane
