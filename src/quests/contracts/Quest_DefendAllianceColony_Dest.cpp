/*
 * Leads from the arrival page through the wait to a single battle, with no choices on the way, and
 * sends both results to Quest_DefendAllianceColony, where a win is recorded before the check.
 */
#include "quests/contracts/Quest_DefendAllianceColony_Dest.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_DefendAllianceColony.h"

namespace Korvane {

Quest_DefendAllianceColony_Dest::NodePtr Quest_DefendAllianceColony_Dest::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "The colony is a run-down outpost. Its people look worn by the war, and there is no "
        "defence perimeter in sight, as if nobody here knew of the coming attack.\n\n"
        "You offer your help. The leader of the colonists, a nervous woman, is pleased to see "
        "you: the settlement is a civilian one and cannot defend itself.\n\n"
        "Your squad gets ready for the attack, if there is one.";
    NodePtr node = ENode::QN(text);
    // Waiting is static, so the callback needs no capture and does not depend on this encounter
    // still existing.
    node->callback = [] { return Waiting(); };
    return node;
}

Quest_DefendAllianceColony_Dest::NodePtr Quest_DefendAllianceColony_Dest::Waiting() {
    NodePtr node = ENode::QN(
        "The wait is long. Just as it begins to look like a false alarm, your sensors pick up "
        "several hostile units with active weapons closing in fast.\n\n"
        "Time to get to work.");
    node->callback = [] {
        // The enemy is fixed as the Federation to match the briefing, at 1.1 difficulty, slightly
        // above the plain 1.0.
        return ENode::StartBattle(0, 1, _Fac::Federation, 1.1f, {1.0f, 0.0f, 0.0f, 1.0f}, 1, -1.0f);
    };
    return node;
}

Quest_DefendAllianceColony_Dest::NodePtr Quest_DefendAllianceColony_Dest::BattleWon() {
    text =
        "The attack has been repelled. The colonists come out of hiding to thank you, "
        "grateful to be alive.";
    NodePtr node = ENode::QN(text);
    // The order matters: the debrief chooses its text by objective1, so the win must be stored
    // before the check leads there.
    node->callback = []() -> NodePtr {
        Quest_DefendAllianceColony::ObjectiveAchieved();
        Quest_DefendAllianceColony::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_DefendAllianceColony_Dest::NodePtr Quest_DefendAllianceColony_Dest::BattleLost() {
    text = "You had to retreat in haste, leaving the colonists to their fate.";
    NodePtr node = ENode::QN(text);
    // ObjectiveAchieved is left out on purpose of the result: objective1 stays 0, which gives the
    // failure text, no bonus and a failed quest.
    node->callback = []() -> NodePtr {
        Quest_DefendAllianceColony::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
