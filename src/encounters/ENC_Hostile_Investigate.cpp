/*
 * Offers an attack on an unaware fleet or a way out, and leaves the battle and its outcome to the
 * ENC_Hostile helpers.
 */
#include "encounters/ENC_Hostile_Investigate.h"

#include "encounters/EChoice.h"
#include "encounters/ENC_Hostile.h"
#include "encounters/ENode.h"

#include <memory>

namespace Korvane {

Encounter::NodePtr ENC_Hostile_Investigate::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    // Read once and captured by value, so the battle fights the faction found for this page even
    // where FleetFac had to draw one.
    const std::int32_t fac = ENC_Hostile::FleetFac();
    auto node = std::make_shared<ENode>(
        "You have come across a pirate fleet. They do not seem to have noticed you, for now.",
        nullptr, 0, false, false);
    node->AddChoice(EChoice("Attack")).callback = [fac] { return ENC_Hostile::PirateBattle(fac); };
    node->AddChoice(EChoice("Leave"));
    return node;
}

Encounter::NodePtr ENC_Hostile_Investigate::BattleWon() {
    ENC_Hostile::FleetDefeated();
    return nullptr;
}

Encounter::NodePtr ENC_Hostile_Investigate::BattleLost() {
    ENC_Hostile::FleetCooldown();
    return nullptr;
}

}  // namespace Korvane
