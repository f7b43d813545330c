/*
 * Runs a contract that ends when a static count of bandit bases reaches zero. Launch sets the
 * count, marks the bases with encounter indices, opens the briefing and fills the encounter list.
 * The encounters then call BanditCleared followed by CheckCompletion, and CompleteEnc supplies the
 * closing page whose callback completes the quest. Because the count is static, the encounters can
 * change it without holding the quest object.
 */
#include "retired/quests/Quest_ClearBandit_FirstContract.h"

#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_Abandoned.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_BanditBase.h"
#include "retired/quests/Quest_ClearBandit_FirstContract_Proposition.h"

#include <memory>
#include <vector>

namespace Korvane {

std::int32_t Quest_ClearBandit_FirstContract::banditRemain =
    content::StartValue(banditRemain, std::int32_t{0});

Quest_ClearBandit_FirstContract::Quest_ClearBandit_FirstContract(std::int32_t id)
    : RetiredQuestInPlay(id) {
    rewardCredit = 200;
}

std::string Quest_ClearBandit_FirstContract::GetName() {
    return "Clear Bandit";
}
std::string Quest_ClearBandit_FirstContract::GetFaction() {
    return "Federation";
}
std::string Quest_ClearBandit_FirstContract::GetDesp() {
    return std::string(
               "They have caused no end of trouble but federation simply do not have the man "
               "power in the area to with them. ") +
           "A contract is on offered for anyone who can get rid of them. ";
}
// The count is read at each call, so the text follows progress: with one of two bases cleared it
// says "1 remaining", and the timer text is appended directly behind it.
std::string Quest_ClearBandit_FirstContract::GetObjectiveDesp() {
    return "Eliminate bandit hideout in all the marked location\n\n - " +
           std::to_string(banditRemain) + " remaining" + QuestManager::GetTimerDesp();
}
std::int32_t Quest_ClearBandit_FirstContract::GetLocCountH() {
    return 4;
}
std::int32_t Quest_ClearBandit_FirstContract::GetLocCountV() {
    return 2;
}
std::int32_t Quest_ClearBandit_FirstContract::GetPOICount() {
    return 2;
}
std::int32_t Quest_ClearBandit_FirstContract::GetHostileCount() {
    return 1;
}
// The upper bound is left out, so a call gives 5 or 6.
std::int32_t Quest_ClearBandit_FirstContract::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_ClearBandit_FirstContract::GetDistressCount() {
    return 1;
}

void Quest_ClearBandit_FirstContract::Launch() {
    SetInstance();
    // The count is static and outlives a single quest object, so each launch has to reset it. The
    // value matches the number of bases requested below.
    banditRemain = 2;
    // Two distinct bases, never at the first location; a sector too small for both marks what
    // it can and says so.
    const std::vector<std::int32_t> bases = DrawDistinct(LocationsFrom(1), 2, "Clear Bandit");
    // The position in the draw becomes the encounter index: the first location drawn gets 0, the
    // fortified base, and the second gets 1, the base with the offer. Index 2 is not placed here;
    // a lost fight at the second base sets it.
    for (std::size_t encID = 0; encID < bases.size(); ++encID)
        MarkLocation(bases[encID], static_cast<std::int32_t>(encID));
    EncManager::OnEncounter(GetInitNode());
    PopulateEncounterList();
}

Quest::NodePtr Quest_ClearBandit_FirstContract::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(std::string("Welcome on board captain. I hope you have settled in well.\n\n") +
                  "I've taken the liberty to accept our first contract.");
    node->AddText(
        std::string("I'll spare you the politics but long story short, there are two known "
                    "bandit bases in the area, marked on your map. ") +
        "Your job is to clear them out, by any mean necessary.");
    return node;
}

bool Quest_ClearBandit_FirstContract::IsAvailable() {
    return false;
}

std::int32_t Quest_ClearBandit_FirstContract::GetProgressCache1() {
    return banditRemain;
}
void Quest_ClearBandit_FirstContract::SetProgressCache1(std::int32_t val) {
    banditRemain = val;
}

// Keep position, constructor ID and the indices Launch marks with in step: 0, 1 and 2 are the same
// numbers in all three places.
void Quest_ClearBandit_FirstContract::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_ClearBandit_FirstContract_BanditBase>(0),
                     std::make_shared<Quest_ClearBandit_FirstContract_Proposition>(1),
                     std::make_shared<Quest_ClearBandit_FirstContract_Abandoned>(2)};
}

Quest::NodePtr Quest_ClearBandit_FirstContract::CompleteEnc(std::int32_t /*nodeID*/) {
    auto node = ENode::QN(
        std::string("News travel fast captain! Looks your job here is done and we can conclude "
                    "the contract and get paid. Well done!\n\n") +
            "I'll file the claim and update you with your next potential contracts.",
        PortraitDB::GetLiasion(), 0);
    // The page holds a weak reference, so it does not keep the quest alive. If the quest is gone
    // when the callback runs, nothing is completed.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

std::int32_t Quest_ClearBandit_FirstContract::GetRewardCreditsEX() {
    return 0;
}

void Quest_ClearBandit_FirstContract::BanditCleared() {
    banditRemain -= 1;
}

// Must run after BanditCleared to see the new count. From 2, the first base leaves 1 and the
// condition is false; the second leaves 0 and it holds.
void Quest_ClearBandit_FirstContract::CheckCompletion() {
    CompleteWhen(banditRemain < 1);
}

}  // namespace Korvane
