/*
 * Builds a single page without choices and passes it to Played as a success, so leaving it counts
 * one hideout and one agent.
 */
#include "quests/contracts/Quest_ExtractAgent_Loc1.h"

#include "quests/contracts/Quest_ExtractAgent.h"

namespace Korvane {

Quest_ExtractAgent_Loc1::NodePtr Quest_ExtractAgent_Loc1::GetFirstNode(
    const std::string& /*ref_str*/) {
    text = "You reach the hideout and make contact with the " + GetFac1Name() +
           " agent. The agent comes aboard, and you get away unnoticed.";
    return Quest_ExtractAgent::Played(text, true);
}

}  // namespace Korvane
