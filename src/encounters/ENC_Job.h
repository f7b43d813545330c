#pragma once

#include <cstdint>

namespace Korvane {

// A location job: the contract work a station offers. Its reward is drawn when the job is
// placed on a map object and handed over through the class-wide fields just before the job
// opens.
class ENC_Job {
public:
    // The reward of the job being opened: kind (0 credits, 1 parts, 2 supplies) and amount.
    static std::int32_t rewardType;
    static std::int32_t rewardValue;

    // A reward kind by the weights credits 1, parts 0.75, supplies 0.4.
    static std::int32_t GetRewardType();
    // The amount of a reward kind, grown with the campaign's progress stage and tripled on a
    // long voyage; 0 for another kind.
    static std::int32_t GetRewardValue(std::int32_t type);
};

}  // namespace Korvane
