#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A den of friendly smugglers selling illegal goods. Blackmailing the operation makes them
// attack, flee or pay a bribe in credits or items, a third of the time each. No battle starts
// here; the won and lost pages answer a battle that reports back with continuation 0 or 1. No
// registry builds it.
class ENC_POI_Smuggler : public RetiredClass<ENC_POI_Smuggler, Encounter> {
public:
    explicit ENC_POI_Smuggler(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    void SetupType();
    // Their wares were never written: no page.
    NodePtr TakeALook();
    NodePtr Blackmail();
};

}  // namespace Korvane
