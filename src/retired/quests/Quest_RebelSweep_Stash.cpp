/*
 * Plays a sweep location with a stash of parts that can be taken or left. Taking it leads by a
 * random draw to a quiet gain or to a battle, whose outcome picks the closing page. Leaving,
 * gaining and losing all end in the sweep's completion check, and none of them marks the location
 * again, so even a defeat finishes it.
 */
#include "retired/quests/Quest_RebelSweep_Stash.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_RebelSweep.h"
#include "retired/quests/RetiredQuest.h"

namespace Korvane {
namespace {

// The parts gained, then the completion check.
Encounter::NodePtr Gain(std::int32_t gain) {
    // The parts are credited before the check, so they are already in hand if the check ends the
    // sweep.
    RscControl::GainParts(gain);
    Quest_RebelSweep::CheckCompletion();
    return nullptr;
}

}  // namespace

Encounter::NodePtr Quest_RebelSweep_Stash::GetFirstNode(const std::string& /*ref_str*/) {
    return Quest_RebelSweep::GetInitiateSweepNode(ID, &Result);
}

Encounter::NodePtr Quest_RebelSweep_Stash::Result() {
    auto node = ENode::QN(
        std::string("You haven't found any active rebel activity but you have found a hidden "
                    "stash of useful parts. ") +
        "It could be left behind by the rebels or some smugglers.");
    node->AddChoice(EChoice("Take the parts")).callback = [] { return TakeParts(); };
    node->AddChoice(EChoice("Leave it")).callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

std::int32_t Quest_RebelSweep_Stash::DrawParts() {
    // RandRange leaves out its upper bound, so the draws 4, 5, 6 and 7 give 12, 15, 18 or 21
    // parts.
    return 3 * RandRange(4, 8);
}

Encounter::NodePtr Quest_RebelSweep_Stash::TakeParts() {
    auto node = ENode::QN("You decide to take the parts.");
    // Drawn once and captured by the callback, so the number in the text is the number paid. In
    // the ambush branch this draw is dropped, and BattleWon makes its own.
    const std::int32_t gain = DrawParts();
    if (RandValue(0.5f)) {
        node->AddText("You took the parts without any incident.\n\nYou have gained " +
                      std::to_string(gain) + " parts.");
        node->callback = [gain] { return Gain(gain); };
    } else {
        node->AddText(std::string("As you approach, you triggered the sentries and immediately "
                                  "surrounded by the a group of hostile drones.") +
                      "\n\nYou will have to fight your way out.");
        node->callback = [] { return RetiredQuest::StartBattle(); };
    }
    return node;
}

Encounter::NodePtr Quest_RebelSweep_Stash::BattleWon() {
    const std::int32_t gain = DrawParts();
    auto node = ENode::QN(
        "You fought off the sentries and help yourself to the parts.\n\nYou have gained " +
        std::to_string(gain) + " parts.");
    node->callback = [gain] { return Gain(gain); };
    return node;
}

Encounter::NodePtr Quest_RebelSweep_Stash::BattleLost() {
    auto node = ENode::QN(
        "You are forced to make a hasty retreat. At least you have complete the sweep and there's "
        "no reason to stick around now.");
    node->callback = []() -> NodePtr {
        Quest_RebelSweep::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
