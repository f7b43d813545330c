#include "encounters/EncManager.h"

#include "core/MainControl.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

std::int32_t EncManager::hourSinceLastEnc = 0;
std::vector<std::int32_t> EncManager::jobEncIDList;
std::int32_t EncManager::currentCivilianSMObjIdx = 0;
std::int32_t EncManager::currentHostileSMObjIdx = 0;
std::int32_t EncManager::pirateDestroyed = 0;
std::int32_t EncManager::encType = 0;
std::int32_t EncManager::currentEncID = -1;

KORVANE_REGISTER_RESET(EncManager) {
    EncManager::hourSinceLastEnc = 0;
    EncManager::jobEncIDList.clear();
    EncManager::currentCivilianSMObjIdx = 0;
    EncManager::currentHostileSMObjIdx = 0;
    EncManager::pirateDestroyed = 0;
    EncManager::encType = 0;
    EncManager::currentEncID = -1;
}

void EncManager::Init(bool /*newGame*/) {}

void EncManager::NewGame() {
    hourSinceLastEnc = engine::Random::Range(-30, -20);
    pirateDestroyed = 0;
}

void EncManager::NewHour() {
    hourSinceLastEnc += 1;
}

bool EncManager::BattleCallback(std::int32_t /*callbackID*/) {
    return false;
}

std::int32_t EncManager::GetRandomJobEncIdx() {
    if (jobEncIDList.empty()) return -1;
    // Every job weighs the same: none has been launched more often than another.
    const std::vector<float> odds(jobEncIDList.size(), 1.25f);
    const std::int32_t pick = MainControl::GetOption(odds);
    return pick < 0 ? -1 : jobEncIDList[static_cast<std::size_t>(pick)];
}

std::int32_t EncManager::GetRandomLocEncIdx() {
    return -1;
}

std::int32_t EncManager::GetRandomPOIEncIdx() {
    return -1;
}

std::int32_t EncManager::GetRandomCivEncIdx() {
    return -1;
}

std::int32_t EncManager::GetRandomDistressEncIdx() {
    return -1;
}

void EncManager::OnNormalEncounter(std::int32_t idx) {
    // An ID outside the registry (a pool that gave none) opens nothing.
    if (idx < 0) {
        engine::Log::Warning("OnNormalEncounter: no encounter " + std::to_string(idx));
        return;
    }
    encType = 0;
    currentEncID = idx;
}

void EncManager::PirateDestroyed() {
    pirateDestroyed += 1;
}

}  // namespace Korvane
