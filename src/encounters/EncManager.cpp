#include "encounters/EncManager.h"

#include "platform/Random.h"
#include "platform/Reset.h"

namespace Korvane {

std::int32_t EncManager::hourSinceLastEnc = 0;

KORVANE_REGISTER_RESET(EncManager) {
    EncManager::hourSinceLastEnc = 0;
}

void EncManager::Init(bool /*newGame*/) {}

void EncManager::NewGame() {
    hourSinceLastEnc = engine::Random::Range(-30, -20);
}

void EncManager::NewHour() {
    hourSinceLastEnc += 1;
}

bool EncManager::BattleCallback(std::int32_t /*callbackID*/) {
    return false;
}

}  // namespace Korvane
