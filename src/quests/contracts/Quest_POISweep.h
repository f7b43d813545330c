#pragma once

#include "quests/framework/ContractClass.h"

#include <string>

namespace Korvane {

// The confidential survey: a sweep of the sector's points of interest.
class Quest_POISweep : public ContractClass<Quest_POISweep, 5, OfferTo::Anyone> {
public:
    std::string GetName() override { return "Confidential"; }

    // After every finished encounter: while the sweep runs, counts the points of interest left
    // and completes the contract when none remain. The sweep's steps are not written yet, so
    // for now it only logs.
    static void CheckCompletion();
};

}  // namespace Korvane
