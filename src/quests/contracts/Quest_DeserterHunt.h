#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The deserter hunt contract.
class Quest_DeserterHunt
    : public ContractClass<Quest_DeserterHunt, 18, OfferTo::JoinedSide, kFactionQuest> {
public:
    std::string GetName() override { return "Deserter"; }
};

}  // namespace Korvane
