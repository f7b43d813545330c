/*
 * Runs three hideouts on two shared counters: objective1 falls with each one played, and
 * objective2 rises with each agent brought out. The hideout encounters report through Played,
 * which updates the counters and then checks for completion. Verify uses objective1 to restore
 * markers, while the extra pay and the debrief text depend on objective2.
 */
#include "quests/contracts/Quest_ExtractAgent.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_ExtractAgent_Loc1.h"
#include "quests/contracts/Quest_ExtractAgent_Loc2.h"
#include "quests/contracts/Quest_ExtractAgent_Loc3.h"
#include "starmap/SMControl.h"

#include <vector>

namespace Korvane {

void Quest_ExtractAgent::ObjectiveAchieved(bool success) {
    // With an agent saved, one lost and one saved, the pair objective1 and objective2 goes from 3,
    // 0 to 2, 1, then 1, 1, then 0, 2.
    objective1 -= 1;
    if (success) objective2 += 1;
}

void Quest_ExtractAgent::CheckCompletion() {
    CompleteWhenCounted();
}

Quest::NodePtr Quest_ExtractAgent::Played(const std::string& txt, bool success) {
    NodePtr node = ENode::QN(txt);
    // The outcome is captured by value because the callback runs after Played has returned. Both
    // counters stay unchanged until the page is left.
    node->callback = [success]() -> NodePtr {
        ObjectiveAchieved(success);
        CheckCompletion();
        return nullptr;
    };
    return node;
}

std::string Quest_ExtractAgent::GetName() {
    return "Extraction";
}
std::string Quest_ExtractAgent::GetFaction() {
    return GetFac1Name();
}
std::string Quest_ExtractAgent::GetDesp() {
    return "Confidential. You will be briefed further once you accepted the contract.";
}
std::string Quest_ExtractAgent::GetObjectiveDesp() {
    return "Extract the " + GetFac1Name() + " agents on the marked locations in starmap";
}
std::int32_t Quest_ExtractAgent::GetRewardCreditsEX() {
    // Two agents brought out give 100 here, apart from the rewardCredit of 230 set in the
    // constructor.
    return objective2 * 50;
}
std::int32_t Quest_ExtractAgent::GetLocCountH() {
    return 4;
}
std::int32_t Quest_ExtractAgent::GetLocCountV() {
    return 3;
}
std::int32_t Quest_ExtractAgent::GetPOICount() {
    return RandRange(2, 5);
}
std::int32_t Quest_ExtractAgent::GetHostileCount() {
    return 1;
}
std::int32_t Quest_ExtractAgent::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_ExtractAgent::GetDistressCount() {
    return 3;
}
std::int32_t Quest_ExtractAgent::GetProgressCache1() {
    // Both counters must go through the cache, since Verify needs the hideouts left and the reward
    // needs the agents saved. The setters use the same slots.
    return objective1;
}
std::int32_t Quest_ExtractAgent::GetProgressCache2() {
    return objective2;
}
void Quest_ExtractAgent::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
void Quest_ExtractAgent::SetProgressCache2(std::int32_t val) {
    objective2 = val;
}

Contract::Targets Quest_ExtractAgent::GetTargets() {
    // The ids match those in PopulateEncounterList, and the 3 matches the starting value of
    // objective1.
    return {{0, 1, 2}, 3};
}

void Quest_ExtractAgent::StartObjectives() {
    objective1 = 3;
    objective2 = 0;
}

std::int32_t Quest_ExtractAgent::Verify(std::int32_t /*tgtValue*/) {
    // Checked first, because with the objectives met no marker is needed and the contract moves on
    // to its completion.
    if (ObjectivesMet()) {
        StartCompletion();
        return 0;
    }
    // The base check gets the number of hideouts left instead of the parameter: after one has been
    // played it is asked for 2, not 3.
    const std::int32_t missing = Quest::Verify(objective1);
    if (missing > 0) {
        std::vector<std::int32_t> chosen;
        // Id 2, the patrol, fills two of the four entries. Both lists are local, so each call
        // starts from the full pool with nothing chosen.
        std::vector<std::int32_t> pool = {0, 1, 2, 2};
        PopulateSMObject(SMControl::GetLocationList(), chosen, pool, missing);
    }
    return 0;
}

void Quest_ExtractAgent::PopulateEncounterList() {
    // The ids follow the list order; GetTargets and the pool in Verify both refer to them.
    encounterList = {std::make_shared<Quest_ExtractAgent_Loc1>(0),
                     std::make_shared<Quest_ExtractAgent_Loc2>(1),
                     std::make_shared<Quest_ExtractAgent_Loc3>(2)};
}

Quest::NodePtr Quest_ExtractAgent::GetInitNode() {
    text = "A recent incident has given the " + GetFac2Name() +
           " access to some sensitive information. It puts several of our agents working "
           "undercover inside the " +
           GetFac2Name() +
           " in danger.\n\n"
           "As a precaution they have been ordered to hold out at their designated hideouts, "
           "lie low and wait for extraction. You are the extraction team.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    node->AddChoice(EChoice("I see")).callback = [self = weak_from_this()]() -> NodePtr {
        const auto quest = std::static_pointer_cast<Quest_ExtractAgent>(self.lock());
        return quest ? quest->NextNode1() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_ExtractAgent::NextNode1() {
    text =
        "The hiding places have been uploaded to your map. Find our agents and bring them "
        "home.\n\nGood luck.";
    return ENode::QN(text, GetFacPortrait(), 0);
}

Quest::NodePtr Quest_ExtractAgent::CompleteEnc(std::int32_t /*nodeID*/) {
    if (objective2 > 2) {
        text =
            "You have saved all of our agents, captain, at least those who were not already "
            "compromised. Thank you for a job well done; command has added a little bonus to "
            "your payment.\n\n";
    } else {
        text = "The mission was not an entire success. Still, we salvaged what we could.\n\n";
    }
    text += "Now if you'll excuse me I have to debrief those agents. Farewell.";
    NodePtr node = ENode::QN(text, GetFacPortrait(), 0);
    // True is passed however many agents were saved, so objective2 shapes the text above and the
    // extra pay, not the result.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
