#pragma once

#include "platform/Object.h"

namespace Korvane {

// The models of the hostile drones and turrets, one per kind (the AI types: 0 default,
// 1 kamikaze, 2 offensive support, 3 defensive support, 4 spawner):
// - drones "Drone_Default" (a gun drone), "Drone_Kamikaze" (a spiked homing mine),
//   "Drone_SupportO" (an emitter drone), "Drone_SupportD" (a repair drone with a ring),
//   "Drone_Spawner" (a carrier drone);
// - turrets "Turret_Default" (a twin-gun sentry), "Turret_SupportO" (a dish emitter),
//   "Turret_SupportD" (a pylon with rings), "Turret_Spawner" (a drone hangar).
// Each stands on its origin facing +Z and carries the parts named in UnitModelParts:
// "Turret" (turns to aim), "Barrel" (pitches) with its muzzles "ShootPoint1"..., on turrets
// "WeaponMount", plus "TargetPoint", glow parts "Glow...", drones' "Thruster" flames, body
// renderers with their own Painted material, and a "HitBox" child with a BoxCollider from the
// ground to the top (hovering drones block sight like any unit). The root carries an animator
// with the unit controller and the drone or turret clips (MechAnimations).
class HostileModels {
public:
    static engine::Blueprint Drone(int aiType);
    static engine::Blueprint Turret(int aiType);
};

}  // namespace Korvane
