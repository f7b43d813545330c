#pragma once

#include <vector>

namespace Korvane {

class Tile;

// Straightens paths on square grids by cutting corners where the diagonal is free. Hexagonal
// battles never use it.
class PathSmoothing {
public:
    // srcPath without the corner tiles whose diagonal is clear of obstacles and whose shared
    // neighbours are all walkable and empty.
    static std::vector<Tile*> SmoothDiagonal(std::vector<Tile*> srcPath);
    // Whether a cover obstacle lies between two tiles: three parallel rays (centre and 0.4 tile
    // to either side) over their whole distance against the cover layers.
    static bool HasObstacle(const Tile* tile1, const Tile* tile2);
};

}  // namespace Korvane
