/*
 * Leads from the shared arrival page to a battle that finishes the place whatever its result. Both
 * outcomes lower the count of places left and check for the end; a win also records the bonus.
 */
#include "quests/contracts/Quest_SearchNDestroy_Loc2.h"

#include "encounters/ENode.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_SearchNDestroy_Loc2::NodePtr Quest_SearchNDestroy_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    NodePtr node = Quest_SearchNDestroy::GetFirstNode();
    node->choiceList[0].callback = []() -> NodePtr {
        NodePtr found = ENode::QN(
            "You stumble upon a band of smugglers loading illegal cargo from a hidden cache. "
            "They open fire before you can decide what to do about them.\n\n"
            "Time to defend yourself!");
        found->callback = [] {
            // The faction is left to the random value at each start, where the raiders' camp keeps
            // one it drew earlier.
            return ENode::StartBattle(0, 1, _Fac::Rand, 1.0f, {1.0f, 0.0f, 0.5f, 1.0f}, 0, -1.0f);
        };
        return found;
    };
    node->choiceList[1] = Contract::WaitChoice(ID);
    return node;
}

Quest_SearchNDestroy_Loc2::NodePtr Quest_SearchNDestroy_Loc2::BattleWon() {
    NodePtr node = ENode::QN(
        "You cleared out the smugglers and carry on with your mission. You didn't find "
        "anything unusual beyond that.");
    node->callback = []() -> NodePtr {
        // The bonus is recorded first because this may be the last place: CheckCompletion can then
        // end the contract, and the reward depends on objective2.
        Quest_SearchNDestroy::Objective2Achieved();
        Quest_SearchNDestroy::ObjectiveAchieved();
        Quest_SearchNDestroy::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_SearchNDestroy_Loc2::NodePtr Quest_SearchNDestroy_Loc2::BattleLost() {
    NodePtr node = ENode::QN("Losing the fight, you are forced to make a hasty retreat.");
    node->callback = []() -> NodePtr {
        // objective2 is left as it is, so the place counts but the extra 80 credits are not
        // earned.
        Quest_SearchNDestroy::ObjectiveAchieved();
        Quest_SearchNDestroy::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
