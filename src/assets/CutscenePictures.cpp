#include "assets/CutscenePictures.h"

#include "assets/models/MechModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "assets/models/StarMapModels.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace Korvane {

engine::Ref<CutscenePictures> CutscenePictures::instance;

KORVANE_REGISTER_RESET(CutscenePictures) {
    CutscenePictures::instance = nullptr;
}

namespace {

// Far below the star map and the battlefield.
const glm::vec3 kStageAt{0.0f, -4000.0f, 0.0f};
constexpr std::uint32_t kMask = 1u << CutscenePictures::kLayer;

struct Ship {
    int faction;  // the sponsor model 0 to 2
    glm::vec3 at;
    float yaw;  // degrees; 0 faces away from the camera
    float scale;
    float roll = 0.0f;
};
struct Mech {
    int chassis;
    glm::vec3 at;
    float yaw;
    glm::vec4 main;
    glm::vec4 second;
};
struct Picture {
    glm::vec4 sky;
    glm::vec3 camAt;
    glm::vec3 lookAt;
    float fov;
    glm::vec3 keyEuler;  // the main light
    glm::vec4 keyColour;
    glm::vec3 rimEuler;  // the light from behind
    glm::vec4 rimColour;
    int planet;  // variant, -1 none
    glm::vec3 planetAt;
    float planetRadius;
    int fires;  // burning spots on the planet's near side
    std::vector<Ship> ships = {};
    std::vector<Mech> mechs = {};
};

constexpr glm::vec4 kWarm{1.0f, 0.93f, 0.82f, 1.0f};

// clang-format off
const std::array<Picture, CutscenePictures::kCount> kPictures = []() {
    std::array<Picture, CutscenePictures::kCount> p{};
    // 0: signed on with the Alliance; its cruisers escort the company ship under a blue world.
    p[0] = {.sky = {0.015f, 0.025f, 0.06f, 1}, .camAt = {0, 1.6f, -10}, .lookAt = {0.5f, 1.2f, 0}, .fov = 34,
            .keyEuler = {25, 40, 0}, .keyColour = kWarm, .rimEuler = {10, 200, 0}, .rimColour = {0.35f, 0.55f, 1.0f, 1},
            .planet = 2, .planetAt = {7, -2, 16}, .planetRadius = 7, .fires = 0,
            .ships = {{0, {-2.5f, 1.2f, 0}, 115, 3.2f, -8}, {1, {1.8f, 2.6f, 4}, 110, 2.6f, -5},
                      {1, {4.2f, 0.6f, 6}, 108, 2.6f, -5}}};
    // 1: the same for the Federation, under a green world.
    p[1] = p[0];
    p[1].rimColour = {0.45f, 1.0f, 0.55f, 1};
    p[1].planet = 1;
    p[1].ships = {{0, {-2.5f, 1.2f, 0}, 115, 3.2f, -8}, {2, {1.8f, 2.6f, 4}, 110, 2.6f, -5},
                  {2, {4.2f, 0.6f, 6}, 108, 2.6f, -5}};
    // 2: a colony world burning, warships black against it.
    p[2] = {.sky = {0.05f, 0.015f, 0.01f, 1}, .camAt = {0, 0.5f, -10}, .lookAt = {0, 0.3f, 0}, .fov = 36,
            .keyEuler = {15, -60, 0}, .keyColour = {1.0f, 0.55f, 0.3f, 1}, .rimEuler = {0, 180, 0}, .rimColour = {1.0f, 0.35f, 0.15f, 1},
            .planet = 3, .planetAt = {0.5f, -0.5f, 9}, .planetRadius = 5.2f, .fires = 14,
            .ships = {{1, {-4.5f, 2.2f, 1}, 70, 2.2f, 12}, {1, {-6.0f, 0.8f, 2}, 72, 2.0f, 12}}};
    // 3: the trail leads to the Syndicate: a dark mech lit red from behind.
    p[3] = {.sky = {0.04f, 0.005f, 0.015f, 1}, .camAt = {0.6f, 1.1f, -4.6f}, .lookAt = {0, 0.95f, 0}, .fov = 32,
            .keyEuler = {30, 20, 0}, .keyColour = {0.35f, 0.32f, 0.4f, 1}, .rimEuler = {5, 170, 0}, .rimColour = {1.0f, 0.15f, 0.12f, 1},
            .planet = -1, .planetAt = {}, .planetRadius = 0, .fires = 0, .ships = {},
            .mechs = {{7, {0, 0, 0}, 200, {0.16f, 0.16f, 0.18f, 1}, {0.55f, 0.08f, 0.08f, 1}}}};
    // 4: Westman names Ridora: their two mechs face each other.
    p[4] = {.sky = {0.02f, 0.02f, 0.04f, 1}, .camAt = {0, 1.2f, -6.5f}, .lookAt = {0, 0.9f, 0}, .fov = 32,
            .keyEuler = {35, 0, 0}, .keyColour = kWarm, .rimEuler = {10, 180, 0}, .rimColour = {0.8f, 0.3f, 1.0f, 1},
            .planet = 5, .planetAt = {9, 3, 45}, .planetRadius = 4, .fires = 0, .ships = {},
            .mechs = {{0, {-1.7f, 0, 0}, 80, {0.62f, 0.48f, 0.30f, 1}, {0.30f, 0.24f, 0.18f, 1}},
                      {13, {1.7f, 0, 0}, -80, {0.14f, 0.10f, 0.18f, 1}, {0.55f, 0.20f, 0.70f, 1}}}};
    // 5: the cease-fire: two fleets holding apart over a pale world at dawn.
    p[5] = {.sky = {0.03f, 0.04f, 0.08f, 1}, .camAt = {0, 2.2f, -11}, .lookAt = {0, 0.8f, 0}, .fov = 36,
            .keyEuler = {12, -80, 0}, .keyColour = {1.0f, 0.82f, 0.62f, 1}, .rimEuler = {5, 90, 0}, .rimColour = {0.6f, 0.7f, 1.0f, 1},
            .planet = 4, .planetAt = {0, -6.5f, 14}, .planetRadius = 8, .fires = 0,
            .ships = {{1, {-5.0f, 1.6f, 2}, 90, 2.4f}, {1, {-6.4f, 0.4f, 4}, 90, 2.2f}, {1, {-3.6f, 0.2f, 5}, 90, 2.2f},
                      {2, {5.0f, 1.6f, 2}, -90, 2.4f}, {2, {6.4f, 0.4f, 4}, -90, 2.2f}, {2, {3.6f, 0.2f, 5}, -90, 2.2f}}};
    // 6: the Syndicate's new boss: one mech seen from below in gold light.
    p[6] = {.sky = {0.05f, 0.035f, 0.01f, 1}, .camAt = {-0.4f, 0.25f, -3.6f}, .lookAt = {0, 1.05f, 0}, .fov = 34,
            .keyEuler = {40, -30, 0}, .keyColour = {1.0f, 0.78f, 0.4f, 1}, .rimEuler = {10, 160, 0}, .rimColour = {1.0f, 0.6f, 0.2f, 1},
            .planet = 0, .planetAt = {4, 3, 30}, .planetRadius = 6, .fires = 0, .ships = {},
            .mechs = {{9, {0, 0, 0}, 195, {0.30f, 0.26f, 0.20f, 1}, {0.85f, 0.65f, 0.25f, 1}}}};
    // 7: Ridora mobilises the Syndicate: a fleet in line under a red glow.
    p[7] = {.sky = {0.03f, 0.005f, 0.02f, 1}, .camAt = {0, 1.8f, -10}, .lookAt = {0, 1, 2}, .fov = 36,
            .keyEuler = {20, 30, 0}, .keyColour = {0.7f, 0.6f, 0.75f, 1}, .rimEuler = {5, 190, 0}, .rimColour = {1.0f, 0.2f, 0.35f, 1},
            .planet = 3, .planetAt = {-6, -1, 22}, .planetRadius = 6, .fires = 0,
            .ships = {{0, {0, 1.0f, 0}, 160, 2.4f}, {0, {-2.4f, 1.6f, 3}, 160, 2.2f}, {0, {2.4f, 1.6f, 3}, 160, 2.2f},
                      {0, {-4.8f, 2.2f, 6}, 160, 2.0f}, {0, {4.8f, 2.2f, 6}, 160, 2.0f}, {0, {-1.2f, 2.8f, 8}, 160, 1.8f},
                      {0, {1.2f, 2.8f, 8}, 160, 1.8f}}};
    // 8: the war lost: a dead world on fire and the wrecks of the fleets.
    p[8] = {.sky = {0.04f, 0.01f, 0.005f, 1}, .camAt = {0, 0.8f, -11}, .lookAt = {0, 0.2f, 0}, .fov = 38,
            .keyEuler = {10, 60, 0}, .keyColour = {0.9f, 0.45f, 0.25f, 1}, .rimEuler = {0, 180, 0}, .rimColour = {1.0f, 0.3f, 0.1f, 1},
            .planet = 5, .planetAt = {1.5f, -1, 10}, .planetRadius = 5.6f, .fires = 24,
            .ships = {{1, {-4.6f, 1.5f, 0}, 40, 2.2f, 55}, {2, {-2.8f, -1.6f, 1}, 220, 2.0f, -70},
                      {0, {5.2f, 2.4f, 2}, 300, 2.0f, 35}}};
    return p;
}();
// clang-format on

std::shared_ptr<const engine::Mesh> Ball() {
    return ModelCache::Mesh("cutscene.ball",
                            [] { return MeshBuilder().Sphere(1.0f, 12, 20).Build("Ball"); });
}

std::shared_ptr<engine::Material> Glow(const std::string& key, const glm::vec4& colour) {
    return ModelCache::Material("cutscene." + key, [colour] {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "CutsceneGlow");
        m->SetColor(colour);
        return m;
    });
}

// A fixed scatter of numbers, so that the game's own random draws stay untouched.
struct Scatter {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

void Stars(engine::Object& set, const Picture& p) {
    Scatter r{0x5eedu};
    const glm::vec3 dir = glm::normalize(p.lookAt - p.camAt);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
    const glm::vec3 up = glm::cross(dir, right);
    for (int i = 0; i < 110; ++i) {
        // One draw to a statement, so that every compiler places the same stars (the order of
        // an expression's operands is the compiler's choice); this is the order the release
        // build has always drawn them in.
        const float upward = r.Next();
        const float across = r.Next();
        const glm::vec3 at =
            p.camAt + dir * 60.0f + right * (across - 0.5f) * 90.0f + up * (upward - 0.5f) * 40.0f;
        const float light = 0.5f + 0.5f * r.Next();
        auto& part = ModelKit::Part(set, "Star", Ball(),
                                    Glow("star" + std::to_string(static_cast<int>(light * 8)),
                                         {light, light * 0.95f, light * 0.9f, 1}),
                                    at);
        part.GetTransform().SetLocalScale(glm::vec3(0.05f + 0.08f * r.Next() * r.Next()));
    }
}

void PlanetWithFires(engine::Object& set, const Picture& p) {
    if (p.planet < 0) return;
    auto& planet = ModelKit::Part(set, "Planet", Ball(), ModelMaterials::Planet(p.planet),
                                  p.planetAt, {15, 30, 0});
    planet.GetTransform().SetLocalScale(glm::vec3(p.planetRadius));
    // Burning spots on the side that faces the camera, each in a softer halo.
    Scatter r{0xf1eu + static_cast<std::uint32_t>(p.fires)};
    const glm::vec3 toCam = glm::normalize(p.camAt - p.planetAt);
    for (int i = 0; i < p.fires; ++i) {
        // z, y, x: one draw to a statement, in the order the release build has always used.
        const float z = r.Next();
        const float y = r.Next();
        const float x = r.Next();
        glm::vec3 n = toCam + (glm::vec3(x, y, z) - 0.5f) * 1.5f;
        n = glm::normalize(n);
        if (glm::dot(n, toCam) < 0.3f) n = glm::normalize(n + toCam);
        const glm::vec3 at = p.planetAt + n * p.planetRadius;
        const float size = 0.12f + 0.35f * r.Next();
        // The bright core stands out of its halo towards the camera.
        ModelKit::Part(set, "Fire", Ball(), Glow("fire", {1.0f, 0.78f, 0.35f, 1}),
                       at + toCam * size * 1.4f)
            .GetTransform()
            .SetLocalScale(glm::vec3(size));
        ModelKit::Part(set, "Halo", Ball(), Glow("halo", {0.85f, 0.28f, 0.06f, 1}), at)
            .GetTransform()
            .SetLocalScale(glm::vec3(size * 2.0f));
    }
}

void Paint(engine::Object& model, const glm::vec4& main, const glm::vec4& second) {
    for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material> m = r->SharedMaterial();
        if (!m || !m->HasColor("_Color1")) continue;
        m->SetColor("_Color1", main);
        m->SetColor("_Color2", second);
    }
}

engine::Object& Light(engine::Object& set, const std::string& name, const glm::vec3& euler,
                      const glm::vec4& colour, float intensity) {
    engine::Object& o = engine::Object::Create(name, &set.GetTransform());
    o.GetTransform().SetEulerAngles(euler);
    auto& l = o.AddComponent<engine::Light>();
    l.color = colour;
    l.intensity = intensity;
    l.shadows = engine::Light::Shadows::None;
    l.cullingMask = kMask;
    return o;
}

}  // namespace

CutscenePictures& CutscenePictures::Build() {
    engine::Object& root = engine::Object::Create("CutscenePictures");
    root.GetTransform().SetPosition(kStageAt);
    engine::Object& camObj = engine::Object::Create("CutsceneCamera", &root.GetTransform());
    auto& camera = camObj.AddComponent<engine::Camera>();
    camera.cullingMask = kMask;
    camera.depth = -20.0f;
    camera.farClip = 200.0f;
    auto target = std::make_shared<engine::RenderTexture>(kWidth, kHeight);
    target->name = "CutscenePicture";
    target->antiAliasing = 4;
    camera.targetTexture = target;
    camObj.SetActive(false);  // drawn only while a set stands on the stage
    auto& stage = root.AddComponent<CutscenePictures>();
    stage.cam = &camera;
    return stage;
}

void CutscenePictures::Request(int idx, engine::Ref<engine::Image> image) {
    if (idx < 0 || idx >= kCount || !image || image->GetSprite()) return;
    if (!engine::Graphics::DrawsPixels()) return;
    if (CutscenePictures* stage = instance.Get())
        for (const Wanted& w : stage->wanted_)
            if (w.image.Get() == image.Get()) return;
    CutscenePictures& stage = instance ? *instance.Get() : Build();
    stage.wanted_.push_back({idx, std::move(image)});
    if (!stage.rendering_) stage.rendering_ = stage.StartRoutine(stage.RenderQueued()).IsRunning();
}

bool CutscenePictures::Ready(const engine::Image* image) {
    if (!image || image->GetSprite() || !engine::Graphics::DrawsPixels()) return true;
    const CutscenePictures* stage = instance.Get();
    if (!stage) return true;  // nobody asked for it: it is not coming
    for (const Wanted& w : stage->wanted_)
        if (w.image.Get() == image) return false;
    return true;
}

bool CutscenePictures::Done() {
    return !instance;
}

void CutscenePictures::OnCreate() {
    instance = this;
}

void CutscenePictures::OnStart() {
    // A stage built where no routine can start yet (during a scene's build) starts here.
    if (!rendering_) rendering_ = StartRoutine(RenderQueued()).IsRunning();
}

void CutscenePictures::Compose(int idx, engine::Object& set) {
    const Picture& p = kPictures[static_cast<std::size_t>(idx)];
    Stars(set, p);
    PlanetWithFires(set, p);
    for (const Ship& s : p.ships) {
        engine::Object& ship =
            engine::Object::Instantiate(StarMapModels::ShipModel(s.faction), &set.GetTransform());
        ship.GetTransform().SetLocalPosition(s.at);
        ship.GetTransform().SetLocalEulerAngles({0, s.yaw, s.roll});
        ship.GetTransform().SetLocalScale(glm::vec3(s.scale));
    }
    for (const Mech& m : p.mechs) {
        engine::Object& mech =
            engine::Object::Instantiate(MechModels::Blueprint(m.chassis), &set.GetTransform());
        mech.GetTransform().SetLocalPosition(m.at);
        mech.GetTransform().SetLocalEulerAngles({0, m.yaw, 0});
        Paint(mech, m.main, m.second);
    }
    Light(set, "Key", p.keyEuler, p.keyColour, 1.15f);
    Light(set, "Rim", p.rimEuler, p.rimColour, 0.9f);
    set.SetLayerRecursively(kLayer);
    if (engine::Camera* c = cam.Get()) {
        c->backgroundColor = p.sky;
        c->fieldOfView = p.fov;
        engine::Transform& ct = c->GetTransform();
        ct.SetPosition(kStageAt + p.camAt);
        ct.LookAt(kStageAt + p.lookAt);
    }
}

engine::Routine CutscenePictures::RenderQueued() {
    // A set goes up in the routines' part of a frame, as it always has: its models' own
    // components (the mechs' clips and torso sway) then first run after the frame has drawn
    // it, so that each picture shows the models as they are built.
    co_await engine::NextFrame{};
    if (engine::Camera* c = cam.Get()) c->GetObject().SetActive(true);
    while (!wanted_.empty()) {
        const int idx = wanted_.front().idx;
        engine::Object& set = engine::Object::Create("Set" + std::to_string(idx), &GetTransform());
        set.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        Compose(idx, set);
        co_await engine::NextFrame{};  // the frame in between draws the set
        if (engine::Camera* c = cam.Get()) {
            auto tex = std::make_shared<engine::Texture>(kWidth, kHeight, false);
            tex->name = "Cutscene" + std::to_string(idx);
            engine::RenderTexture::SetActive(c->targetTexture);
            tex->ReadPixels(0, 0, kWidth, kHeight, 0, 0);
            engine::RenderTexture::SetActive(nullptr);
            tex->Apply();
            tex->Pack();  // only drawn, while a cutscene shows
            if (engine::Image* img = wanted_.front().image.Get())
                img->SetSprite(engine::Sprite::Create(tex));
        }
        engine::Object::DestroyNow(&set);
        wanted_.erase(wanted_.begin());
    }
    // Nothing more is asked for: the camera and its target go with the stage; a later
    // cutscene builds it again.
    instance = nullptr;
    engine::Object::Destroy(&GetObject());
}

}  // namespace Korvane
