#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The defence of an Alliance colony.
class Quest_DefendAllianceColony
    : public ContractClass<Quest_DefendAllianceColony, 9, OfferTo::NotFederation> {
public:
    std::string GetName() override { return "Nexus-117"; }
};

}  // namespace Korvane
