#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A ship stranded by a breakdown asks for supplies: give them, send the engineers (after a
// failure supplies are still wanted) or leave. The captain pays credits or parts.
class ENC_Distress_StrandedShip : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit ENC_Distress_StrandedShip(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The captain's thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude(const std::string& pronoun);
};

}  // namespace Korvane
