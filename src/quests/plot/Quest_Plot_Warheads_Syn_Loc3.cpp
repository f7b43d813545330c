/*
 * Ends the quest at the depot and sets up a later scene with the Alliance. The hand-in page leads
 * to Ridora's thanks; building that second page starts a background routine, and leaving it
 * completes the quest. The routine waits an hour of game time and then opens a chain of four
 * Alliance pages, the last of which pays for the datapad. Those pages are static and capture
 * nothing, so they need no encounter object to be alive by then.
 */
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc3.h"

#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"

namespace Korvane {

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You hand the warheads over to the Syndicate at the depot. Ridora is there in person, "
        "and she is clearly pleased.";
    NodePtr node = ENode::QN(text);
    node->callback = [] { return NextNode1(); };
    return node;
}

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::NextNode1() {
    // Started as the page is built, so the hour is already running while the player reads. Each
    // call starts another routine, and with it another payment, so this page must be built once
    // per hand-in.
    MainControl::RunRoutine(AllianceContact());
    NodePtr node = ENode::QN(
        "Now I see why Westman thinks so highly of you.\n\nDon't worry, I will return the "
        "warheads to the Alliance. In time.",
        PortraitDB::GetRidora(), 0);
    node->callback = []() -> NodePtr {
        Quest_Plot_Warheads_Syn::CheckCompletion();
        return nullptr;
    };
    return node;
}

engine::Routine Quest_Plot_Warheads_Syn_Loc3::AllianceContact() {
    // The wait runs as a routine of its own and the handle is awaited, which suspends this
    // coroutine without blocking the game. The Alliance page is built after the wait has ended.
    const engine::RoutineHandle wait = MainControl::RunRoutine(TimeControl::WaitForHours(1));
    co_await wait;
    EncManager::OnQuestEncounter(Alliance());
}

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::Alliance() {
    NodePtr node = ENode::QN("You receive a transmission from the Alliance.");
    node->callback = [] { return Alliance2(); };
    return node;
}

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::Alliance2() {
    NodePtr node = ENode::QN(
        "Captain. The Syndicate has informed us that they took our stolen warhead back from the "
        "Federation, and we know it was you who got the warheads into Syndicate hands.\n\n"
        "More pressing is that the Federation has a covert base in Alliance territory. We want "
        "every piece of information you have, and we will pay for it.",
        PortraitDB::GetAlliance(), 0);
    // The single choice offered, so the talk leads on to the payment.
    node->AddChoice(EChoice("Cooperate")).callback = [] { return Alliance3(); };
    return node;
}

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::Alliance3() {
    NodePtr node = ENode::QN(
        "You tell them everything you know, and hand over the encrypted datapad from the covert "
        "Federation base.");
    node->callback = [] { return Alliance4(); };
    return node;
}

Quest_Plot_Warheads_Syn_Loc3::NodePtr Quest_Plot_Warheads_Syn_Loc3::Alliance4() {
    NodePtr node = ENode::QN(
        "Thank you for your cooperation. Once it is cracked, the datapad should hold valuable "
        "information. Please accept these credits." +
        std::string("\n\nYou have gained ") +
        Korvane_UI::UIText::WrapTextGain(std::to_string(kDatapadCredits) + " credits") + "!");
    // Paid on leaving the page, so building it alone gives nothing.
    node->callback = []() -> NodePtr {
        RscControl::GainCredits(kDatapadCredits);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
