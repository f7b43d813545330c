#pragma once

#include <memory>

namespace Korvane {

class ENode;

// The sponsor's offer to a small company: a new crew member or a new mech, each for 50 credits.
// The sponsor's crew and mech offers open it in their place while the company is small; it is
// not in the registry and counts no launch of its own, so it needs no encounter object: its
// operations are class-wide.
class ENC_Rand_SponsorOffer_Choice {
public:
    using NodePtr = std::shared_ptr<ENode>;

    // At most 10 mechs in the roster and at most 10 crew members.
    static bool CheckAvailability();
    // The offer with "Get a new crew", "Get a new mech" and "Refuse the offer".
    static NodePtr GetFirstNode();
    // Pays 50 credits and hires a random new member, with a perk half of the time.
    static NodePtr GetCrew();
    // Pays 50 credits for a mech of the sponsor's faction; the page lists it.
    static NodePtr GetMech();
};

}  // namespace Korvane
