#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The outbreak contract: a facility to reclaim.
class Quest_ReclaimFacility : public ContractClass<Quest_ReclaimFacility, 2, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Outbreak"; }
};

}  // namespace Korvane
