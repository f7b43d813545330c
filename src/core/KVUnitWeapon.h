#pragma once

#include "core/KVItem.h"
#include "core/WeaponBonus.h"
#include "core/_UnitWeaponType.h"
#include "tactics/units/_UnitType.h"

#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class KVAbility;
class KVUnit;
class KVUnitAI;

// A mech weapon: fits one mech class, adds its damage ranges, clip and range to the mech that
// carries it, grants one battle ability and tells the battle unit how to fire it. The roster
// holds one template per type; a chassis' built-in weapon and the weapons of hostile units are
// objects of their own.
class KVUnitWeapon : public KVItem {
public:
    using ShootPointList = std::vector<engine::Ref<engine::Transform>>;

    // Number of weapon types.
    static constexpr std::int32_t typeCount = 27;

    // Builds the weapon of a type from the catalogue; isDefault marks a chassis' built-in weapon.
    explicit KVUnitWeapon(std::int32_t ID);
    KVUnitWeapon(std::int32_t t, bool isDefault);

    // Fills the weapon from its catalogue row (again at every new campaign and load; running it
    // twice gives the same values), then prices it.
    void Setup();
    // Prices by tier and the type's offset.
    void SetupCost();

    // Kind answers.
    bool IsWeapon() const override { return true; }
    KVUnitWeapon* GetWeapon() override { return this; }
    std::int32_t GetCost() const override { return cost; }
    std::int32_t ResearchComplete() const override { return reseachComplete(); }

    // Clip size, doubled under the Double Ammo option.
    std::int32_t GetAmmo() const;
    // Adds the weapon's damage, clip and range to a company mech, and takes them off again.
    KVUnit& ModifyUnit(KVUnit& unit) const;
    KVUnit& UnequipFromUnit(KVUnit& unit) const;
    // Sets (not adds) a hostile kind's damage bounds and attack range; its clip stays.
    KVUnitAI& ModifyUnit(KVUnitAI& unit) const;

    // The fitting screen's tooltip, with the refusal line for the given mech (none: no line).
    std::string GetTooltipDesp(const KVUnit* unit) const;
    // The stats text of the inventory and workshop screens.
    std::string GetFullStatsDesp() const;

    // How the battle unit fires it: the shoot points in firing order and the delays in seconds
    // after each shot. isMech is true for the mech classes.
    ShootPointList SetupShootPoint(const ShootPointList& spList, bool isMech) const;
    std::vector<float> GetShootSpacing(bool isMech) const;

    // The family description of a type; the mech class does not change it.
    using KVItem::GetDesp;
    static std::string GetDesp(std::int32_t type, std::int32_t unitType);
    // The type's member name ("Laser1"), or its number outside the catalogue.
    static std::string GetTypeName(std::int32_t type);

    _UnitWeaponType type = _UnitWeaponType::Laser1;
    _UnitType unitType = _UnitType::AssaultMech;  // the mech class that can carry it
    float damageSHMin = 1.0f;
    float damageSHMax = 1.0f;
    float damageMin = 10.0f;
    float damageMax = 12.0f;
    std::int32_t ammo = 3;   // clip size before the Double Ammo option
    std::int32_t range = 2;  // tiles
    bool requireLOS = true;
    std::shared_ptr<KVAbility> ability;  // granted to the bearer
    WeaponBonus bonus;
    bool isDefaultWeapon = false;  // a chassis' built-in weapon; never taken off
    bool mountOnArm = false;       // on the arm mounts instead of the weapon mounts
    engine::Blueprint modelTemplate;
    bool shootSoundOnEachSO = true;  // the shoot sound plays for every shot object
    std::function<std::int32_t()> reseachComplete;
};

}  // namespace Korvane
