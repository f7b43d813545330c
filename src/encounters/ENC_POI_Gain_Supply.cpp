/*
 * Rolls a supplies reward and hands it to the shared resource find, which words and pays it.
 */
#include "encounters/ENC_POI_Gain_Supply.h"

#include "encounters/ENC_Distress_Gain.h"

namespace Korvane {

Encounter::NodePtr ENC_POI_Gain_Supply::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return ResourceFind(ENC_Distress_Gain::kSupplies, GetRewardSupplies(0));
}

}  // namespace Korvane
