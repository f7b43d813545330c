#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Korvane {

class Unit;

// The rig of a unit model: its named parts, bound by name once when the template is built.
// The battle unit reads the weapon and arm mounts and the arms when it mounts a weapon.
// No model carries a turret mount of its own beside "WeaponMount", so weapMountTurretAlt and
// weapMountTurretArt stay empty. rendererList holds the painted body renderers.
class MechStruct : public engine::Component {
public:
    // Binds the parts of this object's model (see UnitModelParts) and the unit on it.
    void Setup();

    engine::Ref<engine::Transform> torso, armL, armR, boosterL, boosterR, weapMountL, weapMountR,
        armMountL, armMountR, weapMountTurret, weapMountTurretAlt, weapMountTurretArt;
    std::vector<engine::Ref<engine::MeshRenderer>> rendererList;
    std::vector<engine::Ref<engine::Transform>> shootPointList;
    engine::Ref<engine::Transform> targetT;
    engine::Ref<Unit> unit;
};

}  // namespace Korvane
