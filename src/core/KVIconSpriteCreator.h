#pragma once

#include "platform/Routine.h"

#include <memory>

namespace Korvane {

class KVUnit;
class Unit;

// The mech icon maker: renders the portrait of a company mech and the silhouette of an
// undiscovered chassis on its icon stage.
class KVIconSpriteCreator {
public:
    // Starts rendering the mech's icon (and with GetUnknownImage its silhouette) on the
    // registered maker; the caller does not wait. Without an icon stage in the scene no icon is
    // rendered and the mech keeps the icon it has.
    static void AssignIconToMech(const std::shared_ptr<KVUnit>& mech, bool GetUnknownImage);
    // A routine the caller runs to its end: renders a battle unit and stores its icon in the
    // unit's iconSprite. Without an icon stage in the scene the unit keeps the icon it has.
    static engine::Routine AssignIcon(Unit* unit);
};

}  // namespace Korvane
