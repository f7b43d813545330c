#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

namespace Korvane {

// Every procedural model by name, for code that loads templates by name (resource paths):
// "HexTile", "HexTile_Collider", "Mech_<id>", "Weapon_<type>", "Drone_<kind>",
// "Turret_<kind>", the obstacles, the star-map bodies, "PlayerShip", "Ship1" to "Ship3" and
// the effects. A path's folders are ignored: "Templates/HexTile" finds "HexTile".
class ModelLibrary {
public:
    // The model of that name, or an empty blueprint.
    static engine::Blueprint Find(const std::string& nameOrPath);
    // All names, for tools and tests.
    static std::vector<std::string> Names();
    // Makes every model findable through the engine's resource registry under its name.
    static void RegisterResources();
};

}  // namespace Korvane
