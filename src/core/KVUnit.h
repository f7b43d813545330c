#pragma once

#include "core/KVItem.h"
#include "core/_UnitWeaponType.h"
#include "tactics/units/Unit.h"
#include "tactics/units/_AbilityType.h"

#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class KVAbility;
class KVUnitModule;
class KVUnitWeapon;

// A mech built on one chassis of the catalogue. The roster keeps one per chassis as its
// template (catalogue entry, research flags, discovery), and every mech the company owns is a
// KVUnit of its own. Its statistics are always derived: Setup writes the chassis values, and
// fitting applies the modules' and the weapon's changes on top.
class KVUnit : public KVItem {
public:
    // How the two paint colours are laid out: the secondary parts take a shade of the main
    // colour, the main colour, or the second colour.
    enum _PaintJob : std::int32_t { Alt = 0, Single = 1, Dual = 2 };

    // Number of chassis ids (0 to 19; there is no chassis 5).
    static constexpr std::int32_t typeLimit = 20;

    // A new mech of a chassis with its built-in weapon, empty module slots and the chassis name.
    explicit KVUnit(std::int32_t ID);
    KVUnit(const KVUnit&) = delete;
    KVUnit& operator=(const KVUnit&) = delete;

    // Rebuilds the mech from its chassis; newID below 0 keeps the id. The flags choose whether
    // the built-in weapon is fitted, the module slots emptied and the name reset.
    void Setup(std::int32_t newID, bool defaultWeapon, bool emptyModule, bool resetName);
    // Prices from the chassis' minimum stage, its adjustment and the Mass Destruction option.
    void SetupCost();
    // Appends one new ability per listed type.
    void InitAbilityList(const std::vector<_AbilityType>& list);
    // Recomputes the mech after its weapon or modules changed; repeated calls agree.
    void OnEquipModule();
    // Turns this mech into a preview copy of another (equipment, power and shield; not name,
    // paint or status).
    void Copy(const KVUnit& unit);

    // Kind answers.
    std::int32_t GetManufacturer() const override { return manufacturer; }
    std::int32_t GetCost() const override { return cost; }
    bool IsUnit() const override { return true; }
    KVUnit* GetUnit() override { return this; }
    // Position in the roster's template list: the id for 0 to 4, one less from 6 on.
    std::int32_t GetIndex() const override;

    // The built-in weapon type of a chassis id, none for an id without a chassis.
    static std::optional<_UnitWeaponType> GetDefaultWeaponType(std::int32_t id);

    // Mech class (3 assault, 4 support, 5 tactical) from the battle-unit template, or from the
    // chassis row when there is no template; -1 when neither exists.
    std::int32_t GetUnitType() const;
    std::shared_ptr<engine::Sprite> GetTypeIcon() const;
    // "Assault Mech", "Support Mech" or "Tactical Mech"; empty for any other class.
    static std::string GetTypeName(std::int32_t unitType);
    // The tooltip text; the argument is not used.
    std::string GetTooltipDesp(const KVUnit* unit) const;

    // Paint.
    void SwitchPaintJob();
    void AssignDefaultColor(std::int32_t fac);

    // Power budget and equip checks. The checks answer 0 may be fitted, 1 out of stock,
    // 2 insufficient power, 3 weapon for another mech class, 4 the same item fitted already,
    // 5 another slot holds a module of the same slot type. GetPowerRemained: type 0 the room
    // for another weapon, 1 for another module in slot ignoredIdx, anything else the room now.
    bool IsCompatible(const KVUnitWeapon& weapon) const;
    std::int32_t CanEquip(const KVUnitWeapon& weapon) const;
    std::int32_t CanEquip(const KVUnitModule& module, std::int32_t slotID) const;
    std::int32_t CanEquip(const KVItem& item, std::int32_t powerR, std::int32_t ID,
                          std::int32_t slotType) const;
    std::int32_t GetPowerRemained(std::int32_t type, std::int32_t ignoredIdx) const;
    // The tooltip line that explains a refusal; empty for 0.
    static std::string GetEquipRefusalText(std::int32_t reason);

    // Raises the fully-kitted achievement when every slot holds a tier-3 module and the
    // weapon is tier 3.
    void CheckAchievement() const;

    // Repair state. Repair is one tick and answers whether it brought the mech to full repair;
    // Salvage and Restore pay through the company's resources and answer false when refused.
    bool Restore();
    std::int32_t GetSalvageCost() const;
    bool Salvage();
    bool Repair();
    float GetRepairRate() const;
    std::int32_t GetRepairDuration() const;  // game hours to full repair

    std::int32_t instanceID = -1;                 // identity inside the roster; templates keep -1
    std::shared_ptr<engine::Sprite> unknownIcon;  // silhouette of an undiscovered chassis
    bool discovered = false;                      // met in any campaign; templates only
    float oddsMultiplier = 1.0f;
    float value = 1.0f;
    std::vector<std::int32_t> baseFaction{1, 2, 3};
    std::int32_t manufacturer = 0;   // 0 to 2 like the sponsors, -1 for none
    engine::Ref<Unit> unitTemplate;  // shared by every mech of the chassis
    engine::Ref<Unit> unitInstance;
    float status = 1.0f;  // 1 repaired, (0, 1) damaged, 0 or below not deployable, -1 a wreck
    float statusPostBattle = 0.0f;
    bool destroyed = false;  // lost in the battle just fought and not salvaged
    std::int32_t hull = 8;
    std::int32_t armor = 8;
    std::int32_t shield = 8;
    std::int32_t powerLevel = 0;  // power upgrades bought, 0 to 3, 4 power each
    std::int32_t modCount = 2;    // module slots
    std::int32_t power = 10;      // budget the weapon and modules draw from
    std::int32_t powerRate = 2;
    std::int32_t attack = 60;
    std::int32_t defend = 60;
    std::int32_t critical = 0;  // percent
    std::int32_t initiative = 50;
    std::int32_t mRange = 3;
    std::int32_t aRange = 2;
    std::int32_t damageSHMin = 1;
    std::int32_t damageSHMax = 1;
    std::int32_t damageMin = 10;
    std::int32_t damageMax = 4;
    std::int32_t damageType = 0;
    std::int32_t ammo = 0;
    // Battle traits that modules set or raise.
    std::int32_t aimCorrection = 0;
    std::int32_t reactiveDefense = 0;
    std::int32_t emergencyRepair = 0;
    std::int32_t powerSurge = 0;
    std::int32_t empRound = 0;
    std::int32_t damageControl = 0;
    std::int32_t compensator = 0;
    std::int32_t autoTrigger = 0;
    std::int32_t autoLoader = 0;
    // A weapon template or the chassis' own built-in weapon.
    std::shared_ptr<KVUnitWeapon> weapon;
    // One entry per module slot (module templates); an empty slot holds none.
    std::vector<std::shared_ptr<KVUnitModule>> moduleList;
    // The chassis abilities; the position is the power-core socket index.
    std::vector<std::shared_ptr<KVAbility>> abilityList;
    // Fits the chassis' built-in weapon; answers 0.
    std::function<std::int32_t()> EquipDefaultWeapon;
    std::int32_t color1 = 0;  // palette indices
    std::int32_t color2 = 75;
    _PaintJob paintJob = Alt;
};

}  // namespace Korvane
