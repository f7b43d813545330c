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

// What the scene sets on each chassis' battle-unit template: its name and the lowest progress
// stage at which it appears (so its price, which rises with the stage). Models, icons and the
// battle values come from the chassis' model builder.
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
    // Creates an inactive template object with a Unit for every chassis under `parent` and
    // hands them to the registry's template slots.
    static void Populate(MechDB& db, engine::Transform* parent);
};

}  // namespace Korvane
