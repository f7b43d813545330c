#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Korvane {

// Strews rocks along a path once, on its first frame: from the first point on, a rock of a
// random template scaled 2.5 to 3.5, then a step of 2.5 times that scale along the path, and
// so on until the path ends or the 21st rock is down. The rocks are children of the belt. A
// path of fewer than two points makes none.
class AsteroidBelt : public engine::Component {
public:
    static constexpr int kMaxRocks = 21;

    void OnStart() override;

    std::vector<glm::vec3> pointList;  // the path, in world space
    std::vector<engine::Blueprint> templateList;
    float step = 2.0f;
};

}  // namespace Korvane
