#pragma once

#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The first delivery's depot (encounter 1): the package unloaded, then the liaison's word that
// the contract is done, where completion is disabled.
class Quest_Delivery_First_Destination : public Encounter {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;

    static NodePtr GetSecondNode();
};

}  // namespace Korvane
