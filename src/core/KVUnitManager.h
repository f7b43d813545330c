#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {

class AbilityDB;
class KVUnit;
class KVUnitModule;
class KVUnitWeapon;
class KVWorkshop;
class MechDB;
class Unit;
class UnitItemDB;

// The company's mechs and the catalogue of everything a mech can be or carry.
//
// Class-wide and for the whole program run it holds the template lists: one KVUnit per chassis,
// one KVUnitModule per module type and one KVUnitWeapon per weapon type. A template is both the
// catalogue entry and the company's inventory record of its type; fitted modules and weapons
// are references to it. Each new campaign or load resets and re-prices the same objects.
//
// Per scene, the manager holds the roster: 14 slots, of which 0 to 4 are the squad that goes
// into battle (some of them locked until bought free), the power cores in the squad's sockets
// and the spare ones. The class-wide operations act on the manager of the current scene and
// answer the neutral value (nothing, 0, false) while there is none.
//
// Chassis ids and template positions: ids 0 to 4 sit at positions 0 to 4, ids 6 to 19 at 5 to
// 18; there is no chassis 5.
class KVUnitManager : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the company earns a power core.
    static engine::Event<> onPowerCoreGainedE;
    // Raised when the squad's power cores were moved by a swap.
    static engine::Event<> onPowerCoreChangedE;
    // Raised when the battle's losses are settled and the report can open.
    static engine::Event<> onBattleReportE;

    using UnitPtr = std::shared_ptr<KVUnit>;
    using ModulePtr = std::shared_ptr<KVUnitModule>;
    using WeaponPtr = std::shared_ptr<KVUnitWeapon>;
    using UnitList = std::vector<UnitPtr>;
    using SocketList = std::vector<bool>;  // three sockets; true holds a core

    // Roster slots and squad slots.
    static constexpr std::int32_t playerUnitLimit = 14;
    static constexpr std::int32_t squadSize = 5;
    static constexpr std::int32_t socketCount = 3;
    static constexpr std::int32_t maxPowerCore = squadSize * socketCount;

    // Class-wide state. The template lists and their flags live for the whole program run.
    static bool templateUnitInitiated;
    static bool templateModuleInitiated;
    static bool templateWeaponInitiated;
    static UnitList templateUnitList;
    static std::int32_t playerUnitCount;
    static std::vector<ModulePtr> templateUnitModuleList;
    static std::vector<WeaponPtr> templateUnitWeaponList;
    static engine::Ref<KVUnitManager> instance;
    static bool mechIconSetup;
    static UnitList destroyedUnitList;  // company mechs lost in the current battle
    static glm::vec4 txtColor;          // colour of the roster's game messages

    // Chassis id and template position.
    static std::int32_t ChassisIdToIndex(std::int32_t id);
    static std::int32_t IndexToChassisId(std::int32_t index);

    // Templates. A position outside a list answers none.
    static const UnitList& GetTemplateUnitList();
    static const std::vector<ModulePtr>& GetTemplateUnitModuleList();
    static const std::vector<WeaponPtr>& GetTemplateUnitWeaponList();
    static UnitPtr GetTemplateUnit(std::int32_t idx);
    static ModulePtr GetTemplateUnitModule(std::int32_t idx);
    static WeaponPtr GetTemplateUnitWeapon(std::int32_t idx);
    static bool HasAllUnitSchematic();
    static bool HasAllModuleSchematic();
    static bool HasAllWeaponSchematic();
    // Chassis templates by maker: the number whose schematic is owned, and all of them.
    static std::int32_t GetFactionUnitSchematicCount(std::int32_t fac);
    static UnitList GetTemplateUnitOfFaction(std::int32_t fac);
    // Known module and weapon templates in type order: the inventory lists.
    static std::vector<ModulePtr> GetPlayerUnitModuleList();
    static ModulePtr GetPlayerUnitModule(std::int32_t i);
    static std::int32_t GetPlayerUnitModuleCount();
    static std::vector<WeaponPtr> GetPlayerUnitWeaponList();
    static WeaponPtr GetPlayerUnitWeapon(std::int32_t i);
    static std::int32_t GetPlayerUnitWeaponCount();

    // Roster. An empty slot holds none.
    static UnitList& GetPlayerUnitList();
    static UnitPtr GetPlayerUnit(std::int32_t idx);
    static UnitPtr GetUnit(std::int32_t instanceID);
    static std::int32_t GetPlayerUnitCount();
    // 14 minus the locked squad slots.
    static std::int32_t GetPlayerUnitLimit();
    static std::int32_t GetUnitCount(std::int32_t ID);
    // The first slot that is neither locked nor occupied; -1 when there is none.
    static std::int32_t GetFirstEmptyUnitSlot();
    // Gives the company a new mech of a chassis id, or one already built. False (and nothing
    // changes) when no unlocked slot is free: a gained mech never replaces another.
    static bool GainNewUnit(std::int32_t id);
    static bool GainNewUnit(const UnitPtr& unit);
    // Scraps the mech of a slot; a squad slot's cores go back to the spares.
    static void RemoveUnit(std::int32_t idx);
    // Exchanges two slots; cores follow the mechs inside the squad and return to the spares
    // when a mech moves between squad and reserve.
    static void SwapUnit(std::int32_t idx1, std::int32_t idx2);
    // Locked squad slots; unlocking saves the campaign. The price is in parts.
    static std::vector<std::int32_t> GetLockedSlot();
    static void SetLockedSlot(const std::vector<std::int32_t>& list);
    static std::int32_t GetLockedSlotCount();
    static void UnlockSquadSlot(std::int32_t index);
    static std::int32_t GetUnlockSlotCost();

    // How much the encounter director's mech offer and sponsor-schematic offer are wanted;
    // 0 or below means not at all.
    static float NeedMoreMech();
    static float NeedMoreMechSchematic();

    // Mech icons: the chassis icons once per program run (the menus and the loading screen
    // wait for IsMechIconSetup), the roster's icons at every battle launch.
    static bool IsMechIconSetup();
    static engine::Routine InitMechIcon();
    static engine::Routine SetupPlayerUnitIcon();

    // Power cores. Sockets belong to squad slots 0 to 4, three each; other slots and sockets
    // answer none, false or the neutral count, and inserts and removals that do not fit (a full
    // socket, an empty one, no spare core) change nothing and answer false.
    static std::int32_t GetAvailablePowerCoreCount();
    static void SetAvailablePowerCoreCount(std::int32_t value);
    static std::optional<SocketList> GetPowerCoreList(std::int32_t slotIdx);
    static void SetPowerCoreList(std::int32_t slotIdx, const SocketList& list);
    static bool HasPowerCore(std::int32_t slotIdx, std::int32_t idx);
    static bool InsertPowerCore(std::int32_t slotIdx, std::int32_t idx);
    static bool RemovePowerCore(std::int32_t slotIdx, std::int32_t idx);
    static std::int32_t GetPowerCoreCountInSlot(std::int32_t slotIdx, std::int32_t count);
    static std::int32_t GetTotalPowerCore();
    // Battles to win for the next core at a total; 999 once all fifteen sockets can be filled.
    static std::int32_t GetNextBattleWonTH(std::int32_t totalCoreCount);
    // After each won battle: grants a core when enough battles were won since the last one.
    static void CheckGainPowerCore();
    // False while a spare core is left and a squad mech has fewer or more cores than abilities.
    static bool CheckEquipAllPowerCore();

    // Item gains: one more copy of the module or weapon template at a position.
    static void GainNewUnitModule(std::int32_t index);
    static void GainNewUnitWeapon(std::int32_t index);
    // Research completion: the template becomes buildable; with research the message is shown
    // and a module's or weapon's follow-up schematic is granted.
    static void SetUnitToBuildable(std::int32_t index, bool research);
    static void SetUnitModuleToBuildable(std::int32_t index, bool research);
    static void SetUnitWeaponToBuildable(std::int32_t index, bool research);

    // Every fifth game minute: every roster mech repairs a step.
    static void NewMinuteQ();

    // Battle end: the lost mechs, the statuses the battle left, and the removal of the lost.
    static void ClearDestroyedUnitList();
    static void UnitDestroyed(const UnitPtr& unit);
    static const UnitList& GetDestroyedUnitList();
    static void SetDestroyedUnitList(const UnitList& list);
    static void SetBattleEndUnitList(std::vector<engine::Ref<Unit>> unitList,
                                     const std::vector<engine::Ref<Unit>>& retreatedUnitList);
    static void RemoveDestroyedUnit();
    // Roster mechs with a status above 0.
    static std::int32_t GetDeployableUnitCount();

    // Creation builds or resets the templates; the first frame starts or restores the roster
    // and then the workshop.
    void OnCreate() override;
    void OnStart() override;
    // The first roster id no mech holds, from a random start.
    std::int32_t GenerateNewMechID() const;

    // Scene data.
    bool gainAllItemOnStart = false;    // cleared before it is read: never grants anything
    bool gainRandomItemOnStart = true;  // a new campaign grants the starting items
    bool isGameScene = true;            // false: templates and icons only, no campaign
    engine::Ref<UnitItemDB> unitItemDB;
    engine::Ref<AbilityDB> abilityDB;
    engine::Ref<MechDB> mechDB;
    engine::Ref<KVWorkshop> workshop;

    // The campaign's roster state.
    SocketList powerCoreSlot1{true, false, false};
    SocketList powerCoreSlot2{true, false, false};
    SocketList powerCoreSlot3{false, false, false};
    SocketList powerCoreSlot4{false, false, false};
    SocketList powerCoreSlot5{false, false, false};
    std::int32_t powerCore = 1;  // spare cores
    std::vector<std::int32_t> lockedSlot{3, 4};
    UnitList playerUnitList;

private:
    static KVUnitManager* I() { return instance.Get(); }
    SocketList* Sockets(std::int32_t slotIdx);
    bool IsLocked(std::int32_t slot) const;
    void BuildOrResetTemplates();
    void CreateStartingMechs();
    void GainStartingItems();
    void PutInSlot(std::int32_t slot, const UnitPtr& unit);
    void ClearSockets(std::int32_t slotIdx);
    static void ShowResearchMessage(const std::string& itemName);
};

}  // namespace Korvane
