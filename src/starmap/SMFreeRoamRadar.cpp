/*
 * Shows and hides star map objects by their distance from the player's ship, switching whole
 * object trees between two layers. OnEnable starts the endless scan loop, and OnStart a short
 * routine that asks for one extra scan two frames later. A scan first works out the ranges afresh
 * from the crew, then walks the list by index, because Reveal can shorten that list through
 * RemoveItem in the middle of the walk. The forceUpdate flag joins the parts: it breaks the loop's
 * sleep, mutes the messages in Reveal, and is cleared by the loop after the scan.
 */
#include "starmap/SMFreeRoamRadar.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"

#include "platform/Reset.h"
#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvane {

engine::Ref<SMFreeRoamRadar> SMFreeRoamRadar::instance;
bool SMFreeRoamRadar::pauseTimeOnEncounter = false;
bool SMFreeRoamRadar::forceUpdate = false;

KORVANE_REGISTER_RESET(SMFreeRoamRadar) {
    SMFreeRoamRadar::instance = nullptr;
    SMFreeRoamRadar::pauseTimeOnEncounter = false;
    SMFreeRoamRadar::forceUpdate = false;
}

void SMFreeRoamRadar::OnCreate() {
    instance = this;
}

void SMFreeRoamRadar::OnEnable() {
    StartRoutine(UpdateRoutine());
}

void SMFreeRoamRadar::OnStart() {
    StartRoutine(FirstFrame());
}

engine::Routine SMFreeRoamRadar::FirstFrame() {
    UpdateParticleSystem();
    co_await engine::WaitFrames{2};
    forceUpdate = true;
}

void SMFreeRoamRadar::AddItem(SMFloatingObject* obj) {
    if (!obj) return;
    obj->GetObject().SetLayerRecursively(kHiddenLayer);
    if (SMFreeRoamRadar* self = instance.Get()) self->floatingObjList.emplace_back(obj);
}

// Drops every entry equal to obj, so an object listed twice is gone after one call. Later entries
// move forward, which Scan has to allow for when Reveal calls this.
void SMFreeRoamRadar::RemoveItem(SMFloatingObject* obj) {
    SMFreeRoamRadar* self = instance.Get();
    if (!self) return;
    auto& list = self->floatingObjList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [obj](const engine::Ref<SMFloatingObject>& r) { return r == obj; }),
               list.end());
}

void SMFreeRoamRadar::ClearAllItem() {
    if (SMFreeRoamRadar* self = instance.Get()) self->floatingObjList.clear();
}

bool SMFreeRoamRadar::IsItemInvisible(const SMFloatingObject* obj) {
    return obj && obj->GetObject().Layer() == kHiddenLayer;
}

void SMFreeRoamRadar::UpdateRange() {
    SMFreeRoamRadar* self = instance.Get();
    if (!self) return;
    // With a ship multiplier of 1 and an operator multiplier of 0.2, a base range of 5.5 gives 1.2
    // * 5.5 = 6.6.
    self->rangeActive = (1.0f + KVCrewManager::GetRadarOperatorMultiplier()) *
                        (KVCrewManager::GetBaseShipRadarMultiplier() * self->baseRange);
    self->rangePassive = self->rangeActive;
    self->UpdateParticleSystem();
}

void SMFreeRoamRadar::ForceUpdate() {
    forceUpdate = true;
}

void SMFreeRoamRadar::UpdateParticleSystem() {
    // A ring's particle is as wide as the range's diameter.
    for (std::size_t i = 0; i < pSystemList.size(); ++i) {
        engine::ParticleSystem* ring = pSystemList[i].Get();
        if (!ring) continue;
        const float size = 2.0f * (i == 0 ? rangePassive : rangeActive);
        ring->startSize = {size, size};
    }
}

void SMFreeRoamRadar::PauseRings(bool pause) {
    for (const auto& ref : pSystemList) {
        engine::ParticleSystem* ring = ref.Get();
        // Rings already in the wanted state are left alone, since the sleeping radar calls this
        // every frame.
        if (!ring || ring->IsPaused() == pause) continue;
        if (pause)
            ring->Pause();
        else
            ring->Play();
    }
}

engine::Routine SMFreeRoamRadar::UpdateRoutine() {
    co_await engine::NextFrame{};
    while (true) {
        Scan();
        // Cleared only after the scan, because Reveal still reads it there. A request that arrives
        // during the wait below survives and keeps the radar from going to sleep.
        forceUpdate = false;
        co_await engine::WaitRealSeconds{0.1};
        // The radar sleeps while the clock stands or a battle runs, unless a scan is asked for;
        // its rings stand with the clock, so that a paused map is a still picture.
        while ((TimeControl::IsPaused() || MainControl::IsInBattle()) && !forceUpdate) {
            PauseRings(TimeControl::IsPaused());
            co_await engine::NextFrame{};
        }
        PauseRings(false);
    }
}

void SMFreeRoamRadar::Scan() {
    UpdateRange();
    const engine::Transform* ship = SMControl::GetPlayerT();
    std::size_t i = 0;
    while (i < floatingObjList.size()) {
        SMFloatingObject* obj = floatingObjList[i].Get();
        if (!obj) {
            // The index stays where it is, as the next entry has moved into this place.
            floatingObjList.erase(floatingObjList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Docked, respawning and engaged objects keep their layer until found active.
        if (!obj->IsActive() || !ship) {
            ++i;
            continue;
        }
        const float r = obj->passive ? rangePassive : rangeActive;
        const float d = glm::distance(ship->Position(), obj->GetPos());
        const bool hidden = IsItemInvisible(obj);
        // The 0.1 gap to the reveal test stops flicker at the edge. With a range of 5.5, a shown
        // object hides beyond 5.5 and a hidden one appears below 5.4; in between, both stay as
        // they are.
        if (!hidden && d > r) {
            obj->GetObject().SetLayerRecursively(kHiddenLayer);
            SMControl::SMObjectReset(&obj->GetTransform());
        } else if (hidden && d < r - 0.1f && !Reveal(*obj)) {
            continue;  // it left the list; the next object moved into its place
        }
        ++i;
    }
}

bool SMFreeRoamRadar::Reveal(SMFloatingObject& obj) {
    obj.GetObject().SetLayerRecursively(kShownLayer);
    const char* text = nullptr;
    glm::vec4 color(0.0f);  // all zero: the feed's own colour
    // The first match wins, so a hostile object that is also a point of interest is announced as
    // hostile. An object that matches none appears without message, ping or sound.
    if (obj.IsHostile()) {
        text = "Hostile fleet detected!";
    } else if (obj.IsPOI()) {
        text = "Point of interest detected!";
        color = glm::vec4(255, 225, 150, 255) / 255.0f;
    } else if (obj.IsDistress()) {
        text = "Distress signal detected!";
        color = glm::vec4(255, 200, 100, 255) / 255.0f;
    }
    if (text) {
        // A forced scan drops only the message; the ping and the sound still come.
        if (!forceUpdate) MainControl::DisplayMessage(text, color);
        SMControl::PingPosition(obj.GetPos());
        AudioManager::PlayTimerPauseOnEvent();
    }
    // Other objects stay listed, so a later scan can hide them again.
    if (!obj.alwaysVisibleAfterFound) return true;
    obj.alwaysVisible = true;
    RemoveItem(&obj);
    return false;
}

}  // namespace Korvane
