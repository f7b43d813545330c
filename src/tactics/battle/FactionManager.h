#pragma once

#include "tactics/battle/Faction.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

class Unit;

// The register of the battle's sides and units, one per battle on the battle object. At set-up
// it builds the units of the squad (slots 0 to 4) and of the generated hostile force and deploys
// them on random free tiles of each side's deploy area; at game start it numbers every unit and,
// for a resumed battle, keeps only the units the save still holds. During play it hands the turn
// from side to side in list order (the player first), selects the player's next unit, wakes
// hostiles that player units come near and keeps its lists in step as units die, retreat or
// join; a side whose last unit is gone leaves the list. At the end the player's surviving and
// retreated units go back to the roster.
class FactionManager : public engine::Component {
public:
    static engine::Ref<FactionManager> instance;

    bool generateUnitOnStart = false;  // taken from the battle settings: spawn from the recipes
    bool hasAIInGame = true;           // false when every side is the player's
    std::vector<std::int32_t> playerFactionIDList;
    std::int32_t selectedFactionID = -1;  // list position of the side whose turn it is
    std::vector<Faction> factionList;     // the player's side first, the hostile side second
    std::int32_t selectedUnitID = -1;     // the selected unit's position in allUnitList (saves)
    std::int32_t totalUnitCount = 0;      // units in play at game start, less the units lost
    std::vector<engine::Ref<Unit>> allUnitList;  // every unit of every side
    bool retaliationActivated = false;
    bool settingHostileIcon = false;  // the hostile icon routine runs
    bool requireDeployment = false;   // nothing sets it: units are always placed automatically
    std::int32_t deployingFactionID = -1;
    std::int32_t deployingUnitID = 0;
    std::vector<engine::Ref<Unit>> deployedUnitList;  // the last automatic deployment's units
    // The retreated units of a player side that has left the battle: the roster still gets
    // them back at the end.
    std::vector<engine::Ref<Unit>> retreatedOfRemovedFaction;

    // The registered manager; with none, the first one in the scene is registered.
    static engine::Ref<FactionManager> SetInstance();
    void OnCreate() override;

    // ---- Set-up and game start (the battle controller calls them in this order). ----
    // Builds the units of every side and deploys them.
    void Init();
    // True while the hostile icons are being made; the start waits for it.
    static bool SettingHostileIcon();
    // Completes the lists, numbers the units, keeps a resumed battle's units.
    static void SetupFaction();
    // The resume step of SetupFaction: the units the save restored stay, every other unit is
    // destroyed at once, and a side left without units leaves the list.
    void KeepRestoredUnits(const std::vector<engine::Ref<Unit>>& restored);

    // ---- Deployment and spawning. ----
    // Around a new grid: every side's units go, its tiles become positions and, on the new
    // grid, tiles again; the recipes may then spawn.
    static void ClearUnit();
    static void RecordSpawnTilePos();
    static void SetStartingTileListBaseOnPos(float tileSize);
    static void GenerateUnit();
    // Puts the starting units of the side at that list position (-1: deployingFactionID) on
    // random free tiles of its deploy area; units beyond the free tiles stay out.
    static void AutoDeployFaction(std::int32_t factionID);
    // Always false: battles place their units automatically.
    static bool RequireManualUnitDeployment();

    // ---- Turns and selection. ----
    // Gives the turn to the next side in list order: the player selects, the computer plays.
    static void EndTurn_FactionPerTurn();
    // During a player side's turn selects its first unit that can still act; false when there
    // is none (the selection is cleared) or it is not a player side's turn.
    static bool SelectNextUnitInFaction_Free();
    static bool IsPlayerTurn();
    static std::int32_t GetSelectedFactionID();
    static std::int32_t GetSelectedUnitIDX();
    static void SetSelectedUnitIDX(std::int32_t value);

    // ---- Unit events. ----
    // A unit that died (false) or retreated (true) leaves the lists; a side left without units
    // leaves the battle. Nothing without a manager.
    static void OnUnitDestroyed(Unit* unit, bool isRetreat);
    // A unit made during the battle joins the side with that ID (not counted in totalUnitCount).
    static void InsertUnit(Unit* unit, std::int32_t factionID);
    // Wakes every unit of the other sides within 6 tiles of the unit (enableRand is unused).
    static void UpdateHostileUnitTriggerStatus(Unit* unit, bool enableRand);
    // The crew's Retaliation bonus for every player unit; only the first call of a battle.
    static void ActivateRetaliation();
    // Hands the player's surviving and retreated units to the roster.
    static void GameOver();

    // ---- Queries. ----
    static std::vector<Unit*> GetAllUnit();
    static const std::vector<engine::Ref<Unit>>& GetAllUnitList();
    static std::int32_t GetAllUnitCount();
    static const std::vector<Faction>& GetFactionList();
    // Sides still in the battle.
    static std::int32_t GetFactionCount();
    static std::int32_t GetTotalFactionCount();
    static std::int32_t GetTotalUnitCount();
    // The unit count of the side at that list position; 0 past the end.
    static std::int32_t GetFactionUnitCount(std::int32_t factionIdx);
    // One side's units (empty for an unknown ID); the first player side's.
    static std::vector<Unit*> GetAllUnitsOfFaction(std::int32_t factionID);
    static std::vector<Unit*> GetAllPlayerUnits();
    static std::int32_t GetPlayerUnitCount();
    // Every unit of the sides whose ID differs from factionID.
    static std::vector<Unit*> GetAllHostileUnit(std::int32_t factionID);
    // The unit count of the first side that is not the player's (the argument is unused); 1
    // without a manager.
    static std::int32_t GetAllHostileUnitCount(std::int32_t factionID);
    // The first unit with that instance id, or none.
    static Unit* GetUnitWithInstanceID(std::int32_t id);
    // The mean of the units' tile positions (the origin for none).
    static glm::vec3 GetAveragePosOfUnits(const std::vector<Unit*>& units);

private:
    void _AutoDeployFaction(std::int32_t factionID);
    void _OnUnitDestroyed(Unit* unit, bool isRetreat);
    void _GenerateUnit();
    // A copy of a template parked out of sight, inactive, under the manager, facing its side.
    Unit* InstantiateUnit(const Unit& unitTemplate, bool isPlayer);
    void BuildPlayerUnits(Faction& faction);
    void BuildHostileUnits(Faction& faction);
    engine::Routine SetupHostileUnitIcon(std::int32_t factionIdx);
    engine::Routine LoadingBattleEnd();
};

}  // namespace Korvane
