/*
 * Handles the fight with an attack party and passes control to the active quest's completion page.
 * Both results take that route through ActiveQuestsEnd; a win first pays out parts.
 */
#include "retired/quests/Quest_DefendArea_Battle.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

namespace {

// The active quest's completion page for the attack party, none without an active quest.
Encounter::NodePtr ActiveQuestsEnd() {
    const auto quest = QuestManager::GetActiveQuest();
    // The quest is asked through its base interface, so whichever quest is active supplies the
    // page.
    return quest ? quest->CompleteEnc(Quest_DefendArea_Battle::ID) : nullptr;
}

}  // namespace

Encounter::NodePtr Quest_DefendArea_Battle::GetFirstNode(const std::string& /*ref_str*/) {
    return ENode::QN("You engage the attacking party!");
}

Encounter::NodePtr Quest_DefendArea_Battle::BattleWon() {
    // The upper bound is left out, so the draw is 4 to 7 and the gain 12, 15, 18 or 21. It is
    // drawn once and captured, so the parts paid match the number in the text.
    const std::int32_t gain = RandRange(4, 8) * 3;
    auto node = ENode::QN(
        "You fought off the sentries and help yourself to the parts.\n\nYou have gained " +
        std::to_string(gain) + " parts.");
    node->callback = [gain]() -> NodePtr {
        RscControl::GainParts(gain);
        return ActiveQuestsEnd();
    };
    return node;
}

Encounter::NodePtr Quest_DefendArea_Battle::BattleLost() {
    auto node = ENode::QN(
        "You are forced to make a hasty retreat. At least you have complete the sweep and "
        "there's no reason to stick around now.");
    node->callback = [] { return ActiveQuestsEnd(); };
    return node;
}

}  // namespace Korvane
