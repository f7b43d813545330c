#pragma once

#include <cstdint>
#include <vector>

namespace Korvane {

// The encounter director: the registry of encounters, their pools and the hourly roll.
class EncManager {
public:
    // Game hours since the last random encounter; starts negative.
    static std::int32_t hourSinceLastEnc;
    // The job pool: registry IDs of the location jobs. Empty until the registry is built.
    static std::vector<std::int32_t> jobEncIDList;
    // The convoy and the pirate fleet the current encounter concerns, as positions in the star
    // map's convoy and fleet lists; the star map sets them before opening the encounter.
    static std::int32_t currentCivilianSMObjIdx;
    static std::int32_t currentHostileSMObjIdx;
    // Pirate fleets destroyed in this campaign.
    static std::int32_t pirateDestroyed;
    // The encounter in progress: kind (0 registry, 2 quest) and its ID within that kind.
    static std::int32_t encType;
    static std::int32_t currentEncID;

    // Builds the encounter registry at the campaign controller's creation (empty for now).
    static void Init(bool newGame);
    // A new campaign: the first random encounter is 21 to 30 hours away.
    static void NewGame();
    // The hourly step: counts the hours since the last encounter. No encounter is registered
    // yet, so none is rolled.
    static void NewHour();
    // After a battle: asks the current encounter for the continuation page of the callback id
    // and opens it; true when a page opened. No encounter is registered yet, so none opens.
    static bool BattleCallback(std::int32_t callbackID);

    // Pool draws: a registry ID, or -1 when the pool gives none. The location, point-of-interest,
    // civilian and distress pools are empty until the registry is built. Jobs keep no launch
    // count, so the job pick is even over the job pool.
    static std::int32_t GetRandomJobEncIdx();
    static std::int32_t GetRandomLocEncIdx();
    static std::int32_t GetRandomPOIEncIdx();
    static std::int32_t GetRandomCivEncIdx();
    static std::int32_t GetRandomDistressEncIdx();

    // Makes registry encounter idx the one in progress and opens its first page. No
    // encounter is registered yet, so no page opens.
    static void OnNormalEncounter(std::int32_t idx);
    // One more pirate fleet destroyed.
    static void PirateDestroyed();
};

}  // namespace Korvane
