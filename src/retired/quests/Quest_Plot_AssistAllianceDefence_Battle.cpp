/*
 * Describes the Alliance as a client and lets StationAndWait build every page of the outpost
 * encounter from that description. The two battle results differ in their texts and in what they
 * report to the step.
 */
#include "retired/quests/Quest_Plot_AssistAllianceDefence_Battle.h"

#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_Plot_AssistAllianceDefence.h"
#include "retired/quests/StationAndWait.h"

namespace Korvane {
namespace {

// Built afresh for each page, so nothing set here carries over from one handler to the next.
StationAndWait::Client Client() {
    StationAndWait::Client client;
    client.outpost =
        std::string("You have reached the designated Alliance outpost.\n\n") +
        "There's zero presence of on site defense. Alliance obviously thinks this is a "
        "non-essential facility.";
    client.wonNotice = "Soon after, you received a message from Alliance command. ";
    client.wonThanks =
        "\n\nPlease consider the contract done. The Alliance thank you for your help.";
    client.lostNotice = {"Losing, you quickly retreat from the battle."};
    client.portrait = &PortraitDB::GetAlliance;
    // The repelled attack is recorded before the completion check, so the extra pay is already
    // earned when the step ends.
    client.afterWon = [] {
        Quest_Plot_AssistAllianceDefence::AttackRepelled();
        Quest_Plot_AssistAllianceDefence::CheckCompletion();
    };
    // A defeat skips AttackRepelled but still runs the check, which ends the step without the
    // extra pay.
    client.afterLost = [] { Quest_Plot_AssistAllianceDefence::CheckCompletion(); };
    return client;
}

}  // namespace

Encounter::NodePtr Quest_Plot_AssistAllianceDefence_Battle::GetFirstNode(
    const std::string& /*ref_str*/) {
    return StationAndWait::FirstNode(Client(), 0);
}

Encounter::NodePtr Quest_Plot_AssistAllianceDefence_Battle::BattleWon() {
    return StationAndWait::WonNotice(Client());
}

Encounter::NodePtr Quest_Plot_AssistAllianceDefence_Battle::BattleLost() {
    return StationAndWait::LostNotice(Client());
}

}  // namespace Korvane
