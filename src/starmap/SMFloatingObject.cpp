#include "starmap/SMFloatingObject.h"

#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMLocation.h"

#include "platform/Random.h"
#include "platform/Reset.h"

#include <glm/geometric.hpp>

#include <cstdio>

namespace Korvane {

bool SMFloatingObject::showGizmos = true;

KORVANE_REGISTER_RESET(SMFloatingObject) {
    SMFloatingObject::showGizmos = true;
}

namespace {
std::string SpeedLine(float speed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(speed));
    return "\n<I> - speed: " + std::string(buf) + "</I>";
}
}  // namespace

std::string SMFloatingObject::GetTooltipDesp() const {
    switch (type) {
        case _SMObjType::hunter:
            return objName + SpeedLine(speed);
        case _SMObjType::hostile:
            if (!canEngage) return objName + "\n<I> - idle</I>";
            if (const SMFloatingObject* t = hostileTarget.Get())
                return objName + "\n<I> - pursuing " + t->objName + "</I>" + SpeedLine(speed);
            return objName + "\n<I> - looking for target</I>" + SpeedLine(speed);
        case _SMObjType::civic: {
            if (reseting) return objName + "\n<I> - anchored</I>";
            const SMLocation* d = destination.Get();
            const std::string where = d ? "heading to " + d->objName : "unknown destination";
            return objName + "\n <I>- " + where + "</I>" + SpeedLine(speed);
        }
        default:
            return objName;
    }
}

void SMFloatingObject::SetDestination(SMLocation* loc, const glm::vec3& pos) {
    if (IsPOI() || IsDistress()) return;
    reseting = false;
    destination = loc;
    destPoint = pos;
}

glm::vec3 SMFloatingObject::GetDestPos() const {
    if (const SMLocation* d = destination.Get()) return d->GetPos();
    return destPoint;
}

void SMFloatingObject::Stop() {
    destination = nullptr;
    destPoint = GetPos();
}

void SMFloatingObject::RandomDestination() {
    // Draw order: the location, the docking draw (only when docking is allowed), then the
    // radius and the two direction components.
    const auto& locations = SMControl::GetLocationList();
    if (locations.empty()) {
        reseting = false;
        return;
    }
    const std::int32_t idx = engine::Random::Range(0, static_cast<std::int32_t>(locations.size()));
    SMLocation* loc = locations[static_cast<std::size_t>(idx)].Get();
    destination = loc;
    if (dontDock || engine::Random::Value() < 0.5f) {
        const float r = engine::Random::Range(3.0f, 5.0f);
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float z = engine::Random::Range(-1.0f, 1.0f);
        glm::vec3 dir(x, 0.0f, z);
        // A zero direction would give no point at all; it goes along +x.
        dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : glm::vec3(1, 0, 0);
        destPoint = (loc ? loc->GetPos() : glm::vec3(0.0f)) + dir * r;
        destination = nullptr;
    }
    reseting = false;
}

void SMFloatingObject::SetVisible(bool visible) {
    SMFreeRoamRadar::RemoveItem(this);
    GetObject().SetLayerRecursively(visible ? SMFreeRoamRadar::kShownLayer
                                            : SMFreeRoamRadar::kHiddenLayer);
}

void SMFloatingObject::LaunchEncounter(std::int32_t ID, bool /*startCD*/) {
    EncManager::currentHostileSMObjIdx = SMControl::GetHostileIndex(this);
    EncManager::OnNormalEncounter(ID);
}

void SMFloatingObject::Init() {
    StartRoutine(_Init());
}

void SMFloatingObject::OnStart() {
    // Objects the radar must find start hidden and join its list.
    if (!alwaysVisible) SMFreeRoamRadar::AddItem(this);
}

engine::Routine SMFloatingObject::_Init() {
    SetupEnvIndex();
    co_await engine::NextFrame{};
    speed = engine::Random::Range(speedMin, speedMax);
    hostileTarget = nullptr;
    if (patrol) RandomDestination();
}

}  // namespace Korvane
