#pragma once

#include "encounters/Encounter.h"

#include <cstdint>

namespace Korvane {

// A job offered at a star-map location. Unlike the other encounters each job keeps its own id
// and no launch count, so the pick from the job pool is uniform over the available jobs.
class ENC_Job : public Encounter {
public:
    // The reward of the job being opened; the star map writes them just before it opens it.
    static std::int32_t rewardType;  // 0 credits, 1 parts, 2 supplies
    static std::int32_t rewardValue;

    ENC_Job(std::int32_t id, std::int32_t jobID);

    std::int32_t GetID() override;

    // A reward kind by weights: credits 1, parts 0.75, supplies 0.4.
    static std::int32_t GetRewardType();
    // The amount of a kind, growing with the progress stage and tripled on a long voyage; 0
    // for any other kind.
    static std::int32_t GetRewardValue(std::int32_t type);

    std::int32_t ID = 0;
    std::int32_t jobID = 0;
};

}  // namespace Korvane
