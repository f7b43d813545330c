/*
 * Walks the player through the mining outpost: two pages of approach, a battle, and a call from
 * Westman. The pages for a won and a lost battle differ only in their text and both continue with
 * Westman, so the result does not change the outcome. His conversation then runs in a straight
 * line to Westman5, whose callback reports the visit as finished to Quest_Plot_FollowUp.
 */
#include "quests/plot/Quest_Plot_FollowUp_Dest.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/Quest.h"
#include "quests/plot/Quest_Plot_FollowUp.h"

namespace Korvane {

namespace {

Quest_Plot_FollowUp_Dest::NodePtr WestmanPage(const std::string& text) {
    // Westman takes position 0 here because he is the only portrait in this encounter; at the
    // final compound he has position 1, opposite Ridora.
    return ENode::QN(text, PortraitDB::GetWest(), 0);
}

}  // namespace

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "You reach the designated mining outpost. At first glance nothing is going on: most of "
        "the machines stand idle, apart from a few mining drones hovering over the pits.";
    NodePtr node = ENode::QN(text);
    node->AddChoice(EChoice("Investigate further")).callback = [] { return NextNode(); };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::NextNode() {
    NodePtr node = ENode::QN(
        "You move deeper inside the perimeter. Suddenly your sensors pick up multiple hostile "
        "signals closing in.\n\nYou are under attack!");
    node->AddChoice(EChoice("To battle station")).callback = [] {
        // The battle starts when the choice is taken, not when the page is built. The 0 and 1 are
        // the ids for its two results.
        return ENode::StartBattle(0, 1, _Fac::Syndicate, 1.2f, {1.0f, 0.0f, 1.0f, 1.0f}, 0, 0.0f);
    };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::BattleWon() {
    text =
        "Before the dust settles, a call comes in from Westman. He looks more anxious than you "
        "have ever seen him.";
    NodePtr node = ENode::QN(text);
    node->callback = [] { return Westman(); };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::BattleLost() {
    text =
        "Just as your squad retreats, a call comes in from Westman. He looks more anxious than "
        "you have ever seen him.";
    NodePtr node = ENode::QN(text);
    // Links to the same page as BattleWon, so a defeat is no dead end. A link to anything that
    // skips Westman5 would leave the quest without its completion call.
    node->callback = [] { return Westman(); };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::Westman() {
    NodePtr node = WestmanPage(
        "What do you think you are doing there? This is a Syndicate facility!\n\nForget "
        "whatever business brought you there and leave. Now.");
    node->AddChoice(EChoice("Explain the reason you are here")).callback = [] {
        return Westman2();
    };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::Westman2() {
    NodePtr node =
        WestmanPage("Someone in this facility ordered the attack on Veradine-Prime?" +
                    std::string(9, ' ') + "\n\nStrange..." + std::string(37, ' ') +
                    "\n\nSomeone is trying to frame the Syndicate. This is a maximum-security "
                    "site. Only high-ranking Syndicate members can enter or leave it.");
    node->AddChoice(EChoice("Explain about the secured comm device")).callback = [] {
        return Westman3();
    };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::Westman3() {
    NodePtr node = ENode::QN(
        "A moment of silence. Westman is lost in thought, and clearly troubled by the news.");
    node->callback = [] { return Westman4(); };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::Westman4() {
    NodePtr node =
        WestmanPage("If you are right..." + std::string(51, ' ') +
                    "\n\nThen something is going on that I don't know about. I can't give you any "
                    "information now, but I will get to the bottom of this and give you a sound "
                    "explanation.");
    // The label is put together when the page is built, so it shows the side's name as of that
    // moment, for example "About The Federation...".
    node->AddChoice(EChoice("About The " + Quest::GetFac1Name() + "...")).callback = [] {
        return Westman5();
    };
    return node;
}

Quest_Plot_FollowUp_Dest::NodePtr Quest_Plot_FollowUp_Dest::Westman5() {
    NodePtr node = WestmanPage(
        "I understand, you have a contract to fulfil. " +
        std::string("Allow me to make a few calls. I do have a few friends within the ") +
        Quest::GetFac1Name() + " higher up. " +
        "They will make an exception once they understand the delicate situation.\n\nEven they "
        "have to give the Syndicate some respect.");
    // The completion call sits in the callback so that it runs after the player has read this last
    // page. The null node then ends the conversation, as no further page follows.
    node->callback = []() -> NodePtr {
        Quest_Plot_FollowUp::CheckCompletion();
        return nullptr;
    };
    return node;
}

}  // namespace Korvane
