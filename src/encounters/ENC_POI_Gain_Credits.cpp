/*
 * Rolls a credit reward and hands it to the shared resource find, which words and pays it.
 */
#include "encounters/ENC_POI_Gain_Credits.h"

#include "encounters/ENC_Distress_Gain.h"

namespace Korvane {

Encounter::NodePtr ENC_POI_Gain_Credits::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return ResourceFind(ENC_Distress_Gain::kCredits, GetRewardCredits(0));
}

}  // namespace Korvane
