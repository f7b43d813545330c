#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The extraction contract.
class Quest_ExtractAgent
    : public ContractClass<Quest_ExtractAgent, 17, OfferTo::JoinedSide, kFactionQuest> {
public:
    std::string GetName() override { return "Extraction"; }
};

}  // namespace Korvane
