/*
 * Shows one of three ship models by the player's faction number and, outside free-roam mode, swaps
 * icon and travelling model when the current map object appears or goes.
 */
#include "starmap/SMItem_Player.h"

#include "core/MainControl.h"
#include "starmap/SMControl.h"

namespace Korvane {

namespace {
void Show(const engine::Ref<engine::Object>& obj, bool shown) {
    if (engine::Object* o = obj.Get()) o->SetActive(shown);
}
}  // namespace

void SMItem_Player::OnCreate() {
    if (freeRoamMode)
        Show(iconObj, false);
    else
        Show(travelObj, false);
}

void SMItem_Player::OnStart() {
    const std::int32_t sponsor = MainControl::GetPlayerFaction();
    Show(ship1, sponsor == 0);
    Show(ship2, sponsor == 1);
    Show(ship3, sponsor == 2);
}

void SMItem_Player::OnUpdate() {
    if (freeRoamMode) return;
    const bool atObject = SMControl::GetCurrentSMObject() != nullptr;
    // `traveling` holds what was shown last, so the objects are switched only on a change, not
    // every frame.
    if (!atObject && !traveling) {
        traveling = true;
        Show(iconObj, false);
        Show(travelObj, true);
    } else if (atObject && traveling) {
        traveling = false;
        Show(iconObj, true);
        Show(travelObj, false);
    }
}

}  // namespace Korvane
