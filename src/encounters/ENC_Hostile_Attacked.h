#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A pursuing pirate fleet catches the ship while it is heading elsewhere.
class ENC_Hostile_Attacked : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    // Faction index of the last attacking fleet; its battle fights that faction.
    static std::int32_t fac;

    explicit ENC_Hostile_Attacked(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
