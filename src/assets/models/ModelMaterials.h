#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Material;
}

namespace Korvane {

// The materials of the procedural models. "New" ones are made afresh for every model copy, so
// that painting or lighting one copy never changes another; the others are shared by every
// copy of every model.
class ModelMaterials {
public:
    // Default paint of a fresh model before the game paints it.
    static constexpr glm::vec4 kDefaultMain{0.72f, 0.70f, 0.64f, 1.0f};
    static constexpr glm::vec4 kDefaultSecond{0.30f, 0.33f, 0.36f, 1.0f};
    static constexpr glm::vec4 kDefaultGlow{0.35f, 0.85f, 1.0f, 1.0f};

    // Body and weapon paint: the Painted shader with "_Color1" (main) and "_Color2" (second).
    static std::shared_ptr<engine::Material> NewPaint(const glm::vec4& main = kDefaultMain,
                                                      const glm::vec4& second = kDefaultSecond);
    // Glow parts: "_Color" and "_EmissionColor" in the glow colour, bright enough to bloom.
    static std::shared_ptr<engine::Material> NewGlow(const glm::vec4& color = kDefaultGlow);
    // The shield bubble ("_Color", "_AllPower", "_InnerColorPower").
    static std::shared_ptr<engine::Material> NewShield();
    // Thruster flames: additive, unlit.
    static std::shared_ptr<engine::Material> Thruster();
    // Dark joints, frames and barrels.
    static std::shared_ptr<engine::Material> DarkMetal();
    // Cockpit glass.
    static std::shared_ptr<engine::Material> Visor();
    // Obstacles and star-map bodies.
    static std::shared_ptr<engine::Material> Rock(int variant);
    static std::shared_ptr<engine::Material> Concrete();
    static std::shared_ptr<engine::Material> CrateWood();
    static std::shared_ptr<engine::Material> Asteroid();
    static std::shared_ptr<engine::Material> Planet(int variant);
    static std::shared_ptr<engine::Material> Star();
    // Effects: soft additive sparks, see-through smoke, and scrolling route chevrons (their
    // "_MainTex" offset and scale animate the pattern).
    static std::shared_ptr<engine::Material> Sparks();
    static std::shared_ptr<engine::Material> Smoke();
    static std::shared_ptr<engine::Material> NewRouteLine();
};

}  // namespace Korvane
