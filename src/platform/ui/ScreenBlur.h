#pragma once

#include "platform/Component.h"

namespace engine {

// The blur of the 3D view behind the interface (the pause menu's backdrop): while enabled, the
// scene is drawn blurred by its size (0 sharp, 2 the full blur; larger sizes blur more) and the
// interface is drawn sharp over it.
class ScreenBlur : public Component {
public:
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size < 0.0f ? 0.0f : size; }

    void OnEnable() override;
    void OnDisable() override;

    // The strongest enabled blur in the world, 0 when none.
    static float ActiveStrength();

private:
    float size_ = 0.0f;
};

}  // namespace engine
