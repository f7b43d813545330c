#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The kidnapped executive contract.
class Quest_KidnappedCEO : public ContractClass<Quest_KidnappedCEO, 3, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Kidnapped CEO"; }
};

}  // namespace Korvane
