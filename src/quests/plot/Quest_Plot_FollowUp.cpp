/*
 * Supplies the quest's answers about itself, its briefing, its single destination and its debrief.
 * The briefing runs from GetInitNode through NextNode to WhatToLookFor, and each page looks up the
 * faction names it needs when it is built. Play then passes to the encounter made in
 * PopulateEncounterList, whose last page calls CheckCompletion. CompleteEnc builds the debrief,
 * and only continuing from that page calls CompleteQuest.
 */
#include "quests/plot/Quest_Plot_FollowUp.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "quests/plot/Quest_Plot_FollowUp_Dest.h"

#include <memory>

namespace Korvane {

namespace {

// The briefing is the side's liaison's.
Quest::NodePtr LiaisonPage(const std::string& text) {
    // The portrait is fetched as each page is built, so the static briefing pages need no quest
    // object to show their speaker.
    return ENode::QN(text, Quest::GetFacPortrait(), 0);
}

}  // namespace

void Quest_Plot_FollowUp::CheckCompletion() {
    // Nothing is tested here: the call itself is the signal that the destination's conversation is
    // over, so it must not be made before then.
    CompleteNow();
}

// ---- Registry answers --------------------------------------------------------------------------

std::string Quest_Plot_FollowUp::GetName() {
    return "Covert Reconnaissance";
}

std::string Quest_Plot_FollowUp::GetFaction() {
    return GetFac1Name();
}

std::string Quest_Plot_FollowUp::GetDesp() {
    return "Confidential. You will be briefed further once you accepted the contract.";
}

std::string Quest_Plot_FollowUp::GetObjectiveDesp() {
    return "Investigate the marked location in starmap for any unusual activities";
}

std::int32_t Quest_Plot_FollowUp::GetRewardCreditsEX() {
    return 0;
}

std::int32_t Quest_Plot_FollowUp::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Plot_FollowUp::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_FollowUp::GetPOICount() {
    // Drawn again on each call, so two calls may give different counts; a caller that needs a
    // stable number has to keep the first one.
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_FollowUp::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_FollowUp::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_FollowUp::GetDistressCount() {
    return 1;
}

std::int32_t Quest_Plot_FollowUp::GetProgressCache1() {
    return objective1;
}
void Quest_Plot_FollowUp::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

// ---- Launch and the sector ---------------------------------------------------------------------

Contract::Targets Quest_Plot_FollowUp::GetTargets() {
    return {{}, 1};
}

void Quest_Plot_FollowUp::StartObjectives() {
    // This overwrites objective1, so a value restored through SetProgressCache1 survives only if
    // the objectives are not started after it.
    objective1 = 0;
}

void Quest_Plot_FollowUp::PopulateEncounterList() {
    // Assigning replaces the whole list, so a repeated call still leaves one destination and not
    // two. The 0 passed to the encounter equals its position in the list.
    encounterList = {std::make_shared<Quest_Plot_FollowUp_Dest>(0)};
}

// ---- Briefing ----------------------------------------------------------------------------------

Quest::NodePtr Quest_Plot_FollowUp::GetInitNode() {
    const std::string side = GetFac1Name();
    const std::string rival = GetFac2Name();
    text = "Captain, what I'm about to disclose is a " + side + " military secret.\n\n" +
           "Thanks to your intel we have managed to learn a great deal." +
           "We have also cracked the encrypted datapad you recovered from the " + rival +
           " base. " + "There's more than the " + rival + " at work here.\n\n" +
           "The task force that attacked Veradine-Prime was taking from order outside the ranks "
           "of the " +
           rival + ". " + "We have traced their source of the communication back to a remote " +
           "mining outpost in " + rival + " space. ";
    NodePtr node = LiaisonPage(text);
    node->callback = [] { return NextNode(); };
    return node;
}

Quest::NodePtr Quest_Plot_FollowUp::NextNode() {
    NodePtr node = LiaisonPage(
        "We need you to investigate the site and find out who issued the order.\n\nThe " +
        GetFac2Name() + " will attack our units on sight. " +
        "Your squad draws less attention, and has a better chance of getting the job done.");
    node->AddChoice(EChoice("Any idea what to look for?")).callback = [] {
        return WhatToLookFor();
    };
    node->AddChoice(EChoice("Very well")).callback = [] { return WhatToLookFor(); };
    return node;
}

Quest::NodePtr Quest_Plot_FollowUp::WhatToLookFor() {
    // Neither a callback nor a choice is set, so the chain of briefing pages stops here.
    return LiaisonPage("Our intel suggests the orders to the " + GetFac2Name() +
                       " task force comes from a secured comm device. " +
                       "So whoever issued the order had to be there in person.\n\n"
                       "Find out who operates the site, and who has been in and out of it.");
}

// ---- Debrief and completion --------------------------------------------------------------------

Quest::NodePtr Quest_Plot_FollowUp::CompleteEnc(std::int32_t /*nodeID*/) {
    // Takes effect while the debrief is being built, before the player has read it; completion
    // itself waits for the callback below.
    SetCutscene(3);
    const std::string side = GetFac1Name();
    text = "You report back to " + side + " HQ with what you have found.\n\n" +
           "It seems that Westman has worked his magic. " + "The " + side +
           " seems content with the lack of new info despite the promising lead.\n\n" +
           "They even consider the contract fulfilled and agree to pay you in full.";
    NodePtr node = ENode::QN(text);
    // The callback holds only a weak reference, so an open page does not keep the quest alive. If
    // the quest is gone by the time the player continues, lock gives null and the page closes
    // without completing anything. A raw this would dangle in that case.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(true);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
