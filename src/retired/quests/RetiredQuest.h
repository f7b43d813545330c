#pragma once

#include "quests/framework/Quest.h"

#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// What the retired quest scripts (contracts and plot steps of an older design that no registry
// builds) do the same way, for each script to state only its values and pages: the HQ icon,
// the base pay and its line "rewards: 300credits" with no bonus for earlier quests, the
// bounded draw of distinct locations for a script that marks several, the one-second wait
// before a debrief, and the warning left where a script once completed its quest. The
// class-wide part (id, count, the object in play, completed) is RetiredQuestClass's.
class RetiredQuest : public Quest {
public:
    SpritePtr GetIcon() override;
    std::string GetRewardDesp() override;
    std::int32_t GetRewardCredits() override;

    // Up to count distinct entries of candidates, in the order drawn (Quest::RandRange picks a
    // position among those still free). With fewer candidates than asked every one is taken,
    // and the shortfall is logged with who.
    static std::vector<std::int32_t> DrawDistinct(std::vector<std::int32_t> candidates,
                                                  std::int32_t count, const std::string& who);
    // The location indices from first to the end of the sector's list.
    static std::vector<std::int32_t> LocationsFrom(std::int32_t first);
    // The sector's location indices but the one the ship stands at.
    static std::vector<std::int32_t> LocationsButCurrent();
    // Marks the location at idx with quest encounter encID, visible; nothing outside the list.
    static void MarkLocation(std::int32_t idx, std::int32_t encID);

    // The battle the scripts' fight choices start: won continuation 0, lost 1, battle faction
    // 4 as it stands, difficulty 1, the hostile generator's default unit odds, buildings by an
    // even chance, the base surrender odds -1. Returns none, so the window closes.
    static NodePtr StartBattle();

    // The warning a retired script writes where a live one would complete its quest.
    static void CompleteQuestDisabled();

    // The base pay, set by each script's constructor.
    std::int32_t rewardCredit = 0;

protected:
    // Waits one second of real time, then opens the debrief (CompleteEnc(0)) of quest as a
    // quest encounter; id names the script in the log when the quest is gone by then.
    static engine::Routine DebriefAfterASecond(std::weak_ptr<Quest> quest, std::int32_t id);
};

}  // namespace Korvane
