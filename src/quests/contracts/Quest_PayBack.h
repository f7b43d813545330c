#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The pay back contract.
class Quest_PayBack : public ContractClass<Quest_PayBack, 13, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Pay Back"; }
};

}  // namespace Korvane
