/*
 * Stages an ambush that springs after the meeting. The first page counts the stop and starts the
 * battle on dismissal, and both battle results hand over to the page builders shared through
 * Quest_EscortFederation.
 */
#include "retired/quests/Quest_EscortFederation_Battle1.h"

#include "encounters/ENode.h"
#include "retired/quests/Quest_EscortFederation.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_EscortFederation_Battle1::GetFirstNode(const std::string& /*ref_str*/) {
    // The count has to come before the battle, because the pages after it choose their text by the
    // stops left.
    Quest_EscortFederation::Drop(true);
    auto node =
        ENode::QN("You arrive at the destination and everything seems to be going as plan.");
    node->AddText(
        "Just as you are done and about to leave, sensor picked up multiple hostile signals, "
        "closing in on you fast.\n\nIt's an ambush, you will have to fight your way out.");
    node->callback = [] { return RetiredQuest::StartBattle(); };
    return node;
}

Encounter::NodePtr Quest_EscortFederation_Battle1::BattleWon() {
    return Quest_EscortFederation::AmbushWon();
}

Encounter::NodePtr Quest_EscortFederation_Battle1::BattleLost() {
    // The base handling of a defeat still runs, but the page it returns is dropped in favour of
    // the escort's own.
    Encounter::BattleLost();
    return Quest_EscortFederation::AmbushLost(
        "That was close. However, the delegate insists that he still needs to carry on with his "
        "plan at the next destination.");
}

}  // namespace Korvane
