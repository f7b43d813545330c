#pragma once

#include "encounters/ENC_Flavour_POI.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A point of interest with nothing to find but a sight (fourth of four).
class ENC_Flavour_POI4 : public ENC_Flavour_POI {
public:
    // Registry id; the launch count is the family's.
    static std::int32_t ID;

    explicit ENC_Flavour_POI4(std::int32_t id);

    std::int32_t GetID() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane
