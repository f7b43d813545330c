/*
 * Generates a random reward at once, then returns an end node with one of three texts and the
 * reward display switched on.
 */
#include "encounters/ENC_TestReward.h"

#include "core/RewardGenerator.h"
#include "encounters/ENode.h"

#include <array>

namespace Korvane {

Encounter::NodePtr ENC_TestReward::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    RewardGenerator::Generate(2, true, 0.05f, 0.6f, 0.4f, false, 0);
    static const std::array<const char*, 3> kTexts = {
        "Searching through the wreck, your crew recovered the following items.",
        "Your exploration of the area has turned up the following items.",
        "You have been rewarded with the following items.",
    };
    // The 3 is the size of kTexts and the result indexes it unchecked, so change both together.
    auto node = ENode::End(kTexts[static_cast<std::size_t>(GetOption(3))]);
    node->showReward = true;
    return node;
}

}  // namespace Korvane
