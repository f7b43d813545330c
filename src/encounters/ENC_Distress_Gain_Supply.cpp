/*
 * Builds one page about an abandoned site with supplies, using a single amount for both the text
 * and the later grant.
 */
#include "encounters/ENC_Distress_Gain_Supply.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Distress_Gain_Supply::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const std::int32_t amount = GetRewardSupplies(0);
    return ENC_Distress_Gain::GainNode(
        ENC_Distress_Gain::GetText(std::to_string(amount), "supplies", false),
        ENC_Distress_Gain::kSupplies, amount);
}

}  // namespace Korvane
