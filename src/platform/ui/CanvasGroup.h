#pragma once

#include "platform/Component.h"

namespace engine {

class Object;

// An alpha group: its alpha multiplies everything drawn below it; "not interactable" turns off
// every control below it; "no pointer hits" makes everything below it transparent to the
// pointer, so elements beneath receive the events. Groups cascade from the parents, unless a
// group ignores its parents' groups. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The cascaded values for an object: product of the alphas, and of the flags.
    static float AlphaFor(const Object& object);
    static bool InteractableFor(const Object& object);
    static bool RaycastsFor(const Object& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
