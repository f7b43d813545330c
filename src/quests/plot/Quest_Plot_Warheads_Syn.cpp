/*
 * Drives a quest through three phases held in objective1: the first hideout, the second hideout
 * and the hand-in. The briefing is a chain of static page builders, linked by callbacks that build
 * the next page when the player moves on. After that the location encounters push the quest
 * forward by calling CompletePhase1, CompletePhase2 and CheckCompletion, in that order. The phase
 * number doubles as the id of the encounter to mark, and the marking itself is left to
 * Quest_Plot_Warheads. The faction index is kept twice, in fac for the first battle and in
 * objective2 for the progress cache, and the two must stay equal.
 */
#include "quests/plot/Quest_Plot_Warheads_Syn.h"

#include "encounters/BattleGenerator.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/plot/Quest_Plot_Warheads.h"
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc1.h"
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc2.h"
#include "quests/plot/Quest_Plot_Warheads_Syn_Loc3.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

// Holds this value until StartObjectives or SetProgressCache2 writes another. The reset below
// repeats it, so change both together.
std::int32_t Quest_Plot_Warheads_Syn::fac = 4;

KORVANE_REGISTER_RESET(Quest_Plot_Warheads_Syn) {
    // fac is static and outlives any one quest object, so without this a reset would leave the
    // last quest's faction behind.
    Quest_Plot_Warheads_Syn::fac = 4;
}

namespace {

// Every page of the briefing is Ridora's.
Quest::NodePtr RidoraPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetRidora(), 0);
}

}  // namespace

// ---- Phases: the faction variant's rules -------------------------------------------------------

void Quest_Plot_Warheads_Syn::CompletePhase1() {
    objective1 = 1;
    // The 1 is the id PopulateEncounterList gives Loc2, so the second hideout is the place that
    // gets marked.
    Quest_Plot_Warheads::MarkAnyLocation(1);
}

// Called when the last page after the second battle closes. The phase becomes 2, which switches
// the objective text to the delivery, and the depot, encounter id 2, gets its mark.
void Quest_Plot_Warheads_Syn::CompletePhase2() {
    objective1 = 2;
    Quest_Plot_Warheads::MarkWesternmostLocation(2);
}

void Quest_Plot_Warheads_Syn::CheckCompletion() {
    CompleteNow();
}

// ---- Registry answers --------------------------------------------------------------------------

Quest::SpritePtr Quest_Plot_Warheads_Syn::GetIcon() {
    // The Quest:: qualifier is needed: an unqualified call would pick this override again and
    // recurse without end.
    return Quest::GetIcon();
}

std::string Quest_Plot_Warheads_Syn::GetName() {
    return "Stolen Warhead";
}

std::string Quest_Plot_Warheads_Syn::GetFaction() {
    return "Undisclosed";
}

std::string Quest_Plot_Warheads_Syn::GetDesp() {
    return "A major incident has devastated an Alliance's colony. You are needed to deal with "
           "the aftermath.";
}

std::string Quest_Plot_Warheads_Syn::GetObjectiveDesp() {
    // Phases 0 and 1 share one text, since the player is still searching after the first camp
    // turns out to be empty; phase 2 gets the delivery text.
    if (objective1 <= 1) return "Track down and retrieve the stolen warheads";
    return "Deliver the warheads to the Syndicate depot on the marked location on Starmap";
}

std::int32_t Quest_Plot_Warheads_Syn::GetRewardCreditsEX() {
    return 0;
}

std::int32_t Quest_Plot_Warheads_Syn::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Plot_Warheads_Syn::GetLocCountV() {
    return 2;
}
std::int32_t Quest_Plot_Warheads_Syn::GetPOICount() {
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_Warheads_Syn::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_Warheads_Syn::GetCivilianCount() {
    // Drawn on each call, so two calls can differ; a caller that needs a steady number has to keep
    // the first answer.
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_Warheads_Syn::GetDistressCount() {
    return 1;
}

std::int32_t Quest_Plot_Warheads_Syn::GetProgressCache1() {
    return objective1;
}
std::int32_t Quest_Plot_Warheads_Syn::GetProgressCache2() {
    return objective2;
}
void Quest_Plot_Warheads_Syn::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}
// Writes both copies of the faction index. Setting objective2 alone would leave GetFac, which the
// first hideout reads for its battle, on the old value.
void Quest_Plot_Warheads_Syn::SetProgressCache2(std::int32_t val) {
    objective2 = val;
    fac = val;
}

// ---- Launch and the sector ---------------------------------------------------------------------

Contract::Targets Quest_Plot_Warheads_Syn::GetTargets() {
    return {{}, 1};
}

// Starts from phase 0 and fetches the faction index a single time. Copying it to objective2 is
// what lets GetProgressCache2 hand it out and SetProgressCache2 put it back later.
void Quest_Plot_Warheads_Syn::StartObjectives() {
    objective1 = 0;
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
    objective2 = fac;
}

void Quest_Plot_Warheads_Syn::PopulateEncounterList() {
    // The ids 0, 1 and 2 equal both the list positions and the phases in which the places matter.
    // CompletePhase1 and CompletePhase2 mark by these numbers, so a reordered or inserted
    // encounter means changing them as well.
    encounterList = {std::make_shared<Quest_Plot_Warheads_Syn_Loc1>(0),
                     std::make_shared<Quest_Plot_Warheads_Syn_Loc2>(1),
                     std::make_shared<Quest_Plot_Warheads_Syn_Loc3>(2)};
}

// Ignores its argument and asks the base with 1. On a positive answer the mark for the current
// phase is set again from objective1. The result is 0 either way, so the caller can't tell from it
// whether the base found anything.
std::int32_t Quest_Plot_Warheads_Syn::Verify(std::int32_t /*tgtValue*/) {
    if (Quest::Verify(1) > 0) Quest_Plot_Warheads::RemarkByPhase(objective1);
    return 0;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::CompleteEnc(std::int32_t /*nodeID*/) {
    // The cutscene is chosen before the completion, so CompleteQuest already runs with it in
    // place.
    SetCutscene(2);
    CompleteQuest(true);
    return nullptr;
}

// ---- Ridora's briefing -------------------------------------------------------------------------

Quest::NodePtr Quest_Plot_Warheads_Syn::GetInitNode() {
    NodePtr node = RidoraPage(
        "Captain. We have not met in person, but I am sure you have heard of me. My name is Rose "
        "Ridora.");
    // The callback is set on the reference AddChoice returns, so it lands on the choice held by
    // the page. It captures nothing because the following pages are static.
    node->AddChoice(EChoice("The Rose Ridora? Head of the syndicate?")).callback = [] {
        return SecondNode();
    };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::SecondNode() {
    NodePtr node = RidoraPage(
        "Something like that.\n\nI know you have done some work with Westman. He always picks "
        "good men, so you must be good. Which is why I need you.");
    node->AddChoice(EChoice("Go on...")).callback = [] { return ThirdNode(); };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::ThirdNode() {
    NodePtr node = RidoraPage(
        "You must have heard the news of Veradine-Prime. An assault team raided an Alliance "
        "military storage facility there and detonated an Armageddon warhead. My source tells "
        "me the raiders also got away with several more of them.\n\n"
        "Imagine the damage, and the panic. I have learned where they are, and it would be "
        "irresponsible of me to let them fall into the wrong hands. There is a big reward for "
        "whoever recovers them.");
    node->AddChoice(EChoice("Armageddon warhead?")).callback = [] { return ArmageddonWarhead(); };
    return node;
}

// The briefing forks here and joins again in WhereIsIt: one choice goes there directly, the other
// by way of WhyAfteringIt. Each route passes its own opening words.
Quest::NodePtr Quest_Plot_Warheads_Syn::ArmageddonWarhead() {
    NodePtr node = RidoraPage(
        "A vicious weapon the Alliance developed recently, as insurance against the Federation. "
        "More destructive than any weapon known.\n\n"
        "Frankly, I am surprised they did not guard it better.");
    node->AddChoice(EChoice("So why are you aftering the warheads?")).callback = [] {
        return WhyAfteringIt();
    };
    node->AddChoice(EChoice("Where's the warhead then")).callback = [] {
        return WhereIsIt("Very eager to get to work, are we? ");
    };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::WhyAfteringIt() {
    NodePtr node = RidoraPage(
        "Call me a concerned citizen. I want those warheads away from the madmen who stole "
        "them.\n\nThere will be a reward, and I trust you will find a way.");
    // Set on the page itself and not on a choice, so the page leads on without offering an answer.
    node->callback = [] { return WhereIsIt("Anyway, "); };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::WhereIsIt(const std::string& txt) {
    NodePtr node = RidoraPage(
        txt +
        "I have marked the assault team's last known location on your star map. Recover the "
        "warheads and bring them back to me.\n\nI will see to it that they are returned, and "
        "better guarded this time. And you will get your reward.");
    node->AddChoice(EChoice("Got it")).callback = [] { return FourthNode(); };
    return node;
}

Quest::NodePtr Quest_Plot_Warheads_Syn::FourthNode() {
    // Neither a choice nor a callback is attached, so the chain of briefing pages ends here.
    return RidoraPage("Excellent. I eagerly await your good news.");
}

}  // namespace Korvane
