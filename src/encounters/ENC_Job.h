#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

// A job offered at a star-map location: one paid battle. Fifteen jobs share this class; each
// object keeps its own id and no launch count, so the pick from the job pool is uniform over
// the available jobs. The battle parameters are class-wide and belong to the job whose
// description was built last; the reward is the one of the job launched last.
class ENC_Job : public Encounter {
public:
    static constexpr std::int32_t jobCount = 15;

    // The kinds of a job's reward, as the save record keeps them (not the resource numbering of
    // a priced choice).
    enum class Reward : std::int32_t { Credits = 0, Parts = 1, Supplies = 2 };

    // The battle of the job described last: faction index (0 to 3 a power, 4 to 11 hostile),
    // building flag (-1 either, 0 without, 1 with), surrender odds and the four unit-type odds
    // in the order the battle start takes them.
    static std::int32_t fac;
    static std::int32_t locB;
    static float surrenderScore;
    static std::vector<float> lineup;
    // The reward of the job being opened; the star map writes them just before it opens it.
    static std::int32_t rewardType;  // 0 credits, 1 parts, 2 supplies
    static std::int32_t rewardValue;

    ENC_Job(std::int32_t id, std::int32_t jobID);

    std::int32_t GetID() override;
    // The offer: "Yes" starts the battle, "No" puts the job back on the location.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The payout with its crew and greedy bonuses, paid when the player moves on.
    NodePtr BattleWon() override;

    // A reward kind by weights: credits 1, parts 0.75, supplies 0.4.
    static std::int32_t GetRewardType();
    // The amount of a kind, growing with the progress stage and tripled on a long voyage; 0
    // for any other kind.
    static std::int32_t GetRewardValue(std::int32_t type);
    // "34 parts" in the gain colours; empty for an unknown kind.
    static std::string GetRewardString(std::int32_t type, std::int32_t value);

    // The offer text, or the done text when end is true, of a job; sets the class-wide battle
    // parameters. Empty for an unknown job.
    static std::string GetDescription(std::int32_t jobID);
    static std::string GetDescriptionDone(std::int32_t jobID);
    static std::string GetDescription(std::int32_t jobID, bool end);

    std::int32_t ID = 0;
    std::int32_t jobID = 0;
};

}  // namespace Korvane
