/*
 * Stages the blockade, where both opening choices lead to the same battle and the demand to
 * surrender only puts a page before it. Win and loss each get a closing page whose continuation
 * calls CheckCompletion, the winning one marking the objective first. Nothing is recorded until
 * the player continues from that page.
 */
#include "quests/contracts/Quest_BountyHunting_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_BountyHunting.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

Quest_BountyHunting_Loc1::NodePtr Quest_BountyHunting_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "The outpost is a small, run-down mining station. Your target, a squadron of mechs, is "
        "hiding among the disused mining machinery around it.\n\n"
        "As you approach, their mechs power up one after another: you have been spotted. Your "
        "squad closes in and forms a blockade so that they cannot get away.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Demand that they surrender")).callback = []() -> NodePtr {
        // The outpost as the contract's list holds it now.
        auto* here = dynamic_cast<Quest_BountyHunting_Loc1*>(QuestManager::GetEncFromQuest(ID));
        // DemandSurrender writes the member text and so needs a live object, which this callback
        // does not capture. If the lookup gives null or another type of encounter, the page is
        // skipped and the battle starts at once.
        return here ? here->DemandSurrender() : Fight();
    };
    node->AddChoice(EChoice("Attack")).callback = [] { return Fight(); };
    return node;
}

Quest_BountyHunting_Loc1::NodePtr Quest_BountyHunting_Loc1::DemandSurrender() {
    text =
        "You broadcast your demand on every open channel. The gang ignores it, forms up and "
        "opens fire, trying to break through your blockade.\n\n"
        "It is going to be a fight.";
    NodePtr node = ENode::QN(text);
    node->callback = [] { return Fight(); };
    return node;
}

// Static, so callbacks can start the battle without an encounter object. Both routes share these
// terms.
Quest_BountyHunting_Loc1::NodePtr Quest_BountyHunting_Loc1::Fight() {
    return ENode::StartBattle(0, 1, _Fac::Rand, 1.2f, {1.0f, 0.0f, 0.0f, 0.0f}, 1, -1.0f);
}

Quest_BountyHunting_Loc1::NodePtr Quest_BountyHunting_Loc1::BattleWon() {
    text =
        "You check the wrecks of your foes. They are the outlaws you were after, and after "
        "that fight bringing any of them in alive is no longer an option.\n\n"
        "Time to claim the bounty.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // The mark has to come first: the check leads to the debrief, which takes an objective1
        // below 1 as a loss.
        Quest_BountyHunting::ObjectiveAchieved();
        Quest_BountyHunting::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_BountyHunting_Loc1::NodePtr Quest_BountyHunting_Loc1::BattleLost() {
    text = "Your target has gotten away. ";
    text += "You have no choice now but to report back.";
    NodePtr node = ENode::QN(text);
    node->callback = []() -> NodePtr {
        // objective1 is still 0 here, and CompleteEnc turns that into the failure.
        Quest_BountyHunting::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
