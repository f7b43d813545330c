/*
 * Holds the helpers that retired quests share: reward values, random choice of locations, marking
 * them, starting a battle and the delayed debrief. LocationsFrom and LocationsButCurrent supply
 * candidates, DrawDistinct picks among them, and MarkLocation puts an encounter on a pick.
 */
#include "retired/quests/RetiredQuest.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"

#include <algorithm>

namespace Korvane {

Quest::SpritePtr RetiredQuest::GetIcon() {
    return PortraitDB::GetHQ();
}

std::string RetiredQuest::GetRewardDesp() {
    return "rewards: " + std::to_string(rewardCredit) + "credits";
}

// Credits are paid only for reward type -1; any other type yields 0 even when rewardCredit is set.
std::int32_t RetiredQuest::GetRewardCredits() {
    return GetRewardType() == -1 ? rewardCredit : 0;
}

// Works on its own copy of the candidates and removes each pick, so no entry is drawn twice. From
// {0, 1, 2, 3}, index 1 draws 1 and leaves {0, 2, 3}, where index 1 then draws 2. Too large a
// count logs a warning and returns every candidate; a count of zero or less returns none.
std::vector<std::int32_t> RetiredQuest::DrawDistinct(std::vector<std::int32_t> candidates,
                                                     std::int32_t count, const std::string& who) {
    std::vector<std::int32_t> drawn;
    if (count > static_cast<std::int32_t>(candidates.size()))
        engine::Log::Warning(who + ": " + std::to_string(count) + " locations wanted, only " +
                             std::to_string(candidates.size()) + " to draw from");
    while (static_cast<std::int32_t>(drawn.size()) < count && !candidates.empty()) {
        const auto at =
            static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(candidates.size())));
        drawn.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

// A negative start is raised to 0, and a start at or past the location count gives an empty list.
std::vector<std::int32_t> RetiredQuest::LocationsFrom(std::int32_t first) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = std::max(first, 0); i < SMControl::GetLocationCount(); ++i)
        out.push_back(i);
    return out;
}

std::vector<std::int32_t> RetiredQuest::LocationsButCurrent() {
    std::vector<std::int32_t> out = LocationsFrom(0);
    const std::int32_t current = SMControl::GetCurrentLocationIndex();
    // Erasing by position works because LocationsFrom(0) puts each index at its own position. A
    // current index outside the list removes nothing.
    if (current >= 0 && current < static_cast<std::int32_t>(out.size()))
        out.erase(out.begin() + current);
    return out;
}

void RetiredQuest::MarkLocation(std::int32_t idx, std::int32_t encID) {
    if (SMLocation* loc = SMControl::GetLocation(idx)) loc->SetQuest(encID, false);
}

Quest::NodePtr RetiredQuest::StartBattle() {
    // The default odds (mechs and drones) written out: they read the same either way round.
    return ENode::StartBattle(0, 1, 4, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, -1.0f);
}

void RetiredQuest::CompleteQuestDisabled() {
    engine::Log::Warning("CompleteQuest() is disabled");
}

// The weak pointer is taken by value so that it lives in the coroutine across the wait, without
// keeping the quest alive. The id comes separately because the warning needs it when the object is
// gone.
engine::Routine RetiredQuest::DebriefAfterASecond(std::weak_ptr<Quest> quest, std::int32_t id) {
    co_await engine::WaitRealSeconds{1.0};
    const std::shared_ptr<Quest> inPlay = quest.lock();
    if (!inPlay) {
        engine::Log::Warning("retired quest " + std::to_string(id) +
                             ": no object in play for the debrief");
        co_return;
    }
    EncManager::OnQuestEncounter(inPlay->CompleteEnc(0));
}

}  // namespace Korvane
