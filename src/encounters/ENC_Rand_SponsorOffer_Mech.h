#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The sponsor offers an extra mech of the company's faction for 50 credits; while the company is
// small it offers the choice of a crew member or a mech instead. Offered more often the more
// mechs the roster holds, and never while the roster has no free bay.
class ENC_Rand_SponsorOffer_Mech : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Rand_SponsorOffer_Mech(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Buys the mech and shows it.
    NodePtr Accept();
};

}  // namespace Korvane
