/*
 * Lets the player fight a patrol for the agent or leave. Declining, winning and losing all end in
 * Played, so each uses up the hideout, and only a win adds an agent.
 */
#include "quests/contracts/Quest_ExtractAgent_Loc3.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_ExtractAgent.h"

namespace Korvane {

std::string Quest_ExtractAgent_Loc3::RivalPatrol() {
    const std::string rival = GetFac2Name();
    // Only the exact name "Alliance" gets "an"; every other name gets "a", so "Federation" gives
    // "a Federation patrol". Another name that starts with a vowel would need its own case.
    return (rival == "Alliance" ? "an " : "a ") + rival + " patrol";
}

Quest_ExtractAgent_Loc3::NodePtr Quest_ExtractAgent_Loc3::GetFirstNode(
    const std::string& /*ref_str*/) {
    text = "You find the " + GetFac1Name() +
           " agent and close in for the pick-up, but your radar shows " + RivalPatrol() +
           " arriving first.\n\n"
           "You will have to fight them to complete the extraction.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Engage")).callback = [] {
        // The battle itself counts nothing; BattleWon or BattleLost does so afterwards.
        return ENode::StartBattle(0, 1, GetBattleFac(), 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, -1, -1.0f);
    };
    node->AddChoice(EChoice("Don't Engage")).callback = [] { return DontEngage(); };
    return node;
}

Quest_ExtractAgent_Loc3::NodePtr Quest_ExtractAgent_Loc3::DontEngage() {
    return Quest_ExtractAgent::Played("You decide not to risk a fight with the " + GetFac2Name() +
                                          " patrol and leave the scene, leaving the agent to the " +
                                          GetFac2Name() + ".",
                                      false);
}

Quest_ExtractAgent_Loc3::NodePtr Quest_ExtractAgent_Loc3::BattleWon() {
    return Quest_ExtractAgent::Played(
        "With the scene clear of hostiles, you quickly get the agent on board and make a hasty "
        "retreat.",
        true);
}

Quest_ExtractAgent_Loc3::NodePtr Quest_ExtractAgent_Loc3::BattleLost() {
    // A loss is final here: it goes to Played with false and not to ResetQuestEnc, so there is no
    // second try.
    return Quest_ExtractAgent::Played("You are forced to flee, and the agent is lost.", false);
}

}  // namespace Korvane
