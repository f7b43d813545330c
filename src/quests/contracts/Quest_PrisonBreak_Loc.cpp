/*
 * Stages the assault on a prison and reports its outcome to Quest_PrisonBreak. Both results go
 * through Result, which differs in the text and in the success flag it passes on. The contract's
 * counters move when the player continues from the result page, first the count and then the check
 * for completion.
 */
#include "quests/contracts/Quest_PrisonBreak_Loc.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_PrisonBreak.h"
#include "quests/framework/Contract.h"

namespace Korvane {

// The draw belongs to the encounter object, and both prisons share one, so they have the same
// guards until the list is built again.
Quest_PrisonBreak_Loc::Quest_PrisonBreak_Loc(std::int32_t id) : ClassID(id) {
    fac = RandRange(0, 2);
}

Quest_PrisonBreak_Loc::NodePtr Quest_PrisonBreak_Loc::GetFirstNode(const std::string& /*ref_str*/) {
    text =
        "You have reached the Federation prison. The extraction team is already in place and "
        "will move in as soon as your attack begins.\n\n"
        "Initiate the attack?";
    NodePtr node = ENode::QN(text);
    // Copied into the callback by value, so starting the battle does not depend on the encounter
    // object still being there.
    const auto guards = static_cast<_Fac>(fac);
    node->AddChoice(EChoice("Attack!")).callback = [guards] {
        return ENode::StartBattle(0, 1, guards, 1.0f, {1.0f, 0.0f, 1.0f, 1.0f}, 1, -1.0f);
    };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

Quest_PrisonBreak_Loc::NodePtr Quest_PrisonBreak_Loc::BattleWon() {
    return Result(
        "The attack has succeeded and the security forces are down. The extraction team has "
        "moved in behind you.\n\n"
        "Your job here is done. Better leave before their reinforcements arrive.",
        true);
}

Quest_PrisonBreak_Loc::NodePtr Quest_PrisonBreak_Loc::BattleLost() {
    return Result(
        "Your squad was overwhelmed and had to retreat. The extraction team pulled out with "
        "you.\n\n"
        "The chance at this prison is lost.",
        false);
}

Quest_PrisonBreak_Loc::NodePtr Quest_PrisonBreak_Loc::Result(const std::string& txt, bool success) {
    NodePtr node = ENode::QN(txt);
    node->callback = [success]() -> NodePtr {
        Quest_PrisonBreak::ObjectiveAchieved(success);
        Quest_PrisonBreak::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
