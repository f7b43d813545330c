#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The prison break contract.
class Quest_PrisonBreak : public ContractClass<Quest_PrisonBreak, 7, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Prison Break"; }
};

}  // namespace Korvane
