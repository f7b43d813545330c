#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The weapon recovery contract.
class Quest_WeaponRecovery
    : public ContractClass<Quest_WeaponRecovery, 4, OfferTo::NotFederation, kFactionQuest> {
public:
    std::string GetName() override { return "Weapon Recovery"; }
};

}  // namespace Korvane
