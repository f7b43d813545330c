#include "assets/StarMapScene.h"

#include "assets/models/StarMapBackdrops.h"
#include "assets/models/StarMapModels.h"
#include "presentation/AsteroidBelt.h"
#include "starmap/MapBGManager.h"
#include "starmap/SMCamera.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFreeRoam.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMFreeRoam_Player.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMItem_Player.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Korvane {
namespace {
using engine::Object;

engine::Object* Child(Object& root, const std::string& name) {
    engine::Transform* t = root.GetTransform().Find(name);
    return t ? &t->GetObject() : nullptr;
}

void BuildView(Object& view, StarMapScene::Parts& parts) {
    Object& rigObj = Object::Create("SMCameraRig", &view.GetTransform());
    Object& camObj = Object::Create("SMCamera", &rigObj.GetTransform());
    camObj.GetTransform().SetLocalPosition(
        {0.0f, StarMapScene::kCameraHeight, -StarMapScene::kCameraBack});
    camObj.GetTransform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    parts.camera = &camObj.AddComponent<engine::Camera>();
    // Hidden floating objects are never drawn.
    parts.camera->cullingMask =
        engine::LayerMask::kEverything & ~engine::LayerMask::Of(SMFreeRoamRadar::kHiddenLayer);
    parts.camera->backgroundColor = {0.01f, 0.012f, 0.02f, 1.0f};
    parts.rig = &rigObj.AddComponent<SMCamera>();
    parts.rig->camT = &camObj.GetTransform();

    Object& plane = Object::Create("MapPlane", &view.GetTransform());
    plane.AddComponent<engine::BoxCollider>(glm::vec3(200.0f, 0.0f, 200.0f));
    plane.SetLayer(SMControl::kLayerPlane);

    // The backdrops lie well below the map plane, out of reach of the camera-facing radar
    // rings around the ship.
    Object& bgObj = Object::Create("MapBG", &view.GetTransform());
    bgObj.GetTransform().SetLocalPosition({0.0f, StarMapScene::kBackdropDepth, 0.0f});
    parts.backdrops = &bgObj.AddComponent<MapBGManager>();
    for (int i = 0; i < StarMapBackdrops::kBackdropCount; ++i) {
        Object& strip = Object::Instantiate(StarMapBackdrops::Backdrop(i), &bgObj.GetTransform());
        strip.GetTransform().SetLocalPosition({0.0f, -1.0f, -500.0f});
        strip.SetActive(false);
        parts.backdrops->bgList.emplace_back(&strip.GetTransform());
        Object& deco = Object::Instantiate(StarMapBackdrops::Decoration(i), &bgObj.GetTransform());
        deco.SetActive(false);
        // A decoration without particles is none.
        if (deco.GetComponentsInChildren<engine::ParticleSystem>(true).empty())
            parts.backdrops->decoObjList.emplace_back(nullptr);
        else
            parts.backdrops->decoObjList.emplace_back(&deco);
    }

    // The belt of rocks along the sector's far edge, strewn on its first frame.
    Object& beltObj = Object::Create("AsteroidBelt", &view.GetTransform());
    auto& belt = beltObj.AddComponent<AsteroidBelt>();
    belt.pointList = StarMapBackdrops::BeltPath();
    belt.templateList = StarMapBackdrops::Rocks();

    Object& radarObj = Object::Create("Radar", &view.GetTransform());
    parts.radar = &radarObj.AddComponent<SMFreeRoamRadar>();
}

void BuildShip(Object& root, StarMapScene::Parts& parts) {
    Object& ship = Object::Instantiate(StarMapModels::PlayerShip(), &root.GetTransform());
    auto& item = ship.AddComponent<SMItem_Player>();
    item.ship1 = Child(ship, "Ship1");
    item.ship2 = Child(ship, "Ship2");
    item.ship3 = Child(ship, "Ship3");
    item.iconObj = Child(ship, "Icon");
    item.travelObj = Child(ship, "Travel");
    ship.AddComponent<SMFreeRoam_Player>();
    // The rings around the ship: the first shows the passive range, the second the active one.
    for (const engine::Blueprint* bp :
         {&StarMapBackdrops::RadarRing(), &StarMapBackdrops::RadarDisc()}) {
        Object& ring = Object::Instantiate(*bp, &ship.GetTransform());
        ring.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
        parts.radar->pSystemList.emplace_back(ring.GetComponent<engine::ParticleSystem>());
    }
    parts.ship = &ship;
}

void BuildConnector(Object& root, StarMapScene::Parts& parts) {
    Object& conn = Object::Create("Connector", &root.GetTransform());
    Object& route = Object::Instantiate(StarMapBackdrops::RouteLine(), &conn.GetTransform());
    Object& marker =
        Object::Instantiate(StarMapBackdrops::DestinationMarker(), &conn.GetTransform());
    auto& c = conn.AddComponent<SMConnector>();
    c.shipRouteIndicator = route.GetComponent<engine::LineRenderer>();
    c.destPointT = &marker.GetTransform();
    for (auto* pool : {&c.connectorList, &c.connectorListAlt}) {
        Object& link = Object::Instantiate(StarMapBackdrops::LinkLine(), &conn.GetTransform());
        link.SetActive(false);
        pool->emplace_back(link.GetComponent<engine::LineRenderer>());
    }
    parts.connector = &c;
}

void BuildControl(Object& root, StarMapScene::Parts& parts) {
    Object& genObj = Object::Create("SMGenerator", &root.GetTransform());
    auto& gen = genObj.AddComponent<SMGenerator>();
    gen.wpTemplateList = StarMapModels::Locations();
    gen.poiTemplate = StarMapModels::FloatingObject(1);
    gen.civillianTemplate = StarMapModels::FloatingObject(2);
    gen.hostileTemplate = StarMapModels::FloatingObject(3);
    gen.distressTemplate = StarMapModels::FloatingObject(4);
    gen.hunterTemplate = StarMapModels::FloatingObject(5);
    parts.generator = &gen;

    Object& ctlObj = Object::Create("SMControl", &root.GetTransform());
    auto& control = ctlObj.AddComponent<SMControl>();
    control.cam = parts.camera;
    control.playerT = &parts.ship->GetTransform();
    // The ship's speed in this scene. At the construction value of 0.4 a game hour (60 fixed
    // steps of 0.02 s) carries the ship 0.48 units, so that crossing a sector of four columns
    // (about 24 units: the opening contract's delivery to the furthest location) took some 50
    // game hours and 32 supplies at a new company's 0.63 an hour, more than the 25 a campaign
    // starts with. At 1.0 the crossing takes about 20 hours; pirate fleets (0.7 to 0.9) and the
    // hunter (0.5 to 0.6) still close in on a ship that stands or turns.
    control.shipBaseSpeed = 1.0f;
    control.connectorT = &parts.connector->GetTransform();
    control.pingIndicatorTemplate = StarMapModels::PingMarker();
    control.hoverIndicatorTemplate = StarMapModels::HoverMarker();
    control.shopIndicator = StarMapModels::ShopMarker();
    control.encIndicator = StarMapModels::JobMarker();
    control.questIndicator = StarMapModels::QuestMarker();
    ctlObj.AddComponent<SMFreeRoam>();
    parts.control = &control;
}
}  // namespace

StarMapScene::Parts StarMapScene::Build(engine::Object& view) {
    Parts parts;
    // Built as blueprints, so that every setting is in place before the components' creation.
    Object::Instantiate(
        engine::Blueprint{"StarMapView", [&](Object& root) { BuildView(root, parts); }},
        &view.GetTransform());
    Object::Instantiate(engine::Blueprint{"StarMapObjects", [&](Object& root) {
                                              BuildShip(root, parts);
                                              BuildConnector(root, parts);
                                              BuildControl(root, parts);
                                          }});
    return parts;
}

}  // namespace Korvane
