#include "encounters/ENC_Distress_Gain_Module.h"

#include "core/RewardGenerator.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Distress_Gain_Module::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // At most one item: a module or a weapon, possibly as a schematic.
    RewardGenerator::Generate(1, true, 0.0f, 0.7f, 0.3f, false, 0);
    auto node = ENode::End(ENC_Distress_Gain::GetText("", "item", true));
    node->showReward = true;
    return node;
}

}  // namespace Korvane
