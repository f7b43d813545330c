#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A pirate fleet the ship was heading for strikes first: engage it, or try to get away (a
// navigation check whose failure fights the same battle). Trying restarts the fleet's engage
// cooldown; a won battle defeats the fleet, a lost one starts its cooldown once more.
class ENC_Hostile_Counter : public ContentClass<ENC_Hostile_Counter, Encounter, 20> {
public:
    // Faction index of the fleet that made contact; the star map writes it before opening the
    // encounter, which fights that faction.
    static std::int32_t fac;

    // "Engage" or "Try to disengage".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
