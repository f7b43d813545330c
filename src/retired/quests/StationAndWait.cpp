/*
 * Builds the dialogue pages of an outpost defence, each later page made only when the callback of
 * the one before it runs. Control goes from the first page through the arrival and the waits to
 * the alarm, whose choice hands over to RetiredQuest::StartBattle. The won and lost pages are two
 * separate chains, each a notice followed by a reply. The class keeps no state, so what a later
 * page needs travels as a copy inside the callback.
 */
#include "retired/quests/StationAndWait.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "retired/quests/RetiredQuest.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"

namespace Korvane {

StationAndWait::NodePtr StationAndWait::FirstNode(const Client& client, std::int32_t encID) {
    auto node = ENode::QN(client.outpost);
    node->AddChoice(EChoice("Station here for a while")).callback = [] { return SecondNode(); };
    // encID is captured by value because the choice is taken after this function has returned.
    // With no current location nothing is marked, and the null node ends the talk either way.
    node->AddChoice(EChoice("Later")).callback = [encID]() -> NodePtr {
        if (SMLocation* here = SMControl::GetCurrentLocation()) here->SetQuest(encID, false);
        return nullptr;
    };
    return node;
}

StationAndWait::NodePtr StationAndWait::SecondNode() {
    auto node = ENode::QN(std::string("You approach the outpost and state your intent.\n\n") +
                          "The ground personnel is nervous, you can sense the relief once they "
                          "learn who you are here to help.");
    node->AddText(
        "You settle your squad down and prepare for the upcoming attack, if there's any.\n\n");
    node->callback = [] { return WaitNode1(); };
    return node;
}

StationAndWait::NodePtr StationAndWait::WaitNode1() {
    auto node = ENode::QN("You waited.");
    node->callback = [] { return WaitNode2(); };
    return node;
}

StationAndWait::NodePtr StationAndWait::WaitNode2() {
    auto node = ENode::QN("And waited.");
    node->callback = [] { return WaitNode3(); };
    return node;
}

StationAndWait::NodePtr StationAndWait::WaitNode3() {
    auto node = ENode::QN(
        "After a long time waiting, just as everyone thinks that the attack is not going to "
        "come. The alarm went off.");
    node->AddText(
        "Sensor has picked up unidentified units with active weapon signature, closing in "
        "fast.\n\nIt's an attack!");
    // The lambda delays the battle until the choice is taken; a direct call here would start it
    // while the page is being built.
    node->AddChoice(EChoice("Prepare for battle")).callback = [] {
        return RetiredQuest::StartBattle();
    };
    return node;
}

StationAndWait::NodePtr StationAndWait::WonNotice(const Client& client) {
    auto node = ENode::QN(client.wonNotice);
    // Copies the whole Client, since a captured reference could outlive the caller's object.
    node->callback = [client] { return WonReply(client); };
    return node;
}

StationAndWait::NodePtr StationAndWait::WonReply(const Client& client) {
    // wonThanks is joined with no separator, so it must bring its own leading space or line break.
    auto node =
        ENode::QN("The base commander has informed us about what happen." + client.wonThanks,
                  client.portrait ? client.portrait() : nullptr, 1);
    node->callback = [after = client.afterWon]() -> NodePtr {
        if (after) after();
        return nullptr;
    };
    return node;
}

StationAndWait::NodePtr StationAndWait::LostNotice(const Client& client) {
    // Entry 0 opens the page and the loop adds the rest from index 1; an empty list gives a blank
    // page instead of an out-of-range read.
    auto node = ENode::QN(client.lostNotice.empty() ? std::string() : client.lostNotice[0]);
    for (std::size_t i = 1; i < client.lostNotice.size(); ++i) node->AddText(client.lostNotice[i]);
    node->callback = [client] { return LostReply(client); };
    return node;
}

StationAndWait::NodePtr StationAndWait::LostReply(const Client& client) {
    auto node = ENode::QN(
        "We have learned the news of the attack. It's unfortunate that you didn't manage to stop "
        "the attack.",
        client.portrait ? client.portrait() : nullptr, 1);
    node->AddText("At any rate, please consider the contract done. Fairwell.");
    node->callback = [after = client.afterLost]() -> NodePtr {
        if (after) after();
        return nullptr;
    };
    return node;
}

void StationAndWait::MarkSites(const std::string& who) {
    // In a sector of four locations the candidates are 1, 2 and 3, so three are marked and the
    // shortfall is logged with who.
    for (const std::int32_t idx :
         RetiredQuest::DrawDistinct(RetiredQuest::LocationsFrom(1), 4, who))
        RetiredQuest::MarkLocation(idx, 0);
}

// The node is returned without a choice or callback, so the caller attaches what follows.
StationAndWait::NodePtr StationAndWait::DefenceBriefing(const SpritePtr& client,
                                                        const std::string& attacker) {
    auto node = ENode::QN(client, 1);
    node->AddText(std::string("Captain, It's good that you show up.") +
                  "\n\nWe have realiable intel suggest that the " + attacker +
                  " is planning to attack us in this area.");
    node->AddText(
        std::string("We have a few outpost in scattered all over this region. While our main "
                    "force has cover most of it, we can't afford cover everything for fearing of "
                    "spreading too thin.") +
        "\n\nThis is where you squad comes in. We need you to station yourself on xxx in case "
        "of an attack.");
    return node;
}

}  // namespace Korvane
