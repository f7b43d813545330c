/*
 * Builds two 3D sets in code: the hangar with its mech preview, and a stage for rendering mech
 * icons. The helpers supply shared meshes, fresh materials, bay positions and cameras, and the two
 * build methods assemble them into objects and hand the results to the view, preview and icon
 * components. The hangar and preview are assembled switched off and activated at the end, so their
 * components must have their slots and cameras before that point. Placement is in world
 * coordinates around three fixed origins, so moving a set means changing its origin, not its
 * parent.
 */
#include "assets/HangarAssets.h"

#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelCache.h"
#include "assets/models/ModelKit.h"
#include "assets/models/ModelMaterials.h"
#include "core/HUBHangerView.h"
#include "core/HUBMechPreview.h"
#include "core/KVIconSpriteCreator.h"
#include "presentation/FlareBlink.h"
#include "presentation/TextureScroll.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <string>

namespace Korvane {
namespace {

// The hangar and the preview lie 200 units apart on x, and the bay centres reach just 15 units
// either side of the hangar's origin, so the two sets don't overlap. The icon stage is kept apart
// by height instead.
constexpr glm::vec3 kHangarAt{5000.0f, 0.0f, 0.0f};
constexpr glm::vec3 kPreviewAt{5200.0f, 0.0f, 0.0f};
constexpr glm::vec3 kIconStageAt{0.0f, -2000.0f, 0.0f};

// One mesh serves the 14 bays and the preview turntable, which differ in scale (4 and 5) and in
// material. A change of shape here alters both.
std::shared_ptr<engine::Mesh> PadMesh() {
    return ModelCache::Mesh("hangar.pad", [] {
        MeshBuilder b;
        b.Paint(MeshBuilder::kWhite).HexPrism(0.5f, 0.04f, MeshBuilder::Pose({0, 0.02f, 0}));
        return b.Build("HangarPad");
    });
}

std::shared_ptr<engine::Mesh> MarkerMesh() {
    return ModelCache::Mesh("hangar.marker", [] {
        MeshBuilder b;
        b.Paint(MeshBuilder::kWhite).Ring(0.5f, 0.56f, 6, MeshBuilder::Pose({0, 0.05f, 0}));
        return b.Build("HangarMarker");
    });
}

// Makes a new material on each call, so every bay has its own and recolouring one leaves the
// others as they are.
std::shared_ptr<engine::Material> Lit(const std::string& name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, name);
    m->SetColor(color);
    return m;
}

// Bays in two rows of seven, the squad's five in front.
glm::vec3 BayPosition(int i) {
    // Bay 9, for example, has row 1 and column 2, which puts it at x 4995 and z 7. The row never
    // goes past 1, so an index of 14 would land on bay 7; more bays need a change here too.
    const int row = i < 7 ? 0 : 1;
    const int col = i % 7;
    return kHangarAt +
           glm::vec3((static_cast<float>(col) - 3.0f) * 5.0f, 0.0f, static_cast<float>(row) * 7.0f);
}

// Takes world positions for both the camera and its target. The position is set before LookAt,
// because the turn is worked out from where the camera stands. Cameras with a higher depth draw
// later, over the lower ones.
engine::Camera& AddCamera(engine::Object& parent, const std::string& name, const glm::vec3& at,
                          const glm::vec3& lookAt, float depth) {
    engine::Object& o = engine::Object::Create(name, &parent.GetTransform());
    o.GetTransform().SetPosition(at);
    o.GetTransform().LookAt(lookAt);
    auto& cam = o.AddComponent<engine::Camera>();
    cam.fieldOfView = 40.0f;
    cam.depth = depth;
    cam.backgroundColor = {0.06f, 0.07f, 0.09f, 1.0f};
    return cam;
}

}  // namespace

// Creates HangarView and MechPreview side by side under the parent, so either can be switched
// without the other. The scene builder links the mech editor to the preview through the same
// parent, so this has to run first.
void HangarAssets::BuildHangar(engine::Object& parent) {
    // Built inactive, so that the view and the preview meet their creation with every field set.
    engine::Object& root = engine::Object::Create("HangarView", &parent.GetTransform());
    root.SetActive(false);
    std::vector<engine::Ref<engine::Transform>> anchors;
    engine::Object& floor = engine::Object::Create("Floor", &root.GetTransform());
    floor.GetTransform().SetPosition(kHangarAt + glm::vec3(0.0f, -0.05f, 3.5f));
    floor.GetTransform().SetLocalScale({40.0f, 0.1f, 18.0f});
    ModelKit::Show(floor,
                   ModelCache::Mesh("hangar.floor",
                                    [] {
                                        MeshBuilder b;
                                        b.Paint(MeshBuilder::kWhite).Box({1, 1, 1});
                                        return b.Build("HangarFloor");
                                    }),
                   Lit("HangarFloor", {0.22f, 0.24f, 0.27f, 1.0f}));
    // The loop order fixes the bay numbers: anchors[i] is bay i, and the view receives the list in
    // that order.
    for (int i = 0; i < 14; ++i) {
        engine::Object& bay =
            engine::Object::Create("Bay_" + std::to_string(i), &root.GetTransform());
        bay.GetTransform().SetPosition(BayPosition(i));
        bay.GetTransform().SetLocalScale(glm::vec3(4.0f));
        ModelKit::Show(bay, PadMesh(), Lit("Bay", {1.0f, 0.7843137f, 0.5111111f, 1.0f}));
        bay.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 0.1f, 1.0f));
        // Must stay the first child of its bay, since the squad highlights below are fetched with
        // Child(0). As a child it also takes on the bay's scale of 4.
        engine::Object& marker = engine::Object::Create("SquadMarker", &bay.GetTransform());
        auto& mr =
            ModelKit::Show(marker, MarkerMesh(), Lit("SquadMarker", {0.3f, 0.9f, 1.0f, 1.0f}));
        mr.castShadows = false;
        // Only the squad's bays carry a visible marker.
        marker.SetActive(i < 5);
        anchors.emplace_back(&bay.GetTransform());
    }
    // Work lamps along the back wall that flicker a little, and the launch lane before the
    // squad's bays, its chevrons running toward the doors.
    for (int col = 0; col < 7; ++col) {
        engine::Object& lamp =
            engine::Object::Create("Lamp_" + std::to_string(col), &root.GetTransform());
        lamp.GetTransform().SetPosition(
            kHangarAt + glm::vec3((static_cast<float>(col) - 3.0f) * 5.0f, 4.5f, 11.0f));
        // The lamps share one material, so size and tint are set on the flare and not on the
        // material.
        auto& flare = lamp.AddComponent<engine::LensFlare>();
        flare.size = 2.4f;
        flare.color = {1.0f, 0.85f, 0.6f, 0.8f};
        flare.SetSharedMaterial(ModelMaterials::Sparks());
        lamp.AddComponent<FlareBlink>();
    }
    engine::Object& lane = engine::Object::Create("LaunchLane", &root.GetTransform());
    // Raised 0.02 so that the strip does not lie in the plane y = 0, and set 3.2 in front of the
    // first row of bays.
    lane.GetTransform().SetPosition(kHangarAt + glm::vec3(0.0f, 0.02f, -3.2f));
    auto laneMat = ModelMaterials::NewRouteLine();
    // Colour and tiling are written into the material itself, so it must not be one that other
    // objects draw with. Across the 36-unit strip, 24 repeats give one every 1.5 units.
    laneMat->SetColor({1.0f, 0.75f, 0.3f, 0.55f});
    laneMat->SetMainTextureScale({24.0f, 1.0f});
    auto& laneRen = ModelKit::Show(
        lane,
        ModelCache::Mesh("hangar.lane",
                         [] {
                             return MeshBuilder().Quad({36.0f, 0.9f}).Build("LaunchLane");
                         }),
        laneMat);
    laneRen.castShadows = false;
    laneRen.receiveShadows = false;
    lane.AddComponent<TextureScroll>().uvAnimationRate = {-0.15f, 0.0f};

    engine::Object& sun = engine::Object::Create("HangarLight", &root.GetTransform());
    sun.GetTransform().SetEulerAngles({55.0f, -20.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 0.6f;

    auto& view = root.AddComponent<HUBHangerView>();
    view.slotTList = anchors;
    // Halfway between the rows at z 0 and z 7, so the cameras aim at the middle of the bays. From
    // 22 up and 24 back they look down at about 43 degrees.
    const glm::vec3 centre = kHangarAt + glm::vec3(0.0f, 0.0f, 3.5f);
    view.cam =
        &AddCamera(root, "HangarCamera", centre + glm::vec3(0.0f, 22.0f, -24.0f), centre, 2.0f);
    // Has the same position, target and field of view as the hangar camera, so what it draws lines
    // up with the picture beneath. It clears depth alone, and with depth 3 against 2 it keeps that
    // picture.
    engine::Camera& screenCam = AddCamera(root, "HangarScreenCamera",
                                          centre + glm::vec3(0.0f, 22.0f, -24.0f), centre, 3.0f);
    screenCam.clearFlags = engine::Camera::Clear::DepthOnly;
    screenCam.cullingMask = 0;  // the overlay's world-space items would go here
    view.camScreen = &screenCam;
    for (int i = 0; i < 3; ++i)
        view.squadHighlightTList.emplace_back(anchors[static_cast<std::size_t>(i)]->Child(0));

    // The preview's turntable and camera.
    engine::Object& preview = engine::Object::Create("MechPreview", &parent.GetTransform());
    preview.SetActive(false);
    engine::Object& table = engine::Object::Create("Turntable", &preview.GetTransform());
    table.GetTransform().SetPosition(kPreviewAt);
    table.GetTransform().SetLocalScale(glm::vec3(5.0f));
    ModelKit::Show(table, PadMesh(), Lit("Turntable", {0.35f, 0.38f, 0.42f, 1.0f}));
    auto& pv = preview.AddComponent<HUBMechPreview>();
    pv.slotT = &table.GetTransform();
    engine::Camera& pcam =
        AddCamera(preview, "PreviewCamera", kPreviewAt + glm::vec3(0, 4.5f, -10.0f),
                  kPreviewAt + glm::vec3(0, 2.0f, 0), 4.0f);
    // Starts off because its depth of 4 would draw it over both hangar cameras.
    pcam.SetEnabled(false);
    pv.cam = &pcam;
    // Comes last: both components now have their slots and cameras. The preview is not a child of
    // the hangar root and needs its own switch.
    root.SetActive(true);
    preview.SetActive(true);
}

void HangarAssets::BuildIconStage() {
    engine::Object& root = engine::Object::Create("IconStage");
    root.GetTransform().SetPosition(kIconStageAt);
    // Turns whatever is posed relative to the stage. The camera and lights below get world
    // positions and angles, so they keep theirs.
    root.GetTransform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    engine::Object& camObj = engine::Object::Create("IconCamera", &root.GetTransform());
    camObj.GetTransform().SetPosition(kIconStageAt + glm::vec3(0.0f, 3.0f, -8.0f));
    camObj.GetTransform().LookAt(kIconStageAt + glm::vec3(0.0f, 1.2f, 0.0f));
    auto& cam = camObj.AddComponent<engine::Camera>();
    // The camera stands about 8.2 units from its target, where 30 degrees cover roughly 4.4 units.
    // The target is square, so width and height are alike; a taller model would be cut off.
    cam.fieldOfView = 30.0f;
    cam.depth = -10.0f;
    // Zero alpha leaves the area around the mech transparent in the icon.
    cam.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    auto target = std::make_shared<engine::RenderTexture>(128, 128);
    target->name = "MechIcon";
    target->antiAliasing = 8;
    cam.targetTexture = target;
    cam.SetEnabled(false);  // the maker turns it on while it makes an icon

    // Returns the light's object rather than the component, since the maker switches whole
    // objects. Each starts inactive, so it lights nothing until it is turned on.
    auto light = [&root](const std::string& name, const glm::vec3& euler, const glm::vec4& color,
                         float intensity) -> engine::Object& {
        engine::Object& o = engine::Object::Create(name, &root.GetTransform());
        o.GetTransform().SetEulerAngles(euler);
        auto& l = o.AddComponent<engine::Light>();
        l.color = color;
        l.intensity = intensity;
        o.SetActive(false);
        return o;
    };
    auto& maker = root.AddComponent<KVIconSpriteCreator>();
    maker.cam = &cam;
    maker.glow = &light("Glow", {35.0f, 160.0f, 0.0f}, {1.0f, 0.97f, 0.92f, 1.0f}, 1.1f);
    maker.glowUnknown = &light("GlowUnknown", {20.0f, 20.0f, 0.0f}, {0.4f, 0.6f, 1.0f, 1.0f}, 0.8f);
    // Unlit, so neither glow light can brighten the silhouette. Its full alpha sets the near-black
    // shape off from the transparent background.
    auto black = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "Silhouette");
    black->SetColor({0.02f, 0.02f, 0.03f, 1.0f});
    maker.matBlack = black;
}

}  // namespace Korvane
