/*
 * Builds the star-map sector, flies the ship through it and keeps track of the object it stands
 * at. A generation routine seeds the random state, lays out locations and floating objects, then
 * either restores the saved ship and shops or draws new ones. Each frame a click sets destT or
 * destPoint, MoveShip steps towards it, and an arrival makes the object there current and raises
 * an event. Type codes and list indexes shadow the target and the current object so that a save
 * can name them. The static methods reach the one controller through `instance` and tolerate its
 * absence.
 */
#include "starmap/SMControl.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/KVShop.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "presentation/ScreenState.h"
#include "presentation/UIText.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "starmap/MapBGManager.h"
#include "starmap/SMConnector.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "starmap/SMObject.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/Screen.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace Korvane {

engine::Ref<SMFloatingObject> SMControl::hunterSquadron;
std::int32_t SMControl::hunterFac = 0;
engine::Random::State SMControl::randSeedMap{};
engine::Ref<SMControl> SMControl::instance;

engine::Event<> SMControl::onHUBE;
engine::Event<SMObject*> SMControl::onNewSMObjectE;
engine::Event<SMObject*> SMControl::onHoverItemE;
engine::Event<> SMControl::onExitItemE;

// These members are static and outlive the scene's controller, so listeners and the hunter of an
// earlier run would otherwise carry over into the next.
KORVANE_REGISTER_RESET(SMControl) {
    SMControl::onHUBE.Clear();
    SMControl::onNewSMObjectE.Clear();
    SMControl::onHoverItemE.Clear();
    SMControl::onExitItemE.Clear();
    SMControl::hunterSquadron = nullptr;
    SMControl::hunterFac = 0;
    SMControl::randSeedMap = {};
    SMControl::instance = nullptr;
}

namespace {
// The list and marker getters return references, so without a controller they need something with
// static lifetime to refer to.
const SMControl::LocationList kNoLocations;
const SMControl::FloatingList kNoObjects;
const engine::Blueprint kNoBlueprint;

// Does not return null, so the generation can ask the quest for its counts without a check. The
// plain quest is built once and shared by later calls.
std::shared_ptr<Quest> ActiveQuestOrDefault() {
    if (auto q = QuestManager::GetActiveQuest()) return q;
    // Without a contract the sector takes the plain quest's answers.
    static const std::shared_ptr<Quest> plain = std::make_shared<Quest>();
    return plain;
}

// A horizontal unit direction from two draws; a zero one goes along +x.
glm::vec3 DrawDirection() {
    // Two separate statements fix the order of the draws; as arguments of one call their order
    // would be up to the compiler, and the same random state could give another direction.
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const glm::vec3 dir(x, 0.0f, z);
    return glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
}

template <class T>
std::int32_t IndexOf(const std::vector<engine::Ref<T>>& list, const T* obj) {
    // A null object is refused up front, so it cannot be matched against an entry of the list.
    if (!obj) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == obj) return static_cast<std::int32_t>(i);
    return -1;
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::int32_t idx) {
    // Save codes use -1 for "none" and a saved index may not fit the present list, so both must
    // end as null here. An index in range can still give null when its object is gone.
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)].Get();
}

template <class T>
std::int32_t IndexOfTransform(const std::vector<engine::Ref<T>>& list, const engine::Transform* t) {
    // Entries whose object is gone are skipped but keep their place, so the indexes of the others
    // do not shift.
    if (!t) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const T* o = list[i].Get(); o && &o->GetTransform() == t)
            return static_cast<std::int32_t>(i);
    return -1;
}

void SetShown(engine::Transform* t, bool shown) {
    if (t) t->GetObject().SetActive(shown);
}
}  // namespace

// ---- Set-up and generation ------------------------------------------------------------------

void SMControl::OnCreate() {
    instance = this;
    // One parent for all locations lets a battle hide and show them with a single switch.
    locationParentT = &engine::Object::Create("Locations", &GetTransform()).GetTransform();
    if (pingIndicatorTemplate) {
        // Made once and reused, hidden until needed. Without a template the reference stays empty,
        // which the hover and ping methods check for.
        pingIndicator = &engine::Object::Instantiate(pingIndicatorTemplate);
        pingIndicator->SetActive(false);
    }
    if (hoverIndicatorTemplate) {
        hoverIndicator = &engine::Object::Instantiate(hoverIndicatorTemplate);
        hoverIndicator->SetActive(false);
    }
}

void SMControl::OnStart() {
    GenerateMap(0.5f);
}

// Returns before the map exists: the routine first waits three frames, and until then the old
// location list stays in place.
void SMControl::GenerateMap(float delay) {
    if (SMControl* self = instance.Get()) self->StartRoutine(self->_GenerateMap(delay));
}

engine::Routine SMControl::_GenerateMap(float delay) {
    co_await engine::WaitFrames{3};
    // From here to the delay the routine does not suspend, so OnUpdate cannot run between the
    // removal of the old locations and the placing of the new ship.
    SMConnector::ClearPlayerLocation();
    for (const auto& loc : locationList)
        if (SMLocation* l = loc.Get()) engine::Object::Destroy(&l->GetObject());

    // Only the scene's first generation of a loaded campaign is a reload: it restores the
    // saved map random state, so that the draws below rebuild the saved sector.
    const bool reload = !MainControl::IsNewGame() && firstLaunch;
    std::optional<engine::Random::State> saved;
    if (reload) saved = KVSave::GetSMRandSeed();
    if (saved) {
        engine::Random::SetState(*saved);
    } else {
        if (reload) engine::Log::Warning("SMControl: no readable map random state; a new one");
        // The present generator supplies the seed, so a new sector differs from the last one yet
        // starts from a state that can be captured.
        engine::Random::InitState(engine::Random::Range(-999999, 999999));
    }
    // Taken after seeding and before the first draw of the map. Captured any later, the saved
    // state would start a reload part way through the sequence and build a different sector.
    randSeedMap = engine::Random::GetState();
    const std::shared_ptr<Quest> quest = ActiveQuestOrDefault();
    // The backdrop draws first, then the layout: nothing else may draw in between.
    MapBGManager::New();
    engine::Log::Info(std::to_string(quest->GetLocCountH()) + "   " +
                      std::to_string(quest->GetLocCountV()) + "   " +
                      engine::Random::StateToJson());
    // The quest's two counts go in beside the random state, so a reload gets the same layout only
    // if the quest answers with the same counts as before.
    locationList = SMGenerator::Generate(quest->GetLocCountH(), quest->GetLocCountV());
    for (std::size_t i = 0; i < locationList.size(); ++i) {
        SMLocation* loc = locationList[i].Get();
        // ID and list index agree from here on; GetLocationIndex and SetShop search by ID, while
        // the save codes use the index. The entry is used unchecked, so the generator must return
        // live locations.
        loc->ID = static_cast<std::int32_t>(i);
        loc->GetTransform().SetParent(locationParentT.Get());
    }
    if (SMGenerator* gen = SMGenerator::instance.Get()) {
        floatingParentT = gen->GenerateFloatingItem(firstLaunch);
        // Keeping the group under one parent lets battles hide it as a whole and ClearAllSMObject
        // destroy it in one call.
        if (engine::Transform* fp = floatingParentT.Get()) fp->SetParent(&GetTransform());
    }

    if (reload) {
        // The restore setters need a finished map: SetShop finds its location by ID, and SetCurSmo
        // and SetDestT look their objects up by list index. Running these before the layout would
        // find nothing to attach to.
        KVSave::LoadShop();
        KVSave::LoadSMPlayer();
        // The restored markers are on the map from here on, and the bar takes their clicks
        // during the delay: the quest's encounters must be there to answer them.
        quest->PopulateEncounterList();
    } else {
        // A reload skips these draws, so it does not roll jobs, shops or the ship's place afresh
        // over what was restored.
        PlaceJobs();
        PlaceShops();
        PlaceShip();
    }
    engine::Log::Warning("done generating map");
    if (delay > 0.0f) co_await engine::WaitRealSeconds{delay};

    if (reload) {
        // A reload into a running battle stays silent here, so listeners are not told of the HUB
        // while the fight goes on.
        if (!MainControl::IsInBattle()) onHUBE.Raise();
        QuestManager::VerifyQuest();
    } else {
        NewGameLaunchQuest(quest);
    }
    co_await engine::NextFrame{};
    // Cleared only at the very end, because the reload test and the floating-object generation
    // above read it. Every later generation makes a new sector, even in a loaded campaign.
    firstLaunch = false;
}

void SMControl::PlaceJobs() {
    const auto n = static_cast<std::int32_t>(locationList.size());
    // Between 30 % and 50 % of the locations, both cut to whole numbers; location 0 never.
    std::int32_t jobs =
        engine::Random::Range(static_cast<std::int32_t>(static_cast<float>(n) * 0.3f),
                              static_cast<std::int32_t>(static_cast<float>(n) * 0.5f));
    // Range leaves out its upper bound for whole numbers, as the index draws below rely on. Ten
    // locations thus give Range(3, 5), so 3 or 4 jobs; three locations give Range(0, 1), so none.
    std::vector<std::int32_t> candidates;
    for (std::int32_t i = 1; i < n; ++i) candidates.push_back(i);
    while (jobs > 0 && !candidates.empty()) {
        const std::int32_t pos =
            engine::Random::Range(0, static_cast<std::int32_t>(candidates.size()));
        SMLocation* loc = At(locationList, candidates[static_cast<std::size_t>(pos)]);
        if (loc) loc->SetJob(EncManager::GetRandomJobEncIdx());
        // Removing the drawn place makes this a draw without replacement: no location gets two
        // jobs, and the loop ends even when the candidates run out first.
        candidates.erase(candidates.begin() + pos);
        --jobs;
    }
}

void SMControl::PlaceShops() {
    const auto n = static_cast<std::int32_t>(locationList.size());
    const float lo = static_cast<float>(n) * 0.3f;
    const float hi = static_cast<float>(n) * 0.5f;
    const float drawn = static_cast<float>(engine::Random::Range(2, 5));
    // The limits win over the draw. With 10 locations they are 3 and 5, so draws of 2, 3 and 4
    // give 3, 3 and 4 shops; with 20 they are 6 and 10, so it is 6 whatever was drawn. No
    // locations give none.
    const std::int32_t count = KVMath::RoundHalfEven(std::clamp(drawn, lo, hi));

    // The first shop always sells schematics (while the company lacks some), the second
    // mostly; every kind is drawn before any place.
    // clang-format off
    static const std::vector<float> kFirst  = {0.0f, 0.0f, 0.0f,  2.0f, 1.0f, 0.5f};
    static const std::vector<float> kSecond = {1.0f, 0.5f, 0.25f, 2.0f, 1.0f, 0.5f};
    static const std::vector<float> kLater  = {2.0f, 1.0f, 0.5f,  2.0f, 1.0f, 0.5f};
    // clang-format on
    std::vector<std::int32_t> kinds;
    for (std::int32_t j = 0; j < count; ++j)
        kinds.push_back(KVShop::GetShopType(j == 0 ? kFirst : j == 1 ? kSecond : kLater));

    // Location 0 takes part here, unlike for jobs, and jobs are not looked at, so one location can
    // have both a job and a shop.
    std::vector<std::int32_t> candidates;
    for (std::int32_t i = 0; i < n; ++i) candidates.push_back(i);
    for (const std::int32_t kind : kinds) {
        if (candidates.empty()) break;
        const std::int32_t pos =
            engine::Random::Range(0, static_cast<std::int32_t>(candidates.size()));
        if (SMLocation* loc = At(locationList, candidates[static_cast<std::size_t>(pos)]))
            loc->InitShop(kind);
        candidates.erase(candidates.begin() + pos);
    }
}

void SMControl::PlaceShip() {
    MainControl::NewMap();
    // The ship starts in open space, so no location is current until it arrives at one.
    currentLocationIndex = -1;
    // On the negative-x side of the sector, away from its far end.
    const float x = engine::Random::Range(13.0f, 17.0f);
    const float z = engine::Random::Range(-9.0f, 9.0f);
    if (engine::Transform* ship = playerT.Get()) ship->SetPosition({-x, 0.0f, z});
    // The ship counts as arrived where it was put. Were this false, the next MoveShip would find
    // it at its destination and run the arrival steps, with their pause and sound.
    reached = true;
    // False skips the cursor test; with the pointer over the interface the old route would
    // otherwise survive into the new sector.
    StopMovement(false);
}

void SMControl::NewGameLaunchQuest(std::shared_ptr<Quest> quest) {
    if (SMControl* self = instance.Get())
        self->StartRoutine(self->_NewGameLaunchQuest(std::move(quest)));
}

// The quest is taken by value, so the routine's own share keeps it alive through the waits even if
// the quest manager lets go of it.
engine::Routine SMControl::_NewGameLaunchQuest(std::shared_ptr<Quest> quest) {
    while (ScreenState::Is(ScreenState::Ask::LoadingActive)) co_await engine::NextFrame{};
    co_await engine::WaitRealSeconds{0.25};
    if (quest) quest->Launch();
}

void SMControl::RestartFloatingObject(SMFloatingObject* smObj, float duration) {
    // The wait runs on the controller, so hiding the object does not end it.
    if (SMControl* self = instance.Get(); self && smObj)
        self->StartRoutine(self->_RestartFloatingObject(smObj, duration));
}

// The object is held by a Ref and looked up again after the wait, since it may be destroyed in
// those campaign hours; a raw pointer would dangle.
engine::Routine SMControl::_RestartFloatingObject(engine::Ref<SMFloatingObject> smObj,
                                                  float duration) {
    if (SMFloatingObject* o = smObj.Get()) {
        // Reported while the object is still shown, so that a ship on its way there gets the
        // message and the pause.
        SMObjectReset(&o->GetTransform());
        o->SetActive(false);
    }
    co_await TimeControl::WaitForHours(duration);
    if (SMFloatingObject* o = smObj.Get()) o->SetActive(true);
}

void SMControl::TriggerTreasureHunter() {
    if (SMControl* self = instance.Get()) self->StartRoutine(self->_TriggerTreasureHunter());
}

engine::Routine SMControl::_TriggerTreasureHunter() {
    co_await engine::WaitRealSeconds{0.5};
    // Checked after the wait, not when the routine starts: the list may have been replaced or
    // emptied in that half second, and an empty one has nothing to draw from.
    if (poiList.empty()) co_return;
    const std::int32_t idx = engine::Random::Range(0, static_cast<std::int32_t>(poiList.size()));
    if (SMFloatingObject* poi = At(poiList, idx)) poi->SetVisible(true);
}

// ---- Save information -----------------------------------------------------------------------

engine::Transform* SMControl::GetDestT() {
    const SMControl* self = instance.Get();
    return self ? self->destT.Get() : nullptr;
}
glm::vec3 SMControl::GetDestPoint() {
    const SMControl* self = instance.Get();
    return self ? self->destPoint : glm::vec3(0.0f);
}
bool SMControl::GetReached() {
    const SMControl* self = instance.Get();
    // Without a controller there is no journey under way, so the answer is true; the code getters
    // below answer -1 in the same case.
    return !self || self->reached;
}
std::int32_t SMControl::GetDestTType() {
    const SMControl* self = instance.Get();
    return self ? self->destTType : -1;
}
std::int32_t SMControl::GetDestTID() {
    const SMControl* self = instance.Get();
    return self ? self->destTID : -1;
}
std::int32_t SMControl::GetCurSmoType() {
    const SMControl* self = instance.Get();
    return self ? self->curSmoType : -1;
}
std::int32_t SMControl::GetCurSmoID() {
    const SMControl* self = instance.Get();
    return self ? self->curSmoID : -1;
}

std::int32_t SMControl::GetLocationIdx(const engine::Transform* tgtT) {
    const SMControl* self = instance.Get();
    return self ? IndexOfTransform(self->locationList, tgtT) : -1;
}

// The codes are 1 civilian, 2 hostile, 3 point of interest and 4 the hunter squadron, which stands
// in no list and so has index -1. Anything else, distress points included, gives -1 for both.
// ObjectOfCode reads the same codes back, so the two must change together.
glm::ivec2 SMControl::GetFloatingObjTypeNIdx(const engine::Transform* tgtT) {
    const SMControl* self = instance.Get();
    if (!self || !tgtT) return {-1, -1};
    if (const SMFloatingObject* h = hunterSquadron.Get(); h && &h->GetTransform() == tgtT)
        return {4, -1};
    if (const auto i = IndexOfTransform(self->civilianList, tgtT); i >= 0) return {1, i};
    if (const auto i = IndexOfTransform(self->hostileList, tgtT); i >= 0) return {2, i};
    if (const auto i = IndexOfTransform(self->poiList, tgtT); i >= 0) return {3, i};
    return {-1, -1};
}

void SMControl::SetupDestSaveInfo(int layer, engine::Transform* tgtT) {
    SMControl* self = instance.Get();
    if (!self) return;
    // A free point on the plane arrives here as a null target, whatever its layer. For a target on
    // a layer not named below, the codes stay as they are.
    if (!tgtT) {
        self->destTType = -1;
        self->destTID = -1;
    } else if (layer == kLayerLocation) {
        self->destTType = 0;
        self->destTID = GetLocationIdx(tgtT);
    } else if (layer == kLayerShown) {
        const glm::ivec2 code = GetFloatingObjTypeNIdx(tgtT);
        self->destTType = code.x;
        self->destTID = code.y;
    }
}

void SMControl::SetupCurSMObjectSaveInfo(engine::Transform* tgtT) {
    SMControl* self = instance.Get();
    if (!self) return;
    if (!tgtT) {
        self->curSmoType = -1;
        self->curSmoID = -1;
        return;
    }
    // Locations are tried first and take code 0, which GetFloatingObjTypeNIdx does not use; its
    // codes for found objects start at 1.
    if (const std::int32_t idx = GetLocationIdx(tgtT); idx >= 0) {
        self->curSmoType = 0;
        self->curSmoID = idx;
        return;
    }
    const glm::ivec2 code = GetFloatingObjTypeNIdx(tgtT);
    if (code.x > 0) {
        self->curSmoType = code.x;
        self->curSmoID = code.y;
    }
}

// ---- Restoring ------------------------------------------------------------------------------

namespace {
// The object of a save type code and index, or none (also for an index out of its list).
SMObject* ObjectOfCode(const SMControl& c, std::int32_t type, std::int32_t idx) {
    // The inverse of the coding above, with 0 for locations. Type 4 ignores the index, as there is
    // one hunter squadron at most.
    switch (type) {
        case 0:
            return At(c.locationList, idx);
        case 1:
            return At(c.civilianList, idx);
        case 2:
            return At(c.hostileList, idx);
        case 3:
            return At(c.poiList, idx);
        case 4:
            return SMControl::hunterSquadron.Get();
        default:
            return nullptr;
    }
}
}  // namespace

void SMControl::SetPlayerPos(const glm::vec3& pos) {
    if (engine::Transform* ship = GetPlayerT()) ship->SetPosition(pos);
}

void SMControl::SetReached(bool flag) {
    if (SMControl* self = instance.Get()) self->reached = flag;
}

void SMControl::SetCurSmo(std::int32_t type, std::int32_t Idx) {
    SMControl* self = instance.Get();
    if (!self) return;
    // The codes are stored as given, even when no object answers to them.
    self->curSmoType = type;
    self->curSmoID = Idx;
    if (type >= 0 && type <= 4) {
        SMObject* obj = ObjectOfCode(*self, type, Idx);
        if (!obj) engine::Log::Warning("SMControl: the saved current object does not exist");
        self->currentSMObject = obj;
    }
    SMObject* cur = self->currentSMObject.Get();
    // The ship's position must be restored before this call, as an object more than 0.25 away from
    // the ship is dropped: one at 0.3 goes, one at 0.1 stays and is announced.
    if (!cur || glm::distance(cur->GetPos(), self->ShipPos()) > 0.25f) {
        self->currentSMObject = nullptr;
    } else {
        onNewSMObjectE.Raise(cur);
    }
    self->FollowCurrentLocation();
}

void SMControl::SetDestT(std::int32_t type, std::int32_t Idx) {
    SMControl* self = instance.Get();
    if (!self) return;
    self->destTType = type;
    self->destTID = Idx;
    if (type < 0 || type > 4) return;
    SMObject* obj = ObjectOfCode(*self, type, Idx);
    // With no object found, destT and the connector keep what they had, so a restored destPoint
    // still directs the ship.
    if (!obj) {
        engine::Log::Warning("SMControl: the saved destination object does not exist");
        return;
    }
    self->destT = &obj->GetTransform();
    SMConnector::SetDestination(self->destT.Get());
}

void SMControl::SetDestPoint(const glm::vec3& point) {
    if (SMControl* self = instance.Get()) {
        self->destPoint = point;
        // The point form makes the connector forget any object it was following, though destT here
        // is left alone. To restore both, set the point first and the object after it, or the line
        // will end at the fixed point.
        SMConnector::SetDestination(point);
    }
}

// ---- Markers and scene parts ----------------------------------------------------------------

const engine::Blueprint& SMControl::GetShopIndicator() {
    const SMControl* self = instance.Get();
    return self ? self->shopIndicator : kNoBlueprint;
}
const engine::Blueprint& SMControl::GetEncIndicator() {
    const SMControl* self = instance.Get();
    return self ? self->encIndicator : kNoBlueprint;
}
const engine::Blueprint& SMControl::GetEncIndicatorAlt() {
    const SMControl* self = instance.Get();
    return self ? self->encIndicatorAlt : kNoBlueprint;
}
const engine::Blueprint& SMControl::GetQuestIndicator() {
    const SMControl* self = instance.Get();
    return self ? self->questIndicator : kNoBlueprint;
}
engine::Transform* SMControl::GetFloatingObjectParent() {
    const SMControl* self = instance.Get();
    return self ? self->floatingParentT.Get() : nullptr;
}
engine::Camera* SMControl::GetCamera() {
    const SMControl* self = instance.Get();
    return self ? self->cam.Get() : nullptr;
}
engine::Transform* SMControl::GetCameraT() {
    engine::Camera* c = GetCamera();
    return c ? &c->GetTransform() : nullptr;
}
engine::Transform* SMControl::GetPlayerT() {
    const SMControl* self = instance.Get();
    return self ? self->playerT.Get() : nullptr;
}

glm::vec3 SMControl::ShipPos() const {
    const engine::Transform* ship = playerT.Get();
    // Without a ship the origin is returned, so distance and placement sums still work.
    return ship ? ship->Position() : glm::vec3(0.0f);
}

// ---- Navigation -----------------------------------------------------------------------------

float SMControl::GetShipSpeed() {
    const SMControl* self = instance.Get();
    const float base = self ? self->shipBaseSpeed : 0.4f;
    return base * KVCrewManager::GetShipSpeedMultiplier();
}

void SMControl::StopMovement(bool checkCursor) {
    SMControl* self = instance.Get();
    if (!self) return;
    // Lets a right click on the interface pass without stopping the ship; callers in the code's
    // own flow pass false so that the pointer cannot veto the stop.
    if (checkCursor && Korvane_UI::UIText::IsCursorOnUI(0)) return;
    // The target must go along with the point: MoveShip copies a live target's position into
    // destPoint, which would undo the stop. `reached` is left alone, so a stop in mid-flight still
    // leads MoveShip into its arrival steps, and the game pauses.
    self->destT = nullptr;
    self->destPoint = self->ShipPos();
    SMConnector::ClearDestination();
}

void SMControl::FollowCurrentLocation() {
    // The location the ship stands at, for the contracts' queries.
    const SMObject* cur = currentSMObject.Get();
    // The cast is valid only after IsLocation has said yes. The methods that assign
    // currentSMObject call this afterwards; a new one must do the same, or location queries would
    // keep answering for the old place.
    currentLocationIndex =
        cur && cur->IsLocation() ? IndexOf(locationList, static_cast<const SMLocation*>(cur)) : -1;
}

void SMControl::NewCurrentSMObject(SMObject* obj) {
    SMControl* self = instance.Get();
    if (!self) return;
    // Taken before the assignment below, so that GetCurrentSMObject can fall back on the former
    // object when there is no current one.
    self->lastSMObject = self->currentSMObject;
    // A party of an engagement hands the ship to the distress point that holds it.
    if (obj)
        if (SMObject* diversion = obj->GetDiversion()) obj = diversion;
    // The diversion is settled first, so the stored object, the save codes and the listeners all
    // agree on the distress point, not on the party.
    self->currentSMObject = obj;
    SetupCurSMObjectSaveInfo(obj ? &obj->GetTransform() : nullptr);
    onNewSMObjectE.Raise(obj);
    self->FollowCurrentLocation();
}

void SMControl::ClearCurrentSMObject() {
    SMControl* self = instance.Get();
    if (!self) return;
    self->currentSMObject = nullptr;
    // Null tells listeners that the ship has left; they must be ready for it.
    onNewSMObjectE.Raise(nullptr);
    self->FollowCurrentLocation();
}

void SMControl::SMObjectReset(const engine::Transform* smObjT) {
    const SMControl* self = instance.Get();
    // Only the object the ship is heading for matters, so any object that restarts may report
    // itself here without a check of its own.
    if (!self || !smObjT || self->destT.Get() != smObjT) return;
    Korvane_UI::UIText::Message("Navigation target lost");
    TimeControl::PauseGame();
}

bool SMControl::InSpace() {
    const SMControl* self = instance.Get();
    const SMObject* cur = self ? self->currentSMObject.Get() : nullptr;
    // Not the opposite of InLocation: an object that is neither a location, a distress point nor
    // hostile answers false to both.
    return !cur || cur->IsDistress() || cur->IsHostile();
}

bool SMControl::InLocation() {
    const SMControl* self = instance.Get();
    const SMObject* cur = self ? self->currentSMObject.Get() : nullptr;
    return cur && cur->IsLocation();
}

void SMControl::OnCursorEnterSMObject(SMObject* obj) {
    // An object under a window must not react, so the interface is asked first. Only locations get
    // the indicator, but the event is raised for the other objects too.
    if (!obj || Korvane_UI::UIText::IsCursorOnUI(0)) return;
    if (SMControl* self = instance.Get(); self && obj->IsLocation())
        if (engine::Object* hover = self->hoverIndicator.Get()) {
            hover->GetTransform().SetPosition(obj->GetPos());
            hover->SetActive(true);
        }
    onHoverItemE.Raise(obj);
}

// No interface test here, unlike on entry: a hover that began on the map must still end when the
// pointer moves onto a window.
void SMControl::OnCursorExitSMObject(SMObject* /*obj*/) {
    if (SMControl* self = instance.Get())
        if (engine::Object* hover = self->hoverIndicator.Get()) hover->SetActive(false);
    onExitItemE.Raise();
}

void SMControl::PingPlayerLocation() {
    if (const SMControl* self = instance.Get()) PingPosition(self->ShipPos());
}

void SMControl::PingPosition(const glm::vec3& pos) {
    const SMControl* self = instance.Get();
    engine::Object* ping = self ? self->pingIndicator.Get() : nullptr;
    if (!ping) return;
    // Off and on again, so that its animation starts anew.
    ping->SetActive(false);
    ping->GetTransform().SetPosition(pos);
    ping->SetActive(true);
}

void SMControl::OnBattleStart() {
    SMControl* self = instance.Get();
    if (!self) return;
    // The parts are hidden, not destroyed, and the controller itself stays active, so its routines
    // go on; Blocked is what stops clicks and flight during the battle.
    SetShown(self->playerT.Get(), false);
    SetShown(self->connectorT.Get(), false);
    SetShown(self->locationParentT.Get(), false);
    SetShown(self->floatingParentT.Get(), false);
    // The hunter squadron stands outside the floating-object group; it hides with it.
    if (SMFloatingObject* hunter = hunterSquadron.Get()) hunter->SetActive(false);
    if (engine::Object* hover = self->hoverIndicator.Get()) hover->SetActive(false);
}

void SMControl::OnBattleEnd() {
    SMControl* self = instance.Get();
    if (!self) return;
    SetShown(self->playerT.Get(), true);
    SetShown(self->connectorT.Get(), true);
    SetShown(self->locationParentT.Get(), true);
    SetShown(self->floatingParentT.Get(), true);
    // A hunter beaten in the battle must stay hidden. The hover indicator is not brought back
    // either; it shows again when the pointer next enters a location.
    if (SMFloatingObject* hunter = hunterSquadron.Get(); hunter && !hunter->destroyed)
        hunter->SetActive(true);
}

void SMControl::RunFromBattle() {
    SMControl* self = instance.Get();
    if (!self) return;
    // Remembered because the current object may be cleared once the ship flies off;
    // GetCurrentSMObject then falls back on this one.
    if (self->currentSMObject) self->lastSMObject = self->currentSMObject;
    const glm::vec3 u = DrawDirection();
    engine::Transform* ship = self->playerT.Get();
    if (ship) ship->SetPosition(ship->Position() + u * 1.5f);
    // A remaining target would overwrite the escape point in the next MoveShip. From the origin
    // and along +x, the ship is put at 1.5 and heads for 6.5, as the second offset counts from its
    // new place.
    self->destT = nullptr;
    self->destPoint = self->ShipPos() + u * 5.0f;
    SMConnector::SetDestination(self->destPoint);
}

void SMControl::PortToRandomLocation() {
    const SMControl* self = instance.Get();
    // With fewer than two locations there may be no other one to draw.
    if (!self || self->locationList.size() < 2) return;
    const auto count = static_cast<std::int32_t>(self->locationList.size());
    // Draws again until the place differs from the current one. In open space the current index is
    // -1, so the first draw stands.
    std::int32_t idx = engine::Random::Range(0, count);
    while (idx == self->currentLocationIndex) idx = engine::Random::Range(0, count);
    PortToNewLocation(idx);
}

void SMControl::PortToNewLocation(std::int32_t idx) {
    if (SMControl* self = instance.Get()) self->destinationIndex = idx;
}

// ---- Frame step and clicks ------------------------------------------------------------------

bool SMControl::Blocked() {
    // The order sets which reason is logged when several hold at once: tutorial, then encounter,
    // then battle.
    int reason = 0;
    if (ScreenState::Is(ScreenState::Ask::TutorialShowingSM))
        reason = 1;
    else if (ScreenState::Is(ScreenState::Ask::EncounterShowingSM))
        reason = 2;
    else if (MainControl::IsInBattle())
        reason = 3;
    // Written when the map stops, not in every frame it stays stopped.
    if (reason != 0 && reason != blockedReason)
        engine::Log::Info("sm control not running - " + std::to_string(reason));
    // Stored when nothing blocks as well, so that a later stop for the same reason is logged
    // again.
    blockedReason = reason;
    return reason != 0;
}

void SMControl::OnUpdate() {
    if (Blocked()) return;
    // Clicks come before movement, so a new destination or a stop takes effect in the same frame.
    ReadClicks();
    MoveShip();
}

void SMControl::ReadClicks() {
    using engine::Input;
    if (Input::GetMouseButtonUp(1)) StopMovement(true);
    // Must come before the press is handled below, so that a press on the interface, or outside
    // the star map, is already blocked when Cast runs.
    if (Input::GetMouseButtonDown(0) &&
        (!ScreenState::Is(ScreenState::Ask::InStarMap) || Korvane_UI::UIText::IsCursorOnUI(0)))
        disableCast = true;
    if (Input::GetMouseButtonDown(0)) {
        const auto now = static_cast<float>(engine::Time::RealTime());
        const glm::vec3 pointer(Input::MousePosition(), 0.0f);
        // Compared with the previous press before that is overwritten. Two presses 0.2 seconds and
        // 30 units apart count as a double click; the second casts again and also resumes the
        // game.
        doubleClick = now - lastCastTime < 0.25f && glm::distance(lastCastPoint, pointer) < 100.0f;
        lastCastTime = now;
        lastCastPoint = pointer;
        Cast(true);
    }
    // The release clears the block after the press was handled: a quick click brings its
    // press and its release in one frame, and its press on the interface stays blocked.
    if (Input::GetMouseButtonUp(0)) disableCast = false;
}

void SMControl::MoveShip() {
    engine::Transform* ship = playerT.Get();
    if (!ship) return;
    // Read afresh in each step, so the ship chases a target that moves. If the target vanishes,
    // destPoint keeps its last position and the ship flies on to it.
    if (const engine::Transform* t = destT.Get()) destPoint = t->Position();
    const glm::vec3 at = ship->Position();
    const float d = glm::distance(at, destPoint);
    if (d > arriveDistance) {
        // Capped at the remaining distance so that the ship cannot overshoot: with 0.3 to go and
        // 0.5 allowed, it lands exactly. The division by d below relies on arriveDistance not
        // being negative.
        const float step = std::min(d, TimeControl::GetDeltaScale() * GetShipSpeed());
        ship->SetPosition(at + (destPoint - at) / d * step);
        // The object of the last arrival stays current until the ship heads elsewhere and is
        // beyond dockDistance from it. Setting a new course alone does not undock, nor does
        // returning to the same object.
        const engine::Transform* last = lastDestT.Get();
        if (last && last != destT.Get() &&
            glm::distance(ship->Position(), last->Position()) > dockDistance)
            ClearCurrentSMObject();
    } else if (!reached) {
        // Set first, so the arrival steps run once per destination although the ship goes on
        // standing within the arrival distance.
        reached = true;
        if (engine::Transform* t = destT.Get()) {
            lastDestT = t;
            // The ray may have hit a child of the marker, so the map object is looked for up the
            // parents too. Arrival at a free point does not come here and leaves the current
            // object as it is.
            NewCurrentSMObject(t->GetObject().GetComponentInParent<SMObject>());
        }
        TimeControl::PauseGame();
        AudioManager::PlayOnDestination();
        // Comes last because it clears destT, which the steps above still read.
        StopMovement(false);
    }
}

void SMControl::Cast(bool setIndicator) {
    // Each early return below comes before the first assignment, so a refused or missed click
    // leaves the present route, its codes and `reached` untouched.
    if (disableCast) return;
    if (!ScreenState::Is(ScreenState::Ask::StarmapOn)) {
        engine::Log::Info("starmap is disabled");
        return;
    }
    const glm::vec2 pointer = engine::Input::MousePosition();
    if (pointer.x < 0.0f || pointer.x > static_cast<float>(engine::Screen::Width()) ||
        pointer.y < 0.0f || pointer.y > static_cast<float>(engine::Screen::Height()))
        return;
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    // Colliders on other layers are left out of the ray, so they cannot block a click on a marker
    // or the plane behind them.
    const std::uint32_t mask = engine::LayerMask::Of({kLayerShown, kLayerPlane, kLayerLocation});
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), &hit,
                                  engine::Physics::kInfinity, mask)) {
        engine::Log::Info("hit nothing");
        return;
    }
    engine::Transform* hitT = hit.GetTransform();
    const int layer = hitT ? hitT->GetObject().Layer() : -1;
    if (layer == kLayerPlane) {
        destT = nullptr;
        destTType = -1;
        destTID = -1;
        destPoint = hit.point;
        if (setIndicator) SMConnector::SetDestination(destPoint);
    } else {
        // destPoint needs no value here, as MoveShip takes it from the target before measuring the
        // distance.
        destT = hitT;
        if (setIndicator) SMConnector::SetDestination(hitT);
    }
    engine::Log::Info("destination set");
    SetupDestSaveInfo(layer, destT.Get());
    AudioManager::PlayNewDestination();
    // Arms the arrival steps again; without it the ship would fly to the new destination but
    // neither dock nor pause there.
    reached = false;
    if (doubleClick) TimeControl::ResumeGame();
}

// ---- Locations ------------------------------------------------------------------------------

const SMControl::LocationList& SMControl::GetLocationList() {
    const SMControl* self = instance.Get();
    return self ? self->locationList : kNoLocations;
}

SMLocation* SMControl::GetLocation(std::int32_t idx) {
    return At(GetLocationList(), idx);
}

std::int32_t SMControl::GetLocationCount() {
    return static_cast<std::int32_t>(GetLocationList().size());
}

std::int32_t SMControl::GetLocationIndex(std::int32_t ID) {
    const auto& list = GetLocationList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const SMLocation* l = list[i].Get(); l && l->ID == ID)
            return static_cast<std::int32_t>(i);
    return -1;
}

SMLocation* SMControl::GetCurrentLocation() {
    const SMControl* self = instance.Get();
    return self && self->currentLocationIndex >= 0 ? GetLocation(self->currentLocationIndex)
                                                   : nullptr;
}

std::int32_t SMControl::GetCurrentLocationIndex() {
    const SMControl* self = instance.Get();
    return self ? self->currentLocationIndex : -1;
}

std::int32_t SMControl::GetDestinationIndex() {
    const SMControl* self = instance.Get();
    return self ? self->destinationIndex : -1;
}

void SMControl::SetShop(std::int32_t ID, std::shared_ptr<KVShop> shop) {
    for (const auto& ref : GetLocationList())
        if (SMLocation* l = ref.Get(); l && l->ID == ID) {
            // The shop is moved from, so the search has to end with the first match. If no
            // location has the ID, the shop is dropped without a log line.
            l->SetShop(std::move(shop));
            return;
        }
}

namespace {
// Rounds of the most extreme x among the locations not yet taken; ties go to the lower index
// and a round that finds nothing gives 0.
std::vector<std::int32_t> ExtremeX(const SMControl::LocationList& list, std::int32_t count,
                                   bool smallest) {
    // Picks one index per round and skips those already picked. For x values 4, 1, 1 and the two
    // smallest, the rounds give 1 and then 2. A count above the number of locations is filled up
    // with 0, so the result has `count` entries but may repeat index 0.
    std::vector<std::int32_t> result;
    for (std::int32_t round = 0; round < count; ++round) {
        float best = smallest ? std::numeric_limits<float>::infinity()
                              : -std::numeric_limits<float>::infinity();
        std::int32_t kept = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto idx = static_cast<std::int32_t>(i);
            if (std::find(result.begin(), result.end(), idx) != result.end()) continue;
            const SMLocation* l = list[i].Get();
            if (!l) continue;
            const float x = l->GetPos().x;
            if (smallest ? x < best : x > best) {
                best = x;
                kept = idx;
            }
        }
        result.push_back(kept < 0 ? 0 : kept);
    }
    return result;
}
}  // namespace

// Near is measured along x alone, not from the ship: small x is the side where PlaceShip sets it
// down. The furthest ones below are likewise those with the largest x.
std::vector<std::int32_t> SMControl::GetNearestLocationsIdx(std::int32_t count) {
    return ExtremeX(GetLocationList(), count, true);
}

std::vector<std::int32_t> SMControl::GetFurthestLocationsIdx(std::int32_t count) {
    return ExtremeX(GetLocationList(), count, false);
}

std::vector<std::int32_t> SMControl::GetFurthestFromPlayerLocationsIdx(std::int32_t count) {
    const SMControl* self = instance.Get();
    std::vector<std::int32_t> result;
    if (!self || count <= 0) return result;
    const glm::vec3 ship = self->ShipPos();
    const auto& list = self->locationList;
    for (std::int32_t round = 0; round < count; ++round) {
        // Starting from 0 with a strict comparison, a location exactly at the ship does not win a
        // round. A round without a winner adds index 0, which may then appear twice.
        float best = 0.0f;
        std::int32_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto idx = static_cast<std::int32_t>(i);
            if (std::find(result.begin(), result.end(), idx) != result.end()) continue;
            const SMLocation* l = list[i].Get();
            if (!l) continue;
            const float d = glm::distance(l->GetPos(), ship);
            if (d > best) {
                best = d;
                kept = idx;
            }
        }
        result.push_back(kept);
    }
    return result;
}

std::int32_t SMControl::GetFurtherestOrEquivalentLocIdx() {
    const std::int32_t n = GetLocationCount();
    if (n <= 0) return -1;  // no location to pick
    // With 10 locations this is 3, and half of the time 4, so the result is drawn from the three
    // or four furthest. The minimum of 1 keeps the list from being empty, which the index draw
    // below needs.
    std::int32_t k = std::max(1, KVMath::RoundHalfEven(static_cast<float>(n) * 0.3f));
    if (engine::Random::Value() < 0.5f) k += 1;
    const std::vector<std::int32_t> far = GetFurthestFromPlayerLocationsIdx(k);
    return far[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(far.size())))];
}

SMLocation* SMControl::GetFurtherestOrEquivalentLoc() {
    return GetLocation(GetFurtherestOrEquivalentLocIdx());
}

// ---- Current object -------------------------------------------------------------------------

SMObject* SMControl::GetCurrentSMObject() {
    const SMControl* self = instance.Get();
    if (!self) return nullptr;
    // The former object answers while the ship is between objects, so a caller cannot take a
    // non-null result as proof that the ship is docked; InSpace and InLocation look at the current
    // object alone.
    return self->currentSMObject ? self->currentSMObject.Get() : self->lastSMObject.Get();
}

SMFloatingObject* SMControl::GetCurrentSMFObject() {
    SMObject* obj = GetCurrentSMObject();
    return obj ? obj->GetFloatingObject() : nullptr;
}

// ---- Floating objects -----------------------------------------------------------------------

const SMControl::FloatingList& SMControl::GetCivilianList() {
    const SMControl* self = instance.Get();
    return self ? self->civilianList : kNoObjects;
}
const SMControl::FloatingList& SMControl::GetHostileList() {
    const SMControl* self = instance.Get();
    return self ? self->hostileList : kNoObjects;
}
const SMControl::FloatingList& SMControl::GetPoiList() {
    const SMControl* self = instance.Get();
    return self ? self->poiList : kNoObjects;
}
const SMControl::FloatingList& SMControl::GetDistressList() {
    const SMControl* self = instance.Get();
    return self ? self->distressList : kNoObjects;
}
SMFloatingObject* SMControl::GetCivilian(std::int32_t idx) {
    return At(GetCivilianList(), idx);
}
SMFloatingObject* SMControl::GetHostile(std::int32_t idx) {
    return At(GetHostileList(), idx);
}
std::int32_t SMControl::GetCivilianIndex(const SMFloatingObject* obj) {
    return IndexOf(GetCivilianList(), obj);
}
std::int32_t SMControl::GetHostileIndex(const SMFloatingObject* obj) {
    return IndexOf(GetHostileList(), obj);
}

void SMControl::SetCivillianList(FloatingList list) {
    if (SMControl* self = instance.Get()) self->civilianList = std::move(list);
}
void SMControl::SetHostileList(FloatingList list) {
    if (SMControl* self = instance.Get()) self->hostileList = std::move(list);
}
void SMControl::SetDistressList(FloatingList list) {
    if (SMControl* self = instance.Get()) self->distressList = std::move(list);
}
void SMControl::SetPoiList(FloatingList list) {
    SMControl* self = instance.Get();
    if (!self) return;
    self->poiList = std::move(list);
    // Started after the list is in place, since the routine picks its object from poiList half a
    // second later.
    if (KVCrewManager::GetPreRevealPOICount() > 0) TriggerTreasureHunter();
}

void SMControl::AddDistressItem(SMFloatingObject* obj) {
    if (SMControl* self = instance.Get(); self && obj) self->distressList.emplace_back(obj);
}

namespace {
void Drop(SMControl::FloatingList& list, const SMFloatingObject* obj) {
    list.erase(std::remove_if(list.begin(), list.end(), [obj](const auto& r) { return r == obj; }),
               list.end());
}
}  // namespace

void SMControl::RemoveDistressItem(SMFloatingObject* obj) {
    // Taken out of the list before it is destroyed, so the list is left without an entry for a
    // dead object.
    if (SMControl* self = instance.Get()) Drop(self->distressList, obj);
    RemoveSMFloatingObject(obj);
}

void SMControl::RemovePOIItem(SMFloatingObject* obj) {
    if (SMControl* self = instance.Get()) Drop(self->poiList, obj);
    RemoveSMFloatingObject(obj);
}

void SMControl::RemoveSMFloatingObject(SMFloatingObject* obj) {
    if (!obj) return;
    // The ship must let go before the object is destroyed: listeners hear of the departure while
    // it still exists, and the route is cleared with it. Entries in the civilian and hostile lists
    // stay, so the indexes of the others do not shift.
    if (const SMControl* self = instance.Get(); self && self->currentSMObject == obj) {
        ClearCurrentSMObject();
        StopMovement(false);
    }
    engine::Object::Destroy(&obj->GetObject());
}

void SMControl::ClearAllSMObject() {
    SMControl* self = instance.Get();
    if (!self) return;
    SMFreeRoamRadar::ClearAllItem();
    if (engine::Transform* parent = self->floatingParentT.Get())
        engine::Object::DestroyNow(&parent->GetObject());
    self->floatingParentT = nullptr;
    self->distressList.clear();
    self->poiList.clear();
    self->civilianList.clear();
    self->hostileList.clear();
}

bool SMControl::HasHunter() {
    return static_cast<bool>(hunterSquadron);
}

void SMControl::SpawnHunter() {
    // hunterSquadron is the only reference kept here, so a second spawn would lose track of the
    // first.
    if (HasHunter()) return;
    const SMControl* self = instance.Get();
    SMGenerator* gen = SMGenerator::instance.Get();
    if (!self || !gen) return;
    const glm::vec3 u = DrawDirection();
    // The squadron appears 10 units from the ship in a drawn direction: with the ship at the
    // origin and the direction along +x, at x = 10.
    hunterSquadron = gen->SpawnHunter(self->ShipPos() + u * 10.0f, nullptr, true);
}

}  // namespace Korvane
