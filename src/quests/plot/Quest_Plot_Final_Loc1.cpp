/*
 * Plays out the final plot encounter as a chain of dialogue pages. Each page comes from its own
 * function and carries a callback or choices that build the next page only when the player moves
 * on, so the path taken lives in the links between pages and not in a stored state. Two battles
 * interrupt the chain: StartBattle is given a pair of ids, and BattleCallback turns the id that
 * comes back into the page that resumes the story. The two openings of Ridora's conversation merge
 * before Westman arrives, and the closing pages go through Ending, which reports a side and a
 * result to QuestManager.
 */
#include "quests/plot/Quest_Plot_Final_Loc1.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/framework/Contract.h"
#include "quests/framework/QuestManager.h"

namespace Korvane {

namespace {

using NodePtr = Quest_Plot_Final_Loc1::NodePtr;

// Ridora speaks from the left, Westman from the right.
NodePtr RidoraPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetRidora(), 0);
}
NodePtr WestmanPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetWest(), 1);
}

// A page whose continue control opens next.
NodePtr Then(NodePtr node, NodePtr (*next)()) {
    // The function pointer is copied into the callback, so the next page is not built until the
    // player continues. Page functions passed here must be static and take no arguments, because a
    // non-static member function does not convert to this pointer type.
    node->callback = [next] { return next(); };
    return node;
}
// A page with one choice.
NodePtr Choice(NodePtr node, const std::string& label, NodePtr (*next)()) {
    // The callback is set on what AddChoice returns, not on the temporary EChoice, which is gone
    // when the statement ends.
    node->AddChoice(EChoice(label)).callback = [next] { return next(); };
    return node;
}
// A page whose continue control ends the campaign.
NodePtr Ending(NodePtr node, bool side, bool win) {
    // The flags are copied, and EndGameRoutine waits for the player to continue, so the closing
    // text can be read first. The pairs in use are false/false for a lost assault, false/true for
    // helping Westman, true/true for defending Ridora and true/false for failing to. No page
    // follows, hence the null node.
    node->callback = [side, win]() -> NodePtr {
        QuestManager::EndGameRoutine(side, win);
        return nullptr;
    };
    return node;
}

// A run of blanks, typed out by the rolling text as a pause.
std::string Pause(std::size_t blanks) {
    return std::string(blanks, ' ');
}

}  // namespace

// ---- Approach and assault ----------------------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::GetFirstNode(const std::string& /*ref_str*/) {
    text =
        "Following the coordinates, you find the Syndicate compound: a heavily guarded "
        "underground complex with no cover anywhere on the approach. There is no way to get "
        "near without being spotted.\n\nThis will have to be a head-on assault." +
        Korvane_UI::UIText::HighlightTextI("\nWarning: Once you proceed, there's no turning back.");
    NodePtr node = ENode::QN(text);
    // Attack is static, so the callback captures nothing and does not rely on this encounter
    // object when the player finally chooses.
    node->AddChoice(EChoice("Attack")).callback = [] { return Attack(); };
    node->AddChoice(Contract::WaitChoice(ID));
    return node;
}

NodePtr Quest_Plot_Final_Loc1::Attack() {
    NodePtr node = ENode::QN(
        "Your squad approaches, ready for a fight, and is soon spotted. The whole compound goes "
        "on alert as hostiles converge on your position.\n\nTime to fight!");
    node->callback = [] {
        // The leading 0 and 1 are the ids that BattleCallback maps to BattleWon and BattleLost.
        // They must differ from the 2 and 3 used in SideWithRidora, because one switch serves both
        // battles and has only the id to tell them apart.
        return ENode::StartBattle(0, 1, _Fac::Syndicate, 1.35f, {1.0f, 0.0f, 1.0f, 1.0f}, 0, -1.0f);
    };
    return node;
}

NodePtr Quest_Plot_Final_Loc1::BattleCallback(std::int32_t callbackID) {
    // These ids are matched by hand with the StartBattle calls and nothing checks them at compile
    // time, so a changed pair needs its cases changed too. An unknown id gives a null node instead
    // of being taken for a win or a loss.
    switch (callbackID) {
        case 0:
            return BattleWon();
        case 1:
            return BattleLost();
        case 2:
            return BattleWon2();
        case 3:
            return BattleLost2();
        default:
            return nullptr;
    }
}

NodePtr Quest_Plot_Final_Loc1::BattleLost() {
    // A false side does not mean that Westman was helped, since that choice has not come up yet.
    // Only the win flag separates this ending from the one in SideWithWestman2.
    return Ending(ENode::QN("The Syndicate's defence was merciless, and your whole squad was "
                            "wiped out.\n\nThis is where your journey ended. "),
                  false, false);
}

NodePtr Quest_Plot_Final_Loc1::BattleWon() {
    return PostBattle1_Node();
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Node() {
    NodePtr node = ENode::QN(
        "All hostile units are neutralised. After a moment of silence, a transmission comes in "
        "from the compound.\n\nIt's Ridora.");
    node->callback = [] {
        // The faction is looked up when the player continues, not when the page is built. It
        // selects one of two four-page openings, and both of them lead on to PostBattle1_Fac5.
        return QuestManager::HasJoinFaction() ? PostBattle1_Fac1() : PostBattle1_Syn1();
    };
    return node;
}

// ---- Ridora and a company with a side ----------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Fac1() {
    return Choice(RidoraPage("This is Rose Ridora. By straying into my compound and killing my "
                             "men, you have signed your own death sentence.\n\nWho the hell are "
                             "you, and what do you want?"),
                  "State that you are here to take her in", &PostBattle1_Fac2);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Fac2() {
    return Choice(RidoraPage("So I am a wanted woman now. And what is my crime?"),
                  "Accuse her of her scheme", &PostBattle1_Fac3);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Fac3() {
    return Then(ENode::QN("Ridora pauses, lost in her own thoughts for a moment."),
                &PostBattle1_Fac4);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Fac4() {
    // The pauses grow the page by 56 + 46 + 60 = 162 blanks, all of them part of the text itself,
    // so trimming or collapsing spaces would remove the hesitation.
    return Choice(
        RidoraPage("I see..." + Pause(56) + "\n\nInteresting..." + Pause(46) + "\n\n..." +
                   Pause(60) +
                   "\n\nI understand your position, but this is all a misunderstanding. The "
                   "person you are looking for is not me. So here is my deal: I would rather not "
                   "hand myself in now. Let me go, and I will personally find the one "
                   "responsible."),
        "Demand her to surrender", &PostBattle1_Fac5);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Fac5() {
    // PostBattle1_Fac4 and PostBattle1_Syn4 both link here, so the wording has to suit a company
    // with a side as well as one without.
    NodePtr node = RidoraPage(
        "That is not going to happen. A person in my position cannot simply hand herself "
        "in.\n\nYou can let me go and get your answer later, or kill me now and let the real "
        "culprit walk. Your choice.");
    // Both answers open the same page and neither is recorded. The later pages take no arguments
    // and cannot tell which was picked; the choice that counts comes in Showdown6.
    node->AddChoice(EChoice("Kill her")).callback = [] { return WestmanShowUp(); };
    node->AddChoice(EChoice("Let her go")).callback = [] { return WestmanShowUp(); };
    return node;
}

// ---- Ridora and a company without a side -------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Syn1() {
    return Choice(RidoraPage("My friend! I did not expect to see you here. You must forgive my "
                             "security, you did come uninvited.\n\nTo what do I owe this "
                             "pleasure?"),
                  "State that you are here to take her in", &PostBattle1_Syn2);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Syn2() {
    return Choice(RidoraPage("So I am a wanted woman now. And what is my crime?"),
                  "Accuse her of her scheme", &PostBattle1_Syn3);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Syn3() {
    return Then(ENode::QN("Ridora pauses, lost in her own thoughts for a moment."),
                &PostBattle1_Syn4);
}

NodePtr Quest_Plot_Final_Loc1::PostBattle1_Syn4() {
    // Uses the same first two pauses as PostBattle1_Fac4 but not the third, so 56 + 46 = 102
    // blanks. There is no fifth page of this branch: the demand to surrender crosses over to the
    // shared one.
    return Choice(RidoraPage("I see..." + Pause(56) + "\n\nInteresting..." + Pause(46) +
                             "\n\nI have to deny that. You helped me recover the warheads "
                             "yourself. Had I started the attack, I could simply have had the "
                             "warheads sent to me."),
                  "Demand her to surrender", &PostBattle1_Fac5);
}

// ---- The showdown ------------------------------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::WestmanShowUp() {
    // From here to Showdown6 the pages follow one another without a choice. To insert a page,
    // point its predecessor at the new function and the new function at the old successor, or the
    // pages after it are cut off.
    return Then(ENode::QN("Before you can announce your decision, another unidentified "
                          "squadron shows up on your screen, and a voice comes over the "
                          "comm.\n\nIt's Westman."),
                &Showdown1);
}

NodePtr Quest_Plot_Final_Loc1::Showdown1() {
    return Then(RidoraPage("Westman..." + Pause(18) + "\n\nWhy of course..." + Pause(32) +
                           "\n\nNow I know who the real mastermind is."),
                &Showdown2);
}

NodePtr Quest_Plot_Final_Loc1::Showdown2() {
    return Then(WestmanPage("Sorry for being late to the party. I was hoping to help with the "
                            "assault, but you did not need it, so I am just in time for the "
                            "finale.\n\nGo ahead and finish this. If you don't, I will."),
                &Showdown3);
}

NodePtr Quest_Plot_Final_Loc1::Showdown3() {
    return Then(RidoraPage("You traitor! I trusted you. I made you what you are!"), &Showdown4);
}

NodePtr Quest_Plot_Final_Loc1::Showdown4() {
    return Then(ENode::QN("Ridora turns to you."), &Showdown5);
}

NodePtr Quest_Plot_Final_Loc1::Showdown5() {
    return Then(RidoraPage("Westman is behind all of this. He meant to overthrow me, and his "
                           "presence here proves he came to make sure you finish me.\n\nHelp "
                           "me, and I will help you get to the bottom of it."),
                &Showdown6);
}

NodePtr Quest_Plot_Final_Loc1::Showdown6() {
    NodePtr node = WestmanPage(
        "You don't believe her, do you? Someone in her position does not let a transgression "
        "like this go unpunished.\n\nIf you let her go, we are both dead men.");
    // This choice decides the ending. Westman's path reaches a victory without another fight,
    // while Ridora's adds a battle that can still be lost.
    node->AddChoice(EChoice("Help Westman")).callback = [] { return SideWithWestman(); };
    node->AddChoice(EChoice("Help Ridora")).callback = [] { return SideWithRidora(); };
    return node;
}

// ---- Westman's side ----------------------------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::SideWithWestman() {
    return Then(ENode::QN("Ignoring Ridora's plea, you fire volley after volley into the "
                          "compound until it blows up.\n\nNo one survives the blast."),
                &SideWithWestman2);
}

NodePtr Quest_Plot_Final_Loc1::SideWithWestman2() {
    // Only the Federation is named for itself: a company without a side reports to the
    // Alliance.
    const std::string side = QuestManager::HasJoinFederation() ? "Federation" : "Alliance";
    // The string side only fills in the name, as in "report back to The Federation". It is
    // unrelated to the side flag of Ending, which is the false passed below, followed by true for
    // the win.
    return Ending(
        WestmanPage("Now we can get back to stopping this war. " +
                    std::string("Take this datapad with you and report back to The ") + side +
                    ". " +
                    "It will convince them that Ridora, not the Syndicate, is at fault. I will "
                    "use my influence to smooth things over.\n\nWith a bit of luck, all will be "
                    "fine."),
        false, true);
}

// ---- Ridora's side -----------------------------------------------------------------------------

NodePtr Quest_Plot_Final_Loc1::SideWithRidora() {
    NodePtr node = WestmanPage(
        "Then you have forced my hand. I hoped it would not come to this.\n\nA shame. We could "
        "have achieved so much together.");
    node->AddChoice(EChoice("Defend Ridora")).callback = [] {
        // Ids 2 and 3 send the result to BattleWon2 and BattleLost2. Reusing 0 here would take a
        // victory back to PostBattle1_Node and start Ridora's conversation over again.
        return ENode::StartBattle(2, 3, _Fac::Syndicate, 1.35f, {1.0f, 0.0f, 0.0f, 0.5f}, 0, -1.0f);
    };
    return node;
}

NodePtr Quest_Plot_Final_Loc1::BattleWon2() {
    // Unlike BattleWon, which carries the story on, a win in this battle closes the campaign, with
    // the side flag true because the player chose Ridora.
    return Ending(RidoraPage("I am glad you see things my way. " +
                             std::string("You can take this datapad and report back to your "
                                         "Federation/Alliance. ") +
                             "It will keep them content for now.\n\nI will get to the bottom of "
                             "this and give everyone an explanation. You have my word."),
                  true, true);
}

NodePtr Quest_Plot_Final_Loc1::BattleLost2() {
    // Keeps the side flag of BattleWon2, since the player still stood with Ridora; only the win
    // flag differs.
    return Ending(ENode::QN("Westman was merciless, and your whole squad was wiped out.\n\nThis is "
                            "where your journey ended. "),
                  true, false);
}

}  // namespace Korvane
