/*
 * Supplies the texts, counts and encounters that turn a RescueOperation into the Alliance
 * contract. GetInitNode briefs the player, the encounter list provides the rescues, and
 * CompleteEnc hands back the closing conversation. The encounters report their results through
 * this class's Rescued and CheckCompletion, so the list length and the signals constant have to
 * agree at four.
 */
#include "retired/quests/Quest_RescueStrandedAllianceAgent.h"

#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle1.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Battle2.h"
#include "retired/quests/Quest_RescueStrandedAllianceAgent_Encounter.h"

#include <memory>

namespace Korvane {

Quest_RescueStrandedAllianceAgent::Quest_RescueStrandedAllianceAgent(std::int32_t id)
    : RescueOperation(id) {
    rewardCredit = 350;
}

std::string Quest_RescueStrandedAllianceAgent::GetFaction() {
    return "Alliance";
}
std::string Quest_RescueStrandedAllianceAgent::GetDesp() {
    return std::string(
               "A group of our agents were ambushed and left stranded deep in Federation "
               "space. ") +
           "Your help is required to extract them.";
}
// Remaining() is evaluated on each call, so a text kept from an earlier call can be out of date.
std::string Quest_RescueStrandedAllianceAgent::GetObjectiveDesp() {
    return "Investigate distress signal and rescue stranded alliance agents.\n\n" + Remaining();
}
// One more than the four signals that carry an encounter.
std::int32_t Quest_RescueStrandedAllianceAgent::GetPOICount() {
    return 5;
}
std::int32_t Quest_RescueStrandedAllianceAgent::GetHostileCount() {
    return 1;
}
std::int32_t Quest_RescueStrandedAllianceAgent::GetCivilianCount() {
    return 4;
}

Quest::NodePtr Quest_RescueStrandedAllianceAgent::GetInitNode() {
    auto node = ENode::QN(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "Captain, a few of our agents are stranded somewhere in this area. We need them "
        "extracted.");
    node->AddText(
        "Nobody knows exactly where they are, but they are transmitting distress signals on a "
        "hidden channel.");
    node->AddText(
        "We have sent the channel over to your ship, so you should be able to detect "
        "their signals.");
    node->AddText("Find them before the Federation picks them up.");
    return node;
}

// The ids run from 0 to 3 in list order, so an entry's id equals its position. The first two
// entries share a class and differ only by id. Adding or removing an entry means changing signals
// in the header too.
void Quest_RescueStrandedAllianceAgent::PopulateEncounterList() {
    encounterList = {std::make_shared<Quest_RescueStrandedAllianceAgent_Encounter>(0),
                     std::make_shared<Quest_RescueStrandedAllianceAgent_Encounter>(1),
                     std::make_shared<Quest_RescueStrandedAllianceAgent_Battle1>(2),
                     std::make_shared<Quest_RescueStrandedAllianceAgent_Battle2>(3)};
}

// The id is ignored: whichever encounter ends the contract, the same two texts go to Debrief.
Quest::NodePtr Quest_RescueStrandedAllianceAgent::CompleteEnc(std::int32_t /*nodeID*/) {
    return Debrief(
        "Captain, I understand you have managed to save all our agents. ",
        "The Alliance thanks you for your effort, and we have added a little bonus for it."
        "\n\nYou will get your payment as soon as this conversation is terminated.");
}

}  // namespace Korvane
