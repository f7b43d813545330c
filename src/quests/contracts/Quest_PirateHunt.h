#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The pirate hunt contract.
class Quest_PirateHunt : public ContractClass<Quest_PirateHunt, 12, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Pirates!"; }
};

}  // namespace Korvane
