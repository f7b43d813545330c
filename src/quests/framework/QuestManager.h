#pragma once

#include <cstdint>
#include <vector>

namespace Korvane {

// The quest director: the quest registry, contract offers, the active quest and its timer.
class QuestManager {
public:
    // Registry indexes of every finished quest, in the order they finished.
    static std::vector<std::int32_t> completedQuest;

    // Builds the quest registry at the campaign controller's creation (empty for now).
    static void Init(bool newGame);
    // A new campaign: no quest finished yet.
    static void NewGame();
    // The hourly step: counts the active quest's timer down (no quest runs a timer yet).
    static void NewHour();
    // Contracts and plot steps finished in this campaign.
    static std::int32_t GetCompletedQuestCount();
};

}  // namespace Korvane
