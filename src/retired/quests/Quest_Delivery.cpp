/*
 * Tells a scripted delivery tutorial through several chains of pages, where a callback or an
 * answer opens the next page. The briefing starts from Launch, the pick-up from GetFirstNode, the
 * ambush from GetSecondNode, and the reward from BattleCallback. The pages mostly carry text; the
 * lasting changes sit in CompleteQuest, which allows jumping and records the quest, and in the
 * last reward page, which pays the credits.
 */
#include "retired/quests/Quest_Delivery.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

#include <memory>

namespace Korvane {

namespace {

// A plain page (neither a quest page nor an end page) with a speaker and no text yet.
ENode::Ptr Plain(std::shared_ptr<engine::Sprite> icon, std::int32_t pos) {
    return std::make_shared<ENode>(std::move(icon), pos, false, false);
}
// A plain page with one text and no speaker.
ENode::Ptr Plain(const std::string& text) {
    return std::make_shared<ENode>(text, nullptr, 0, false, false);
}

}  // namespace

std::string Quest_Delivery::GetName() {
    return "Quorvel - Tutorial";
}
// Fixed text that has to agree with the 100 credits paid in BattleWon1.
std::string Quest_Delivery::GetRewardDesp() {
    return "rewards: 100credits";
}
std::string Quest_Delivery::GetDesp() {
    return "This is the first tutorial/quest.\n\nYou shouldn't be seeing this.";
}
std::int32_t Quest_Delivery::GetLocCountH() {
    return 5;
}
std::int32_t Quest_Delivery::GetLocCountV() {
    return 2;
}

// Opens the briefing and does nothing else: the base launch is not called and no location is
// marked here, although the texts speak of a marked map.
void Quest_Delivery::Launch() {
    EncManager::OnEncounter(GetInitNode());
}

Quest::NodePtr Quest_Delivery::GetInitNode() {
    auto node = Plain(PortraitDB::GetLiasion(), 0);
    node->AddText(
        std::string("Greeting commander, I'm adam, your liasion offer. I'll be handling all our "
                    "communication.") +
        "\n\nHQ is currently on the line to brief you on your first task.");
    // Answering this page completes the quest before the next page is built, so jumping is already
    // enabled while HQ gives the task. The weak reference guards only the completion: if the quest
    // is gone, the HQ page still opens.
    node->AddChoice(EChoice("Patch them through")).callback = [self = weak_from_this()] {
        if (auto quest = self.lock()) quest->CompleteQuest(false);
        return GetInitNode1();
    };
    return node;
}

Quest::NodePtr Quest_Delivery::GetInitNode1() {
    auto node = Plain(PortraitDB::GetHQ(), 1);
    node->AddText(
        "Welcome to your new outfit, commander.\n\nThe corp has spared no expense equipping your "
        "unit.\n\nWe expect to see it in action before long.");
    node->AddText(
        "Your first task is to pick up a package code-named 'deep blue' in alpha-centuari. The "
        "pick-up point is marked on your star map, and you will receive further instructions "
        "once you have it.\n\nGood luck.");
    return node;
}

// Only ID 0 leads to the victory pages; any other value gives no page.
Quest::NodePtr Quest_Delivery::BattleCallback(std::int32_t callbackID) {
    return callbackID == 0 ? BattleWon() : nullptr;
}

std::int32_t Quest_Delivery::GetRewardCredits() {
    return Quest::GetRewardCredits();
}

// The success flag is ignored: the callers here pass false, and the quest is still recorded as
// completed. No reward is paid at this point.
void Quest_Delivery::CompleteQuest(bool /*success*/) {
    QuestManager::enableJump = true;
    QuestManager::AddCompletedQuest(ID);
}

// Starts the pick-up chain, which runs through GetFirstNode1 to GetFirstNodeR. The question about
// the evacuation takes a detour through GetFirstNodeR1, and both answers meet again at
// GetFirstNodeR2.
Quest::NodePtr Quest_Delivery::GetFirstNode() {
    auto node = Plain(
        "You arrive at the pick-up point, a busy warehouse under heavy guard.\n\nThe chief "
        "foreman makes his way over to meet you.");
    node->callback = [] { return GetFirstNode1(); };
    return node;
}

Quest::NodePtr Quest_Delivery::GetFirstNode1() {
    auto node = Plain(PortraitDB::GetHQ(), 0);
    node->AddText(
        "Good timing, commander. We have just been ordered to pack everything up and evacuate "
        "the site.");
    node->AddChoice(EChoice("You are evacuating?")).callback = [] { return GetFirstNodeR1(); };
    node->AddChoice(EChoice("Where do I take 'deep blue to?")).callback = [] {
        return GetFirstNodeR2();
    };
    return node;
}

Quest::NodePtr Quest_Delivery::GetFirstNodeR1() {
    auto node = Plain(PortraitDB::GetHQ(), 0);
    node->AddText("Don't ask me why. Nobody here has been told a thing.");
    node->AddText("Anyway, I have further instructions for you.");
    // Rejoins the path of the other answer, so the delivery order is given whichever question was
    // asked.
    node->callback = [] { return GetFirstNodeR2(); };
    return node;
}

Quest::NodePtr Quest_Delivery::GetFirstNodeR2() {
    auto node = Plain(PortraitDB::GetHQ(), 0);
    node->AddText(
        "You are to deliver the package to beta-centuari. It has been marked on your map.");
    node->AddText("A word of warning: the security around this package has been unusually tight.");
    node->AddText("I suppose that must be why they sent you.");
    node->AddChoice(EChoice("Thanks for the warning")).callback = [] { return GetFirstNodeR(); };
    return node;
}

// Ends the chain, as the page has no callback. The loading is told in words only; no cargo is
// changed here.
Quest::NodePtr Quest_Delivery::GetFirstNodeR() {
    return Plain("'deep blue' has been loaded to your cargo. ");
}

// Starts the ambush chain: this page leads to the demand, and from there to an attack or a failed
// escape.
Quest::NodePtr Quest_Delivery::GetSecondNode() {
    auto node = Plain(
        "As you approach beta-centuari, a group of mercenaries blocks your way. They seem to "
        "have been expecting you.");
    node->callback = [] { return GetSecondNode1(); };
    return node;
}

Quest::NodePtr Quest_Delivery::GetSecondNode1() {
    auto node = Plain(PortraitDB::GetHQ(), 1);
    node->AddText("You are carrying something we want. Hand it over and this needn't get ugly");
    // Has no callback, so this answer opens no further page from here.
    node->AddChoice(EChoice("Attack!"));
    // There is no roll behind the escape: it fails each time, and the failure page leads to the
    // mercenaries' threat in GetSecondNode2.
    node->AddChoice(EChoice("Try to escape")).callback = [] {
        auto failed = Plain("Your attempt has failed");
        failed->callback = [] { return GetSecondNode2(); };
        return failed;
    };
    return node;
}

Quest::NodePtr Quest_Delivery::GetSecondNode2() {
    auto node = Plain(PortraitDB::GetHQ(), 1);
    node->AddText(
        "'Well, you have been warned. Now we will have to do it the hard way.\n\nAttack boys!'");
    return node;
}

// Reached through BattleCallback with ID 0. It covers the hand-over in one page and leaves the
// payment to BattleWon1.
Quest::NodePtr Quest_Delivery::BattleWon() {
    auto node = Plain(
        "You hand the package over at the research facility without further "
        "incident.\n\nSoon after, you received a message from HQ");
    node->callback = [] { return BattleWon1(); };
    return node;
}

Quest::NodePtr Quest_Delivery::BattleWon1() {
    auto node = Plain(PortraitDB::GetHQ(), 1);
    node->AddText("Congratulations on foiling the hijack, commander. Your payment is on its way.");
    node->AddText("Your liaison will brief you on our next move.\n\nKeep up the good work!");
    node->AddText(
        "The corp has also assigned a new crew member to your unit, who is waiting to meet you.");
    // The credits are paid when this last page's callback runs, so building the page alone gains
    // nothing. Returning no page ends the chain.
    node->callback = []() -> NodePtr {
        RscControl::GainCredits(100);
        return nullptr;
    };
    return node;
}

// Gives no page, unlike PreCompleteNode2, which holds the text and the completion.
Quest::NodePtr Quest_Delivery::PreCompleteNode1() {
    return nullptr;
}

Quest::NodePtr Quest_Delivery::PreCompleteNode2() {
    auto node = Plain(PortraitDB::GetLiasion(), 0);
    node->AddText(
        "HQ has nothing specific for us right now, so we are free to take whatever contract we "
        "see fit.");
    node->AddText("\n\nI have lined up a few contracts for you to look at.");
    // Calls the same CompleteQuest as the briefing's answer, so either page can record the quest
    // and enable jumping. If the quest object no longer exists, the callback does nothing.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        if (auto quest = self.lock()) quest->CompleteQuest(false);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
