#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class DrawList;

// Builds a camera-facing strip through a chain of points: the geometry of lines and trails.
class Ribbon {
public:
    struct Point {
        glm::vec3 position;
        float width;
        glm::vec4 color;
        float u;  // texture coordinate along the strip
    };
    // Appends the strip's quads to the list's current batch.
    static void Build(const std::vector<Point>& points, DrawList& list);
};

}  // namespace engine
