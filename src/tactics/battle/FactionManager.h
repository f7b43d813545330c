#pragma once

#include "tactics/battle/Faction.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

// The register of the battle's sides. Factions take turns in list order, the player first.
// Units, deployment and their hand-back come with the battle units; until then the factions
// hold none and the hand-back gives the roster an empty list.
class Unit;

class FactionManager : public engine::Component {
public:
    static engine::Ref<FactionManager> instance;

    std::vector<Faction> factionList;
    std::vector<engine::Ref<Unit>> allUnitList;  // every unit of the battle, in insertion order
    std::int32_t selectedFactionIdx = -1;  // the list position of the faction whose turn it is
    bool generateUnitOnStart = false;      // taken from the battle settings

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
    // A unit joins a faction and the battle's list; a destroyed or retreated one leaves both.
    static void InsertUnit(Unit* unit, std::int32_t factionID);
    static void OnUnitDestroyed(Unit* unit, bool isRetreat);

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
