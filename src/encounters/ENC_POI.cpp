/*
 * Ends the encounter on a single closing page with no choices or reward.
 */
#include "encounters/ENC_POI.h"

#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_POI::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return ENode::End("There's nothing here. Whatever it was, it's gone now.");
}

}  // namespace Korvane
