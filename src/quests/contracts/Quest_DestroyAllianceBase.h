#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The operation against an Alliance base.
class Quest_DestroyAllianceBase
    : public ContractClass<Quest_DestroyAllianceBase, 20, OfferTo::NotAlliance> {
public:
    std::string GetName() override { return "Operation Foxhound"; }
};

}  // namespace Korvane
