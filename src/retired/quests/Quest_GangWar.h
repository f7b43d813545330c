#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include "platform/Routine.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Gang War": the Syndicate pays the company to attack three smuggling dens marked on the
// sector, with extra pay for each den attack won. Every attack, won or lost, counts one den;
// after the third the Syndicate's contact closes the contract, which always succeeds. No
// registry builds it.
class Quest_GangWar : public RetiredQuestInPlay<Quest_GangWar> {
public:
    explicit Quest_GangWar(std::int32_t id);

    // Dens still to attack and den attacks won; the two progress caches.
    static std::int32_t targetRemain;
    static std::int32_t attackSuccess;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetPOICount() override;
    std::int32_t GetHostileCount() override;
    std::int32_t GetCivilianCount() override;
    std::int32_t GetDistressCount() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    std::int32_t GetProgressCache1() override;
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCreditsEX() override;

    // One den attacked.
    static void Attack(bool success);
    // The debrief follows once no den is left, while the contract is the active quest.
    static void CheckCompletion();
};

}  // namespace Korvane
