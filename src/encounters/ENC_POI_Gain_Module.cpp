#include "encounters/ENC_POI_Gain_Module.h"

#include "core/RewardGenerator.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_POI_Gain_Module::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // One item, granted now: a module or a weapon, possibly as a schematic.
    RewardGenerator::Generate(1, true, 0.0f, 0.7f, 0.3f, false, 0);
    auto node = ENode::End(GetText(0, "item", true));
    node->showReward = true;
    return node;
}

}  // namespace Korvane
