#pragma once

#include "platform/Component.h"
#include "platform/FreshOnCopy.h"
#include "platform/Ref.h"
#include "platform/ui/PointerReceiver.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Graphic;

// The base of the controls: an interactable flag (with the alpha groups above it), and the
// look of its target graphic (by default the graphic on its own object) tinted for the normal,
// hovered, pressed and disabled states.
class Selectable : public Component, public PointerReceiver {
public:
    struct ColorBlock {
        glm::vec4 normal{1.0f};
        glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Selectable();

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // The own flag and every alpha group above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    bool PointerInside() const { return inside_; }
    bool PointerPressed() const { return down_; }

private:
    bool interactable_ = true;
    bool targetSet_ = false;
    Ref<Graphic> target_;
    ColorBlock colors_;
    // Where the pointer is; a copy has the pointer neither over it nor down on it.
    FreshOnCopy<bool> inside_;
    FreshOnCopy<bool> down_;
    // Asked every frame, kept while the object tree (and, for the groups, what decides
    // whether a control is interactable) stands as it was: the groups' verdict above this control,
    // and the graphic on its own object. A count of 0 was never seen.
    mutable FreshOnCopy<std::uint64_t> groupsTree_;
    mutable FreshOnCopy<std::uint64_t> groupsSeen_;
    mutable bool groupsOn_ = true;
    mutable FreshOnCopy<std::uint64_t> graphicTree_;
    mutable Ref<Graphic> ownGraphic_;
};

}  // namespace engine
