#include "assets/models/StarMapBackdrops.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/ModelTextures.h"
#include "starmap/MapBGScrolling.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Korvane {
namespace {
using engine::Material;
using engine::Object;
using MB = MeshBuilder;

// Each backdrop's colours: the deep base, and the two nebula tints.
struct Theme {
    glm::vec3 base, nebulaA, nebulaB;
};
// clang-format off
const Theme kThemes[StarMapBackdrops::kBackdropCount] = {
    {{0.020f, 0.025f, 0.045f}, {0.10f, 0.14f, 0.30f}, {0.05f, 0.20f, 0.25f}},  // deep blue
    {{0.030f, 0.020f, 0.045f}, {0.24f, 0.08f, 0.26f}, {0.08f, 0.10f, 0.30f}},  // violet
    {{0.015f, 0.035f, 0.035f}, {0.04f, 0.22f, 0.20f}, {0.10f, 0.16f, 0.08f}},  // teal
    {{0.040f, 0.025f, 0.020f}, {0.28f, 0.12f, 0.06f}, {0.16f, 0.06f, 0.14f}},  // ember
};
// clang-format on

constexpr int kTileCount = 4;
constexpr float kTileDepth = 60.0f;  // along z, more than the view shows
constexpr int kTexW = 256;
constexpr int kTexH = 384;

constexpr int kOctaves = 4;

// A tile's pixels: soft nebula clouds and stars, periodic along u so that neighbouring tiles
// meet without a seam.
std::vector<std::uint8_t> TilePixels(int index) {
    const Theme& th = kThemes[index];
    const auto seed = static_cast<std::uint32_t>(index) * 104729u + 7u;
    // Octave o has frequency f = 2^o and period 8 f; the tint's noise has half the
    // frequency and period 4.
    std::vector<ModelTextures::GridNoise> octaves;
    std::vector<float> xs(kTexW);
    float f = 1.0f;
    for (int o = 0; o < kOctaves; ++o, f *= 2.0f) {
        for (int x = 0; x < kTexW; ++x)
            xs[static_cast<std::size_t>(x)] = static_cast<float>(x) / 32.0f * f;
        octaves.emplace_back(xs, 8 * static_cast<int>(f), seed + static_cast<std::uint32_t>(o));
    }
    for (int x = 0; x < kTexW; ++x)
        xs[static_cast<std::size_t>(x)] = static_cast<float>(x) / 32.0f * 0.5f;
    ModelTextures::GridNoise tint(xs, 4, seed + 99u);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTexW * kTexH * 4));
    float clouds[kTexW], tints[kTexW];
    for (int y = 0; y < kTexH; ++y) {
        const float v = static_cast<float>(y) / 32.0f;
        f = 1.0f;
        for (ModelTextures::GridNoise& octave : octaves) {
            octave.Row(v * f);
            f *= 2.0f;
        }
        tint.Row(v * 0.5f);
        // The octaves summed over the row one octave at a time, in the order a pixel
        // sums them.
        std::fill(std::begin(clouds), std::end(clouds), 0.0f);
        float amp = 0.6f;
        for (const ModelTextures::GridNoise& octave : octaves) {
            octave.AddRow(amp, clouds);
            amp *= 0.5f;
        }
        for (int x = 0; x < kTexW; ++x) tints[x] = tint.At(static_cast<std::size_t>(x));
        for (int x = 0; x < kTexW; ++x) {
            const float n = clouds[x], m = tints[x];
            const float cloud = std::clamp((n - 0.45f) * 1.6f, 0.0f, 1.0f);
            glm::vec3 c = (th.nebulaA * (1.0f - m) + th.nebulaB * m) * cloud;
            // Stars: sparse dots, a few of them brighter.
            const float h = ModelTextures::Hash(x, y, seed + 5u);
            if (h > 0.9965f) {
                const float b = 0.35f + 0.65f * ModelTextures::Hash(x, y, seed + 6u);
                c += glm::vec3(b * 0.55f, b * 0.58f, b * 0.65f);
            }
            const std::size_t i = static_cast<std::size_t>((y * kTexW + x) * 4);
            for (int k = 0; k < 3; ++k)
                rgba[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
            rgba[i + 3] = 255;
        }
    }
    return rgba;
}

// A tile's texture, painted when first drawn (the star map's first frame on screen).
std::shared_ptr<engine::Texture> TileTexture(int index) {
    return ModelCache::Texture("tex.sm.backdrop." + std::to_string(index), [index] {
        auto t = engine::Texture::Painted(
            kTexW, kTexH, true,
            std::make_shared<engine::PaintedPixels>([index] { return TilePixels(index); }));
        t->name = "Backdrop" + std::to_string(index);
        return t;
    });
}

std::shared_ptr<engine::Mesh> Quad(const std::string& key, const glm::vec2& size) {
    return ModelCache::Mesh(key, [&] {
        MB b;
        b.Quad(size);
        return b.Build(key);
    });
}

std::shared_ptr<Material> Unlit(const std::string& name, const glm::vec4& color,
                                engine::BlendMode blend) {
    auto m = std::make_shared<Material>(engine::ShaderKind::Unlit, name);
    m->blend = blend;
    m->depthWrite = blend == engine::BlendMode::Opaque;
    m->cullBackFaces = false;
    m->SetColor("_Color", color);
    return m;
}

void Flat(engine::MeshRenderer& r) {
    r.castShadows = false;
    r.receiveShadows = false;
}

// A square white texture whose alpha is a function of the point in [-1, 1]^2 (clamped to 0..1).
template <class Alpha>
std::shared_ptr<engine::Texture> RadialTexture(const char* key, const char* name, int n,
                                               Alpha alpha) {
    return ModelCache::Texture(key, [=] {
        // No mipmaps: the texture detail setting would drop their finest levels, and a ring
        // whose rim runs close to the square's edge would then reach the edge and be cut
        // straight along the square's sides.
        auto t = engine::Texture::Painted(
            n, n, false, std::make_shared<engine::PaintedPixels>([=] {
                std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4));
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        const glm::vec2 d =
                            (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) /
                                static_cast<float>(n) * 2.0f -
                            1.0f;
                        const std::size_t i = static_cast<std::size_t>((y * n + x) * 4);
                        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
                        rgba[i + 3] =
                            static_cast<std::uint8_t>(std::clamp(alpha(d), 0.0f, 1.0f) * 255);
                    }
                return rgba;
            }));
        t->wrap = engine::WrapMode::Clamp;
        t->name = name;
        return t;
    });
}

// A ring texture: a bright thin rim just inside the edge, with ticks, clear elsewhere.
std::shared_ptr<engine::Texture> RingTexture() {
    return RadialTexture("tex.sm.ring", "RadarRing", 256, [](glm::vec2 d) {
        const float r = glm::length(d);
        // Away from the rim no tick is drawn, and the rim's glow is under a millionth (its
        // exponent under -30), far below the least byte: clear, without the work.
        if (r < 0.9f || r > 1.04f) return 0.0f;
        const float rim = std::exp(-std::pow((r - 0.97f) / 0.012f, 2.0f));
        const float tick =
            std::fmod(std::atan2(d.y, d.x) + 7.0f, 0.3927f) < 0.05f && r > 0.9f && r < 0.99f ? 0.6f
                                                                                             : 0.0f;
        return rim + tick;
    });
}

// A wide, faint disc that fades toward its edge.
std::shared_ptr<engine::Texture> DiscTexture() {
    return RadialTexture("tex.sm.disc", "RadarDisc", 128, [](glm::vec2 d) {
        const float r = glm::length(d);
        return r > 1.0f ? 0.0f : 0.25f + 0.75f * r * r * r * r;
    });
}

// One steady particle at the system's origin, renewed before the last fades.
engine::ParticleSystem& Steady(Object& root, std::shared_ptr<engine::Texture> texture,
                               const glm::vec4& color, float life) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.shape = engine::ParticleSystem::Shape::Sphere;
    ps.shapeRadius = 0.0f;
    ps.startSpeed = {0.0f, 0.0f};
    ps.startLifetime = {life, life};
    ps.rateOverTime = 2.0f / life;
    ps.maxParticles = 4;
    ps.startColor = ps.startColorAlt = color;
    ps.endColor = {1.0f, 1.0f, 1.0f, 0.35f};
    ps.startSize = {9.0f, 9.0f};
    auto m = std::make_shared<Material>(engine::ShaderKind::Unlit, root.Name());
    m->blend = engine::BlendMode::Additive;
    m->depthWrite = false;
    m->cullBackFaces = false;
    m->SetMainTexture(std::move(texture));
    ps.SetSharedMaterial(m);
    ps.castShadows = false;
    return ps;
}

// Slow motes drifting over the map, in the backdrop's tint.
void Motes(Object& deco, const std::string& name, const glm::vec3& at, const glm::vec4& color,
           float size, float rate) {
    Object& obj = ModelKit::Node(deco, name, at);
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.shape = engine::ParticleSystem::Shape::Box;
    ps.boxSize = {44.0f, 0.5f, 26.0f};
    ps.startSpeed = {0.05f, 0.2f};
    ps.startLifetime = {8.0f, 14.0f};
    ps.rateOverTime = rate;
    ps.maxParticles = 200;
    ps.startSize = {size * 0.5f, size};
    ps.startColor = color;
    ps.startColorAlt = color * glm::vec4(0.6f, 0.8f, 1.0f, 0.6f);
    ps.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    ps.SetSharedMaterial(ModelCache::Material("mat.sm.motes", [] {
        auto m = std::make_shared<Material>(engine::ShaderKind::Unlit, "Motes");
        m->blend = engine::BlendMode::Additive;
        m->depthWrite = false;
        m->cullBackFaces = false;
        m->SetMainTexture(ModelTextures::SoftDot());
        return m;
    }));
    ps.castShadows = false;
    // They drift at most 0.2 units a second (under 5 pixels at 1280x720) and fade over 8 to 14
    // seconds: moved five times a second, under a pixel a step, they look the same, and a
    // paused map is drawn five times a second, not sixty.
    ps.stepInterval = StarMapBackdrops::kMoteStep;
    ps.Simulate(6.0f);  // already under way when first shown
}
}  // namespace

engine::Blueprint StarMapBackdrops::Backdrop(int index) {
    if (index < 0 || index >= kBackdropCount) return {};
    return {"Backdrop" + std::to_string(index), [index](Object& root) {
                const Theme& th = kThemes[index];
                // The two fixed parts: a base far wider than any scroll and a faint haze.
                Flat(ModelKit::Part(
                    root, "Base", Quad("sm.bg.base", {4000.0f, 400.0f}),
                    Unlit("BackdropBase", glm::vec4(th.base, 1.0f), engine::BlendMode::Opaque),
                    {0.0f, -0.4f, 0.0f}));
                Flat(ModelKit::Part(root, "Nebula", Quad("sm.bg.haze", {4000.0f, 400.0f}),
                                    Unlit("BackdropHaze", glm::vec4(th.nebulaB * 0.15f, 1.0f),
                                          engine::BlendMode::Additive),
                                    {0.0f, -0.3f, 0.0f}));
                auto tileMat = Unlit("BackdropTile", glm::vec4(1.0f), engine::BlendMode::Additive);
                tileMat->SetMainTexture(TileTexture(index));
                for (int i = 0; i < kTileCount; ++i)
                    Flat(ModelKit::Part(
                        root, "Tile" + std::to_string(i),
                        Quad("sm.bg.tile", {MapBGScrolling::kTileWidth, kTileDepth}), tileMat,
                        {20.0f - MapBGScrolling::kTileWidth * static_cast<float>(i), 0.0f, 0.0f}));
                root.AddComponent<MapBGScrolling>();
            }};
}

engine::Blueprint StarMapBackdrops::Decoration(int index) {
    if (index < 0 || index >= kBackdropCount) return {};
    return {"Deco" + std::to_string(index), [index](Object& root) {
                const Theme& th = kThemes[index];
                // Backdrops 1 and 3 drift with motes; the others stay still.
                if (index % 2 == 1) {
                    Motes(root, "Motes", {0.0f, -0.6f, 0.0f}, glm::vec4(th.nebulaA * 1.6f, 0.5f),
                          0.35f, 10.0f);
                    Motes(root, "Sparkles", {0.0f, -0.5f, 0.0f}, glm::vec4(0.7f, 0.75f, 0.9f, 0.6f),
                          0.12f, 6.0f);
                }
            }};
}

const engine::Blueprint& StarMapBackdrops::RadarRing() {
    static const engine::Blueprint bp{
        "RadarRing", [](Object& root) {
            Steady(root, RingTexture(), {0.35f, 0.95f, 0.75f, 0.55f}, 2.5f);
        }};
    return bp;
}

const engine::Blueprint& StarMapBackdrops::RadarDisc() {
    static const engine::Blueprint bp{
        "RadarDisc", [](Object& root) {
            Steady(root, DiscTexture(), {0.1f, 0.35f, 0.3f, 0.18f}, 4.0f);
        }};
    return bp;
}

const engine::Blueprint& StarMapBackdrops::RouteLine() {
    static const engine::Blueprint bp{"RouteLine", [](Object& root) {
                                          auto& line = root.AddComponent<engine::LineRenderer>();
                                          line.SetPositionCount(2);
                                          line.startWidth = line.endWidth = 0.16f;
                                          line.startColor = {0.5f, 1.0f, 1.0f, 1.0f};
                                          line.endColor = {0.4f, 0.9f, 1.0f, 0.8f};
                                          line.SetSharedMaterial(ModelMaterials::NewRouteLine());
                                          line.castShadows = false;
                                      }};
    return bp;
}

const std::vector<engine::Blueprint>& StarMapBackdrops::Rocks() {
    static const std::vector<engine::Blueprint> rocks = [] {
        // Each rock: a main body and two smaller lumps, squashed and turned its own way.
        const struct {
            glm::vec3 scale, turn, lumpA, lumpB;
        } shapes[] = {
            {{1.0f, 0.7f, 0.85f}, {10, 30, 0}, {0.12f, 0.05f, 0.08f}, {-0.1f, -0.04f, -0.1f}},
            {{0.8f, 0.6f, 1.1f}, {-15, 70, 20}, {-0.1f, 0.06f, 0.12f}, {0.12f, -0.02f, -0.06f}},
            {{1.1f, 0.8f, 0.7f}, {25, -40, -10}, {0.1f, 0.08f, -0.05f}, {-0.14f, 0.0f, 0.06f}},
        };
        std::vector<engine::Blueprint> out;
        for (int i = 0; i < 3; ++i) {
            const auto& sh = shapes[i];
            const std::string name = "Rock" + std::to_string(i);
            out.push_back(
                {name, [name, sh](Object& root) {
                     auto mesh = ModelCache::Mesh("sm." + name, [&] {
                         return MeshBuilder()
                             .Sphere(0.25f, 5, 7, false,
                                     MeshBuilder::Pose({0, 0, 0}, sh.turn, sh.scale))
                             .Sphere(0.14f, 4, 6, false, MeshBuilder::Pose(sh.lumpA, sh.turn))
                             .Sphere(0.12f, 4, 6, false, MeshBuilder::Pose(sh.lumpB, -sh.turn))
                             .Build(name);
                     });
                     ModelKit::Show(root, mesh, ModelMaterials::Asteroid());
                 }});
        }
        return out;
    }();
    return rocks;
}

const std::vector<glm::vec3>& StarMapBackdrops::BeltPath() {
    // A shallow arc beyond the sector's far edge, a little below the map plane.
    static const std::vector<glm::vec3> path = {
        {-42.0f, -1.5f, 10.5f}, {-24.0f, -1.5f, 11.8f}, {-6.0f, -1.5f, 12.3f},
        {12.0f, -1.5f, 12.2f},  {30.0f, -1.5f, 11.5f},  {46.0f, -1.5f, 10.2f},
    };
    return path;
}

const engine::Blueprint& StarMapBackdrops::LinkLine() {
    static const engine::Blueprint bp{
        "LinkLine", [](Object& root) {
            auto& line = root.AddComponent<engine::LineRenderer>();
            line.SetPositionCount(2);
            line.startWidth = line.endWidth = 0.08f;
            line.startColor = line.endColor = {0.6f, 0.7f, 0.9f, 0.5f};
            line.SetSharedMaterial(ModelMaterials::NewRouteLine());
            line.castShadows = false;
        }};
    return bp;
}

const engine::Blueprint& StarMapBackdrops::DestinationMarker() {
    static const engine::Blueprint bp{
        "DestinationMarker", [](Object& root) {
            // A warm double ring with a pin over it: unlike the green ping and the pale-blue
            // hover ring.
            auto glow = ModelCache::Material("mat.sm.destmarker", [] {
                return ModelMaterials::NewGlow({1.0f, 0.85f, 0.45f, 1.0f});
            });
            Flat(ModelKit::Part(root, "Rings",
                                ModelCache::Mesh("sm.marker.dest",
                                                 [] {
                                                     MB b;
                                                     b.Ring(0.42f, 0.5f, 32);
                                                     b.Ring(0.22f, 0.27f, 24);
                                                     return b.Build("sm.marker.dest");
                                                 }),
                                glow, {0.0f, 0.02f, 0.0f}));
            Flat(ModelKit::Part(
                root, "Pin",
                ModelCache::Mesh(
                    "sm.marker.pin",
                    [] {
                        MB b;
                        b.Cylinder(0.0f, 0.12f, 0.35f, 4, true, MB::Pose({0, 0.45f, 0}));
                        return b.Build("sm.marker.pin");
                    }),
                glow));
        }};
    return bp;
}

}  // namespace Korvane
