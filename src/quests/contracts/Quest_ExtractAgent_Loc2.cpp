/*
 * Builds a single page without choices and passes it to Played as a failure, so leaving it lowers
 * objective1 by one and keeps objective2 as it was.
 */
#include "quests/contracts/Quest_ExtractAgent_Loc2.h"

#include "quests/contracts/Quest_ExtractAgent.h"

namespace Korvane {

Quest_ExtractAgent_Loc2::NodePtr Quest_ExtractAgent_Loc2::GetFirstNode(
    const std::string& /*ref_str*/) {
    text =
        "The blast door of the compound has been breached. Inside there are only the signs of a "
        "firefight.\n\n"
        "The " +
        GetFac2Name() + " found this place first. There is nothing you can do now.";
    return Quest_ExtractAgent::Played(text, false);
}

}  // namespace Korvane
