/*
 * Sets up a star map for the tests, drives it and takes it down again. BuildMap assembles the map
 * from single objects, while BuildScene takes the complete scene; both install the contract first
 * and record what they create in mapObjects, which TearDownMap later destroys. After a build,
 * RunGeneration must run before a test relies on the sector's contents. The remaining helpers
 * advance the game clock, start a new sector from a seed, or turn map positions into clicks
 * through the camera of the last build.
 */
#include "starmap/StarMapFixture.h"

#include "assets/StarMapScene.h"
#include "assets/models/StarMapModels.h"
#include "core/SceneLoader.h"
#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMControl.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMGenerator.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Korvane {

void StarMapTest::SetUp() {
    RosterTest::SetUp();
    Start(0);
    SceneLoader::LoadingDone();
}

void StarMapTest::BuildGenerator() {
    engine::Object& genObj = engine::Object::Create("SMGenerator");
    generator = &genObj.AddComponent<SMGenerator>();
    generator->wpTemplateList = StarMapModels::Locations();
    // The numbers 1 to 5 select the kind of model, so each must stay paired with its template.
    generator->poiTemplate = StarMapModels::FloatingObject(1);
    generator->civillianTemplate = StarMapModels::FloatingObject(2);
    generator->hostileTemplate = StarMapModels::FloatingObject(3);
    generator->distressTemplate = StarMapModels::FloatingObject(4);
    generator->hunterTemplate = StarMapModels::FloatingObject(5);

    mapObjects.push_back(&genObj);
}

void StarMapTest::BuildMap(std::shared_ptr<FixedQuest> q) {
    quest = std::move(q);
    // The contract must be current before the controller exists, because the generation reads its
    // counts. The fixture keeps its own pointer, so a test can look at the contract later.
    QuestManager::questList = {quest};
    QuestManager::questIndex = 0;

    engine::Object& camObj = engine::Object::Create("SMCamera");
    camera = &camObj.AddComponent<engine::Camera>();
    camObj.GetTransform().SetPosition({0.0f, 40.0f, 0.0f});
    // The view runs straight down the y axis, so y cannot serve as the up direction. Using z makes
    // it point to the top of the screen.
    camObj.GetTransform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});

    engine::Object& plane = engine::Object::Create("MapPlane");
    plane.AddComponent<engine::BoxCollider>(glm::vec3(200.0f, 0.0f, 200.0f));
    plane.SetLayer(SMControl::kLayerPlane);

    ship = &engine::Object::Instantiate(StarMapModels::PlayerShip());
    engine::Object& route = engine::Object::Create("Connector");
    route.AddComponent<SMConnector>();
    engine::Object& radar = engine::Object::Create("Radar");
    radar.AddComponent<SMFreeRoamRadar>();

    BuildGenerator();
    // The controller's settings are given before its creation, as a scene would.
    engine::Object& ctlObj = engine::Object::Create("SMControl");
    // The controller stays inactive until its camera, ship, route and markers are all set, so it
    // does not begin with empty fields.
    ctlObj.SetActive(false);
    map = &ctlObj.AddComponent<SMControl>();
    map->cam = camera;
    map->playerT = &ship->GetTransform();
    map->connectorT = &route.GetTransform();
    map->pingIndicatorTemplate = StarMapModels::PingMarker();
    map->hoverIndicatorTemplate = StarMapModels::HoverMarker();
    map->shopIndicator = StarMapModels::ShopMarker();
    map->encIndicator = StarMapModels::JobMarker();
    map->questIndicator = StarMapModels::QuestMarker();
    ctlObj.SetActive(true);
    // The generator is absent here because BuildGenerator has already recorded it; a second entry
    // would destroy it twice.
    for (engine::Object* o : {&camObj, &plane, ship, &route, &radar, &ctlObj})
        mapObjects.push_back(o);
}

void StarMapTest::BuildScene(std::shared_ptr<FixedQuest> q) {
    quest = std::move(q);
    QuestManager::questList = {quest};
    QuestManager::questIndex = 0;
    engine::Object& view = engine::Object::Create("StarMap");
    const StarMapScene::Parts parts = StarMapScene::Build(view);
    map = parts.control;
    generator = parts.generator;
    camera = parts.camera;
    ship = parts.ship;
    connector = parts.connector;
    radar = parts.radar;
    backdrops = parts.backdrops;
    mapObjects.push_back(&view);
    // The topmost ancestor of the controller is recorded too, so that teardown removes the whole
    // tree it sits in.
    engine::Transform* root = &map->GetTransform();
    while (root->Parent()) root = root->Parent();
    mapObjects.push_back(&root->GetObject());
}

void StarMapTest::RunHours(float hours, float frame) {
    const bool wasPaused = TimeControl::IsPaused();
    // Game hours pass only while the clock runs, so it is resumed for the wait and paused again
    // only if it was paused before. With a step length of 0.05 seconds, two hours take 2 * 120 *
    // 0.05 = 12 seconds.
    TimeControl::ResumeGame();
    // A wait of game hours counts 120 steps of the clock's step length an hour.
    RunFor(hours * 120.0f * TimeControl::stepDuration, frame);
    if (wasPaused) TimeControl::PauseGame();
}

bool StarMapTest::RunGeneration() {
    // Lines already in the log are counted first, so an earlier sector's message is not taken for
    // this one. Call this before the generation has finished: otherwise no new line comes and the
    // result after 5 seconds is false.
    const int before = CountLog(engine::LogLevel::Warning, "done generating map");
    return RunUntil(
        [&] { return CountLog(engine::LogLevel::Warning, "done generating map") > before; }, 5.0f);
}

void StarMapTest::NewSector(std::int32_t seed) {
    // The seed is set directly before the request, so no other draw comes between them and the
    // same seed can repeat a layout.
    engine::Random::InitState(seed);
    SMControl::GenerateMap(0.0f);
    RunGeneration();
}

void StarMapTest::TearDownMap() {
    for (engine::Object* o : mapObjects) engine::Object::DestroyNow(o);
    // The parent of the floating objects is not in mapObjects, so it is fetched from the
    // controller and removed separately, if there is one.
    if (engine::Transform* fp = SMControl::GetFloatingObjectParent())
        engine::Object::DestroyNow(&fp->GetObject());
    // Only the list is emptied. The generator, map, camera and ship pointers keep their old values
    // and must not be used until the next build sets them.
    mapObjects.clear();
    Step();
}

void StarMapTest::Click(const glm::vec2& screen) {
    // The move is queued ahead of the press, so the pointer is already at the point when the
    // button goes down.
    engine::Input::Queue(engine::InputEvent::MouseMove(screen));
    engine::Input::Queue(engine::InputEvent::MouseButton(0, true, screen));
    Step();
    engine::Input::Queue(engine::InputEvent::MouseButton(0, false, screen));
    Step();
}

glm::vec2 StarMapTest::ScreenOf(const glm::vec3& world) const {
    // The third component is dropped, since a click needs only the two screen coordinates. A build
    // must have set the camera first.
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace Korvane
