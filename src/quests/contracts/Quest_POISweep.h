#pragma once

#include "quests/framework/Quest.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The confidential survey: a sweep of the sector's points of interest.
class Quest_POISweep : public Quest {
public:
    // Registry index and offer count, shared by every object of the class.
    static std::int32_t ID;
    static std::int32_t count;

    explicit Quest_POISweep(std::int32_t idx);

    std::int32_t GetID() override;
    std::int32_t GetCount() override;
    void SetCount(std::int32_t val) override;
    std::string GetName() override;
    // Offered only while never offered before.
    bool IsAvailable() override;

    // After every finished encounter: while the sweep runs, counts the points of interest left
    // and completes the contract when none remain. The sweep's steps are not written yet, so
    // for now it only logs.
    static void CheckCompletion();
};

}  // namespace Korvane
