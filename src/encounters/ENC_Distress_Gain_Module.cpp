#include "encounters/ENC_Distress_Gain_Module.h"

#include "core/RewardGenerator.h"
#include "encounters/ENC_Distress_Gain.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Module::ID = 0;
std::int32_t ENC_Distress_Gain_Module::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Module) {
    ENC_Distress_Gain_Module::ID = 0;
    ENC_Distress_Gain_Module::count = 0;
}

ENC_Distress_Gain_Module::ENC_Distress_Gain_Module(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Module::GetID() {
    return ID;
}

void ENC_Distress_Gain_Module::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Module::GetCount() {
    return count;
}

Encounter::NodePtr ENC_Distress_Gain_Module::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // At most one item: a module or a weapon, possibly as a schematic.
    RewardGenerator::Generate(1, true, 0.0f, 0.7f, 0.3f, false, 0);
    auto node = ENode::End(ENC_Distress_Gain::GetText("", "item", true));
    node->showReward = true;
    return node;
}

}  // namespace Korvane
