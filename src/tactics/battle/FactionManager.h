#pragma once

#include "tactics/battle/Faction.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

// The register of the battle's sides. Factions take turns in list order, the player first.
// Deployment comes with the battle's set-up; at the end the last player side hands its
// survivors and retreated units back to the roster.
class Unit;

class FactionManager : public engine::Component {
public:
    static engine::Ref<FactionManager> instance;

    std::vector<Faction> factionList;
    std::vector<engine::Ref<Unit>> allUnitList;  // every unit of the battle, in insertion order
    std::int32_t selectedFactionIdx = -1;  // the list position of the faction whose turn it is
    bool generateUnitOnStart = false;      // taken from the battle settings
    bool retaliationActivated = false;     // the crew's Retaliation bonus is granted once

    // Called by the battle controller at creation and by its start-up routine.
    void Init();
    static bool SettingHostileIcon();
    static void SetupFaction();
    // Gives the turn to the next faction in list order.
    static void EndTurn_FactionPerTurn();
    static bool IsPlayerTurn();
    static std::int32_t GetSelectedFactionID();
    static std::int32_t GetTotalFactionCount();
    static std::int32_t GetTotalUnitCount();
    static std::vector<Faction> GetFactionList();
    // Units: the first player faction's, and every unit of the factions other than facID.
    static std::vector<Unit*> GetAllPlayerUnits();
    static std::vector<Unit*> GetAllHostileUnit(std::int32_t factionID);
    // Every unit of the battle in the manager's order; one faction's units; the first unit
    // with an instance id (none when no unit has it).
    static std::vector<Unit*> GetAllUnit();
    static std::vector<Unit*> GetAllUnitsOfFaction(std::int32_t factionID);
    static Unit* GetUnitWithInstanceID(std::int32_t id);
    // The mean of the units' tile positions (the origin for none).
    static glm::vec3 GetAveragePosOfUnits(const std::vector<Unit*>& units);
    // The unit count of the first faction that is not the player's; 1 without a manager.
    static std::int32_t GetAllHostileUnitCount(std::int32_t factionID);
    // The size of GetAllPlayerUnits().
    static std::int32_t GetPlayerUnitCount();
    // A unit joins a faction and the battle's list; a destroyed or retreated one leaves both.
    // A destroyed company mech is booked as lost; a retreated unit joins its faction's
    // retreated list instead.
    static void InsertUnit(Unit* unit, std::int32_t factionID);
    static void OnUnitDestroyed(Unit* unit, bool isRetreat);
    // During a player faction's turn selects its first unit that can still act; false when
    // there is none (the selection is cleared) or it is not a player faction's turn.
    static bool SelectNextUnitInFaction_Free();
    // Wakes every hostile of the unit's side within 6 tiles of it (the random wake-up of
    // enableRand has no caller).
    static void UpdateHostileUnitTriggerStatus(Unit* unit, bool enableRand);
    // The crew's Retaliation bonus for every player unit; only the first call of a battle.
    static void ActivateRetaliation();

    // Around a new grid: the units go, the deploy areas are carried over by position, and
    // the spawn recipes (which come with the battle units) make none yet.
    static void ClearUnit();
    static void RecordSpawnTilePos();
    static void SetStartingTileListBaseOnPos(float tileSize);
    static void GenerateUnit();

    // Hands the player's surviving and retreated units to the roster.
    static void GameOver();
};

}  // namespace Korvane
