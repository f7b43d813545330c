#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The might-is-right contract.
class Quest_MightIsRight : public ContractClass<Quest_MightIsRight, 11, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Might Is Right"; }
};

}  // namespace Korvane
