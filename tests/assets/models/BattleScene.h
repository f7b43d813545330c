#pragma once

// A battle-sized scene for rendering tests and benchmarks: the 97 hex tiles of a 13 x 8 grid
// (tile size 1.5, colliders on), 30 obstacles, 10 armed and painted mechs, 200 particles, a
// shadow-casting sun and bloom on the camera. Header-only so that the benchmark executable,
// which builds only its own folder, can use it too.

#include "assets/models/MechModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/ObstacleModels.h"
#include "assets/models/TileModels.h"
#include "assets/models/WeaponModels.h"
#include "platform/Object.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tactics/units/UnitModelParts.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace battle_scene {

constexpr float kTileSize = 1.5f;
constexpr int kColumns = 13;
constexpr int kColumnLength = 8;
constexpr int kTileLayer = 28;
constexpr int kUnitLayer = 31;

struct Scene {
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
    std::vector<engine::Object*> tiles;
    std::vector<engine::Object*> obstacles;
    std::vector<engine::Object*> mechs;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<glm::vec3> tilePositions;
};

// Tile centres as the grid lays them out, centred on the origin.
inline std::vector<glm::vec3> TilePositions() {
    const float col = 0.75f * kTileSize, row = 0.865f * kTileSize;
    std::vector<glm::vec3> out;
    for (int c = 0; c < kColumns; ++c)
        for (int m = 0; m < (c % 2 == 0 ? kColumnLength - 1 : kColumnLength); ++m)
            out.push_back({col * c, 0.0f, row * m + (c % 2 == 0 ? row * 0.5f : 0.0f)});
    const glm::vec3 offset(col * (kColumns - 1) * 0.5f, 0.0f, row * (kColumnLength - 1) * 0.5f);
    for (glm::vec3& p : out) p -= offset;
    return out;
}

inline Scene Build() {
    using namespace engine;
    Scene s;
    Object& camObj = Object::Create("BattleCamera");
    camObj.GetTransform().SetPosition({0.0f, 11.0f, -12.5f});
    camObj.GetTransform().LookAt({0.0f, 0.0f, -0.5f});
    s.camera = &camObj.AddComponent<Camera>();
    s.camera->fieldOfView = 50.0f;
    s.camera->isMain = true;
    s.camera->backgroundColor = {0.12f, 0.14f, 0.17f, 1.0f};
    auto& bloom = camObj.AddComponent<BloomEffect>();
    bloom.threshold = 0.8f;
    bloom.intensity = 1.0f;

    Object& sunObj = Object::Create("Sun");
    sunObj.GetTransform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    s.sun = &sunObj.AddComponent<Light>();
    s.sun->shadows = Light::Shadows::Soft;

    Object& ground = Object::Create("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.02f, 0.0f});
    auto groundMat = std::make_shared<Material>(ShaderKind::Lit, "Ground");
    groundMat->SetColor({0.55f, 0.5f, 0.42f, 1.0f});
    groundMat->SetMainTexture(Korvane::ModelMaterials::Rock(0)->MainTexture());
    groundMat->SetMainTextureScale({8.0f, 8.0f});
    groundMat->SetFloat("_Specular", 0.0f);  // a plain surface: the sun shows no highlight on it
    groundMat->renderQueue =
        1;  // after what stands on it: the ground hidden under it is not shaded
    auto& groundRenderer = ground.AddComponent<MeshRenderer>(
        Korvane::MeshBuilder().Quad({40.0f, 30.0f}).Build("Ground"), groundMat);
    groundRenderer.castShadows = false;  // nothing lies beneath it
    ground.SetLayer(25);

    s.tilePositions = TilePositions();
    const glm::quat tileRot = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    for (const glm::vec3& p : s.tilePositions) {
        Object& t = Object::Instantiate(Korvane::TileModels::HexTileCollider(), p, tileRot);
        t.GetTransform().SetLocalScale(glm::vec3(kTileSize));
        t.SetLayer(kTileLayer);
        s.tiles.push_back(&t);
    }
    const auto& kinds = Korvane::ObstacleModels::Ground();
    for (int i = 0; i < 30; ++i) {
        // Every third tile from tile 2 on (indices 2 modulo 3) keeps obstacles apart.
        const std::size_t tile = static_cast<std::size_t>(2 + i * 3);
        Object& o = Object::Instantiate(
            kinds[static_cast<std::size_t>(i) % kinds.size()], s.tilePositions[tile],
            glm::angleAxis(glm::radians(60.0f * (i % 6)), glm::vec3(0, 1, 0)));
        s.obstacles.push_back(&o);
    }
    const int chassis[10] = {0, 2, 3, 7, 9, 10, 13, 14, 16, 19};
    const glm::vec4 palette[10] = {{0.8f, 0.2f, 0.15f, 1},   {0.2f, 0.45f, 0.85f, 1},
                                   {0.85f, 0.75f, 0.2f, 1},  {0.3f, 0.7f, 0.35f, 1},
                                   {0.75f, 0.75f, 0.78f, 1}, {0.6f, 0.3f, 0.7f, 1},
                                   {0.9f, 0.5f, 0.15f, 1},   {0.25f, 0.25f, 0.28f, 1},
                                   {0.2f, 0.7f, 0.75f, 1},   {0.7f, 0.15f, 0.35f, 1}};
    for (int i = 0; i < 10; ++i) {
        // Mechs stand on tiles whose index is not 2 modulo 3, so never on an obstacle.
        static constexpr std::size_t kTiles[10] = {15, 25, 36, 46, 55, 19, 30, 40, 51, 61};
        const std::size_t tile = kTiles[i];
        const float yaw = i < 5 ? 0.0f : 180.0f;
        Object& m = Object::Instantiate(
            Korvane::MechModels::Blueprint(chassis[i]), s.tilePositions[tile],
            glm::angleAxis(glm::radians(yaw + 20.0f * (i % 3)), glm::vec3(0, 1, 0)));
        const Korvane::UnitModelParts parts = Korvane::UnitModelParts::Of(m);
        for (Transform* mount : {parts.weapMountL, parts.weapMountR})
            Object::Instantiate(Korvane::WeaponModels::Blueprint(i * 2 % 27), mount);
        for (auto* r : Korvane::UnitModelParts::Of(m).bodyRenderers) {
            Material& mat = *r->SharedMaterial();
            mat.SetColor("_Color1", palette[i]);
            mat.SetColor("_Color2", palette[i] * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
        }
        m.SetLayerRecursively(kUnitLayer);
        s.mechs.push_back(&m);
    }
    // 200 particles: four columns of 50 that last for the whole test.
    for (int i = 0; i < 4; ++i) {
        Object& fx = Object::Create("Fx" + std::to_string(i));
        fx.GetTransform().SetPosition(s.tilePositions[static_cast<std::size_t>(33 + i * 12)] +
                                      glm::vec3(0, 0.9f, 0));
        fx.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.rateOverTime = 0.0f;
        ps.startLifetime = {1000.0f, 1000.0f};
        ps.startSpeed = {0.0f, 0.0f};
        ps.shape = ParticleSystem::Shape::Box;
        ps.boxSize = {0.6f, 0.6f, 1.6f};
        ps.startSize = {0.15f, 0.3f};
        ps.startColor =
            i % 2 ? glm::vec4(1.0f, 0.6f, 0.25f, 1.0f) : glm::vec4(0.45f, 0.8f, 1.0f, 1.0f);
        ps.SetSharedMaterial(Korvane::ModelMaterials::Sparks());
        ps.Emit(50);
        s.particles.push_back(&ps);
    }
    return s;
}

}  // namespace battle_scene
