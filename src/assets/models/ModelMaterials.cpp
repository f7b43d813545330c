/*
 * Makes the models' materials in two ways: a function either builds a new one on every call or
 * asks ModelCache for the one kept under a "mat." key. Lit and Additive prepare the common bases,
 * and the callers then add emission colours and textures from ModelTextures. A change to a cached
 * material shows on every model that uses it, so anything recoloured or animated per copy has to
 * come from the uncached functions. Each cached look needs a key of its own.
 */
#include "assets/models/ModelMaterials.h"

#include "assets/models/ModelCache.h"
#include "assets/models/ModelTextures.h"
#include "platform/render/Material.h"

#include <array>
#include <string>

namespace Korvane {
namespace {
using engine::BlendMode;
using engine::Material;
using engine::ShaderKind;

std::shared_ptr<Material> Lit(const std::string& name, const glm::vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Lit, name);
    m->SetColor(color);
    return m;
}

// Added light should not hide what lies behind it, so depth writing is off, and flat shapes stay
// visible from both sides because back faces are drawn. The colour goes into "_TintColor" rather
// than the main colour that Lit sets.
std::shared_ptr<Material> Additive(const std::string& name, const glm::vec4& tint) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit, name);
    m->blend = BlendMode::Additive;
    m->depthWrite = false;
    m->cullBackFaces = false;
    m->SetColor("_TintColor", tint);
    return m;
}
}  // namespace

std::shared_ptr<Material> ModelMaterials::NewPaint(const glm::vec4& main, const glm::vec4& second) {
    auto m = std::make_shared<Material>(ShaderKind::Painted, "Paint");
    m->SetColor("_Color1", main);
    m->SetColor("_Color2", second);
    return m;
}

std::shared_ptr<Material> ModelMaterials::NewGlow(const glm::vec4& color) {
    auto m = Lit("Glow", color);
    m->SetColor("_EmissionColor", color);
    return m;
}

std::shared_ptr<Material> ModelMaterials::NewShield() {
    auto m = std::make_shared<Material>(ShaderKind::Shield, "Shield");
    m->SetColor(glm::vec4(0.35f, 0.75f, 1.0f, 0.8f));
    // Drawing back faces keeps the far side of the bubble visible through the near one.
    m->cullBackFaces = false;
    return m;
}

std::shared_ptr<Material> ModelMaterials::Thruster() {
    return ModelCache::Material("mat.thruster", [] {
        auto m = Additive("Thruster", glm::vec4(1.0f, 0.65f, 0.3f, 0.9f));
        // The dot's alpha falls to zero at the rim, so the square edge of a flame quad does not
        // show.
        m->SetMainTexture(ModelTextures::SoftDot());
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::DarkMetal() {
    return ModelCache::Material(
        "mat.darkmetal", [] { return Lit("DarkMetal", glm::vec4(0.22f, 0.23f, 0.25f, 1.0f)); });
}

std::shared_ptr<Material> ModelMaterials::Visor() {
    return ModelCache::Material("mat.visor", [] {
        auto m = Lit("Visor", glm::vec4(0.08f, 0.12f, 0.16f, 1.0f));
        // A faint emission keeps the dark glass from going fully black in shade.
        m->SetColor("_EmissionColor", glm::vec4(0.05f, 0.12f, 0.18f, 1.0f));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Rock(int variant) {
    static const std::array<glm::vec4, 3> tones = {glm::vec4(0.55f, 0.50f, 0.44f, 1.0f),
                                                   glm::vec4(0.45f, 0.42f, 0.40f, 1.0f),
                                                   glm::vec4(0.60f, 0.47f, 0.36f, 1.0f)};
    // Brings any variant into 0 to 2, negative ones too: 4 gives 1, and -1 gives -1 + 3 = 2. Both
    // the key and the tone use the wrapped number, so variants 1 and 4 share one material.
    const int v = ((variant % 3) + 3) % 3;
    return ModelCache::Material("mat.rock." + std::to_string(v), [v] {
        auto m = Lit("Rock", tones[static_cast<std::size_t>(v)]);
        m->SetMainTexture(ModelTextures::Noise(v));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Concrete() {
    return ModelCache::Material("mat.concrete", [] {
        auto m = Lit("Concrete", glm::vec4(0.62f, 0.62f, 0.60f, 1.0f));
        // The number seeds the pattern, so 7 gives concrete a grain unlike the rocks' 0 to 2 and
        // the asteroids' 11.
        m->SetMainTexture(ModelTextures::Noise(7));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::CrateWood() {
    return ModelCache::Material("mat.crate", [] {
        auto m = Lit("Crate", glm::vec4(0.75f, 0.62f, 0.42f, 1.0f));
        m->SetMainTexture(ModelTextures::Crate());
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Asteroid() {
    return ModelCache::Material("mat.asteroid", [] {
        auto m = Lit("Asteroid", glm::vec4(0.42f, 0.40f, 0.38f, 1.0f));
        m->SetMainTexture(ModelTextures::Noise(11));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Planet(int variant) {
    static const std::array<std::pair<glm::vec3, glm::vec3>, 6> palettes = {
        std::pair{glm::vec3(0.80f, 0.62f, 0.42f), glm::vec3(0.55f, 0.35f, 0.22f)},
        std::pair{glm::vec3(0.25f, 0.45f, 0.30f), glm::vec3(0.50f, 0.42f, 0.30f)},
        std::pair{glm::vec3(0.55f, 0.70f, 0.85f), glm::vec3(0.30f, 0.40f, 0.65f)},
        std::pair{glm::vec3(0.60f, 0.30f, 0.25f), glm::vec3(0.35f, 0.18f, 0.15f)},
        std::pair{glm::vec3(0.85f, 0.80f, 0.60f), glm::vec3(0.65f, 0.50f, 0.40f)},
        std::pair{glm::vec3(0.45f, 0.45f, 0.50f), glm::vec3(0.25f, 0.25f, 0.30f)}};
    // Wraps as Rock does, here into 0 to 5: 8 gives 2 and -1 gives 5. The wrapped number also
    // picks the surface, since the planet painter draws bands for even variants and rocky noise
    // for odd ones; reordering the palettes therefore changes which colours appear banded.
    const int v = ((variant % 6) + 6) % 6;
    return ModelCache::Material("mat.planet." + std::to_string(v), [v] {
        // White leaves the colouring to the texture, which already mixes the two palette colours.
        auto m = Lit("Planet", glm::vec4(1.0f));
        const auto& p = palettes[static_cast<std::size_t>(v)];
        m->SetMainTexture(ModelTextures::Planet(v, p.first, p.second));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Star() {
    return ModelCache::Material("mat.star", [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, "Star");
        // Unlit, so the star keeps its colour whatever the lights do; red and green go above 1 to
        // make it brighter than an ordinary surface.
        m->SetColor(glm::vec4(1.6f, 1.3f, 0.9f, 1.0f));
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Sparks() {
    return ModelCache::Material("mat.sparks", [] {
        auto m = Additive("Sparks", glm::vec4(1.0f, 0.75f, 0.4f, 1.0f));
        m->SetMainTexture(ModelTextures::SoftDot());
        return m;
    });
}

std::shared_ptr<Material> ModelMaterials::Smoke() {
    return ModelCache::Material("mat.smoke", [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, "Smoke");
        // Alpha blending lets grey smoke cover and dim what is behind it, where additive blending
        // could only brighten it. That is why this one does not start from Additive.
        m->blend = BlendMode::Alpha;
        m->depthWrite = false;
        m->cullBackFaces = false;
        m->SetColor("_TintColor", glm::vec4(0.35f, 0.35f, 0.35f, 0.6f));
        m->SetMainTexture(ModelTextures::SoftDot());
        return m;
    });
}

// Uncached because the pattern's offset and scale are animated on the material: with a shared one,
// all lines would scroll together. The chevron texture itself is still shared.
std::shared_ptr<Material> ModelMaterials::NewRouteLine() {
    auto m = Additive("RouteLine", glm::vec4(0.4f, 0.9f, 1.0f, 0.9f));
    m->SetMainTexture(ModelTextures::Chevrons());
    return m;
}

}  // namespace Korvane
