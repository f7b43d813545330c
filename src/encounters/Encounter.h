#pragma once

#include "core/_Fac.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Korvane {

class ENode;
class KVCrew;

// The base of every encounter: random events, offers, map contacts, location jobs and the
// location steps of quests. A content class sets its pool flags in its constructor and keeps its
// id and launch count class-wide; the encounter director and the battle hand-back reach it
// through the virtual operations. The rest are the helpers every content script shares: random
// draws, reward and loss amounts, crew checks, escape, crew choice and the warring factions.
class Encounter {
public:
    using NodePtr = std::shared_ptr<ENode>;
    using CrewPtr = std::shared_ptr<KVCrew>;
    using CrewList = std::vector<CrewPtr>;
    // Starts the battle the player failed to escape.
    using DisengageFailCB = std::function<void()>;

    Encounter() = default;
    virtual ~Encounter() = default;

    // The last crew choice: the members offered and the one picked. Never cleared.
    static CrewList crewList;
    static CrewPtr chosenCrew;

    // Registry id, launch count, first node, availability and the battle hand-back. The base
    // answers: id 0, no count, no node (logged), always available, won 0 / lost 1.
    virtual std::int32_t GetID();
    virtual void SetCount(std::int32_t val);
    virtual std::int32_t GetCount();
    virtual NodePtr GetFirstNode(const std::string& ref_str);
    virtual bool CheckAvailability();
    virtual NodePtr BattleCallback(std::int32_t callbackID);
    virtual NodePtr BattleWon();
    virtual NodePtr BattleLost();
    virtual NodePtr CrewChosen();

    // Random helpers: a chance, integers with the upper end excluded, reals with both ends
    // included, and an option below count.
    static bool RandValue(float value);
    static std::int32_t RandRange(std::int32_t value1, std::int32_t value2);
    static float RandRange(float value1, float value2);
    static std::int32_t GetOption(std::int32_t count);

    // Launch count: content calls Launch at the start of its first node.
    void Launch();
    void ResetCount();

    // Standard amounts by the progress stage and difficulty, plus mod; the caller grants or
    // spends them.
    static std::int32_t GetRewardCredits(std::int32_t mod);
    static std::int32_t GetRewardParts(std::int32_t mod);
    static std::int32_t GetRewardSupplies(std::int32_t mod);
    static std::int32_t GetLostCredits(std::int32_t mod);
    static std::int32_t GetLostParts(std::int32_t mod);
    static std::int32_t GetLostSupplies(std::int32_t mod);

    // Crew checks: each succeeds with a chance from 0.25 (nobody in the department) to 0.75
    // (a department total at GetMaxCrewStats, which grows with the campaign from 100 to 500).
    static float GetMaxCrewStats();
    static float GetCheckChance(std::int32_t departmentTotal);
    static bool NavigationCheck();
    static bool LogisticCheck();
    static bool EngineeringCheck();
    static bool CombatCheck();

    // Escape from a hostile: the chance (0.2 to 1.05), one roll, and the escape node, whose
    // failure continuation runs the callback. Without a callback the failure fights a random
    // hostile faction with mechs and drones.
    static float GetBattleAvoidChance();
    static bool TryToDisengage();
    NodePtr Disengage(DisengageFailCB callback);

    // Crew choice: a node offering the first three members of the list (the event crew when it
    // is empty); picking one stores it in chosenCrew and continues with CrewChosen.
    NodePtr ChooseCrew(const CrewList& list);
    NodePtr ChooseCrewLogistic();
    NodePtr ChooseCrewEngineering();
    NodePtr ChooseCrewCombat();

    // The two warring factions from the side the company joined: the player's side first.
    static std::string GetFac1Name();
    static std::string GetFac2Name();
    static std::shared_ptr<engine::Sprite> GetFacPortrait();
    static _Fac GetBattleFac();

    // Puts this encounter back as the quest marker of the map object the ship is (or was last)
    // at; returns none.
    NodePtr ResetQuestEnc();
    // Never worked; logs and does nothing.
    void RemoveEncFromCurrentFloatingItem(bool deleteFloatingItem);

    // Pool flags, set by the content class's constructor.
    bool eJob = false;
    bool eRandom = false;
    bool eLocation = false;
    bool eInterest = false;
    bool eHostile = false;
    bool eCivilian = false;
    bool eDistress = false;
    std::string text;
};

}  // namespace Korvane
