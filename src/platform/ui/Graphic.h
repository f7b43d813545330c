#pragma once

#include "platform/Component.h"
#include "platform/ui/UiMaterial.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class RectTransform;
class UiMesh;

// Something drawn in an interface rectangle: images and texts. Only graphics take pointer hits,
// so an element is under the pointer when one of its graphics that is a hit target is (and no
// alpha group above it turns hits off). A disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    void OnCreate() override;

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // A multiplier set by the control that uses this graphic (hover, press, disabled looks).
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    const std::shared_ptr<const UiMaterial>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<const UiMaterial> material) {
        material_ = std::move(material);
    }

    // The element's rectangle (added at creation when missing).
    RectTransform* Rect() const;

    // Adds the graphic's quads, with the cascaded alpha of its groups. The toolkit calls it
    // with every rectangle above in step (UiSystem walks the canvases from the root down).
    virtual void Populate(UiMesh& mesh, float alpha) const = 0;
    // Whether a screen point hits the graphic; by default its rectangle.
    virtual bool HitTest(glm::vec2 screen) const;

protected:
    // The colour as drawn: own colour, tint and group alpha.
    glm::vec4 DrawColor(glm::vec4 base, float alpha) const;

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
    std::shared_ptr<const UiMaterial> material_;
};

}  // namespace engine
