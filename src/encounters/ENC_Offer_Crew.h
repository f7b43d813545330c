#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// A security officer or an out of work mercenary offers to join for a fee.
class ENC_Offer_Crew : public ContentClass<ENC_Offer_Crew, ENC_Offer, 36> {
public:
    ENC_Offer_Crew() {
        eLocation = true;
        eInterest = true;
    }

    // Not with more than 14 crew members; otherwise by the crew's need for more hands.
    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;

    // The fee: 40 credits, plus a third of the progress up to 80 more.
    static std::int32_t GetCost();
    // Pays the fee and hires the candidate; the page that welcomes it.
    static NodePtr HireCrew();

    // The candidate of the offer on show.
    static std::shared_ptr<KVCrew> newCrew;
};

}  // namespace Korvane
