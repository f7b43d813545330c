#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// "Law and Order" for the Federation: every location of the sector is marked; three hide a
// hostile group (the first three drawn), every other one scans all clear. Each location counts
// once; after the last the liaison debriefs, with 60 credits extra per group destroyed. No
// registry builds it.
class Quest_ScanAndClearBandit : public RetiredQuestInPlay<Quest_ScanAndClearBandit> {
public:
    explicit Quest_ScanAndClearBandit(std::int32_t id);

    // Marked locations not yet resolved, and hostile groups beaten; the two progress caches.
    static std::int32_t groupRemained;
    static std::int32_t groupDestroyed;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    std::int32_t GetLocCountH() override;
    std::int32_t GetLocCountV() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    bool IsAvailable() override;
    std::int32_t GetProgressCache1() override;
    std::int32_t GetProgressCache2() override;
    void SetProgressCache1(std::int32_t val) override;
    void SetProgressCache2(std::int32_t val) override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCreditsEX() override;

    // One location resolved; success: a group destroyed there.
    static void Cleared(bool success);
    // The debrief follows once no location is left, while the contract is the active quest.
    static void CheckCompletion();
};

}  // namespace Korvane
