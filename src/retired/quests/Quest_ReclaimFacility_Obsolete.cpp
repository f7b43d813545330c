/*
 * Builds the dialogue of a two-part contract: retake a research site, then perhaps chase the
 * hackers behind the incident. Pages are made on demand and linked through Next, which turns a
 * member function into a continuation. Launch opens the briefing, while BattleCallback picks the
 * result page for a finished battle. Refusing the second job, losing the hackers, taking their
 * deal and handing them in all lead to CompleteQuest. Credits are paid in the callbacks of the
 * accepting choices, not while a page is built, so building a page twice pays nothing extra.
 */
#include "retired/quests/Quest_ReclaimFacility_Obsolete.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

#include <memory>
#include <vector>

namespace Korvane {
namespace {

using NodePtr = Quest::NodePtr;
using Self = Quest_ReclaimFacility_Obsolete;

// A plain page (neither a quest page nor an end page) with its entries.
NodePtr Plain(const std::vector<std::string>& texts, Quest::SpritePtr icon = nullptr,
              std::int32_t pos = 0) {
    // An empty list gives a page with empty text, as texts[0] must not be read then. The first
    // entry goes to the constructor, which is why the loop starts at 1: {a, b, c} opens with a,
    // then adds b and c.
    auto node = std::make_shared<ENode>(texts.empty() ? std::string() : texts[0], std::move(icon),
                                        pos, false, false);
    for (std::size_t i = 1; i < texts.size(); ++i) node->AddText(texts[i]);
    return node;
}

// Keeps the agent's pages alike: the HammerTech portrait with 1 as pos, where the other portraits
// used for pages here get 0.
NodePtr Agent(const std::vector<std::string>& texts) {
    return Plain(texts, PortraitDB::GetHammerTech(), 1);
}

}  // namespace

std::function<Quest::NodePtr()> Self::Next(std::function<NodePtr(Self&)> page) {
    // The weak pointer is locked when the continuation runs, not when it is made. The resulting
    // shared pointer keeps the quest alive for the whole page call, so page may use the reference
    // freely; if the quest is gone, the result is nullptr and page is not called. The quest must
    // be owned by a shared_ptr before any page is built, since weak_from_this is otherwise empty
    // and every link would lead nowhere. The static cast holds because the pointer was taken from
    // this very object.
    return [self = weak_from_this(), page = std::move(page)]() -> NodePtr {
        auto quest = std::static_pointer_cast<Self>(self.lock());
        return quest ? page(*quest) : nullptr;
    };
}

std::function<Quest::NodePtr()> Self::Complete() {
    return [self = weak_from_this()]() -> NodePtr {
        // Locks as Next does but needs no cast, because CompleteQuest is virtual and the call
        // reaches this class's override.
        if (auto quest = self.lock()) quest->CompleteQuest(false);
        return nullptr;
    };
}

Quest::SpritePtr Self::GetIcon() {
    return PortraitDB::GetHammerTech();
}
std::string Self::GetName() {
    return "HammerTech - Reclaim Facility";
}
std::string Self::GetRewardDesp() {
    return "rewards: 200credits";
}
std::string Self::GetDesp() {
    return std::string(
               "There has been an incident at HammerTech's site-A9, a research facility "
               "for military technology. ") +
           "A virus outbreak hijacked the facility and turned its security, a few battle drones "
           "included, against the staff; the site has been locked down since. " +
           "HammerTech offers a contract to any able party to neutralize the threat, so that the "
           "facility can be reclaimed.";
}
std::int32_t Self::GetLocCountH() {
    return 6;
}
std::int32_t Self::GetLocCountV() {
    return 3;
}

void Self::Launch() {
    EncManager::OnEncounter(GetInitNode());
}

Quest::NodePtr Self::GetInitNode() {
    auto node = Plain({"I've made contact with the HammerTech. Their agent would like to speak to "
                       "you. Patching you through."},
                      PortraitDB::GetLiasion(), 0);
    // With no choices on this page, the follow-up hangs on the node itself; pages with choices
    // hang it on the choice instead.
    node->callback = Next(&Self::GetInitNode1);
    return node;
}

Quest::NodePtr Self::GetInitNode1() {
    auto node = Agent({"We are glad you accepted the contract, commander. Time is of the essence.",
                       "There is sensitive information at stake, and the site must be secured "
                       "quickly.",
                       "Your goal is simple: neutralize any hostile on the site. Our engineers "
                       "will do the rest."});
    node->AddChoice(EChoice("Simple enough")).callback = Next(&Self::GetInitNode2);
    return node;
}

Quest::NodePtr Self::GetInitNode2() {
    return Agent(
        {"Excellent. The location of the site has been marked on your map.\n\nWe look "
         "forward to the good news from you."});
}

Quest::NodePtr Self::BattleCallback(std::int32_t callbackID) {
    // An id outside 0 to 3, negative ones included, gives nullptr. The result pages are built
    // directly and not through Next, since this call already runs on a live quest.
    switch (callbackID) {
        case 0:
            return AttackSiteWon();
        case 1:
            return AttackSiteLost();
        case 2:
            return AttackHackerWon();
        case 3:
            return AttackHackerLost();
        default:
            return nullptr;
    }
}

void Self::CompleteQuest(bool /*gainReward*/) {
    // The argument is ignored because pay is handed out by the page callbacks; passing true would
    // grant nothing more.
    QuestManager::AddCompletedQuest(ID);
}

Quest::NodePtr Self::GetFirstNode() {
    auto node = Plain({std::string("You approach at the site, which looks relatively peaceful "
                                   "from the far.") +
                       "\n\nHeat signature scan reveals that there are still active sentries "
                       "patroling the parameter."});
    node->AddChoice(EChoice("Prepare to attack (Battle)"));
    node->AddChoice(EChoice("Wait"));
    return node;
}

Quest::NodePtr Self::GetFirstNode2() {
    auto node = Plain({"Try to attack and reclaim the site again?"});
    node->AddChoice(EChoice("Yes"));
    node->AddChoice(EChoice("No"));
    return node;
}

Quest::NodePtr Self::AttackSiteWon() {
    auto node = Plain({"The site is secured."});
    node->AddChoice(EChoice("Contact HammerTech")).callback = Next(&Self::GetHackerStartNode);
    return node;
}

// A defeat here leaves the quest open, with no call to CompleteQuest, whereas a defeat by the
// hackers goes on to GetHackerLost and ends it.
Quest::NodePtr Self::AttackSiteLost() {
    return Plain({"You make a hasty retreat. Maybe you can regroup your unit and try again."});
}

Quest::NodePtr Self::GetHackerStartNode() {
    auto node = Agent({"Good job securing the site. Here's your payment."});
    // The lambda pays and then returns the next page, which a bare member function passed to Next
    // would not do. Next calls it only with a live quest, so no credits are granted once the quest
    // is gone.
    node->AddChoice(EChoice("Accept the payment (150 credits)")).callback = Next([](Self& quest) {
        RscControl::GainCredits(150);
        return quest.GetHackerStartNode1();
    });
    return node;
}

Quest::NodePtr Self::GetHackerStartNode1() {
    auto node = Agent({"There is another proposition we would like to put to you, commander.",
                       "Our engineers found traces of hacking: the virus was planted remotely, "
                       "and data was extracted from the site during the outbreak.",
                       "We traced the connection to a remote location in this system, where we "
                       "believe the hackers are. We want them detained and the data secured.",
                       "Of course, you will be well compensated for your effort. What say you?"});
    node->AddChoice(EChoice("We will take the job (reward: 100credits)"));
    node->AddChoice(EChoice("Ask to double the reward (50% success chance)"));
    node->AddChoice(EChoice("We are not interested")).callback = Next(&Self::GetHackerStartNodeC3);
    return node;
}

Quest::NodePtr Self::GetHackerStartNodeC1() {
    auto node = Agent({"Excellent. Once again we appreciate your help."});
    node->callback = Next(&Self::GetHackerStartNode3);
    return node;
}

Quest::NodePtr Self::GetHackerStartNodeC2() {
    if (!RandValue(0.65f)) {
        auto node = Agent({"(Success) Very well, we will double the pay."});
        node->callback = Next(&Self::GetHackerStartNode3);
        return node;
    }
    // A failed haggle offers only the job or a way out, so the player cannot draw again from this
    // page.
    auto node =
        Agent({"I'm afraid the offer is final. We can't offer anymore than we "
               "already.\n\nWhat is your decision"});
    node->AddChoice(EChoice("We will take the job (reward: 150credits)")).callback =
        Next(&Self::GetHackerStartNodeC1);
    node->AddChoice(EChoice("We are not interested")).callback = Next(&Self::GetHackerStartNodeC3);
    return node;
}

Quest::NodePtr Self::GetHackerStartNodeC3() {
    auto node = Agent({"A pity, but we understand. Our business is done, then."});
    // Along the page order the site's 150 credits were paid before this refusal, so it gives up
    // only the second job.
    node->callback = Complete();
    return node;
}

Quest::NodePtr Self::GetHackerStartNode3() {
    return Agent(
        {"We traced the source of the hack to a remote location within this system; "
         "your engineer can follow it with the tracking algorithm we have just sent, and "
         "confirms receiving it. We await your news."});
}

Quest::NodePtr Self::HackerEncounterNode() {
    auto node =
        Plain({"The tracker leads you to a remote outpost guarded by armed sentries. The "
               "hackers must be inside.",
               "A patrolling sentry drone spots you and raises the alarm. The only way to "
               "the hackers now is to fight through."});
    node->AddChoice(EChoice("Prepare for battle"));
    return node;
}

Quest::NodePtr Self::AttackHackerLost() {
    auto node =
        Plain({"While you retreat, the hacker group gets away. There is no way to catch "
               "them now."});
    node->AddChoice(EChoice("Report back to HammerTech")).callback = Next(&Self::GetHackerLost);
    return node;
}

// Reached both from the defeat at the outpost and from the deal in DealWithHacker, so the text has
// to suit a failed chase as well as a false report. It pays nothing and completes the quest.
Quest::NodePtr Self::GetHackerLost() {
    auto node =
        Agent({"A pity the culprit was not caught. We are disappointed, though at least "
               "you did your part in securing the facility. Our business is concluded."});
    node->callback = Complete();
    return node;
}

Quest::NodePtr Self::AttackHackerWon() {
    auto node =
        Plain({"Fighting through the sentries, you find a shuttle trying to flee the "
               "outpost. After a few warning shots it yields."});
    node->AddChoice(EChoice("Ask them to surrender themselve")).callback =
        Next(&Self::AttackHackerWon2);
    return node;
}

Quest::NodePtr Self::AttackHackerWon2() {
    // The admission stands alone as the first entry and opens the second, where the offer follows,
    // so a change to it shows in both.
    const std::string admit =
        "Alright, alright, we give up. We know who your main sponsor is, but we work for "
        "Quorvel, and you would not want to upset them.";
    auto node = Plain({admit, admit + " So how about you let this slide? In exchange we hand you "
                                      "some prototype technology we took from HammerTech."},
                      PortraitDB::GetBandit(), 0);
    node->AddChoice(EChoice("Hand them in")).callback = Next(&Self::HandInTheHacker);
    node->AddChoice(EChoice("Take the deal (The contract will be lost)")).callback =
        Next(&Self::DealWithHacker);
    return node;
}

Quest::NodePtr Self::HandInTheHacker() {
    auto node = Plain({"You are making a mistake here!"}, PortraitDB::GetHQ(), 0);
    node->AddChoice(EChoice("It's just business (Report back to HammerTech)")).callback =
        Next(&Self::HandInTheHacker2);
    return node;
}

Quest::NodePtr Self::HandInTheHacker2() {
    auto node =
        Agent({"We are pleased: the culprits are detained and the data secured. Here is "
               "your payment.",
               "If this ever happens again, we will know whom to call."});
    // Written out instead of using Next, as it ends the dialogue and returns no page. The payment
    // comes before the lock and does not depend on it: if the quest is gone, the 150 credits are
    // still granted and only the completion is skipped.
    node->AddChoice(EChoice("Accept the payment")).callback = [self =
                                                                   weak_from_this()]() -> NodePtr {
        RscControl::GainCredits(150);
        if (auto quest = self.lock()) quest->CompleteQuest(false);
        return nullptr;
    };
    return node;
}

Quest::NodePtr Self::DealWithHacker() {
    auto node = Plain({"A smart choice. The board at Quorvel will be grateful for your loyalty. "
                       "Use the gain wisely."},
                      PortraitDB::GetHQ(), 0);
    node->AddChoice(EChoice("Report back to HammerTech")).callback = Next(&Self::GetHackerLost);
    return node;
}

}  // namespace Korvane
