/*
 * Runs the raid on the hideout, with the same attack-or-wait choice and outcome pages as the first
 * camp. A win passes to SetupHandIn instead of marking another hideout, and a loss or a wait
 * leaves this stage marked where the ship stands. The encounter keeps no state of its own between
 * pages.
 */
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase2.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"

namespace Korvane {

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase2::GetFirstNode(
    const std::string& /*ref_str*/) {
    auto node = ENode::QN(
        std::string("After some searching, you found the hideout mentioned in the messages you "
                    "uncovered back in the other camp. ") +
        "\n\nThis is it. The prototype device has to be in there some where.");
    node->AddChoice(EChoice("Attack")).callback = [] { return RetiredQuest::StartBattle(); };
    node->AddChoice(EChoice("Wait")).callback = []() -> NodePtr {
        // Marks with this class's ID, so coming back meets the hideout again rather than the first
        // camp.
        RetiredQuest::MarkLocation(SMControl::GetCurrentLocationIndex(), ID);
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase2::BattleWon() {
    auto node = ENode::QN(
        "Upon closer inspection, this seems to be the the task force's main operational base. ");
    node->AddText(
        "You notice that for an alliance taks-force, There seems to be a lot non standard issue "
        "gear. They must be getting desperate to have to scavege gear from other source");
    node->AddText(
        std::string("You men found the prototype device you are aftering. You have also come "
                    "across some encrypted yx-datapad.") +
        "\n\nNo doubt the federation would gladly pay for whatever intel contain in the datapad.");
    node->AddText("Time to get back to the federation");
    // The hand-in is marked when this page's callback runs, not when the battle is won. The
    // datapad isn't recorded here: that happens if the player gives it up at the hand-in.
    node->callback = []() -> NodePtr {
        Quest_Plot_TracingFedAttacker::SetupHandIn();
        return nullptr;
    };
    return node;
}

Encounter::NodePtr Quest_Plot_TracingFedAttacker_Phase2::BattleLost() {
    auto node =
        ENode::QN("You quickly retreat from the battle.\n\nPerhaps you can try again later");
    node->callback = []() -> NodePtr {
        RetiredQuest::MarkLocation(SMControl::GetCurrentLocationIndex(), ID);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
