/*
 * Runs a contract measured in kills: Launch ties the hostile fleets to one shared contact and sets
 * a quota in encRemain, and CompleteEnc lowers that quota for each fleet reported destroyed. The
 * kill that uses up the quota returns a debrief page, and it is that page's callback, not the kill
 * itself, that completes the quest. Hostile fleets must therefore be on the map before Launch
 * reads them.
 */
#include "retired/quests/Quest_PirateHunting.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_PirateHunting_Enc.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include <algorithm>
#include <memory>

namespace Korvane {

Quest_PirateHunting::Quest_PirateHunting(std::int32_t id) : RetiredQuestClass(id) {
    rewardCredit = 3000;
}

std::string Quest_PirateHunting::GetName() {
    return "Neutralize Rebel";
}
std::string Quest_PirateHunting::GetDesp() {
    return std::string("The priates are running amok in this sector. ") +
           "The federation is looking for someone who can go in and clean it up, or at least "
           "thin their ranks. ";
}
std::string Quest_PirateHunting::GetObjectiveDesp() {
    return "neutralize all pirates on starmap" + QuestManager::GetTimerDesp();
}
std::int32_t Quest_PirateHunting::GetHostileCount() {
    return RandRange(4, 6);
}

void Quest_PirateHunting::Launch() {
    const SMControl::FloatingList& fleets = SMControl::GetHostileList();
    // The 0 given to each fleet matches the id of the single encounter built in
    // PopulateEncounterList. Empty slots in the list are skipped.
    for (const auto& fleet : fleets)
        if (fleet) fleet->SetQuest(0, true);
    // Six fleets give a quota of 4 and three give 3, so the quota never asks for more kills than
    // there are fleets. The cast is needed because std::min takes two arguments of the same type.
    encRemain = std::min(4, static_cast<std::int32_t>(fleets.size()));
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_PirateHunting::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    if (!completed) {
        node->AddText(
            "Welcome to the sector-9, notorious for its abundance of lawless bandit and pirates.");
        node->AddText("Your job here is simple, take out any of those scum you come across.");
        node->AddChoice(EChoice("Very well"));
    } else {
        node->AddText("Here we are again.\n\nWe have been through this so you know what to do.");
        node->AddText("Get out there and give them hell!");
        node->AddChoice(EChoice("Got it"));
    }
    return node;
}

bool Quest_PirateHunting::IsAvailable() {
    return true;
}

void Quest_PirateHunting::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_PirateHunting_Enc>(0)};
}

Quest::NodePtr Quest_PirateHunting::CompleteEnc(std::int32_t /*nodeID*/) {
    encRemain -= 1;
    // From a quota of 4, the first three kills leave 3, 2 and 1 and return no page; the fourth
    // leaves 0 and goes on to the debrief.
    if (encRemain >= 1) return nullptr;
    auto node = ENode::QN("Looks like you have been busy dealing with those pirates.",
                          PortraitDB::GetLiasion(), 0);
    node->AddText(
        "My federation contact is very happy about the work we have done here.\n\nWe can "
        "consider the contract done.");
    // The page holds the quest weakly, so it does not keep it alive. If the quest is gone when the
    // callback runs, nothing is completed.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

std::int32_t Quest_PirateHunting::GetRewardCreditsEX() {
    return 0;
}

}  // namespace Korvane
