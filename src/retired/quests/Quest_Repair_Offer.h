#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The anonymous call offering 1000 credits for swapping the components; refusing it sends the
// mercenaries.
class Quest_Repair_Offer
    : public RetiredClass<Quest_Repair_Offer, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Repair_Offer(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;

    static NodePtr GetSecondNode();
    static NodePtr GetThirdNode();
    static NodePtr AcceptOffer();
    static NodePtr RejectOffer();
};

}  // namespace Korvane
