/*
 * Turns the index of a point-of-interest member into its closing page: FirstNode counts the
 * launch, then closes on the text that GetText picks.
 */
#include "encounters/ENC_Flavour_POI.h"

#include "encounters/ENode.h"

#include <array>

namespace Korvane {

namespace {

// The members pass fixed positions, 0 from ENC_Flavour_POI1 up to 3 from ENC_Flavour_POI4, so
// reordering the entries swaps their pages.
const std::array<const char*, 4> kTexts = {
    "Your scanners pick up a shipwreck drifting among the debris. The scorch marks along its hull "
    "tell of a pirate attack a long time ago. Whoever got here first has stripped it bare; there "
    "is nothing of use left.",
    "The signal leads to an abandoned storage outpost. Its doors hang open and its racks are "
    "empty: looters picked it clean long ago.",
    "You arrive at the site of a huge battle between Federation and Alliance forces. Wrecked ships "
    "and broken mechs litter the area as far as your sensors reach, a grim reminder of what the "
    "war costs.",
    "Hidden in an asteroid field you find a smuggler cache, unguarded. Someone has beaten you to "
    "it; the cache is empty.",
};

}  // namespace

std::string ENC_Flavour_POI::GetText(std::int32_t idx) {
    // Checked while still signed: 4 and -1 both give the empty text instead of a read outside the
    // array.
    if (idx < 0 || idx >= static_cast<std::int32_t>(kTexts.size())) return "";
    return kTexts[static_cast<std::size_t>(idx)];
}

Encounter::NodePtr ENC_Flavour_POI::FirstNode(std::int32_t idx) {
    Launch();
    return ENode::End(GetText(idx));
}

}  // namespace Korvane
