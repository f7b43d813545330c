/*
 * Builds a one-page trade in which the credit price shown as a choice's condition is charged by
 * that choice's callback.
 */
#include "encounters/ENC_Offer_Parts.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Offer_Parts::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = ENode::End(GetText_RSC("parts"));
    // Bought at once; the encounter ends without a result page.
    node->AddChoice(EChoice::Cond("Buy 40 parts", 1, 40)).callback = [] {
        // The call spends, so the negative second amount is a gain: 40 credits go out and 40 parts
        // come in.
        RscControl::SpendRsc(40, -40, false);
        return NodePtr();
    };
    node->AddChoice(EChoice::Cond("Buy 20 parts", 1, 20)).callback = [] {
        RscControl::SpendRsc(20, -20, false);
        return NodePtr();
    };
    node->AddChoice(EChoice("I'll pass")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
