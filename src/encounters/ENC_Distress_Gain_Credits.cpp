/*
 * Builds one page about an abandoned site with credits, using a single amount for both the text
 * and the later grant.
 */
#include "encounters/ENC_Distress_Gain_Credits.h"

#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Distress_Gain_Credits::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    const std::int32_t amount = GetRewardCredits(0);
    return ENC_Distress_Gain::GainNode(
        ENC_Distress_Gain::GetText(std::to_string(amount), "credits", false),
        ENC_Distress_Gain::kCredits, amount);
}

}  // namespace Korvane
