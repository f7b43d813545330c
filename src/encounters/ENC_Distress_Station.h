#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A facility about to be destroyed by an accident: give parts, send the engineers (a failure
// costs one of them) or leave. The facility's crews pay credits or supplies.
class ENC_Distress_Station : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_Station(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The crews' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
};

}  // namespace Korvane
