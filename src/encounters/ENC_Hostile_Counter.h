#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A pirate fleet the ship was heading for makes contact.
class ENC_Hostile_Counter : public ContentClass<ENC_Hostile_Counter, Encounter, 20> {
public:
    // Faction index of the fleet that made contact; the star map writes it before opening the
    // encounter, which fights that faction.
    static std::int32_t fac;
};

}  // namespace Korvane
