#pragma once

#include "platform/Component.h"

namespace engine {

// Bloom on a camera's object: parts of the picture brighter than `threshold` glow by
// `intensity`. It applies to the screen picture while the camera and this component are on;
// with several such cameras the one drawn last decides.
class BloomEffect : public Component {
public:
    float threshold = 0.8f;
    float intensity = 1.0f;
};

}  // namespace engine
