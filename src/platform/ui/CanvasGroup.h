#pragma once

#include "platform/Component.h"

#include <cstdint>

namespace engine {

class Object;

// An alpha group: its alpha multiplies everything drawn below it; "not interactable" turns off
// every control below it; "no pointer hits" makes everything below it transparent to the
// pointer, so elements beneath receive the events. Groups cascade from the parents, unless a
// group ignores its parents' groups. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { Set(alpha_, alpha, kLookOnly); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { Set(interactable_, on, kInteraction); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { Set(blocksRaycasts_, on, kHits); }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { Set(ignoreParentGroups_, on, kHits | kInteraction); }

    // Counts every change of any group's values, so that what is worked out from the groups
    // above an element can be kept while neither they nor the object tree changed.
    static std::uint64_t Changes() { return changes_; }
    // Counts only the changes that can change what the pointer hits (the hit flags and the
    // cascade), so that a kept hit test outlives a fade.
    static std::uint64_t HitChanges() { return hitChanges_; }
    // Counts only the changes that can change whether a control is interactable (its flag and
    // the cascade), so that a control's kept answer outlives a fade.
    static std::uint64_t InteractableChanges() { return interactableChanges_; }

    // The cascaded values for an object: product of the alphas, and of the flags.
    static float AlphaFor(const Object& object);
    static bool InteractableFor(const Object& object);
    static bool RaycastsFor(const Object& object);

private:
    // What a value's change can change besides the look.
    static constexpr unsigned kLookOnly = 0, kHits = 1, kInteraction = 2;
    template <class T>
    void Set(T& field, T value, unsigned affects) {
        if (field == value) return;
        field = value;
        ++changes_;
        if (affects & kHits) ++hitChanges_;
        if (affects & kInteraction) ++interactableChanges_;
    }
    // Never reset: a count seen before a fresh start must never match one after it.
    static inline std::uint64_t changes_ = 1;
    static inline std::uint64_t hitChanges_ = 1;
    static inline std::uint64_t interactableChanges_ = 1;
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
