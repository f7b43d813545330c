/*
 * Supplies the hexagonal battle tile as two templates that differ just in whether they carry a
 * collider. Both run the same build step, which shows one cached mesh with one cached material.
 * The geometry is laid out flat and rotated while the mesh is built, so the tile objects need no
 * correcting rotation of their own.
 */
#include "assets/models/TileModels.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "platform/physics/HexCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Korvane {
namespace {
constexpr float kRadius = 0.5f;

std::shared_ptr<engine::Mesh> TileMesh() {
    return ModelCache::Mesh("tile.hex", [] {
        // Drawn in the X-Z plane facing +Y, then stood up so that +Y becomes local +Z.
        const glm::mat4 standUp = MeshBuilder::Pose({0, 0, 0}, {90, 0, 0});
        MeshBuilder b;
        // A faint fill and a solid rim, told apart by vertex alpha.
        b.Paint({1, 1, 1, 0.25f})
            .Ring(0.0f, kRadius * 0.9f, 6, standUp * MeshBuilder::Pose({0, 0.002f, 0}));
        // The rim runs from 0.45 to 0.49, which leaves a thin margin inside the 0.5 corner radius.
        // It sits 0.001 above the fill, so the two layers do not share a plane.
        b.Paint({1, 1, 1, 1.0f})
            .Ring(kRadius * 0.9f, kRadius * 0.98f, 6, standUp * MeshBuilder::Pose({0, 0.003f, 0}));
        return b.Build("HexTile");
    });
}

void BuildTile(engine::Object& root, bool withCollider) {
    ModelKit::Show(root, TileMesh(), TileModels::TileMaterial());
    // Show has to come first: the renderer is dereferenced here without a null check.
    auto& r = *root.GetComponent<engine::MeshRenderer>();
    r.castShadows = false;
    r.receiveShadows = false;
    if (withCollider) {
        auto& c = root.AddComponent<engine::HexCollider>();
        c.radius = kRadius;
        c.axis = 2;
        c.height = 0.04f;
        // Half the height is 0.02, so the collider spans local z from -0.04 to 0. Change height
        // and centre together, or the top leaves the surface.
        c.center = glm::vec3(0.0f, 0.0f, -0.02f);  // top face at the tile's surface
    }
}
}  // namespace

std::shared_ptr<engine::Material> TileModels::TileMaterial() {
    return ModelCache::Material("mat.tile", [] {
        auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "HexTile");
        m->blend = engine::BlendMode::Alpha;
        // Without depth writes a see-through tile does not hide what is drawn after it.
        m->depthWrite = false;
        m->cullBackFaces = false;
        m->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
        return m;
    });
}

const engine::Blueprint& TileModels::HexTile() {
    static const engine::Blueprint bp{"HexTile",
                                      [](engine::Object& root) { BuildTile(root, false); }};
    return bp;
}

const engine::Blueprint& TileModels::HexTileCollider() {
    static const engine::Blueprint bp{"HexTile_Collider",
                                      [](engine::Object& root) { BuildTile(root, true); }};
    return bp;
}

}  // namespace Korvane
