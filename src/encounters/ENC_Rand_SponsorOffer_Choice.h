#pragma once

#include <memory>

namespace Korvane {

class ENode;

// The sponsor's offer to a small company: a new crew member or a new mech, each for 50 credits.
// The mech offer opens it in its place while the company is small; it is not in the registry.
class ENC_Rand_SponsorOffer_Choice {
public:
    // At most 10 mechs in the roster and at most 10 crew members.
    static bool CheckAvailability();
    // The offer with "Get a new crew", "Get a new mech" and "Refuse the offer".
    static std::shared_ptr<ENode> GetFirstNode();
};

}  // namespace Korvane
