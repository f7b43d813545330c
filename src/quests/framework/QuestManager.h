#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

class Encounter;
class Quest;

// The quest director: the quest registry, contract offers, the active quest and its timer.
class QuestManager {
public:
    // Registry indexes of every finished quest, in the order they finished.
    static std::vector<std::int32_t> completedQuest;
    // The quest under way, none between quests.
    static std::shared_ptr<Quest> activeQuest;
    // The side the company joined: -1 none yet, 0 the Federation, 1 the Alliance.
    static std::int32_t playerSide;
    // The active quest's encounter waiting to come up on the way, -1 none.
    static std::int32_t floatingEncID;

    // Builds the quest registry at the campaign controller's creation (empty for now).
    static void Init(bool newGame);
    // A new campaign: no quest finished yet.
    static void NewGame();
    // The hourly step: counts the active quest's timer down (no quest runs a timer yet).
    static void NewHour();
    // Contracts and plot steps finished in this campaign.
    static std::int32_t GetCompletedQuestCount();

    // What the encounters ask: the active quest, one of its encounters by id (none outside its
    // list or without a quest), and whether the company joined the Federation.
    static std::shared_ptr<Quest> GetActiveQuest();
    static Encounter* GetEncFromQuest(std::int32_t currentEncID);
    static bool HasJoinFederation();
    // With a floating encounter waiting, half of the time opens it as the quest encounter in
    // progress, clears it and returns true; otherwise false.
    static bool LaunchFloatingEnc();
    // Makes the active quest's encounter encID the encounter in progress and opens its first
    // page; an id outside the active quest's list opens nothing.
    static void OnQuest(std::int32_t encID);
    // Asks an active, unfinished quest to check its goals.
    static void VerifyQuest();
};

}  // namespace Korvane
