/*
 * Sets up the hunt by marking one random convoy, showing the briefing and creating the two
 * encounters that carry the quest on. The objective text follows the stage kept by QuestManager.
 * The static flag destroySecondTarget links the files: Launch clears it, Quest_Bounty_Location
 * sets it and GetRewardCreditsEX turns it into extra credits.
 */
#include "retired/quests/Quest_Bounty.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Bounty_Location.h"
#include "retired/quests/Quest_Bounty_Scan.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

bool Quest_Bounty::destroySecondTarget = content::StartValue(destroySecondTarget, false);

Quest_Bounty::Quest_Bounty(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 3000;
}

std::string Quest_Bounty::GetName() {
    return "Bounty Hunting";
}
std::string Quest_Bounty::GetDesp() {
    return std::string("The syndicate has put out a bounty on a group of mercs. ") +
           "We have sources indicate that they are hiding in the area. ";
}
std::string Quest_Bounty::GetObjectiveDesp() {
    // A stage other than 0 or 1 has no objective and gives an empty text, without the timer.
    switch (QuestManager::GetQuestStage()) {
        case 0:
            return "look for your target by checking the civilian convoys." +
                   QuestManager::GetTimerDesp();
        case 1:
            return "seek out and neutralize your target." + QuestManager::GetTimerDesp();
        default:
            return "";
    }
}
std::int32_t Quest_Bounty::GetHostileCount() {
    return RandRange(2, 5);
}

void Quest_Bounty::Launch() {
    // The flag is static, so without this a new launch would start with the extra reward earned in
    // an earlier one.
    destroySecondTarget = false;
    const SMControl::FloatingList& convoys = SMControl::GetCivilianList();
    if (convoys.empty()) {
        // A sector without convoys leaves the mercenaries nowhere to hide: nothing to mark.
        engine::Log::Warning("Bounty Hunting: no civilian convoy to hide the target in");
    } else {
        // The upper bound is exclusive: four convoys give an index from 0 to 3. The test for an
        // empty list above is needed because an empty list has no valid index.
        const auto at =
            static_cast<std::size_t>(RandRange(0, static_cast<std::int32_t>(convoys.size())));
        // A null entry is passed over without a second draw, so the launch then goes on with no
        // convoy marked.
        if (convoys[at]) convoys[at]->SetQuest(0, true);
    }
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_Bounty::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Right captain, long story short, we are aftering a syndicate bounty for a group of "
        "mercs.");
    node->AddText(
        "Word is those idiots tried to screw the syndicate over a deal. Very brave... but very "
        "stupid.");
    node->AddText(
        "Anyway, Our intel indicates that they are hiding in the sector among civilian "
        "convoy.\n\nGood hunting!");
    return node;
}

bool Quest_Bounty::IsAvailable() {
    return _IsAvailable();
}

void Quest_Bounty::PopulateEncounterList() {
    // Assigning a new list replaces any earlier one, so a repeated call does not pile up
    // encounters.
    encounterList = {std::make_shared<Quest_Bounty_Scan>(0),
                     std::make_shared<Quest_Bounty_Location>(1)};
}

std::int32_t Quest_Bounty::GetRewardCreditsEX() {
    return destroySecondTarget ? 1000 : 0;
}

}  // namespace Korvane
