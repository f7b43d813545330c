/*
 * Opens the den with an attack-or-leave page and feeds the battle's result back into the
 * contract's shared counters.
 */
#include "retired/quests/Quest_GangWar_Battle.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_GangWar.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {

Encounter::NodePtr Quest_GangWar_Battle::GetFirstNode(const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        "You have reached the designated smuggler's den. It weems to be relatively well guarded.");
    node->AddChoice(EChoice("Attack and destroy it")).callback = [] {
        return RetiredQuest::StartBattle();
    };
    node->AddChoice(EChoice("Leave"));
    return node;
}

// Attack must come before CheckCompletion: it counts this den, and the check looks at how many are
// left. Checking first would miss the last den.
Encounter::NodePtr Quest_GangWar_Battle::BattleWon() {
    Quest_GangWar::Attack(true);
    Quest_GangWar::CheckCompletion();
    return nullptr;
}

Encounter::NodePtr Quest_GangWar_Battle::BattleLost() {
    Encounter::BattleLost();
    Quest_GangWar::Attack(false);
    Quest_GangWar::CheckCompletion();
    return nullptr;
}

}  // namespace Korvane
