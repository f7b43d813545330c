/*
 * Plays the hand-in as one fixed line of five pages, with no branch and no battle. Each page
 * builds the next from its callback or its single choice, and the static methods need no encounter
 * object for that. The quest's phase is not touched during the talk; closing the last page calls
 * CheckCompletion, which completes the quest.
 */
#include "quests/plot/Quest_Plot_Warheads_Loc3.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Warheads.h"

namespace Korvane {

Quest_Plot_Warheads_Loc3::NodePtr Quest_Plot_Warheads_Loc3::GetFirstNode(
    const std::string& /*ref_str*/) {
    text = "You return the warheads and report everything you found at the second hideout. The " +
           Quest::GetFac1Name() + " officer is visibly shocked.";
    NodePtr node = ENode::QN(text);
    node->callback = [] { return NextNode1(); };
    return node;
}

Quest_Plot_Warheads_Loc3::NodePtr Quest_Plot_Warheads_Loc3::NextNode1() {
    const std::string page = "A covert " + Quest::GetFac2Name() +
                             " base, right here under our noses!" + std::string(23, ' ') +
                             "\n\nWe have to get to the bottom of this.";
    NodePtr node = ENode::QN(page, Quest::GetFacPortrait(), 0);
    node->callback = [] { return NextNode2(); };
    return node;
}

Quest_Plot_Warheads_Loc3::NodePtr Quest_Plot_Warheads_Loc3::NextNode2() {
    const bool alliance = QuestManager::HasJoinAlliance();
    // The pronouns follow the officer of the joined side: for the Alliance the page reads "She
    // stops for a moment, lost in her own thoughts." The first piece has to be a std::string,
    // since two plain character pointers cannot be joined with +.
    const std::string page = std::string(alliance ? "She" : "He") +
                             " stops for a moment, lost in " + (alliance ? "her" : "his") +
                             " own thoughts.";
    NodePtr node = ENode::QN(page);
    node->callback = [] { return NextNode3(); };
    return node;
}

Quest_Plot_Warheads_Loc3::NodePtr Quest_Plot_Warheads_Loc3::NextNode3() {
    const std::string page =
        "At least we got the warheads back, thanks to you.\n\nYour job is done for now, "
        "Captain.";
    NodePtr node = ENode::QN(page, Quest::GetFacPortrait(), 0);
    // Handing in the datapad is the only choice, so the talk goes on to NextNode4, the page whose
    // closing completes the quest.
    node->AddChoice(EChoice("Hand in the datapad")).callback = [] { return NextNode4(); };
    return node;
}

Quest_Plot_Warheads_Loc3::NodePtr Quest_Plot_Warheads_Loc3::NextNode4() {
    // The promise of extra pay stays the officer's word: the quest pays its reward alone.
    const std::string page =
        "This is from the base? Encrypted, of course. I'll have our technicians find out "
        "what the " +
        Quest::GetFac2Name() +
        " are up to, and you will be paid extra for it.\n\nThat will be all for now. Until "
        "next time, Captain.";
    NodePtr node = ENode::QN(page, Quest::GetFacPortrait(), 0);
    node->callback = []() -> NodePtr {
        Quest_Plot_Warheads::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
