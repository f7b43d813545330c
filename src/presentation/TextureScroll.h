#pragma once

#include "platform/Component.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Material;
}

namespace Korvane {

// A scrolling texture: each frame the offset of its renderer's "_MainTex" moves on by
// `uvAnimationRate` a second (in texture widths). The renderer gets a material of its own.
class TextureScroll : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    glm::vec2 uvAnimationRate{1.0f, 0.0f};
    glm::vec2 uvOffset{0.0f, 0.0f};
    std::shared_ptr<engine::Material> mat;
};

}  // namespace Korvane
