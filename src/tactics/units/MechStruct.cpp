/*
 * Copies the parts that UnitModelParts finds on the object's model into this component's own
 * references, and adds the Unit beside it.
 */
#include "tactics/units/MechStruct.h"

#include "tactics/units/Unit.h"
#include "tactics/units/UnitModelParts.h"

#include "platform/Object.h"
#include "platform/render/MeshRenderer.h"

namespace Korvane {

void MechStruct::Setup() {
    const UnitModelParts parts = UnitModelParts::Of(GetObject());
    torso = parts.torso;
    armL = parts.armL;
    armR = parts.armR;
    boosterL = parts.boosterL;
    boosterR = parts.boosterR;
    weapMountL = parts.weapMountL;
    weapMountR = parts.weapMountR;
    armMountL = parts.armMountL;
    armMountR = parts.armMountR;
    weapMountTurret = parts.weaponMount;
    targetT = parts.targetPoint;
    // assign replaces the old contents, so calling Setup again does not pile up second entries.
    rendererList.assign(parts.bodyRenderers.begin(), parts.bodyRenderers.end());
    shootPointList.assign(parts.shootPoints.begin(), parts.shootPoints.end());
    unit = GetComponent<Unit>();
}

}  // namespace Korvane
