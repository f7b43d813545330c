#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

class Quest;

// The quest director: the quest registry, contract offers, the active quest and its timer.
class QuestManager {
public:
    // Registry indexes of every finished quest, in the order they finished.
    static std::vector<std::int32_t> completedQuest;
    // The quest the company works on, or none.
    static std::shared_ptr<Quest> activeQuest;

    // Builds the quest registry at the campaign controller's creation (empty for now).
    static void Init(bool newGame);
    // A new campaign: no quest finished yet.
    static void NewGame();
    // The hourly step: counts the active quest's timer down (no quest runs a timer yet).
    static void NewHour();
    // Contracts and plot steps finished in this campaign.
    static std::int32_t GetCompletedQuestCount();

    static std::shared_ptr<Quest> GetActiveQuest();
    // Opens the quest encounter encID of the active quest and makes it the encounter in
    // progress. No quest has encounters yet, so no page opens.
    static void OnQuest(std::int32_t encID);
    // Asks an active, unfinished quest to check its goals.
    static void VerifyQuest();
};

}  // namespace Korvane
