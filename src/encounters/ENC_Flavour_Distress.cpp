/*
 * Turns a distress member's index into its closing page: FirstNode counts the launch, then closes
 * on the text that GetText picks.
 */
#include "encounters/ENC_Flavour_Distress.h"

#include "encounters/ENode.h"

#include <array>

namespace Korvane {

namespace {

const std::array<const char*, 3> kTexts = {
    "The signal comes from the wreck of a civilian transport. You search it from end to end, but "
    "there are no survivors. There is nothing more you can do here.",
    "The signal comes from a scouting drone that has strayed far from its control ship. The ship "
    "itself is nowhere to be found.",
    "By the time you arrive the signal is gone. There is no sign of any activity in the area.",
};

}  // namespace

std::string ENC_Flavour_Distress::GetText(std::int32_t idx) {
    // The index is compared as a signed number before the cast, since -1 cast to size_t would
    // become a huge position.
    if (idx < 0 || idx >= static_cast<std::int32_t>(kTexts.size())) return "";
    return kTexts[static_cast<std::size_t>(idx)];
}

Encounter::NodePtr ENC_Flavour_Distress::FirstNode(std::int32_t idx) {
    Launch();
    return ENode::End(GetText(idx));
}

}  // namespace Korvane
