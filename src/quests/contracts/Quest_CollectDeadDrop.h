#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The dead drop contract.
class Quest_CollectDeadDrop
    : public ContractClass<Quest_CollectDeadDrop, 16, OfferTo::JoinedSide, kFactionQuest> {
public:
    std::string GetName() override { return "Dead Drop"; }
};

}  // namespace Korvane
