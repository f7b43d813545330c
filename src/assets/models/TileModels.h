#pragma once

#include "platform/Object.h"

#include <memory>

namespace engine {
class Material;
}

namespace Korvane {

// The battle grid's tile templates. A tile is a flat hexagon of corner radius 0.5 (one tile
// size from corner to corner) lying in its local X-Y plane and facing local +Z, because the
// grid creates every tile turned -90 degrees about X (local +Z becomes world up); two corners
// point along X, as the grid's columns expect. The grid scales each tile by its tile size.
//
// - "HexTile": the renderer only (the grid's own flat collider takes the pointer rays).
// - "HexTile_Collider": the same with a HexCollider whose top is the tile's surface, so rays
//   cast down onto a tile from 0.05 units above it and higher do not meet the tile itself.
// Both templates' renderers share one material (TileMaterial): setting its "_Color" recolours
// every tile of the grid. The default colour is black at alpha 0.6.
class TileModels {
public:
    static const engine::Blueprint& HexTile();
    static const engine::Blueprint& HexTileCollider();
    static std::shared_ptr<engine::Material> TileMaterial();
};

}  // namespace Korvane
