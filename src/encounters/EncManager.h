#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

class ENode;
class Encounter;
class KVShop;

// The encounter director, class-wide: the registry of the 71 encounters (list index = id), the
// seven pools built from their kind flags, the count-weighted pick that favours the least
// launched encounters, the hourly roll for a random encounter, the launches, the encounter in
// progress (so that a battle it starts can continue it) and the end-of-encounter step. It also
// keeps a few campaign counters that encounter content reads and writes.
class EncManager {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when an encounter page starts a battle.
    static engine::Event<> onBattleE;
    // Raised when an encounter opens a window of its own: the base's windows close first.
    static engine::Event<> onClearAllScreenE;
    // Raised with a shop an encounter opens.
    static engine::Event<std::shared_ptr<KVShop>> onShopE;
    // Raised with a cutscene an encounter plays.
    static engine::Event<std::int32_t> onCutsceneE;

    using EncPtr = std::shared_ptr<Encounter>;
    using NodePtr = std::shared_ptr<ENode>;

    // The registry and its pools; randEncList and locEncList are not used.
    static std::vector<EncPtr> randEncList;
    static std::vector<EncPtr> locEncList;
    static std::vector<EncPtr> encList;
    static std::vector<std::int32_t> randEncIDList;
    static std::vector<std::int32_t> jobEncIDList;
    static std::vector<std::int32_t> locEncIDList;
    static std::vector<std::int32_t> poiEncIDList;
    static std::vector<std::int32_t> civEncIDList;
    static std::vector<std::int32_t> hosEncIDList;  // no encounter belongs to it
    static std::vector<std::int32_t> distressEncIDList;
    static bool idListPopulated;

    // Campaign counters (saved), the spy counters (not saved) and the encounter in progress:
    // encType 0 a registry encounter, 2 a quest encounter; currentEncID its registry id or its
    // index in the active quest's list.
    static std::int32_t currentCivilianSMObjIdx;
    static std::int32_t currentHostileSMObjIdx;
    static std::int32_t lastRaidCounter;
    static std::int32_t civilianRaid;
    static std::int32_t pirateDestroyed;
    static std::int32_t spyAmbush;
    static std::int32_t spyCount;
    static bool init;
    static std::int32_t hourSinceLastEnc;  // game hours since the last random encounter
    static std::int32_t encType;
    static std::int32_t currentEncID;

    // Start-up: the first call per program run builds the registry and its pools; a new game
    // sets every launch count to 0.
    static void Init(bool newGame);
    // A new campaign: the first random encounter is 21 to 30 hours away, counts and counters 0.
    static void NewGame();
    static void ResetEncCount();
    static void PopulateEncIDList();

    // The hourly step: count the hour and, while random encounters are allowed, roll for one
    // with a chance of 0.025 per hour past zero. The active quest's floating encounter goes
    // first and leaves the counter running.
    static void NewHour();
    // The priority offers: crew, mech or schematic when the company lacks them; -1 for none.
    static std::int32_t PriorityRandEncounter();

    // The count-weighted pick: an available encounter weighs 1.25 a - count², where a is the
    // largest squared count of the list (at least 1); an unavailable one 0. -1 when nothing can
    // be picked.
    static std::int32_t GetEncounterID(const std::vector<EncPtr>& list);
    static std::vector<float> GetEncounterWeights(const std::vector<EncPtr>& list);
    static std::vector<EncPtr> GetEncListBasedOnIDList(const std::vector<std::int32_t>& ids);

    // Pool draws, each an id or -1. The location and civilian draws first give -1 half of the
    // time; the star map then opens its fixed encounter instead.
    static std::int32_t GetRandomRandEncIdx();
    static std::int32_t GetRandomJobEncIdx();
    static std::int32_t GetRandomLocEncIdx();
    static std::int32_t GetRandomCivEncIdx();
    static std::int32_t GetRandomPOIEncIdx();
    static std::int32_t GetRandomDistressEncIdx();
    static std::int32_t GetRandomHosEncIdx();
    static std::int32_t GetAddCrewEncIdx();
    static std::int32_t GetAddMechEncIdx();
    static std::int32_t GetAddMechSEncIdx();

    // Launches. OnNormalEncounter opens a registry encounter (an id outside the registry is
    // logged and opens nothing); OnQuestEncounter a quest encounter whose id the quest
    // director has set; OnEncounter pauses the clock and opens any node after the encounter
    // cue, leaving the encounter in progress as it is.
    static void OnNormalEncounter(std::int32_t idx);
    static void OnQuestEncounter(NodePtr node);
    static void OnEncounter(NodePtr node);

    // After a battle: the encounter in progress gets the callback id (0 won, 1 lost); its node,
    // if any, is opened and true returned.
    static bool BattleCallback(std::int32_t callbackID);
    // An encounter closed outside battle on a node that is not a quest node: campaign progress
    // and the sweep contract's check.
    static void EndEncounter();

    // Accessors for save, load and the quest director.
    static std::int32_t GetHourSinceLastEnc() { return hourSinceLastEnc; }
    static void SetHourSinceLastEnc(std::int32_t value) { hourSinceLastEnc = value; }
    static std::int32_t GetEncType() { return encType; }
    static void SetEncType(std::int32_t value) { encType = value; }
    static std::int32_t GetCurrentEncID() { return currentEncID; }
    static void SetCurrentEncID(std::int32_t value) { currentEncID = value; }

    // Counters. CanSpawnSpy: never with a spy aboard, otherwise with a chance that falls with
    // every spy spawned.
    static void CivilianRaid() { civilianRaid += 1; }
    static void PirateDestroyed() { pirateDestroyed += 1; }
    static void SpyAmbush() { spyAmbush += 1; }
    static std::int32_t GetSpyAmbush() { return spyAmbush; }
    static void ClearSpyAmbush() { spyAmbush = 0; }
    static void SpyCount() { spyCount += 1; }
    static std::int32_t GetSpyCount() { return spyCount; }
    static bool CanSpawnSpy();

private:
    static void Register(EncPtr enc, const std::string& className);
};

}  // namespace Korvane
