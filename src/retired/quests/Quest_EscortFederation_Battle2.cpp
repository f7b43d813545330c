/*
 * Stages an ambush that springs before the meeting. It follows the same path as the other ambush:
 * count the stop, fight on dismissal, then let Quest_EscortFederation build the page for the
 * result.
 */
#include "retired/quests/Quest_EscortFederation_Battle2.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_EscortFederation.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_EscortFederation_Battle2::GetFirstNode(const std::string& /*ref_str*/) {
    // Passing true raises the ambush count as well as lowering the stops, and that count decides
    // the odds for the next stop.
    Quest_EscortFederation::Drop(true);
    auto node = ENode::QN(
        "As you approach your destination, sensor picked up multiple hostile signals, closing in "
        "on you fast.");
    node->AddText(
        "Looks like the meeting point is compromised. You will have to fight your way out.");
    node->callback = [] { return RetiredQuest::StartBattle(); };
    return node;
}

Encounter::NodePtr Quest_EscortFederation_Battle2::BattleWon() {
    return Quest_EscortFederation::AmbushWon();
}

Encounter::NodePtr Quest_EscortFederation_Battle2::BattleLost() {
    // Called for what the base does on a defeat; its returned page is not used.
    Encounter::BattleLost();
    return Quest_EscortFederation::AmbushLost(
        "By some miracle, you manage to break out of the ambush and got away. Despite this, the "
        "delegate insists that he still needs to carry on with his plan at the next "
        "destination.");
}

}  // namespace Korvane
