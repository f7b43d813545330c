/*
 * Lets the player engage the fleet or slip away, with both routes to battle using the static fac.
 * The faction is read when a battle starts rather than when the page is built, so fac must keep
 * its value until then. Outcomes go to the ENC_Hostile helpers.
 */
#include "encounters/ENC_Hostile_Counter.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Hostile.h"
#include "encounters/ENode.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

std::int32_t ENC_Hostile_Counter::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Counter) {
    ENC_Hostile_Counter::fac = 0;
}

Encounter::NodePtr ENC_Hostile_Counter::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>("The pirate fleet looks primed to attack!", nullptr, 0,
                                        false, false);
    node->AddChoice(EChoice("Engage")).callback = [] { return ENC_Hostile::PirateBattle(fac); };
    node->AddChoice(EChoice::Cond("Try to disengage", _CrewAssignment::Navigation)).callback =
        [this] {
            // Has to come before the check: once Disengage has been called, nothing on the
            // successful path would start the cooldown.
            ENC_Hostile::FleetCooldown();
            return Disengage([] { ENC_Hostile::PirateBattle(fac); });
        };
    return node;
}

Encounter::NodePtr ENC_Hostile_Counter::BattleWon() {
    ENC_Hostile::FleetDefeated();
    return nullptr;
}

Encounter::NodePtr ENC_Hostile_Counter::BattleLost() {
    ENC_Hostile::FleetCooldown();
    return nullptr;
}

}  // namespace Korvane
