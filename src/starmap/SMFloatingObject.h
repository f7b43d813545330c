#pragma once

#include "starmap/SMObject.h"

#include "platform/Routine.h"

#include <glm/vec3.hpp>

namespace Korvane {

class SMLocation;

// A star-map object that is not a settlement: a point of interest, a civilian convoy, a
// pirate fleet, a distress signal or the hunter squadron. The first eleven fields are the
// template's settings; the rest is the object's state. Convoys and patrolling fleets head for
// locations (docking) or for points near them.
class SMFloatingObject : public SMObject {
public:
    static bool showGizmos;  // draws destination and target lines in an editor view only

    std::string GetTooltipDesp() const override;
    SMFloatingObject* GetFloatingObject() override { return this; }
    bool IsFloatingObject() const override { return true; }
    bool IsEngaged() const override { return engaged; }
    SMObject* GetDiversion() const override { return diversionObj.Get(); }
    SMFloatingObject* GetEngagedObj() const override { return engagedObj.Get(); }
    // Defeat: hidden until its respawn at a random location, or gone for good without reset.
    void Destroyed() override;

    // Destination: a location to dock at (or none) and a point; ignored by points of interest
    // and distress signals, which never move.
    void SetDestination(SMLocation* loc, const glm::vec3& pos);
    // The destination location's position when set, else the destination point.
    glm::vec3 GetDestPos() const;
    void Stop();
    // A location drawn at random, docked at or circled at 3 to 5 units.
    void RandomDestination();
    // Out of the radar's list, shown (layer 11) or hidden (layer 12) with its children.
    void SetVisible(bool visible);
    // Opens registry encounter ID with this fleet as the current one; startCD starts the
    // engage cooldown.
    void LaunchEncounter(std::int32_t ID, bool startCD);
    // Starts the set-up routine (the generator's spawn starts it directly).
    void Init();

    // A pirate fleet's targets and cooldown: 3.5 to 5.5 game hours in which it stands still
    // and neither hunts nor chases. Deactivating the fleet ends the cooldown.
    void HostileCooldown();
    void ClearTarget();
    void DestroyTarget();

    // Engagements. A fleet that catches a convoy makes a distress point that holds both
    // parties (hidden) for 10 to 15 game hours (half when restored from a save), unless the
    // player settles it first through the distress point.
    void EngageCivObj(SMFloatingObject* obj);
    void EngageRoutine(SMFloatingObject* hostile, SMFloatingObject* civ, bool loading);
    void ResolveEngagement(bool sideWithCivilian, bool civillianRan);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

    // Settings.
    float speedMin = 0.5f;
    float speedMax = 1.5f;
    float speed = 1.0f;
    bool patrol = true;
    bool dontDock = false;
    bool alwaysVisible = true;
    bool alwaysVisibleAfterFound = false;
    bool passive = false;
    bool hostileToPlayer = false;
    bool hostileToCivilian = true;
    bool enableReset = true;
    // State.
    engine::Ref<SMFloatingObject> hostileTarget;
    bool pursuingPlayer = false;
    bool canEngage = true;
    engine::Ref<SMLocation> destination;
    glm::vec3 destPoint{0.0f};
    std::int32_t tempEngageID = -1;
    bool engaged = false;
    engine::Ref<SMFloatingObject> engagedHostile;
    engine::Ref<SMFloatingObject> engagedCiv;
    engine::Ref<SMObject> diversionObj;
    engine::Ref<SMFloatingObject> engagedObj;
    bool reseting = true;
    bool destroyed = false;

private:
    engine::Routine _Init();
    // The frame steps of convoys, pirate fleets and the hunter squadron.
    void UpdateCiv();
    void UpdateHostile();
    void UpdateHunter();
    // One frame's move toward a point at the object's speed on the clock's frame time.
    void MoveToward(const glm::vec3& target);
    // The fleet's scan for convoys and the ship, on real-time waits.
    engine::Routine HostileRoutine();
    engine::Routine HostileEngageCooldown();
    // Anchored for `duration` game hours, then on to a new destination.
    void DelayGetRandomDestination(float duration);
    engine::Routine _DelayGetRandomDestination(float duration);
    // The engagement's wait and its timeout, on the distress point.
    engine::Routine _EngageWait(float hours);
    void EndEngagementByTimeout();

    // Waits of game hours that a deactivation cut short; the enable step starts them again
    // with their full length (-1: none pending). A battle hides the floating objects, and
    // without this a convoy would stay anchored and an engagement open for good.
    float pendingAnchorHours = -1.0f;
    float pendingEngageHours = -1.0f;
    // The running engage cooldown; a new one replaces it, so that a restarted cooldown is not
    // cut short when the earlier one would have ended.
    engine::RoutineHandle cooldown_;
};

}  // namespace Korvane
