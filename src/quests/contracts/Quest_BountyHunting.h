#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The bounty hunting contract.
class Quest_BountyHunting
    : public ContractClass<Quest_BountyHunting, 6, OfferTo::NotAlliance, kFactionQuest> {
public:
    std::string GetName() override { return "Bounty Hunting"; }
};

}  // namespace Korvane
