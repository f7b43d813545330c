#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The sponsor offers, for 50 credits, the schematic of one of its chassis allowed at the current
// stage that the company does not own yet; never offered once it owns them all.
class ENC_Rand_SponsorOffer_MechSchematic : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Rand_SponsorOffer_MechSchematic(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Buys the schematic and shows it.
    NodePtr Accept();
};

}  // namespace Korvane
