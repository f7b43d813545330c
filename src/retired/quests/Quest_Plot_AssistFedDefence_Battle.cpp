/*
 * Describes the Federation as a client for StationAndWait, which turns the description into the
 * arrival, victory and defeat pages. Completion is reported through the two hooks set in Client.
 */
#include "retired/quests/Quest_Plot_AssistFedDefence_Battle.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistFedDefence.h"
#include "retired/quests/StationAndWait.h"

namespace Korvane {
namespace {

StationAndWait::Client Client() {
    StationAndWait::Client client;
    client.outpost =
        "There's zero presence of on site defense. Federation obviously thinks this is a "
        "non-essential facility.";
    client.wonNotice = "Soon after, you received a message from Federation command. ";
    client.wonThanks =
        "\n\nPlease consider the contract done. The federation thank you for your help.";
    // The defeat texts form a list, and this client gives two entries, the retreat and then the
    // message from command.
    client.lostNotice = {"Losing, you quickly retreat from the battle.",
                         "Soon after, you received a message from Federation command."};
    // This is the address of the getter, not its result, so no portrait is fetched while the
    // client is being built.
    client.portrait = &PortraitDB::GetFederation;
    // Keep this order: the win has to be on record before CheckCompletion can end the step.
    client.afterWon = [] {
        Quest_Plot_AssistFedDefence::AttackRepelled();
        Quest_Plot_AssistFedDefence::CheckCompletion();
    };
    client.afterLost = [] { Quest_Plot_AssistFedDefence::CheckCompletion(); };
    return client;
}

}  // namespace

Encounter::NodePtr Quest_Plot_AssistFedDefence_Battle::GetFirstNode(
    const std::string& /*ref_str*/) {
    return StationAndWait::FirstNode(Client(), 0);
}

Encounter::NodePtr Quest_Plot_AssistFedDefence_Battle::BattleWon() {
    return StationAndWait::WonNotice(Client());
}

Encounter::NodePtr Quest_Plot_AssistFedDefence_Battle::BattleLost() {
    return StationAndWait::LostNotice(Client());
}

}  // namespace Korvane
