/*
 * Launches the encounter and answers with one fixed closing page that offers no choice.
 */
#include "encounters/ENC_Location.h"

#include "encounters/ENode.h"

namespace Korvane {

Encounter::NodePtr ENC_Location::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    return ENode::End("This is just an ordinary settlement. There's nothing of interest here.");
}

}  // namespace Korvane
