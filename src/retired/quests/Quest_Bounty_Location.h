#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bounty's hideout: the mercenaries offer credits to be reported gone. Accepting leads to
// the report, where "You have destroy the target" claims the kill (and the extra reward) and
// the other answer admits the escape; declining starts nothing. Both debriefs leave the quest
// active and write that its completion is disabled.
class Quest_Bounty_Location
    : public RetiredClass<Quest_Bounty_Location, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Bounty_Location(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetFirstNodeCon();
    static NodePtr AcceptDeal();
    static NodePtr AcceptDeal2();
    static NodePtr TargetLost();
    // The debrief of a destroyed target, which sets the claim as it is built.
    static NodePtr TargetDestroyed();
};

}  // namespace Korvane
