#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The search and destroy contract.
class Quest_SearchNDestroy
    : public ContractClass<Quest_SearchNDestroy, 1, OfferTo::NotAlliance, kFactionQuest> {
public:
    std::string GetName() override { return "Search And Destroy"; }
};

}  // namespace Korvane
