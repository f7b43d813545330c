#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace Korvane {

class SMFloatingObject;

// The radar: which floating objects the player can see. Objects it must find wait hidden on
// layer 12 in its list; shown objects sit on layer 11. Ten times a second of real time, while
// the clock runs outside battles, it reveals listed objects that come within range of the ship
// (with a message, a ping and a sound for fleets, points of interest and distress signals) and
// hides those that leave it. The range grows with the crew's navigation and the Radar
// Operator perk and is drawn as rings around the ship. The class-wide operations work on the
// one radar and do nothing without it, except that a listed object is still hidden.
class SMFreeRoamRadar : public engine::Component {
public:
    static constexpr int kShownLayer = 11;
    static constexpr int kHiddenLayer = 12;
    static engine::Ref<SMFreeRoamRadar> instance;
    static bool pauseTimeOnEncounter;  // kept for the scene; play never reads it
    // The next scan runs at once, even while the clock is paused or a battle runs, and writes
    // no detection messages.
    static bool forceUpdate;

    // Hides obj with its children and lists it.
    static void AddItem(SMFloatingObject* obj);
    // Takes obj off the list; its layer stays.
    static void RemoveItem(SMFloatingObject* obj);
    // An empty list (the sector's floating objects are cleared).
    static void ClearAllItem();
    static bool IsItemInvisible(const SMFloatingObject* obj);
    // Both ranges from the crew, then the rings.
    static void UpdateRange();
    // Asks for a scan at once (the crew screens close).
    static void ForceUpdate();

    // Ring sizes: the first ring shows the passive range, the others the active one.
    void UpdateParticleSystem();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    float baseRange = 5.5f;     // map units before crew bonuses
    float rangeActive = 4.5f;   // for ordinary objects
    float rangePassive = 4.5f;  // for objects whose passive setting is on
    std::vector<engine::Ref<engine::ParticleSystem>> pSystemList;
    std::vector<engine::Ref<SMFloatingObject>> floatingObjList;

private:
    engine::Routine UpdateRoutine();
    engine::Routine FirstFrame();
    void Scan();
    // Stops or goes on with the rings' particles.
    void PauseRings(bool pause);
    // Reveals a listed object; false when it also left the list for good.
    bool Reveal(SMFloatingObject& obj);
};

}  // namespace Korvane
