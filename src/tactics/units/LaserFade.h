#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec2.hpp>

namespace engine {
class LineRenderer;
}

namespace Korvane {

// Sits on a beam's line: each time the line is shown it starts at half alpha and fades out in
// a quarter of a second, while its texture scrolls along the beam.
class LaserFade : public engine::Component {
public:
    static constexpr float kFadeTime = 0.25f;

    LaserFade() = default;
    LaserFade(const LaserFade& other);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    engine::Ref<engine::LineRenderer> lineR;
    glm::vec2 uvAnimationRate{1.0f, 0.0f};
    glm::vec2 uvOffset{0.0f};

private:
    engine::Routine Fade();
};

}  // namespace Korvane
