/*
 * Springs an ambush with two choices that share one battle: fighting calls Battle directly, while
 * disengaging hands Disengage a callback that starts it.
 */
#include "encounters/ENC_Distress_Trap.h"

#include "encounters/EChoice.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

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

// ENC_Distress_Trap_Ransom starts its fight here too, so changing these values alters both
// encounters.
Encounter::NodePtr ENC_Distress_Trap::Battle() {
    return ENode::StartBattle(0, 1, _Fac::Rand, 1.2f, {1.0f, 0.0f, 0.5f, 0.5f}, -1, -1.0f);
}

}  // namespace Korvane
