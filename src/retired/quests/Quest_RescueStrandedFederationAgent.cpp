/*
 * Fills in RescueOperation for the Federation contract with its briefing, counts, encounters and
 * debriefing. The three entries of the encounter list match both the signals constant and
 * GetPOICount, so a change to one has to be carried to the others. The encounters report progress
 * through Rescued and CheckCompletion, named through this class.
 */
#include "retired/quests/Quest_RescueStrandedFederationAgent.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent_Battle.h"
#include "retired/quests/Quest_RescueStrandedFederationAgent_Encounter.h"

#include <memory>

namespace Korvane {

Quest_RescueStrandedFederationAgent::Quest_RescueStrandedFederationAgent(std::int32_t id)
    : RescueOperation(id) {
    rewardCredit = 350;
}

std::string Quest_RescueStrandedFederationAgent::GetFaction() {
    return "Federation";
}
std::string Quest_RescueStrandedFederationAgent::GetDesp() {
    return std::string(
               "A raid on a pirate stronghold went wrong and left a number of our "
               "soldiers stranded. ") +
           "Your help is required to extract them.";
}
// The fixed sentence is joined to whatever Remaining() returns at the time of the call.
std::string Quest_RescueStrandedFederationAgent::GetObjectiveDesp() {
    return "Investigate distress signal and rescue stranded federation solider.\n\n" + Remaining();
}
std::int32_t Quest_RescueStrandedFederationAgent::GetPOICount() {
    return 3;
}
// Drawn anew on each call, so two calls can give different numbers; a caller that needs one stable
// count has to keep the first result.
std::int32_t Quest_RescueStrandedFederationAgent::GetHostileCount() {
    return RandRange(4, 6);
}
std::int32_t Quest_RescueStrandedFederationAgent::GetCivilianCount() {
    return 1;
}

Quest::NodePtr Quest_RescueStrandedFederationAgent::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "This is rather embarrassing, captain. Our raid on the pirate stronghold went wrong, and "
        "some of our men were separated and stranded in this area. Please find them and bring "
        "them home.");
    node->AddText("Be careful though, the area is crawling with pirates.");
    return node;
}

// Ids follow list order, with the battle at 0 and the two waiting soldiers at 1 and 2. Assigning
// the whole list replaces earlier entries instead of adding to them.
void Quest_RescueStrandedFederationAgent::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_RescueStrandedFederationAgent_Battle>(0),
                     std::make_shared<Quest_RescueStrandedFederationAgent_Encounter>(1),
                     std::make_shared<Quest_RescueStrandedFederationAgent_Encounter>(2)};
}

// The incoming id has no influence on the texts passed to Debrief.
Quest::NodePtr Quest_RescueStrandedFederationAgent::CompleteEnc(std::int32_t /*nodeID*/) {
    return Debrief(
        "Captain, I understand you have managed to save all our solider. ",
        "The Federation thanks you for bringing them home, and we have added a little bonus "
        "for the effort.\n\nYou will get your payment as soon as this conversation is "
        "terminated.");
}

}  // namespace Korvane
