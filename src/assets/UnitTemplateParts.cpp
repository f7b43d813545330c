#include "assets/UnitTemplateParts.h"

#include "presentation/TorsoRandomRotate.h"
#include "tactics/units/MechStruct.h"
#include "tactics/units/Unit.h"
#include "tactics/units/UnitModelParts.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Korvane {

Unit& UnitTemplateParts::Bind(engine::Object& model) {
    Unit& unit = model.AddComponent<Unit>();
    MechStruct& rig = model.AddComponent<MechStruct>();
    rig.Setup();

    const UnitModelParts parts = UnitModelParts::Of(model);
    unit.targetPoint = parts.targetPoint;
    // Mechs turn their torso and pitch their weapon or arm pivots; drones and turrets turn
    // their turret and pitch its barrel, which carries their built-in muzzles.
    unit.turretObject = parts.turret ? parts.turret : parts.torso;
    unit.barrelObject = parts.barrel;
    unit.barrelObject_Arm = parts.weaponPivot;
    unit.barrelObject_ArmM = parts.armPivot;
    unit.shootPointList.assign(parts.shootPoints.begin(), parts.shootPoints.end());
    for (engine::Object* o : parts.glowObjects) unit.glowObjList.emplace_back(o);
    for (engine::Object* o : parts.thrusterObjects) unit.thrusterObjList.emplace_back(o);
    unit.allRendererList.assign(parts.bodyRenderers.begin(), parts.bodyRenderers.end());
    for (engine::Collider* c : parts.colliders) unit.colliderList.emplace_back(c);
    unit.SetDefaultRotation();
    // A mech's torso sway holds still while its unit acts.
    for (TorsoRandomRotate* sway : model.GetComponentsInChildren<TorsoRandomRotate>(true))
        sway->unit = &unit;
    return unit;
}

}  // namespace Korvane
