/*
 * Opens with a choice between fighting and slipping away, and hands the battle to ENC_Hostile. The
 * battle takes its faction from the static fac, which is only reset here and so has to be set
 * before the battle starts. Each outcome looks the fleet up again by index, and does nothing to it
 * when none is found.
 */
#include "encounters/ENC_Hostile_Attacked.h"

#include "core/_CrewAssignment.h"
#include "encounters/EChoice.h"
#include "encounters/ENC_Hostile.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "platform/Reset.h"

#include <memory>

namespace Korvane {

std::int32_t ENC_Hostile_Attacked::fac = 0;

KORVANE_REGISTER_RESET(ENC_Hostile_Attacked) {
    ENC_Hostile_Attacked::fac = 0;
}

Encounter::NodePtr ENC_Hostile_Attacked::GetFirstNode(const std::string& /*ref_str*/) {
    Launch();
    auto node = std::make_shared<ENode>(
        GetOption(2) == 0 ? "You have come under attack!" : "You have been attacked!", nullptr, 0,
        false, false);
    node->AddChoice(EChoice("Retaliate")).callback = [] { return Battle(); };
    node->AddChoice(EChoice::Cond("Try to disengage", _CrewAssignment::Navigation)).callback =
        [this] { return Run(); };
    return node;
}

Encounter::NodePtr ENC_Hostile_Attacked::Run() {
    // The cooldown starts before the escape is tried, so it holds whether the check succeeds or
    // fails.
    if (SMFloatingObject* fleet = GetObject()) fleet->HostileCooldown();
    return Disengage([this] { DisengageFail(); });
}

void ENC_Hostile_Attacked::DisengageFail() {
    Battle();
}

Encounter::NodePtr ENC_Hostile_Attacked::Battle() {
    // The fleet's own faction, passed on as it is; pirates who attacked do not surrender.
    return ENC_Hostile::PirateBattle(fac);
}

Encounter::NodePtr ENC_Hostile_Attacked::BattleWon() {
    if (SMFloatingObject* fleet = GetObject()) fleet->Destroyed();
    return nullptr;
}

// A loss after a failed escape calls for the cooldown a second time, the first having come from
// Run.
Encounter::NodePtr ENC_Hostile_Attacked::BattleLost() {
    if (SMFloatingObject* fleet = GetObject()) fleet->HostileCooldown();
    return nullptr;
}

SMFloatingObject* ENC_Hostile_Attacked::GetObject() {
    return SMControl::GetHostile(EncManager::currentHostileSMObjIdx);
}

}  // namespace Korvane
