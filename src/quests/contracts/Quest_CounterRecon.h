#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The counter reconnaissance contract.
class Quest_CounterRecon : public ContractClass<Quest_CounterRecon, 19, OfferTo::JoinedSide> {
public:
    std::string GetName() override { return "Counter Reconnaissance"; }
};

}  // namespace Korvane
