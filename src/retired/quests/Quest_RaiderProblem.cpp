/*
 * Builds the job's dialogue as a graph of pages, where a callback on a page or choice makes the
 * following page when it is taken. Launch opens the liaison's call, and the briefing runs from
 * there to one of two farewells. BattleCallback turns battle results into pages, and the won ones
 * lead towards GetDecisionNode, where the prisoners' fate is chosen. The killing branch pays 250
 * credits and the handing-in reports pay 200, in both cases before CompleteQuest. Links between
 * pages hold the quest weakly, so the quest must be owned by a shared_ptr for them to lead
 * anywhere.
 */
#include "retired/quests/Quest_RaiderProblem.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace Korvane {
namespace {

using NodePtr = Quest::NodePtr;

// A plain page (neither a quest page nor an end page) with its entries.
NodePtr Plain(const std::vector<std::string>& texts, Quest::SpritePtr icon = nullptr,
              std::int32_t pos = 0) {
    // An empty list still gives a page, with an empty first entry, because texts[0] would be out
    // of range. The first text goes to the constructor and the loop adds the rest from index 1, so
    // three texts make one opening entry and two added ones.
    auto node = std::make_shared<ENode>(texts.empty() ? std::string() : texts[0], std::move(icon),
                                        pos, false, false);
    for (std::size_t i = 1; i < texts.size(); ++i) node->AddText(texts[i]);
    return node;
}

const char* const kRetreat =
    "You make a hasty retreat. Maybe you can regroup your unit and try again.";

}  // namespace

// Takes any callable that accepts the quest, so a member function pointer works as well as a
// lambda that binds an argument, as with GetDecisionNode(1). The page is built when the
// continuation runs, not when it is linked.
std::function<Quest::NodePtr()> Quest_RaiderProblem::Next(
    std::function<NodePtr(Quest_RaiderProblem&)> page) {
    return [self = weak_from_this(), page = std::move(page)]() -> NodePtr {
        // lock() gives a strong pointer that keeps the quest alive while the page is built. If the
        // quest is gone, the cast passes the null on and no page opens. The static cast relies on
        // the weak pointer having been taken from a Quest_RaiderProblem.
        auto quest = std::static_pointer_cast<Quest_RaiderProblem>(self.lock());
        return quest ? page(*quest) : nullptr;
    };
}

Quest::SpritePtr Quest_RaiderProblem::GetIcon() {
    return PortraitDB::GetHQ();
}
std::string Quest_RaiderProblem::GetName() {
    return "Quorvel - Raider Problem";
}
std::string Quest_RaiderProblem::GetRewardDesp() {
    return "rewards: 200credits";
}
std::string Quest_RaiderProblem::GetDesp() {
    return std::string(
               "Quorvel's new colonization project in the section's home system has run "
               "into setbacks. ") +
           "A series of raids has hit the colony hard. " +
           "The corporation has put up a contract to clear out any raider operating in the area.";
}
std::int32_t Quest_RaiderProblem::GetLocCountH() {
    return 6;
}
std::int32_t Quest_RaiderProblem::GetLocCountV() {
    return 3;
}

void Quest_RaiderProblem::Launch() {
    EncManager::OnEncounter(GetInitNode());
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode() {
    auto node =
        Plain({"Incoming call commander. Patching you through..."}, PortraitDB::GetLiasion(), 0);
    // This page has no choices, so the node's own callback carries on to the governor.
    node->callback = Next(&Quest_RaiderProblem::GetInitNode1);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode1() {
    auto node = Plain({"Commander, welcome. I am the chief governor of this section, and the "
                       "colony you see down there is my charge.",
                       "For weeks now a band of adarrian deserters has been raiding our supply "
                       "line, and with great success, I am ashamed to say.",
                       "It has to stop, by whatever means it takes. They have set themselves up "
                       "at site-A."},
                      PortraitDB::GetHQ(), 1);
    node->AddChoice(EChoice("How do you know where they are?")).callback =
        Next(&Quest_RaiderProblem::GetInitNode2);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode2() {
    auto node = Plain({"They make no effort to hide. They even taunt us over the open channel, "
                       "knowing full well we have no means to act on it."},
                      PortraitDB::GetHQ(), 1);
    node->AddChoice(EChoice("Very well, we will get to it.")).callback =
        Next(&Quest_RaiderProblem::GetInitNode3);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode3() {
    auto node = Plain({"Give them hell, commander, and take no prisoner. Let the other adarrians "
                       "think twice before they come near my colony."},
                      PortraitDB::GetHQ(), 1);
    node->callback = Next(&Quest_RaiderProblem::GetInitNode4);
    return node;
}

// The two replies only pick the farewell that follows. Neither is stored, so GetDecisionNode later
// offers both fates whatever was said here.
Quest::NodePtr Quest_RaiderProblem::GetInitNode4() {
    auto node = Plain({"Commander, a word, if you will. I am the chief's administrative officer. "
                       "The corporation would much rather have the deserters taken alive: killing "
                       "any adarrian, deserter or not, brings more trouble than it is worth."},
                      PortraitDB::GetHammerTech(), 0);
    node->AddChoice(EChoice("Got it, no prisoner")).callback =
        Next(&Quest_RaiderProblem::GetInitNode5);
    node->AddChoice(EChoice("We'll keep that in mind.")).callback =
        Next(&Quest_RaiderProblem::GetInitNode6);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode5() {
    return Plain({"I'm glad you understand. Now I'll leave you to it. Good luck."},
                 PortraitDB::GetHammerTech(), 0);
}

Quest::NodePtr Quest_RaiderProblem::GetInitNode6() {
    return Plain({"Please do. Now I shall leave you be. Good luck."}, PortraitDB::GetHammerTech(),
                 0);
}

// The id alone tells the bases apart, so a battle at the second base has to report 2 or 3; with 0
// it would show the first base's victory and offer the investigation again.
Quest::NodePtr Quest_RaiderProblem::BattleCallback(std::int32_t callbackID) {
    switch (callbackID) {
        case 0:
            return AttackSiteWon();
        case 1:
            return AttackSiteLost();
        case 2:
            return AttackSiteWon2();
        case 3:
            return AttackSiteLost2();
        default:
            return nullptr;
    }
}

// gainReward is ignored, so no credits are paid here. The report pages pay through RscControl
// themselves before calling this, and the false they pass changes nothing.
void Quest_RaiderProblem::CompleteQuest(bool /*gainReward*/) {
    QuestManager::AddCompletedQuest(ID);
}

Quest::NodePtr Quest_RaiderProblem::GetFirstNode() {
    auto node =
        Plain({"You have reached the deserters' base. They have not bothered to conceal "
               "it: empty Quorvel supply containers lie littered all around.",
               "They look well equipped. This will be a tough nut to crack."});
    node->AddChoice(EChoice("Attack"));
    node->AddChoice(EChoice("Wait"));
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetFirstNode2() {
    auto node = Plain({"Attack the deserter again?"});
    node->AddChoice(EChoice("Yes"));
    node->AddChoice(EChoice("No"));
    return node;
}

Quest::NodePtr Quest_RaiderProblem::AttackSiteWon() {
    auto node =
        Plain({"The attack succeeds, and the rest of the group surrenders. Their "
               "communications suggest that some of them split off to a second base."});
    node->AddChoice(EChoice("Investigate")).callback = Next(&Quest_RaiderProblem::Investigate);
    // Skips the second base. Version 1 is passed because this fight has left prisoners; the lambda
    // is needed to bind that argument, which a bare member pointer could not do.
    node->AddChoice(EChoice("Consider the job done")).callback =
        Next([](Quest_RaiderProblem& q) { return q.GetDecisionNode(1); });
    return node;
}

Quest::NodePtr Quest_RaiderProblem::AttackSiteLost() {
    return Plain({kRetreat});
}

Quest::NodePtr Quest_RaiderProblem::Investigate() {
    return Plain(
        {"A little questioning of one captured deserter reveals where the second base "
         "may be. Next, go there and deal with the rest of them."});
}

Quest::NodePtr Quest_RaiderProblem::GetSecondNode() {
    // The draw is made anew on each call, so building this page twice can give different outcomes.
    // On average one call in four finds the base empty and goes on to the decision with version 0,
    // without a fight.
    if (RandValue(0.25f)) {
        auto node =
            Plain({"This is supposed to be the second base, yet there is no sign of the "
                   "missing deserters, even after an extensive search.",
                   "The intel may have been false. There is no way to tell where they "
                   "went."});
        node->AddChoice(EChoice("Consider the job done")).callback =
            Next([](Quest_RaiderProblem& q) { return q.GetDecisionNode(0); });
        return node;
    }
    auto node =
        Plain({"You find the rest of the deserters with little effort. They are still "
               "unaware of the attack on their comrades."});
    node->AddChoice(EChoice("Attack"));
    node->AddChoice(EChoice("Wait"));
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetSecondNode2() {
    auto node = Plain({"Attack the deserter again?"});
    node->AddChoice(EChoice("Yes"));
    node->AddChoice(EChoice("No"));
    return node;
}

Quest::NodePtr Quest_RaiderProblem::AttackSiteWon2() {
    auto node =
        Plain({"Once again the raiders' ranks are swept aside and the rest surrender. A "
               "further sweep finds no one missed. That should be all of them."});
    // With both groups beaten there is nothing left to choose but the prisoners' fate, so the page
    // leads straight to the decision.
    node->callback = Next([](Quest_RaiderProblem& q) { return q.GetDecisionNode(1); });
    return node;
}

Quest::NodePtr Quest_RaiderProblem::AttackSiteLost2() {
    return Plain({kRetreat});
}

// version changes the opening sentence and nothing else: 0 speaks of having decided that all were
// caught, any other value of deserters at your mercy. Both choices and what they lead to stay the
// same.
Quest::NodePtr Quest_RaiderProblem::GetDecisionNode(std::int32_t version) {
    auto node = Plain({version != 0 ? "Now all the adarrian deserter is at your mercy..."
                                    : "Having decided that you have got all the deserter..."});
    node->AddChoice(EChoice("Follow the governer's order - Take no prisoner")).callback =
        Next(&Quest_RaiderProblem::DecisionMade1);
    node->AddChoice(EChoice("Follow the admin officer's order - Hand them in")).callback =
        Next(&Quest_RaiderProblem::DecisionMade2);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::DecisionMade1() {
    auto node = Plain({"You gave the order to have the prisoner executed..."});
    node->AddChoice(EChoice("Report back to the governer")).callback =
        Next(&Quest_RaiderProblem::GetReportNodeKill);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeKill() {
    auto node = Plain({"The chief is visibly excited with your report."});
    node->callback = Next(&Quest_RaiderProblem::GetReportNodeKill2);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeKill2() {
    auto node = Plain({"A clean job, commander, just what I asked for. Your payment is on its "
                       "way, with a little bonus for your trouble."},
                      PortraitDB::GetHQ(), 1);
    // Unlike a continuation from Next, this acts even when the quest is gone: the 200 and the 50
    // bonus, 250 in all, are gained first, and a failed lock only skips the next page. The cast is
    // needed to reach GetReportNodeKill3, which this class declares.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        auto q = std::static_pointer_cast<Quest_RaiderProblem>(self.lock());
        RscControl::GainCredits(200);
        RscControl::GainCredits(50);
        return q ? q->GetReportNodeKill3() : nullptr;
    };
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeKill3() {
    auto node =
        Plain({"I guess that's it then. Off you go and good hunting."}, PortraitDB::GetHQ(), 1);
    node->callback = [self = weak_from_this()]() -> NodePtr {
        // No cast is needed: CompleteQuest is virtual, so the call through the base pointer
        // reaches this class's override. The credits were paid on leaving the page before, so this
        // step adds none.
        if (auto q = self.lock()) q->CompleteQuest(false);
        return nullptr;
    };
    return node;
}

Quest::NodePtr Quest_RaiderProblem::DecisionMade2() {
    return Plain({"You decided to transport the prisoner back to be handed in."});
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeSpare2() {
    auto node = Plain({"The chief is visibly annoyed as you hand over the captive."});
    node->callback = Next(&Quest_RaiderProblem::GetReportNodeSpare3);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeSpare3() {
    auto node = Plain({"I expected a more thorough clean-up, commander. Well, my man here will "
                       "see to the details."},
                      PortraitDB::GetHQ(), 1);
    node->callback = Next(&Quest_RaiderProblem::GetReportNodeSpare4);
    return node;
}

Quest::NodePtr Quest_RaiderProblem::GetReportNodeSpare4() {
    auto node = Plain({"I am glad you took them prisoner. It spares the corporation a diplomatic "
                       "mess, and it gives us some leverage over the adarrians.",
                       "Anyway here's your payment. Thanks again."},
                      PortraitDB::GetHammerTech(), 0);
    // This ending pays 200 with no bonus, 50 less than the killing branch. Payment comes first and
    // doesn't depend on the quest still existing; completion does, and is skipped when the lock
    // fails.
    node->callback = [self = weak_from_this()]() -> NodePtr {
        RscControl::GainCredits(200);
        if (auto q = self.lock()) q->CompleteQuest(false);
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
