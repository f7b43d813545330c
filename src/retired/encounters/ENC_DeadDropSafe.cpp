/*
 * Chains two pages through callbacks: the pick-up page's callback builds the headquarters page,
 * and that page's callback pays out and returns an empty NodePtr, so no page follows it.
 */
#include "retired/encounters/ENC_DeadDropSafe.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"

#include <memory>
#include <string>

namespace Korvane {

Encounter::NodePtr ENC_DeadDropSafe::GetSecondNode() {
    Launch();
    return _GetSecondNode();
}

Encounter::NodePtr ENC_DeadDropSafe::_GetSecondNode() {
    auto node = std::make_shared<ENode>(ArrivalText(), nullptr, 0, false, false);
    node->AddText(std::string("You carefully approach and manage to retrieve the objective package "
                              "without any incident.") +
                  "\n\nAfter relaying the data on the package to HQ. You received a transmission.");
    node->callback = [] {
        auto pay = std::make_shared<ENode>(
            "Thanks for the data. You have done the corp a great service.\n\nHere's some credit "
            "for your trouble.",
            PortraitDB::GetHQ(), 1, false, false);
        // The credits are granted when this callback runs, not when the page is built, so building
        // the page alone changes no resources.
        pay->callback = [] {
            RscControl::GainCredits(30);
            return NodePtr();
        };
        return pay;
    };
    return node;
}

}  // namespace Korvane
