#pragma once

#include "core/KVItem.h"
#include "tactics/units/Unit.h"
#include "tactics/units/_AIUnitType.h"
#include "tactics/units/_AbilityType.h"
#include "tactics/units/_UnitType.h"

#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class KVAbility;
class KVUnitWeapon;

// One kind of hostile unit: a combat drone, a mine, a support drone, a turret, a drone spawner
// or an enemy mech, built around the battle-unit template the battle instantiates. The
// hostile-force generator keeps one kind per drone, turret and chassis template; for every unit
// it places it takes a per-battle copy (Clone), which draws its abilities, and strengthens the
// copy by progress (ModifyForDeployment). A saved battle rebuilds its force by running the
// generator again from the stored seed, so the order of random draws here is fixed.
class KVUnitAI : public KVItem {
public:
    // The defaults only (the copies start from this).
    KVUnitAI();
    // The defaults, then Setup. mechTemplateIdx is the chassis' position in the roster's
    // template list, or -1 for drones and turrets.
    KVUnitAI(std::int32_t ID, engine::Ref<Unit> unit, std::int32_t mechTemplateIdx);

    // Fills the kind from its template: name, limits, the numbers of its kind and its weapon.
    // A newID below 0 keeps the id.
    void Setup(std::int32_t newID, engine::Ref<Unit> unit, std::int32_t mechTemplateIdx);
    // The battle-unit template the battle instantiates.
    engine::Ref<Unit> GetUnitTemplate() const { return unitTemplate; }
    void SetUnitTemplate(engine::Ref<Unit> unit) { unitTemplate = std::move(unit); }

    // The template's kind. Once the template is gone the kind reads as a vehicle with the
    // default AI and no faction, which no rule treats specially.
    _UnitType GetUnitType() const;
    _AIUnitType GetAIType() const;
    std::vector<std::int32_t> GetBaseFaction() const;
    bool IsMech() const;
    bool IsDrone() const;
    bool IsTurret() const;
    bool IsKamikaze() const;
    bool IsSpawner() const;

    // The per-battle copy, with its abilities drawn from the candidates of its kind.
    std::shared_ptr<KVUnitAI> Clone() const;
    // The ability candidates of this kind, in draw order (empty for kinds without abilities).
    std::vector<_AbilityType> GetAbilityCandidates() const;
    // Draws none, one or two abilities from the candidates; the stage sets the odds. The two
    // limits are not used.
    void AddAbility(std::vector<_AbilityType> abTypeList, std::int32_t limitMin,
                    std::int32_t limitMax);
    // A weapon of the template's weapon type when the template can attack, which sets the damage
    // bounds and the attack range; then the template's icon.
    void SetupWeapon();
    // Strengthens a copy by the progress stage: attack first, then defence.
    void ModifyForDeployment(std::int32_t progress);

    // A uniform real from min to max (both included), rounded half to even.
    static std::int32_t RandRange(float min, float max);
    // 0 on Easy (no draw), else a uniform whole number from min up to, not including, max.
    static std::int32_t GetDifficultyBonus(std::int32_t min, std::int32_t max);
    // The member name of an AI type ("Kamikaze"), or its number outside the enumeration.
    static std::string GetAITypeName(_AIUnitType type);
    // The three ability-count weights (one, two, none) of a progress stage.
    static std::vector<float> GetAbilityCountOdds(std::int32_t stage);

    engine::Ref<Unit> unitTemplate;
    std::int32_t limitPerBattle = 999999;
    float oddsMultiplier = 1.0f;
    float value = 1.0f;
    float aiSurrenderScore = 0.1f;
    std::int32_t hull = 8;
    std::int32_t shield = 8;
    std::int32_t attack = 0;
    std::int32_t defend = 60;
    std::int32_t critical = 10;  // percent; nothing changes it
    std::int32_t initiative = 50;
    std::int32_t mRange = 2;
    std::int32_t aRange = 0;
    std::int32_t damageSHMin = 0;
    std::int32_t damageSHMax = 0;
    std::int32_t damageMin = 0;
    std::int32_t damageMax = 0;
    std::vector<std::shared_ptr<KVAbility>> abilityList;  // filled on the copies only
    std::shared_ptr<KVUnitWeapon> weapon;
    bool modifiedForDeployment = false;  // the generator skips a copy with this set

private:
    void SetupMech(std::int32_t mechTemplateIdx);
    void SetupDrone(const Unit& unit);
    void SetupTurret(const Unit& unit);
};

}  // namespace Korvane
