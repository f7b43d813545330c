#pragma once

namespace engine {
class Object;
}

namespace Korvane {

class Unit;

// Binds the parts of a unit model to the battle-unit template on its root: the rig
// (MechStruct) and the unit's template-set parts (aim point, turret and barrels, muzzles,
// glow and thruster parts, body renderers). Chassis and hostile templates share it.
class UnitTemplateParts {
public:
    // Adds a Unit and a MechStruct to the model's root and binds them; answers the unit.
    static Unit& Bind(engine::Object& model);
};

}  // namespace Korvane
