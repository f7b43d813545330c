/*
 * Supplies the campaign's last plot quest: its registry answers, sector counts, single encounter,
 * the faction briefing and Westman's follow-up conversation. GetInitNode picks a side and its
 * portrait, and the pages then link to one another through callbacks that run when the player
 * moves on. The closing briefing page starts a routine that waits two game hours and then hands
 * Westman's first page to EncManager. Both conversations write their wording to the shared member
 * text, and the briefing also keeps flags for questions already asked.
 */
#include "quests/plot/Quest_Plot_Final.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "quests/plot/Quest_Plot_Final_Loc1.h"

#include "platform/Log.h"

#include <memory>

namespace Korvane {

namespace {

using PageOf = Quest::NodePtr (Quest_Plot_Final::*)();

// A choice's continuation: the page of the quest object, if it still exists.
EChoice::Callback To(const std::weak_ptr<Quest>& self, PageOf page) {
    // Captures the weak pointer, so a page left open does not keep its quest alive. The registry
    // can be rebuilt while a node still exists; the callback then finds no quest and answers null.
    return [self, page]() -> Quest::NodePtr {
        // The cast is unchecked, so self must point to a Quest_Plot_Final. The locked pointer also
        // holds the quest alive while the page is being built.
        auto quest = std::static_pointer_cast<Quest_Plot_Final>(self.lock());
        return quest ? ((*quest).*page)() : nullptr;
    };
}

// Takes Westman's portrait directly and leaves the member portrait alone, so the faction's
// portrait survives this conversation. Unlike Page, it does not store the wording: callers set
// text first.
Quest::NodePtr WestmanPage(const std::string& text) {
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

}  // namespace

// ---- Registry answers --------------------------------------------------------------------------

std::string Quest_Plot_Final::GetName() {
    return "Show Down";
}

std::string Quest_Plot_Final::GetFaction() {
    return GetFac1Name();
}

std::string Quest_Plot_Final::GetDesp() {
    return "Based on the info you uncovered. " + GetFac1Name() +
           " is looking to bring in the head of the syndicate. ";
}

std::string Quest_Plot_Final::GetObjectiveDesp() {
    return "Storm the marked syndicate compound in the starmap and apprehend their leader. ";
}

std::int32_t Quest_Plot_Final::GetRewardCreditsEX() {
    return 0;
}

std::int32_t Quest_Plot_Final::GetLocCountH() {
    return 6;
}
std::int32_t Quest_Plot_Final::GetLocCountV() {
    return 3;
}
std::int32_t Quest_Plot_Final::GetPOICount() {
    // Drawn anew on each call, so two calls may differ; a caller that needs one stable count has
    // to keep the result. The same goes for the civilian count below.
    return RandRange(2, 3);
}
std::int32_t Quest_Plot_Final::GetHostileCount() {
    return 1;
}
std::int32_t Quest_Plot_Final::GetCivilianCount() {
    return RandRange(5, 7);
}
std::int32_t Quest_Plot_Final::GetDistressCount() {
    return 1;
}

std::int32_t Quest_Plot_Final::GetProgressCache1() {
    return objective1;
}
// Overwrites objective1 as given, with no range check. StartObjectives sets the same field to 0,
// so a restored value must be written after it, not before.
void Quest_Plot_Final::SetProgressCache1(std::int32_t val) {
    objective1 = val;
}

// ---- Launch and the sector ---------------------------------------------------------------------

Contract::Targets Quest_Plot_Final::GetTargets() {
    return {{}, 1};
}

void Quest_Plot_Final::StartObjectives() {
    objective1 = 0;
}

void Quest_Plot_Final::PopulateEncounterList() {
    // Assigns the whole list instead of appending, so a repeated call still leaves one entry, but
    // with a newly built encounter in place of the old one.
    encounterList = {std::make_shared<Quest_Plot_Final_Loc1>(0)};
}

// ---- Briefing ----------------------------------------------------------------------------------

Quest::NodePtr Quest_Plot_Final::Page(const std::string& page) {
    text = page;
    return ENode::QN(text, portrait, 0);
}

Quest::NodePtr Quest_Plot_Final::GetInitNode() {
    // The side is tested once, for the Federation; any other answer, having joined no side
    // included, takes the Alliance branch. Portrait and first page come from the same test, so
    // they agree.
    const bool federation = QuestManager::HasJoinFederation();
    portrait = federation ? PortraitDB::GetFederation() : PortraitDB::GetAlliance();
    return federation ? InitNode_Fed_1() : InitNode_All_1();
}

// Adds the briefing menu to a page, leaving out questions already asked. With both flags false
// there are three choices; after the war question two remain, reinforcement and "Very well"; after
// both questions only "Very well" is left.
Quest::NodePtr Quest_Plot_Final::ConstructChoice(NodePtr node, bool federation) {
    const std::weak_ptr<Quest> self = weak_from_this();
    if (!askAboutWar)
        node->AddChoice(EChoice(federation ? "War with Alliance" : "War with Federation"))
            .callback = To(self, federation ? &Quest_Plot_Final::AskAboutWar_Fed
                                            : &Quest_Plot_Final::AskAboutWar_All);
    if (!askAboutHelp)
        node->AddChoice(EChoice("Ask for reinforcement")).callback =
            To(self, federation ? &Quest_Plot_Final::AskForReinforcement_Fed
                                : &Quest_Plot_Final::AskForReinforcement_All);
    // Added whatever the flags say, so the menu is never empty. It is also the choice that leads
    // to the closing page, which schedules Westman's warning.
    node->AddChoice(EChoice("Very well")).callback = To(
        self, federation ? &Quest_Plot_Final::InitNode_Fed_3 : &Quest_Plot_Final::InitNode_All_3);
    return node;
}

Quest::NodePtr Quest_Plot_Final::ConstructChoice_Fed(NodePtr node) {
    return ConstructChoice(std::move(node), true);
}

Quest::NodePtr Quest_Plot_Final::ConstructChoice_All(NodePtr node) {
    return ConstructChoice(std::move(node), false);
}

Quest::NodePtr Quest_Plot_Final::InitNode_Fed_1() {
    NodePtr node = Page(
        "Captain, we have received an intel report from a high-ranking member of the "
        "Syndicate. It reveals that the Syndicate is behind all the recent attacks, and that "
        "its leader is trying to incite a war between the Federation and the Alliance.\n\n"
        "It may well be an Alliance ruse. Either way, the Syndicate is responsible, or it is "
        "colluding with the Alliance.");
    // Set on the node itself, not on a choice, so this page has one way on and offers no menu.
    node->callback = To(weak_from_this(), &Quest_Plot_Final::InitNode_Fed_2);
    return node;
}

Quest::NodePtr Quest_Plot_Final::InitNode_Fed_2() {
    return ConstructChoice_Fed(
        Page("Their leader, Ridora, must be dealt with and brought in. Alive, if possible.\n\nThat "
             "would answer a great many questions, and end our worries about the Syndicate for "
             "now."));
}

Quest::NodePtr Quest_Plot_Final::AskAboutWar_Fed() {
    // The flag has to be set before ConstructChoice_Fed runs; otherwise the menu under this answer
    // would offer the same question again. The other three question pages keep the same order.
    askAboutWar = true;
    return ConstructChoice_Fed(
        Page("With the new information the council is re-evaluating the situation. Don't trust the "
             "rumours you hear.\n\nThe Alliance is still a threat."));
}

Quest::NodePtr Quest_Plot_Final::AskForReinforcement_Fed() {
    askAboutHelp = true;
    return ConstructChoice_Fed(
        Page("Not possible. We are short of manpower until the reinforcements from core space "
             "arrive.\n\nI'm afraid you are on your own."));
}

Quest::NodePtr Quest_Plot_Final::InitNode_Fed_3() {
    // Building this page has a side effect: each call schedules another warning. The routine runs
    // on its own, so the page is returned without waiting for it.
    MainControl::RunRoutine(StartWestmanWarning());
    return Page(
        "Ridora has stationed himself in his usual hideout, a remote Syndicate compound. Expect "
        "heavy security.\n\nReport back when it is done. Good luck.");
}

// The Alliance briefing has the same shape as the Federation's: an opening page, a menu page that
// the questions return to, and a closing page that starts the warning.
Quest::NodePtr Quest_Plot_Final::InitNode_All_1() {
    NodePtr node = Page(
        "Captain, Westman, an associate of yours, has come up with proof that Ridora, the head "
        "of the Syndicate, is behind all the recent attacks. She wants to incite a war between "
        "the Federation and the Alliance.\n\n"
        "It may well be a Federation ruse. Either way, the Syndicate is responsible, or it is "
        "colluding with the Federation.");
    node->callback = To(weak_from_this(), &Quest_Plot_Final::InitNode_All_2);
    return node;
}

Quest::NodePtr Quest_Plot_Final::InitNode_All_2() {
    return ConstructChoice_All(
        Page("The Alliance cannot fight the Federation and the Syndicate at once. We need Ridora "
             "neutralised.\n\nYour task: bring Ridora in at all cost. Alive, if possible."));
}

Quest::NodePtr Quest_Plot_Final::AskAboutWar_All() {
    askAboutWar = true;
    return ConstructChoice_All(
        Page("No one knows what will happen, and it is not our job to speculate.\n\nLet's hope it "
             "does not get too ugly."));
}

Quest::NodePtr Quest_Plot_Final::AskForReinforcement_All() {
    askAboutHelp = true;
    return ConstructChoice_All(Page(
        "All our units are tied up. We are not as well supplied as the Federation, and we need "
        "every unit at its post until we are sure we will not be attacked."));
}

Quest::NodePtr Quest_Plot_Final::InitNode_All_3() {
    MainControl::RunRoutine(StartWestmanWarning());
    return Page(
        "Westman has told us that Ridora is holed up in a remote Syndicate compound. You should "
        "have the element of surprise.\n\nStill, expect heavy resistance. Good luck.");
}

// ---- Westman's warning -------------------------------------------------------------------------

engine::Routine Quest_Plot_Final::StartWestmanWarning() {
    const engine::RoutineHandle wait = MainControl::RunRoutine(TimeControl::WaitForHours(2));
    // Suspends until the two game hours have passed. The quest is looked up only after this, so
    // the warning goes to the quest object that exists then, not the one that started the routine.
    co_await wait;
    EncManager::OnQuestEncounter(GetWestWarning());
}

Quest::NodePtr Quest_Plot_Final::GetWestWarning() {
    // Locks instance instead of relying on a pointer held through the wait, since the quest may be
    // gone by now. In that case it logs a warning and returns null.
    const auto quest = instance.lock();
    if (!quest) {
        engine::Log::Warning("Quest_Plot_Final: no quest object for Westman's warning");
        return nullptr;
    }
    return quest->WestWarning();
}

// Opens Westman's conversation, which splits here into a truthful and a lying branch that do not
// meet again.
Quest::NodePtr Quest_Plot_Final::WestWarning() {
    text = "My contact has informed me that the " + GetFac1Name() +
           " has issued the order for Ridora's arrest.\n\n"
           "Word is that you were sent to do the dirty work. Is that true?";
    NodePtr node = WestmanPage(text);
    node->AddChoice(EChoice("Tell the truth")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth);
    node->AddChoice(EChoice("Lie")).callback = To(weak_from_this(), &Quest_Plot_Final::Lie);
    return node;
}

Quest::NodePtr Quest_Plot_Final::TellTheTruth() {
    text = "I see.\n\nBetween the two of us, I don't think that is a good idea.";
    NodePtr node = WestmanPage(text);
    // Both choices lead to the same page; they differ only in the player's wording.
    node->AddChoice(EChoice("So you have a better suggestion?")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth1);
    node->AddChoice(EChoice("Why's that?")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth1);
    return node;
}

Quest::NodePtr Quest_Plot_Final::TellTheTruth1() {
    text =
        "As much as it pains me, the one way out of this is to take Ridora out. Otherwise there "
        "will be too much collateral.\n\nRidora will not go quietly, not even behind a cell. "
        "Trust me.";
    NodePtr node = WestmanPage(text);
    node->AddChoice(EChoice("Assasinate Ridora?")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth2);
    return node;
}

Quest::NodePtr Quest_Plot_Final::TellTheTruth2() {
    text = "I'm afraid so.";
    NodePtr node = WestmanPage(text);
    // The two answers lead to different farewells, but those pages change nothing except text, so
    // the player's stated intent is not recorded in the quest.
    node->AddChoice(EChoice("I'll consider it")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth_Assasinate);
    node->AddChoice(EChoice("I intend to take Ridora alive")).callback =
        To(weak_from_this(), &Quest_Plot_Final::TellTheTruth_Arrest);
    return node;
}

Quest::NodePtr Quest_Plot_Final::TellTheTruth_Assasinate() {
    text =
        "Good. I knew you would understand.\n\nI will see you when this is over. Good luck, old "
        "friend.";
    return WestmanPage(text);
}

Quest::NodePtr Quest_Plot_Final::TellTheTruth_Arrest() {
    text =
        "Not wise, but I won't stop you. Let's hope nobody comes to regret it.\n\nI will see you "
        "when this is over. Good luck, old friend.";
    return WestmanPage(text);
}

Quest::NodePtr Quest_Plot_Final::Lie() {
    // A plain assignment drops the previous page's wording and starts the text that Lie2 and Lie3
    // extend.
    text = "Good. I hope they are not stupid enough to think they can bring Ridora in alive.";
    NodePtr node = WestmanPage(text);
    node->AddChoice(EChoice("Why's that?")).callback =
        To(weak_from_this(), &Quest_Plot_Final::Lie2);
    return node;
}

Quest::NodePtr Quest_Plot_Final::Lie2() {
    // Appends, so the page repeats Lie's line with a new paragraph below it. This relies on text
    // still holding Lie's wording: a page that wrote to text in between would show up here, and a
    // second call would add the paragraph twice.
    text +=
        "\n\nSomething tells me Ridora will not go quietly, not even behind a cell. As much as "
        "it pains me, the one way out is to take Ridora out.";
    NodePtr node = WestmanPage(text);
    node->callback = To(weak_from_this(), &Quest_Plot_Final::Lie3);
    return node;
}

Quest::NodePtr Quest_Plot_Final::Lie3() {
    // Appends once more, so the last page shows all three parts: Lie's line, Lie2's paragraph and
    // this one. It gets neither a choice nor a callback, which ends the branch.
    text +=
        "\n\nAt least we are not at that point yet, and I have time to think about what to do "
        "next. Stay safe out there.";
    return WestmanPage(text);
}

}  // namespace Korvane
