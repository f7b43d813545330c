#include "quests/framework/Quest.h"

#include "platform/Random.h"

namespace Korvane {

std::int32_t Quest::GetCivilianCount() {
    return engine::Random::Range(4, 9);
}

std::int32_t Quest::GetDistressCount() {
    return engine::Random::Range(1, 4);
}

std::int32_t Quest::GetHostileCount() {
    return engine::Random::Range(1, 4);
}

std::int32_t Quest::GetPOICount() {
    return engine::Random::Range(3, 7);
}

}  // namespace Korvane
