#pragma once

#include "platform/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Korvane {

// The star map's presentation pieces around the map objects.
// - Backdrops: strips named "Backdrop0".. each with a MapBGScrolling; children "Base" and
//   "Nebula" (wide fixed parts), then "Tile0".."Tile3", 40 units wide and seamless along x.
//   Backdrop i's decoration, "Deco" + i, holds particle systems as its children, or is
//   empty when the backdrop has none. Every backdrop is dark and low in contrast, so that the
//   lit bodies and the glowing markers of the map stand out from it.
// - Radar rings: a thin ring and a soft disc, each one particle system whose start size the
//   radar sets to the range's diameter.
// - The route line: a line renderer with its own repeating chevron material; the destination
//   marker; link lines for the connector's pools.
// - The asteroid belt: three rock templates ("Rock0".."Rock2", lumpy grey-brown bodies about
//   half a unit across) and the path along the sector's far edge that the belt strews them on
//   (AsteroidBelt); no rock moves once placed.
class StarMapBackdrops {
public:
    static constexpr int kBackdropCount = 4;
    // The motes of a decoration move in steps of this many seconds (see
    // ParticleSystem::stepInterval): a paused map with motes is drawn that often. A step moves
    // a mote by under a pixel at 1280x720 and brightens or dims it by about a level of 255.
    static constexpr float kMoteStep = 0.2f;

    // Backdrop `index` (0 to kBackdropCount - 1) and its decoration (empty blueprint for none).
    static engine::Blueprint Backdrop(int index);
    static engine::Blueprint Decoration(int index);
    static const engine::Blueprint& RadarRing();
    static const engine::Blueprint& RadarDisc();
    static const engine::Blueprint& RouteLine();
    static const engine::Blueprint& DestinationMarker();
    static const engine::Blueprint& LinkLine();
    static const std::vector<engine::Blueprint>& Rocks();
    static const std::vector<glm::vec3>& BeltPath();
};

}  // namespace Korvane
