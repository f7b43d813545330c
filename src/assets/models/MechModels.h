#pragma once

#include "platform/Object.h"

namespace Korvane {

// The 3D models of the 19 mech chassis (ids 0 to 4 and 6 to 19; there is no chassis 5), each
// with its own silhouette: assault mechs broad and heavy-legged, support mechs rounded with
// dishes, masts or packs on their backs, tactical mechs tall and narrow on reverse-jointed
// legs; each maker has its own forms (ProTech bevelled boxes, Omega Tech wedges and hexagons,
// Teradev rounded shapes, the mining mech an industrial cab).
//
// A model stands on its root's origin facing +Z, about 1.5 units tall, and carries the parts
// named in UnitModelParts: "Base" (hips and legs; never bound to a part), "TorsoObj" with
// "Body", "ArmPivot" ("ArmL", "ArmR", "ArmMountL", "ArmMountR"), "WeaponPivot"
// ("WeapMountL", "WeapMountR"), "BoosterL"/"BoosterR" each with a "Thruster" flame, glow
// parts "Glow..." and "TargetPoint"; and a "HitBox" child with the body's BoxCollider. Every
// copy has its own paint material ("_Color1" main, "_Color2" second) shared by its body
// renderers, and its own glow material. The root carries an animator with the unit
// controller and the mech clips (MechAnimations).
class MechModels {
public:
    static constexpr int kChassisCount = 20;  // ids 0 to 19, 5 unused

    // The model of a chassis, named "Mech_" + id; empty for an id without a chassis.
    static engine::Blueprint Blueprint(int chassisId);
    // The chassis' mech class: 3 assault, 4 support, 5 tactical; 0 for an unknown id.
    static int UnitType(int chassisId);
    static bool Exists(int chassisId);
};

}  // namespace Korvane
