#pragma once

#include "platform/Component.h"

#include <glm/vec3.hpp>

namespace Korvane {

// A spinning prop: each frame it turns by `speed` degrees a second about the right axis (X),
// the downward axis (Y) or the forward axis (Z), of the world or of its own.
class Rotate : public engine::Component {
public:
    enum class _Axis { X = 0, Y = 1, Z = 2 };
    enum class Space { World, Self };

    void OnUpdate() override;

    // The axis turned about, before the space is applied.
    static glm::vec3 AxisOf(_Axis axis);

    float speed = 15.0f;
    Space space = Space::World;
    _Axis axis = _Axis::Y;
};

}  // namespace Korvane
