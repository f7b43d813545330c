/*
 * Keeps the count of a four-place search and supplies the pages around it. The static state is
 * changed by the encounters: each place that is finished lowers objective1 and then calls
 * CheckCompletion, and beating the smugglers also sets objective2. GetFirstNode gives the
 * encounters a common arrival page to fill in. At the end CompleteEnc shows the report, whose
 * callback leads to CompleteEnc1 and from there to CompleteOrOfferToJoin.
 */
#include "quests/contracts/Quest_SearchNDestroy.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_SearchNDestroy_Loc1.h"
#include "quests/contracts/Quest_SearchNDestroy_Loc2.h"
#include "quests/contracts/Quest_SearchNDestroy_Loc3.h"

namespace Korvane {

// Counts down from the 4 set in StartObjectives. It does not test for the end itself, so callers
// follow it with CheckCompletion.
void Quest_SearchNDestroy::ObjectiveAchieved() {
    objective1 -= 1;
}

void Quest_SearchNDestroy::Objective2Achieved() {
    objective2 = 1;
}

void Quest_SearchNDestroy::CheckCompletion() {
    CompleteWhenCounted();
}

Quest::NodePtr Quest_SearchNDestroy::GetFirstNode() {
    NodePtr node = ENode::QN(
        "You reach the location indicated by the Federation intel. "
        "Search the local area and look for any presence or sign of armed troops?");
    // The order of the two choices is fixed: the encounters reach them by index, 0 for the search
    // and 1 for waiting. A page used without filling them in would have choices with no callback
    // set here.
    node->AddChoice(EChoice("Initiate the search"));
    node->AddChoice(EChoice("Wait"));
    return node;
}

std::string Quest_SearchNDestroy::GetName() {
    return "Search And Destroy";
}
std::string Quest_SearchNDestroy::GetFaction() {
    return "Federation";
}
std::string Quest_SearchNDestroy::GetDesp() {
    return "Help the Federation to hunt down some warband that attacked their colonies in the "
           "area.";
}
std::string Quest_SearchNDestroy::GetObjectiveDesp() {
    return "Search and destroy any hostile party in the marked locations in starmap.";
}
std::int32_t Quest_SearchNDestroy::GetRewardCreditsEX() {
    // objective2 works as a 0 or 1 flag, so this gives 0 or 80.
    return objective2 * 80;
}
std::int32_t Quest_SearchNDestroy::GetLocCountH() {
    return 5;
}
std::int32_t Quest_SearchNDestroy::GetLocCountV() {
    return 2;
}
std::int32_t Quest_SearchNDestroy::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_SearchNDestroy::GetHostileCount() {
    return 1;
}
std::int32_t Quest_SearchNDestroy::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_SearchNDestroy::GetDistressCount() {
    return 1;
}
// Both values pass through the progress caches, places left in the first and the smugglers' bonus
// in the second. The getters and setters must keep the same pairing.
std::int32_t Quest_SearchNDestroy::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_SearchNDestroy::GetProgressCache2() {
    return objective2;
}
void Quest_SearchNDestroy::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_SearchNDestroy::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_SearchNDestroy::GetTargets() {
    // Id 2 appears twice, so two places lead to the same encounter object. The 4 equals the number
    // of ids and the starting value of objective1; adding a place means changing all three
    // together.
    return {{0, 1, 2, 2}, 4};
}

void Quest_SearchNDestroy::StartObjectives() {
    objective1 = 4;
    objective2 = 0;
}

void Quest_SearchNDestroy::PopulateEncounterList() {
    // Three objects serve four places. The numbers passed are the ids used in GetTargets.
    encounterList = {std::make_shared<Quest_SearchNDestroy_Loc1>(0),
                     std::make_shared<Quest_SearchNDestroy_Loc2>(1),
                     std::make_shared<Quest_SearchNDestroy_Loc3>(2)};
}

Quest::NodePtr Quest_SearchNDestroy::GetInitNode() {
    // A page returned here takes the place of the briefing below. This Federation contract passes
    // true, where the Alliance's passes false.
    if (NodePtr intro = IntroductionFirst(true)) return intro;
    text =
        "Several of our colonies in this area have been raided, and by the look of it the same "
        "unit was behind every attack. Pirates or the Alliance, we cannot tell yet.\n\n"
        "Our intel places their hideout somewhere in the area, at one of a few suspected "
        "locations. Search them, and neutralize any non-Federation troops you come across.\n\n"
        "Happy Hunting! ";
    return ENode::QN(text, PortraitDB::GetFederation(), 0);
}

Quest::NodePtr Quest_SearchNDestroy::CompleteEnc(std::int32_t /*nodeID*/) {
    text = "That's all the locations you need to search. Time to report back.";
    NodePtr node = ENode::QN(text);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // weak_from_this yields the base type, so a cast is needed to reach CompleteEnc1. Casting
        // an empty pointer gives an empty pointer, so the one test below covers a quest that is
        // gone.
        const auto quest = std::static_pointer_cast<Quest_SearchNDestroy>(self.lock());
        return quest ? quest->CompleteEnc1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_SearchNDestroy::CompleteEnc1() {
    text = "I have been informed that you have taken care of our problem.\n\n";
    if (objective2 > 0) {
        text += "Good job on taking out the smugglers too. ";
        text += "Those scum have managed to avoid our pursuit for the past few months.\n\n";
    }
    // The last sentence has to suit what CompleteOrOfferToJoin does next: payment for a company
    // with a side, a further offer for one without.
    text += QuestManager::HasJoinFaction() ? "I'll have the payment sent to you."
                                           : "There's just one more thing.";
    NodePtr node = ENode::QN(text, PortraitDB::GetFederation(), 0);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_SearchNDestroy>(self.lock());
        return quest ? quest->CompleteOrOfferToJoin(true) : nullptr;
    };
    return node;
}

}  // namespace Korvane
