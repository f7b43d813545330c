#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
}

namespace Korvane {

class KVShop;
class Quest;
class SMFloatingObject;
class SMLocation;
class SMObject;

// The star map's controller: it owns the sector's locations and floating objects, the
// player's ship with its destination and current object, and the markers of the map. It
// builds every sector (a new one, or the saved one when a campaign is loaded, rebuilt from the
// saved map random state), moves the ship while the campaign clock runs, and answers the
// queries of contracts, encounters and the save code. Almost everything is class-wide and
// works on the one controller.
//
// Save type codes (destTType, curSmoType and the save record): 0 location, 1 civilian convoy,
// 2 pirate fleet, 3 point of interest, 4 hunter squadron (index -1), -1 none.
class SMControl : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the company docks at its base outside a battle.
    static engine::Event<> onHUBE;
    // Raised with the star-map object the company now heads for or stands at (none: nothing).
    static engine::Event<SMObject*> onNewSMObjectE;
    // Raised with the star-map object the pointer has come over.
    static engine::Event<SMObject*> onHoverItemE;
    // Raised when the pointer has left a star-map object.
    static engine::Event<> onExitItemE;

    using FloatingList = std::vector<engine::Ref<SMFloatingObject>>;
    using LocationList = std::vector<engine::Ref<SMLocation>>;

    // Beyond this distance from the last reached object the ship is no longer at it.
    static constexpr float dockDistance = 0.1f;
    // The ship arrives within this distance of its destination point.
    static constexpr float arriveDistance = 0.125f;
    // Collision layers: shown floating objects, the map plane, locations.
    static constexpr int kLayerShown = 11;
    static constexpr int kLayerPlane = 14;
    static constexpr int kLayerLocation = 15;

    static engine::Ref<SMFloatingObject> hunterSquadron;
    static std::int32_t hunterFac;
    static engine::Random::State randSeedMap;  // captured at each sector's generation
    static engine::Ref<SMControl> instance;

    // Set-up and generation: the routine that builds a sector, started on the first frame
    // (delay 0.5) and by the jump screen (delay 1).
    static void GenerateMap(float delay);
    static void NewGameLaunchQuest(std::shared_ptr<Quest> quest);
    // Hides a floating object for `duration` game hours, then shows it again.
    static void RestartFloatingObject(SMFloatingObject* smObj, float duration);
    // Reveals one point of interest half a second later.
    static void TriggerTreasureHunter();

    // What the save writer reads.
    static const engine::Random::State& GetRandSeedMap() { return randSeedMap; }
    static engine::Transform* GetDestT();
    static glm::vec3 GetDestPoint();
    static bool GetReached();
    static std::int32_t GetDestTType();
    static std::int32_t GetDestTID();
    static std::int32_t GetCurSmoType();
    static std::int32_t GetCurSmoID();
    static std::int32_t GetLocationIdx(const engine::Transform* tgtT);
    // (type code, index) of a floating object's transform; (-1, -1) for none.
    static glm::ivec2 GetFloatingObjTypeNIdx(const engine::Transform* tgtT);
    static void SetupDestSaveInfo(int layer, engine::Transform* tgtT);
    static void SetupCurSMObjectSaveInfo(engine::Transform* tgtT);

    // What the save loader restores, in this order.
    static void SetPlayerPos(const glm::vec3& pos);
    static void SetReached(bool flag);
    static void SetCurSmo(std::int32_t type, std::int32_t Idx);
    static void SetDestT(std::int32_t type, std::int32_t Idx);
    static void SetDestPoint(const glm::vec3& point);

    // Marker templates and scene parts.
    static const engine::Blueprint& GetShopIndicator();
    static const engine::Blueprint& GetEncIndicator();
    static const engine::Blueprint& GetEncIndicatorAlt();
    static const engine::Blueprint& GetQuestIndicator();
    static engine::Transform* GetFloatingObjectParent();
    static engine::Camera* GetCamera();
    static engine::Transform* GetCameraT();
    static engine::Transform* GetPlayerT();
    static SMControl* GetInstance() { return instance.Get(); }

    // Navigation: the ship's speed, stopping, the current object, hover and ping markers.
    static float GetShipSpeed();
    static void StopMovement(bool checkCursor);
    static void NewCurrentSMObject(SMObject* obj);
    static void ClearCurrentSMObject();
    static void SMObjectReset(const engine::Transform* smObjT);
    static bool InSpace();
    static bool InLocation();
    static void OnCursorEnterSMObject(SMObject* obj);
    static void OnCursorExitSMObject(SMObject* obj);
    static void PingPlayerLocation();
    static void PingPosition(const glm::vec3& pos);
    // Battle hand-over: the map hides while a battle runs; the ship flees a lost fight.
    static void OnBattleStart();
    static void OnBattleEnd();
    static void RunFromBattle();
    static void PortToRandomLocation();
    static void PortToNewLocation(std::int32_t idx);

    // Locations.
    static const LocationList& GetLocationList();
    static SMLocation* GetLocation(std::int32_t idx);
    static std::int32_t GetLocationCount();
    static std::int32_t GetLocationIndex(std::int32_t ID);
    // The location the ship stands at, or none.
    static SMLocation* GetCurrentLocation();
    static std::int32_t GetCurrentLocationIndex();
    static std::int32_t GetDestinationIndex();
    static void SetShop(std::int32_t ID, std::shared_ptr<KVShop> shop);
    // Location pickers: by x (ties to the lower index; a round that finds nothing gives 0),
    // by distance from the ship, and the far target among the furthest (-1 with no location).
    static std::vector<std::int32_t> GetNearestLocationsIdx(std::int32_t count);
    static std::vector<std::int32_t> GetFurthestLocationsIdx(std::int32_t count);
    static std::vector<std::int32_t> GetFurthestFromPlayerLocationsIdx(std::int32_t count);
    static std::int32_t GetFurtherestOrEquivalentLocIdx();
    static SMLocation* GetFurtherestOrEquivalentLoc();

    // The current object, or the last one (after an escape); as a floating object.
    static SMObject* GetCurrentSMObject();
    static SMFloatingObject* GetCurrentSMFObject();

    // Floating objects.
    static const FloatingList& GetCivilianList();
    static const FloatingList& GetHostileList();
    static const FloatingList& GetPoiList();
    static const FloatingList& GetDistressList();
    static SMFloatingObject* GetCivilian(std::int32_t idx);
    static SMFloatingObject* GetHostile(std::int32_t idx);
    static std::int32_t GetCivilianIndex(const SMFloatingObject* obj);
    static std::int32_t GetHostileIndex(const SMFloatingObject* obj);
    static void SetCivillianList(FloatingList list);
    static void SetHostileList(FloatingList list);
    static void SetDistressList(FloatingList list);
    static void SetPoiList(FloatingList list);
    static void AddDistressItem(SMFloatingObject* obj);
    static void RemoveDistressItem(SMFloatingObject* obj);
    static void RemovePOIItem(SMFloatingObject* obj);
    static void RemoveSMFloatingObject(SMFloatingObject* obj);
    static void ClearAllSMObject();
    static bool HasHunter();
    static void SpawnHunter();

    // Turns the pointer into a destination on layers 11, 14 and 15.
    void Cast(bool setIndicator);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // Scene settings.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> playerT;
    engine::Ref<engine::Transform> connectorT;
    LocationList locationList;
    std::int32_t currentLocationIndex = -1;  // the location the ship stands at, else -1
    std::int32_t destinationIndex = -1;
    FloatingList distressList;
    FloatingList civilianList;
    FloatingList hostileList;
    FloatingList poiList;
    // Markers: the ping and hover templates are replaced by their instances at creation.
    engine::Blueprint pingIndicatorTemplate;
    engine::Blueprint hoverIndicatorTemplate;
    engine::Ref<engine::Object> pingIndicator;
    engine::Ref<engine::Object> hoverIndicator;
    engine::Blueprint shopIndicator;
    engine::Blueprint encIndicator;
    engine::Blueprint encIndicatorAlt;
    engine::Blueprint questIndicator;
    engine::Ref<engine::Transform> locationParentT;
    engine::Ref<engine::Transform> floatingParentT;
    bool firstLaunch = true;
    // The ship.
    engine::Ref<SMObject> currentSMObject;
    engine::Ref<SMObject> lastSMObject;
    glm::vec3 destPoint{0.0f};
    engine::Ref<engine::Transform> destT;
    engine::Ref<engine::Transform> lastDestT;
    bool reached = true;
    std::int32_t destFObjType = -1;
    std::int32_t destTType = -1;
    std::int32_t destTID = -1;
    std::int32_t curSmoType = -1;
    std::int32_t curSmoID = -1;
    // Clicks.
    bool disableCast = false;
    float lastCastTime = -1000.0f;
    glm::vec3 lastCastPoint{0.0f};
    bool doubleClick = false;
    float shipBaseSpeed = 0.4f;
    float shipBaseSpeedEditorMul = 5.0f;

private:
    // The tests run a new sector's steps one at a time to check the rules of each.
    friend struct SMControlSteps;
    engine::Routine _GenerateMap(float delay);
    engine::Routine _NewGameLaunchQuest(std::shared_ptr<Quest> quest);
    engine::Routine _RestartFloatingObject(engine::Ref<SMFloatingObject> smObj, float duration);
    engine::Routine _TriggerTreasureHunter();
    // The steps of a new sector: jobs and shops for the locations, the ship's start.
    void PlaceJobs();
    void PlaceShops();
    void PlaceShip();
    // The frame step's parts.
    bool Blocked();
    void ReadClicks();
    void MoveShip();
    void FollowCurrentLocation();
    glm::vec3 ShipPos() const;

    int blockedReason = 0;  // why the frame step last stood still, 0 running
};

}  // namespace Korvane
