#include "encounters/ENC_TestReward.h"

#include "core/RewardGenerator.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

#include <array>

namespace Korvane {

std::int32_t ENC_TestReward::ID = 0;
std::int32_t ENC_TestReward::count = 0;

KORVANE_REGISTER_RESET(ENC_TestReward) {
    ENC_TestReward::ID = 0;
    ENC_TestReward::count = 0;
}

ENC_TestReward::ENC_TestReward(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_TestReward::GetID() {
    return ID;
}

void ENC_TestReward::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_TestReward::GetCount() {
    return count;
}

Encounter::NodePtr ENC_TestReward::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    RewardGenerator::Generate(2, true, 0.05f, 0.6f, 0.4f, false, 0);
    static const std::array<const char*, 3> kTexts = {
        "Searching through the wreck, your crew recovered the following items.",
        "Your exploration of the area has turned up the following items.",
        "You have been rewarded with the following items.",
    };
    auto node = ENode::End(kTexts[static_cast<std::size_t>(GetOption(3))]);
    node->showReward = true;
    return node;
}

}  // namespace Korvane
