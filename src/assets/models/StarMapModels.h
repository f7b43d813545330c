#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

namespace Korvane {

// The star map's bodies and the player's ship, all facing +Z.
// - Locations ("Location_Planet0" to "Location_Planet5", "Location_Station",
//   "Location_Outpost"), about 1.6 units across, each with a SphereCollider on its root and the
//   whole tree on layer 15, the layer of map locations.
// - Floating objects ("SM_POI", "SM_Convoy", "SM_Pirates", "SM_Distress", "SM_Hunter"), about
//   0.8 units across, each with a SphereCollider on its root, on layer 11 (shown on the map).
// - The player's ship ("PlayerShip"): children "Ship1", "Ship2", "Ship3" (the models for the
//   sponsor factions 0, 1 and 2), "Icon" (the flat marker shown while docked) and "Travel" (the
//   engine glow and trail shown in open space).
// - Markers: the ping (a ring that swells and fades once each time it is shown), the hover
//   ring under a location, and the shop, job and quest markers that map objects carry.
// Locations carry an SMLocation and floating objects an SMFloatingObject with their kind's
// settings.
class StarMapModels {
public:
    static constexpr int kLocationLayer = 15;
    static constexpr int kShownLayer = 11;

    static const std::vector<engine::Blueprint>& Locations();
    static engine::Blueprint FloatingObject(int smObjType);  // 1 poi ... 5 hunter; else empty
    static const engine::Blueprint& PlayerShip();
    // A ship model of one sponsor faction (0 to 2) alone, named "Ship" + (faction + 1).
    static engine::Blueprint ShipModel(int faction);
    static const engine::Blueprint& PingMarker();
    static const engine::Blueprint& HoverMarker();
    static const engine::Blueprint& ShopMarker();
    static const engine::Blueprint& JobMarker();
    static const engine::Blueprint& QuestMarker();
};

}  // namespace Korvane
