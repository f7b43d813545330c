#pragma once

#include "platform/Component.h"
#include "platform/render/LayerMask.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A directional light: parallel light shining along its object's forward axis (+Z) onto the
// renderers of the layers in cullingMask. Up to four lights are used at once, in creation
// order; the first of them that casts shadows is the one whose shadows are drawn.
class Light : public Component {
public:
    // The values stored by the options screen: 0 none, 1 hard, 2 soft.
    enum class Shadows { None = 0, Hard = 1, Soft = 2 };

    Light();
    Light(const Light& other);  // takes every setting below
    ~Light() override;

    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Shadows shadows = Shadows::Soft;
    float shadowStrength = 0.8f;  // 1: shadowed places get ambient light only
    std::uint32_t cullingMask = LayerMask::kEverything;

    glm::vec3 Direction() const;  // the way the light travels

    // Enabled lights on active objects, in creation order.
    static std::vector<Light*> ActiveLights();
    static const std::vector<Light*>& All();
};

}  // namespace engine
