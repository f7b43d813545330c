#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The assassination contract.
class Quest_Assasination : public ContractClass<Quest_Assasination, 21, OfferTo::NoSide> {
public:
    std::string GetName() override { return "A Mild Inconvenience"; }
};

}  // namespace Korvane
