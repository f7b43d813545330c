/*
 * Offers a way out of a blockade by paying, fighting or trying to disengage. The battle is
 * borrowed from ENC_Distress_Trap, so only the ransom is worked out here.
 */
#include "encounters/ENC_Distress_Trap_Ransom.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Distress_Trap.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Distress_Trap_Ransom::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // The price rises from 70 in steps of ten: a draw of 3 gives 70 + 30 = 100. The callback keeps
    // a copy, so the sum required is also the sum spent.
    const std::int32_t cost = 70 + 10 * RandRange(0, 4);
    auto node = std::make_shared<ENode>(
        std::string(
            "The distress signal is bait. You have been lured into a pirate blockade!\n\n") +
            "They are threatening to attack unless you pay them a ransom.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice::Cond("Pay the ransom", 1, cost)).callback = [cost] {
        RscControl::SpendCredits(cost);
        return ENode::End("You were let go after the ransom is paid");
    };
    // The blockade fights like the ambush.
    node->AddChoice(EChoice("Refuse and attack")).callback = [] {
        return ENC_Distress_Trap::Battle();
    };
    node->AddChoice(EChoice("Try to disengage")).callback = [this] {
        return Disengage([] { ENC_Distress_Trap::Battle(); });
    };
    return node;
}

}  // namespace Korvane
