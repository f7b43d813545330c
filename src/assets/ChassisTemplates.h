#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class MechDB;
class Unit;

// The battle-unit templates of the chassis: each is the chassis' model with a Unit and its rig
// (MechStruct) on the root, its parts bound, and what the scene sets on it: its name, the
// lowest progress stage at which it appears (so its price, which rises with the stage) and
// its built-in weapon. The chassis code writes the mech class and the factions into it.
class ChassisTemplates {
public:
    struct Entry {
        std::int32_t id;
        std::string unitName;
        std::int32_t minStage;
    };

    // One entry per chassis id (0 to 4, 6 to 19), in id order.
    static const std::vector<Entry>& Table();
    // The entry of a chassis id, or none.
    static const Entry* Find(std::int32_t id);

    // Writes a chassis' name, minimum stage and weapon (its built-in one, which it fires when
    // fielded by a hostile force) onto a battle-unit template. Unknown ids change nothing.
    static void Apply(std::int32_t id, Unit& unit);
    // Builds every chassis' template from its model under an inactive holder below `parent`
    // and hands them to the registry's template slots.
    static void Populate(MechDB& db, engine::Transform* parent);
};

}  // namespace Korvane
