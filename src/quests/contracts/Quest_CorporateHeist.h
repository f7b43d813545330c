#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The corporate heist contract.
class Quest_CorporateHeist : public ContractClass<Quest_CorporateHeist, 10, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Corporate Heist"; }
};

}  // namespace Korvane
