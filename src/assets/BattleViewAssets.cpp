/*
 * Builds the battle's view objects as children of the battle object and wires their pointers into
 * the components that drive them. The flat marks share one path: a cached mesh shape, a material
 * made for that marker alone, then an object scaled to the tile size. Most of them hang under a
 * switched-off templates object and are reached only through the overlay manager's fields, while
 * the confirmation highlight goes straight to the grid manager. The route line and the camera rig
 * are separate branches that use nothing from the markers.
 */
#include "assets/BattleViewAssets.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "tactics/battle/Dravik.h"
#include "tactics/grid/GridManager.h"
#include "tactics/view/CameraControl.h"
#include "tactics/view/HostileIndicator.h"
#include "tactics/view/OverlayManager.h"
#include "tactics/view/RouteIndicatorControl.h"
#include "tactics/view/RouteIndicatorItem.h"

#include "platform/Object.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <string>

namespace Korvane {
namespace {

// Markers are made for a tile of size 1 (hexagon radius 0.5) and scaled to the grid's tiles.
constexpr float kTile = 1.5f;

// A see-through unlit surface that the bloom leaves alone unless it is bright.
std::shared_ptr<engine::Material> Flat(const std::string& name, const glm::vec4& color,
                                       bool additive = false) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, name);
    m->blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    // The marks are see-through, so they must not write depth, or one mark would cut out another
    // drawn after it behind or below. With culling off, an upright cover shield shows from both
    // sides.
    m->depthWrite = false;
    m->cullBackFaces = false;
    m->SetColor(color);
    return m;
}

// A hexagonal ring (and optionally a faint fill) lying flat, a little above the ground.
std::shared_ptr<engine::Mesh> HexMark(const std::string& key, float inner, float outer,
                                      float fillAlpha, float lift) {
    // The key alone names the shape in the cache; radii, fill and lift are not part of it. A mark
    // with different numbers therefore needs a key of its own. The lambda captures by value, so it
    // doesn't depend on the caller's arguments staying alive.
    return ModelCache::Mesh("marker." + key, [=] {
        MeshBuilder b;
        if (fillAlpha > 0.0f)
            b.Paint({1, 1, 1, fillAlpha}).Ring(0.0f, inner, 6, MeshBuilder::Pose({0, lift, 0}));
        // The rim starts where the fill ends and sits 0.002 higher, which the marker's scale of
        // 1.5 turns into 0.003. The paint is white, leaving the hue to the material.
        b.Paint({1, 1, 1, 1}).Ring(inner, outer, 6, MeshBuilder::Pose({0, lift + 0.002f, 0}));
        return b.Build(key);
    });
}

// Every call makes a new material, so recolouring one marker leaves the others alone even when
// they share a mesh. The active argument sets only the object's own flag: under a switched-off
// holder, an active marker still isn't shown.
engine::Object& Marker(engine::Object& holder, const std::string& name,
                       std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color,
                       float scale = kTile, bool active = true, bool additive = false) {
    engine::Object& o = engine::Object::Create(name, &holder.GetTransform());
    auto& r = ModelKit::Show(o, std::move(mesh), Flat(name, color, additive));
    r.castShadows = false;
    r.receiveShadows = false;
    o.GetTransform().SetLocalScale(glm::vec3(scale));
    o.SetActive(active);
    return o;
}

// A red arrow pointing down, drawn into a small texture for the marker above a hostile.
std::shared_ptr<engine::Sprite> ArrowSprite() {
    constexpr int n = 64;
    auto tex = std::make_shared<engine::Texture>(n, n, false);
    tex->Fill({0, 0, 0, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Row 0 gives 0 and row 63 gives 1. The half width grows with it to 0.5, so the
            // triangle fills the texture's full width at the top.
            const float fy = static_cast<float>(y) / (n - 1);  // 0 at the tip
            const float half = 0.5f * fy;
            const float fx = std::abs(static_cast<float>(x) / (n - 1) - 0.5f);
            // How far the pixel lies inside the slanted side, in texture widths. In row 31, half
            // is about 0.246 and column 31 is 0.008 off centre, so edge is about 0.238, well
            // inside.
            const float edge = half - fx;
            // Besides everything outside the triangle, this drops rows 0 to 3 (3/63 is 0.048),
            // which blunts the tip.
            if (edge <= 0.0f || fy < 0.05f) continue;
            // Opacity reaches 1 at an edge of 0.025, about one and a half pixels, which softens
            // the slanted sides.
            const float a = std::min(1.0f, edge * 40.0f);
            // The core is greyed to 0.75 and a full-bright border is left along the sides and the
            // lower part.
            const float inner = edge > 0.12f && fy > 0.35f ? 0.75f : 1.0f;
            tex->SetPixel(x, y, {inner, inner, inner, a});
        }
    tex->Apply();
    // The pivot is at the bottom centre, so the arrow's tip rests on the object's position.
    return engine::Sprite::Create(tex, {0.5f, 0.0f}, 90.0f);
}

// The root is switched off before the indicator is added, as the indicator's pointers are filled
// in only at the end, once the ring and arrow exist.
engine::Object& HostileMarker(engine::Object& holder) {
    engine::Object& root = engine::Object::Create("HexHostile", &holder.GetTransform());
    root.SetActive(false);
    auto& hi = root.AddComponent<HostileIndicator>();
    engine::Object& ring =
        Marker(root, "Ring", HexMark("hostile", 0.38f, 0.5f, 0.18f, 0.03f), {1, 1, 1, 1}, kTile);
    ring.GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor("_TintColor",
                                                                      {1, 0, 0, 0.5f});
    // An empty holder at the root's origin. Moving or turning it carries the arrow along with its
    // 2.4 height offset intact.
    engine::Object& over = engine::Object::Create("Overhead", &root.GetTransform());
    engine::Object& arrow = engine::Object::Create("Arrow", &over.GetTransform());
    arrow.GetTransform().SetLocalPosition({0.0f, 2.4f, 0.0f});
    auto& sp = arrow.AddComponent<engine::SpriteRenderer>();
    sp.sprite = ArrowSprite();
    sp.color = {1, 0, 0, 1};
    hi.overheadHighlightT = &over.GetTransform();
    hi.overheadHighlightSP = &sp;
    hi.tileHighlightT = &ring.GetTransform();
    return root;
}

// An upright shield along the tile's edge on the side the cover faces, about as wide as the
// edge, so that it reads beside a unit at the battle camera's distance.
engine::Object& CoverMarker(engine::Object& holder, const std::string& name, float height,
                            const glm::vec4& color) {
    // The panel is raised by half its height so that it stands on the ground: at 0.45 its centre
    // is at 0.225. The brighter cap is centred on the top edge.
    auto mesh = ModelCache::Mesh("marker." + name, [height, name] {
        MeshBuilder b;
        b.Paint({1, 1, 1, 0.85f})
            .Box({0.9f, height, 0.08f}, MeshBuilder::Pose({0, height * 0.5f, 0}));
        b.Paint({1, 1, 1, 1}).Box({0.96f, 0.07f, 0.11f}, MeshBuilder::Pose({0, height, 0}));
        return b.Build(name);
    });
    // Scale 1, because the shield's sizes are already final, unlike the hexagons made for a tile
    // of size 1.
    return Marker(holder, name, mesh, color, 1.0f, false);
}

void BuildOverlays(engine::Object& battleRoot, GridManager& grid) {
    engine::Object& obj = engine::Object::Create("OverlayManager", &battleRoot.GetTransform());
    engine::Object& templates = engine::Object::Create("MarkerTemplates", &obj.GetTransform());
    // Hides all templates at once, including those whose own flag stays on, such as HexMoveable
    // and HexFog.
    templates.SetActive(false);
    auto& om = obj.AddComponent<OverlayManager>();

    om.hexCursorF = &Marker(templates, "HexCursorF", HexMark("cursorF", 0.42f, 0.5f, 0.0f, 0.0f),
                            {0.95f, 0.95f, 1.0f, 0.95f}, kTile, false)
                         .GetTransform();
    om.hexCursorH = &Marker(templates, "HexCursorH", HexMark("cursorH", 0.40f, 0.5f, 0.0f, 0.0f),
                            {1.0f, 0.25f, 0.15f, 1.0f}, kTile, false)
                         .GetTransform();
    om.hexSelected =
        &Marker(templates, "HexSelected", HexMark("selected", 0.34f, 0.46f, 0.22f, 0.0f),
                {0.25f, 1.0f, 0.45f, 1.0f}, kTile, false)
             .GetTransform();
    // Strong enough to stand out from a bright sand as well as from the dark of space.
    om.hexMoveable = &Marker(templates, "HexMoveable", HexMark("move", 0.40f, 0.46f, 0.4f, 0.02f),
                             {0.15f, 0.6f, 1.0f, 0.85f})
                          .GetTransform();
    om.hexDeployment =
        &Marker(templates, "HexDeployment", HexMark("deploy", 0.40f, 0.46f, 0.3f, 0.02f),
                {1.0f, 0.85f, 0.2f, 0.6f})
             .GetTransform();
    om.hexAbRange = &Marker(templates, "HexAbRange", HexMark("abRange", 0.40f, 0.46f, 0.3f, 0.02f),
                            {1.0f, 0.55f, 0.1f, 0.55f})
                         .GetTransform();
    // Lifted to 0.025 against the range mark's 0.02 and with a broader rim, so it stays visible
    // where both lie on one tile.
    om.hexAbTarget =
        &Marker(templates, "HexAbTarget", HexMark("abTarget", 0.30f, 0.46f, 0.5f, 0.025f),
                {1.0f, 0.3f, 0.1f, 0.7f})
             .GetTransform();
    // At three tile sizes the scale is 4.5, which puts the outer radius at 2.25.
    om.aoeIndicator = &Marker(templates, "AOE", HexMark("aoe", 0.45f, 0.5f, 0.0f, 0.03f),
                              {1.0f, 0.4f, 0.1f, 0.9f}, kTile * 3.0f)
                           .GetTransform();
    om.hexHostile = &HostileMarker(templates).GetTransform();
    // The fog: a dark veil over a hidden tile, dark enough to read on light ground too.
    om.hexFogObj = &Marker(templates, "HexFog", HexMark("fog", 0.48f, 0.5f, 1.0f, 0.015f),
                           {0.02f, 0.03f, 0.06f, 0.75f})
                        .GetTransform();
    om.coverOverlayH =
        &CoverMarker(templates, "CoverHalf", 0.45f, {1.0f, 0.8f, 0.2f, 1.0f}).GetTransform();
    om.coverOverlayF =
        &CoverMarker(templates, "CoverFull", 0.9f, {0.3f, 0.85f, 1.0f, 1.0f}).GetTransform();

    // The highlight of a tile whose order waits for its second press.
    engine::Object& confirm =
        Marker(battleRoot, "HighlightConfirmOrder", HexMark("confirm", 0.36f, 0.5f, 0.15f, 0.04f),
               {1.0f, 0.95f, 0.4f, 1.0f}, kTile, false);
    // This is the object itself and not a template, so it hangs from the battle object, outside
    // the switched-off holder, and can be shown by its own flag.
    grid.highlightConfirmOrder = &confirm;
}

// Makes a single connector, switched off, as the first entry of the control's list.
void BuildRoute(engine::Object& battleRoot) {
    engine::Object& obj = engine::Object::Create("RouteIndicator", &battleRoot.GetTransform());
    auto& control = obj.AddComponent<RouteIndicatorControl>();
    engine::Object& piece = engine::Object::Create("Connector_0", &obj.GetTransform());
    auto& line = piece.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(ModelMaterials::NewRouteLine());
    line.startWidth = line.endWidth = 0.36f;
    line.castShadows = false;
    line.receiveShadows = false;
    auto& item = piece.AddComponent<RouteIndicatorItem>();
    item.line = &line;
    item.spacing = 0.5f;
    item.scrollSpeed = 1.5f;
    piece.SetActive(false);
    control.routeConnectorList.emplace_back(&item);
}

// The rig holds the tilt and the camera only a distance, so moving or turning the rig swings the
// view around the rig's origin. With 52 degrees and 17 units the camera sits about 13.4 above and
// 10.5 behind it.
void BuildCameraRig(engine::Object& battleRoot) {
    engine::Object& rig = engine::Object::Create("CameraRig", &battleRoot.GetTransform());
    rig.GetTransform().SetLocalEulerAngles({52.0f, 0.0f, 0.0f});
    engine::Object& camObj = engine::Object::Create("BattleCamera", &rig.GetTransform());
    camObj.GetTransform().SetLocalPosition({0.0f, 0.0f, -17.0f});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 45.0f;
    cam.isMain = true;
    cam.depth = 1.0f;
    cam.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // Units the fog hides sit on their own layer, which this camera leaves out.
    cam.cullingMask =
        engine::LayerMask::kEverything & ~engine::LayerMask::Of(Dravik::GetLayerUnitInvisible());
    camObj.AddComponent<engine::BloomEffect>();
    auto& control = rig.AddComponent<CameraControl>();
    control.cam = &cam;
}

}  // namespace

// Each call creates a complete new set and points the grid at the new highlight, so call it once
// per battle object.
void BattleViewAssets::Build(engine::Object& battleRoot, GridManager& grid) {
    BuildOverlays(battleRoot, grid);
    BuildRoute(battleRoot);
    BuildCameraRig(battleRoot);
}

}  // namespace Korvane
