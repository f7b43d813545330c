#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The supply raid on the Federation.
class Quest_RaidingFederation
    : public ContractClass<Quest_RaidingFederation, 8, OfferTo::NotFederation> {
public:
    std::string GetName() override { return "Supply Raid"; }
};

}  // namespace Korvane
