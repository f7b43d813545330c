#pragma once

#include "starmap/_SMObjType.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/input/PointerReceiver3D.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

class KVShop;
class SMFloatingObject;
class SMLocation;

// An object that stands on the star map: a location or a floating object (point of interest,
// convoy, pirate fleet, distress signal, hunter squadron). It carries its kind, name, faction
// and battle environment, the job and quest placed on it with their markers, and the three
// actions the star-map bar offers where the ship stands: Investigate, Job and Quest.
class SMObject : public engine::Component, public engine::PointerReceiver3D {
public:
    // Kind tests.
    bool IsLocation() const { return type == _SMObjType::location; }
    bool IsPOI() const { return type == _SMObjType::poi; }
    bool IsCiv() const { return type == _SMObjType::civic; }
    bool IsHostile() const { return type == _SMObjType::hostile; }
    bool IsDistress() const { return type == _SMObjType::distress; }
    bool IsHunter() const { return type == _SMObjType::hunter; }

    // What the subclasses answer; the base answers for an object with no shop, no engagement.
    virtual std::string GetTooltipDesp() const { return objName; }
    virtual bool HasShop() const { return false; }
    virtual std::shared_ptr<KVShop> GetShop() const { return nullptr; }
    virtual SMLocation* GetLocation() { return nullptr; }
    virtual SMFloatingObject* GetFloatingObject() { return nullptr; }
    virtual bool IsFloatingObject() const { return false; }
    virtual void Destroyed() {}
    virtual bool IsEngaged() const { return false; }
    virtual SMObject* GetDiversion() const { return nullptr; }
    virtual SMFloatingObject* GetEngagedObj() const { return nullptr; }

    // The scene object: world position, active state, removal.
    glm::vec3 GetPos() const;
    void SetPos(const glm::vec3& newPos);
    bool IsActive() const;
    void SetActive(bool flag);
    void Destroy();
    SMObject* GetSMObject() { return this; }
    void SetInvestigated(bool flag) { investigated = flag; }

    // Draws envIndex among the space environments (floating object) or the ground ones
    // (location); draws a pirate fleet's hostile faction.
    void SetupEnvIndex();
    void SetupFacIndex();

    // A job: placed with its reward drawn once for the life of the object, opened once.
    void SetJob(std::int32_t eID);
    bool HasJob() const { return jobEncID >= 0; }
    bool LaunchJob();
    // A quest encounter: with triggerViaInvestigate it shows no marker and opens through
    // Investigate.
    void SetQuest(std::int32_t encID, bool triggerViaInvestigate);
    bool HasQuest() const { return questEncID >= 0; }
    bool LaunchQuest();
    void ClearQuest();
    // The Investigate action where the ship stands.
    void Investigate();

    void OnCreate() override;
    void OnStart() override;
    void OnPointerEnter3D() override;
    void OnPointerExit3D() override;

    _SMObjType type = _SMObjType::location;
    std::int32_t ID = 0;  // a location's index in the controller's list
    std::string objName;
    std::string Desp;
    engine::Ref<engine::Transform> thisT;
    engine::Ref<engine::Object> thisObj;
    std::int32_t envIndex = 0;
    std::int32_t fac = 0;
    std::int32_t encID = -1;
    bool investigated = false;
    std::int32_t jobEncID = -1;
    std::int32_t jobRewardType = -1;
    std::int32_t jobRewardValue = -1;
    engine::Ref<engine::Object> encIndicator;
    std::int32_t questEncID = -1;
    bool hideQuest = false;
    engine::Ref<engine::Object> questIndicator;

protected:
    // A marker from a template, at the object's position and under it.
    engine::Object* NewMarker(const engine::Blueprint& blueprint);

private:
    // The registry ID that a first visit opens, by kind; -1 for none.
    std::int32_t FirstVisitEncounter();
};

}  // namespace Korvane
