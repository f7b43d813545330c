#pragma once

#include <string>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
class Object;
class Transform;
}  // namespace engine

namespace Korvane {

// The named parts of a unit model (mech, drone or turret) as the battle unit wants them.
// The part names, shared by every unit model:
// - "TorsoObj": the upper body that an idle sway turns about its vertical axis (mechs).
// - "ArmPivot" holding "ArmL", "ArmR" (the visible arms, hidden when a weapon sits on the
//   arm mounts) and "ArmMountL", "ArmMountR" (where arm weapons go, facing forward); the
//   pivot is the barrel that pitches arm weapons.
// - "WeaponPivot" holding "WeapMountL", "WeapMountR" (shoulder weapon mounts, facing
//   forward); the pivot is the barrel that pitches shoulder weapons.
// - "BoosterL", "BoosterR": the back thrusters that tilt about their X axis.
// - "Turret" and "Barrel" (drones and turrets): the part that turns to aim and the part that
//   pitches; "WeaponMount" on turrets that carry a weapon model; "ShootPoint1", "ShootPoint2"
//   ... the muzzles of units with built-in guns, in firing order.
// - "TargetPoint": where shots aim and the shield bubble sits.
// - Objects whose names start with "Glow" are glow parts (their renderers' "_Color" and
//   "_EmissionColor" carry the glow colour); names starting with "Thruster" are thruster
//   flames. Renderers with the Painted material are the body renderers ("_Color1", "_Color2").
// - Colliders sit on child objects named "HitBox..." (never on the root).
struct UnitModelParts {
    engine::Transform* torso = nullptr;
    engine::Transform* armPivot = nullptr;
    engine::Transform* armL = nullptr;
    engine::Transform* armR = nullptr;
    engine::Transform* armMountL = nullptr;
    engine::Transform* armMountR = nullptr;
    engine::Transform* weaponPivot = nullptr;
    engine::Transform* weapMountL = nullptr;
    engine::Transform* weapMountR = nullptr;
    engine::Transform* boosterL = nullptr;
    engine::Transform* boosterR = nullptr;
    engine::Transform* turret = nullptr;
    engine::Transform* barrel = nullptr;
    engine::Transform* weaponMount = nullptr;
    engine::Transform* targetPoint = nullptr;
    std::vector<engine::Transform*> shootPoints;
    std::vector<engine::MeshRenderer*> bodyRenderers;
    std::vector<engine::Object*> glowObjects;
    std::vector<engine::Object*> thrusterObjects;
    std::vector<engine::Collider*> colliders;

    // Walks the tree depth first (the root first) and binds the parts by name.
    static UnitModelParts Of(engine::Object& root);
    // The first object of the tree with the name, depth first, or none.
    static engine::Transform* FindDeep(engine::Transform& root, const std::string& name);
};

}  // namespace Korvane
