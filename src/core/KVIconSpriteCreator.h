#pragma once

#include <memory>

namespace Korvane {

class KVUnit;

// The mech icon maker: renders the portrait of a company mech and the silhouette of an
// undiscovered chassis on its icon stage.
class KVIconSpriteCreator {
public:
    // Starts rendering the mech's icon (and with GetUnknownImage its silhouette) on the
    // registered maker; the caller does not wait. Without an icon stage in the scene no icon is
    // rendered and the mech keeps the icon it has.
    static void AssignIconToMech(const std::shared_ptr<KVUnit>& mech, bool GetUnknownImage);
};

}  // namespace Korvane
