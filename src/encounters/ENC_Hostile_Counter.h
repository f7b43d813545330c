#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A pirate fleet the ship was heading for makes contact.
class ENC_Hostile_Counter : public Encounter {
public:
    // Registry id and launch count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    // Faction index of the fleet that made contact; the star map writes it before opening the
    // encounter, which fights that faction.
    static std::int32_t fac;

    explicit ENC_Hostile_Counter(std::int32_t id);

    std::int32_t GetID() override;
    void SetCount(std::int32_t val) override;
    std::int32_t GetCount() override;
};

}  // namespace Korvane
