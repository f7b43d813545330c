/*
 * Fills in the shared arrival page so that searching leads to a discovery page and then a battle.
 * Winning lowers the count of places left and checks for the end, while losing leaves the count
 * alone.
 */
#include "quests/contracts/Quest_SearchNDestroy_Loc1.h"

#include "encounters/BattleGenerator.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Contract.h"

namespace Korvane {

Quest_SearchNDestroy_Loc1::Quest_SearchNDestroy_Loc1(std::int32_t id) : ClassID(id) {
    // Drawn once per object, so the raiders keep their faction if the player waits and returns
    // while this object lives.
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
}

Quest_SearchNDestroy_Loc1::NodePtr Quest_SearchNDestroy_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    NodePtr node = Quest_SearchNDestroy::GetFirstNode();
    // Copied into the callbacks by value, so they do not depend on this object still existing when
    // they run.
    const auto raiders = static_cast<_Fac>(fac);
    node->choiceList[0].callback = [raiders]() -> NodePtr {
        NodePtr found = ENode::QN(
            "Hidden in a rock formation you find a camp of armed troops: the raiders you have "
            "been looking for. A sentry drone spots you before you can pull back, and their "
            "mechs are already moving out.\n\n"
            "Time to defend yourself!");
        found->callback = [raiders] {
            return ENode::StartBattle(0, 1, raiders, 1.0f, {1.0f, 0.0f, 0.0f, 1.0f}, -1, -1.0f);
        };
        return found;
    };
    // Replaces the whole second choice, not just its callback.
    node->choiceList[1] = Contract::WaitChoice(ID);
    return node;
}

Quest_SearchNDestroy_Loc1::NodePtr Quest_SearchNDestroy_Loc1::BattleWon() {
    NodePtr node = ENode::QN("Looks like that's the last of them for now. This location is clear.");
    node->callback = []() -> NodePtr {
        Quest_SearchNDestroy::ObjectiveAchieved();
        Quest_SearchNDestroy::CheckCompletion();
        return nullptr;
    };
    return node;
}

Quest_SearchNDestroy_Loc1::NodePtr Quest_SearchNDestroy_Loc1::BattleLost() {
    return ResetQuestEnc();
}

}  // namespace Korvane
