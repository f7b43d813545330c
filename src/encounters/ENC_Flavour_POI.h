#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Points of interest with nothing to find, only a sight: one closing page each. All members share
// one launch count, so the pick weighs the family as a whole.
class ENC_Flavour_POI : public Encounter {
public:
    // The family's launch count; every member reads and writes this one.
    static std::int32_t count;

    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    // The page of member idx (0 to 3); empty for any other index.
    static std::string GetText(std::int32_t idx);

protected:
    // Counts a launch and closes on the member's page.
    NodePtr FirstNode(std::int32_t idx);
};

}  // namespace Korvane
