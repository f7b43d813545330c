/*
 * Describes loot crates and their particle effects as blueprints, which build objects when
 * instantiated. A small table supplies the text and colours; Catalogue turns each row into a
 * blueprint whose setup adds a body, a glowing band and a Collectible component. The Collectible
 * is given the flash from TriggerEffect, and both effects share one sparkle helper, differing in
 * count, speed and colour.
 */
#include "assets/PickupTemplates.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "tactics/battle/Collectible.h"
#include "tactics/battle/CollectibleDB.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <string>
#include <vector>

namespace Korvane {

namespace {

// One row of the crate table. The strings are literals, so copying a row into a blueprint leaves
// its pointers valid for the whole run.
struct CrateKind {
    const char* name;
    const char* desp;
    glm::vec4 body;
    glm::vec4 glow;
};

// clang-format off
const CrateKind kCrates[] = {
    {.name = "Supply Crate",  .desp = "A sealed crate of field supplies.",
     .body = {0.42f, 0.46f, 0.34f, 1.0f}, .glow = {0.4f, 1.0f, 0.4f, 1.0f}},
    {.name = "Salvage Crate", .desp = "Spare parts stripped from a wreck.",
     .body = {0.36f, 0.38f, 0.44f, 1.0f}, .glow = {0.4f, 0.6f, 1.0f, 1.0f}},
    {.name = "Cargo Pod",     .desp = "A jettisoned cargo pod, still locked.",
     .body = {0.50f, 0.40f, 0.28f, 1.0f}, .glow = {1.0f, 0.8f, 0.3f, 1.0f}},
};
// clang-format on

engine::ParticleSystem& Sparkle(engine::Object& root, int count, float speed,
                                const glm::vec4& color) {
    // Burst sets up the system, and the fields below then adjust it, so they have to be set after
    // the call.
    auto& ps = ModelKit::Burst(root, "Sparkle", count, speed, 0.14f, color);
    ps.shapeRadius = 0.3f;
    ps.startLifetime = {0.4f, 1.0f};
    ps.startSize = {0.06f, 0.14f};
    ps.startColorAlt = {1.0f, 1.0f, 1.0f, 1.0f};
    ps.endSize = 0.02f;
    // A negative modifier turns gravity round, so the sparks drift upwards.
    ps.gravityModifier = -0.3f;
    return ps;
}

// The id is used directly as an index into kCrates, so it must lie within the table.
engine::Blueprint Crate(int id) {
    const CrateKind& kind = kCrates[id];
    // Captures id and a copy of the row by value, since the setup runs after this function has
    // returned.
    return engine::Blueprint{
        std::string("Collectible_") + kind.name, [id, kind](engine::Object& root) {
            // Meshes are looked up by key and shared between crates, while the paint and glow
            // materials are requested anew for each crate because their colours differ.
            auto body = ModelCache::Mesh("pickup.body", [] {
                return MeshBuilder().BevelBox({0.5f, 0.36f, 0.36f}, 0.05f).Build("CrateBody");
            });
            auto band = ModelCache::Mesh("pickup.band", [] {
                return MeshBuilder().Box({0.54f, 0.06f, 0.4f}).Build("CrateBand");
            });
            ModelKit::Part(root, "Body", body, ModelMaterials::NewPaint(kind.body),
                           {0.0f, 0.18f, 0.0f});
            // The band is 0.04 wider and deeper than the body, so it stands 0.02 proud on each
            // side.
            auto& glow = ModelKit::Part(root, "Band", band, ModelMaterials::NewGlow(kind.glow),
                                        {0.0f, 0.2f, 0.0f});
            glow.castShadows = false;
            auto& item = root.AddComponent<Collectible>();
            item.templateID = id;
            item.itemName = kind.name;
            item.desp = kind.desp;
            item.triggerEffectObj = PickupTemplates::TriggerEffect();
            item.destroyTriggerEffect = true;
            item.triggerEffectDuration = PickupTemplates::kTriggerEffectDuration;
        }};
}

}  // namespace

std::shared_ptr<CollectibleDB> PickupTemplates::Catalogue() {
    auto db = std::make_shared<CollectibleDB>();
    // The loop index becomes both list position and templateID, so reordering kCrates changes the
    // id of a crate.
    for (int i = 0; i < static_cast<int>(std::size(kCrates)); ++i)
        db->collectibleList.push_back(Crate(i));
    return db;
}

const engine::Blueprint& PickupTemplates::SpawnEffect() {
    // Built on the first call and kept for the run, so callers may hold the returned reference.
    static const engine::Blueprint bp{"PickupSpawn", [](engine::Object& root) {
                                          Sparkle(root, 30, 2.0f, {0.6f, 0.9f, 1.0f, 1.0f});
                                      }};
    return bp;
}

const engine::Blueprint& PickupTemplates::TriggerEffect() {
    static const engine::Blueprint bp{"PickupTaken", [](engine::Object& root) {
                                          Sparkle(root, 40, 3.0f, {1.0f, 0.9f, 0.5f, 1.0f});
                                      }};
    return bp;
}

}  // namespace Korvane
