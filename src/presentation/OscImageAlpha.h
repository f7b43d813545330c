#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class Material;
class Renderer;
class Text;
}  // namespace engine

namespace Korvane {

// A pulsing alpha: each frame a = min + (max - min) x |sin(freq x time x pi)|, rounded to the
// nearest whole number (halves to even) when flashing, which makes the pulse an on-off blink.
// It goes to the target found on its object at creation: an interface image and its text, a
// sprite's material, a mesh renderer (shown above 0.5, hidden otherwise) or an alpha group.
class OscImageAlpha : public engine::Component {
public:
    enum class _Type { UIImage = 0, Sprite = 1, Mesh = 2, Canvas = 3 };

    void OnCreate() override;
    void OnUpdate() override;

    // The alpha at a time in seconds.
    float AlphaAt(double time) const;
    // Sets the target's alpha for the present time (what each frame does).
    void Apply();

    _Type type = _Type::UIImage;
    bool flashing = false;
    float freq = 1.5f;
    float max = 0.5f;
    float min = 0.0f;

    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> text;
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::Renderer> mRend;
    engine::Ref<engine::CanvasGroup> canvasG;
};

}  // namespace Korvane
