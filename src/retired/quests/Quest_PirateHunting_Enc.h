#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Contact with a pirate fleet of the pirate-hunting contract: the fleet either takes up a
// defensive stance (attack or leave) or attacks at once (attack or try to disengage). No choice
// starts a battle; a battle that reports back won destroys the fleet and counts a kill.
class Quest_PirateHunting_Enc
    : public RetiredClass<Quest_PirateHunting_Enc, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_PirateHunting_Enc(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetFirstNode1();
    static NodePtr GetFirstNode2();
    // An opening for a fleet unaware of the company; the opening draw never picks it.
    static NodePtr GetFirstNode3();
    static NodePtr _TryToDisengage();
    // The fight itself was never written: it starts nothing.
    static NodePtr Battle(bool ambush);
};

}  // namespace Korvane
