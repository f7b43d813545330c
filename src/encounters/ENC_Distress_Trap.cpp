#include "encounters/ENC_Distress_Trap.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

std::int32_t ENC_Distress_Trap::ID = 0;
std::int32_t ENC_Distress_Trap::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Trap) {
    ENC_Distress_Trap::ID = 0;
    ENC_Distress_Trap::count = 0;
}

ENC_Distress_Trap::ENC_Distress_Trap(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_Trap::GetID() {
    return ID;
}

void ENC_Distress_Trap::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Trap::GetCount() {
    return count;
}

Encounter::NodePtr ENC_Distress_Trap::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        "You have walked right into an ambush by a hostile warband!", nullptr, 0, false, false);
    node->AddChoice(EChoice("To battle station!")).callback = [] { return Battle(); };
    node->AddChoice(EChoice("Try to disengage")).callback = [this] {
        return Disengage([] { Battle(); });
    };
    return node;
}

Encounter::NodePtr ENC_Distress_Trap::Battle() {
    return ENode::StartBattle(0, 1, _Fac::Rand, 1.2f, {1.0f, 0.0f, 0.5f, 0.5f}, -1, -1.0f);
}

}  // namespace Korvane
