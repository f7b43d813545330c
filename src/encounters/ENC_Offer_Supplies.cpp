/*
 * Builds a one-page trade of credits for supplies at two credits a unit, with both sides of the
 * deal settled inside the choice's callback.
 */
#include "encounters/ENC_Offer_Supplies.h"

#include "core/RscControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Offer_Supplies::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = ENode::End(GetText_RSC("supplies"));
    // Bought at once; the encounter ends without a result page.
    node->AddChoice(EChoice::Cond("Buy 15 supplies", 1, 30)).callback = [] {
        // The 30 here repeats the amount in the choice's condition, and the 15 repeats its label;
        // change them together.
        RscControl::SpendCredits(30);
        RscControl::GainSupplies(15);
        return NodePtr();
    };
    node->AddChoice(EChoice::Cond("Buy 10 supplies", 1, 20)).callback = [] {
        RscControl::SpendCredits(20);
        RscControl::GainSupplies(10);
        return NodePtr();
    };
    node->AddChoice(EChoice("Turn down the offer")).callback = ENode::DefaultCallback();
    return node;
}

}  // namespace Korvane
