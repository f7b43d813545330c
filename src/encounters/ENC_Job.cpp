#include "encounters/ENC_Job.h"

#include "core/KVMath.h"
#include "core/MainControl.h"

#include "platform/Random.h"
#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Job::rewardType = 0;
std::int32_t ENC_Job::rewardValue = 0;

KORVANE_REGISTER_RESET(ENC_Job) {
    ENC_Job::rewardType = 0;
    ENC_Job::rewardValue = 0;
}

std::int32_t ENC_Job::GetRewardType() {
    return MainControl::GetOption(std::vector<float>{1.0f, 0.75f, 0.4f});
}

std::int32_t ENC_Job::GetRewardValue(std::int32_t type) {
    std::int32_t base = 0;
    float growth = 0.0f;
    switch (type) {
        case 0:
            base = engine::Random::Range(42, 100);
            growth = 0.1f;
            break;
        case 1:
            base = engine::Random::Range(25, 42);
            growth = 0.15f;
            break;
        case 2:
            base = engine::Random::Range(5, 10);
            growth = 0.2f;
            break;
        default:
            return 0;
    }
    const float stage = static_cast<float>(MainControl::GetProgressStage(false));
    float value = static_cast<float>(base) * (1.0f + growth * stage);
    if (MainControl::LongVoyage()) value *= 3.0f;
    return KVMath::RoundHalfEven(value);
}

}  // namespace Korvane
