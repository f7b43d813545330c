#pragma once

#include "retired/quests/RetiredQuestClass.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Korvane {

// "Neutralize Rebel": the Federation sends the company to sweep marked locations that may hide
// a rebel hideout. Each sweep costs 2 supplies and turns up a rebel base, a raider warband,
// nothing, or a stash of parts; a base that beats the company back can be attacked again or
// may have moved on. The liaison closes the contract with extra pay per base cleared. Nothing
// lowers the locations remaining, so the sweep as it stands never completes. No registry
// builds it.
class Quest_RebelSweep : public RetiredQuestInPlay<Quest_RebelSweep> {
public:
    // The page a sweep shows once the supplies are spent.
    using ScanCallback = std::function<NodePtr()>;

    explicit Quest_RebelSweep(std::int32_t id);

    // Rebel bases cleared since the launch; the first progress cache.
    static std::int32_t baseCleared;

    std::string GetName() override;
    std::string GetFaction() override;
    std::string GetDesp() override;
    std::string GetObjectiveDesp() override;
    void Launch() override;
    NodePtr GetInitNode() override;
    std::int32_t GetProgressCache1() override;
    void SetProgressCache1(std::int32_t val) override;
    void PopulateEncounterList() override;
    NodePtr CompleteEnc(std::int32_t nodeID) override;
    std::int32_t GetRewardCreditsEX() override;

    // The liaison's closing words, with the extra credit once a base was cleared.
    NodePtr GetCompleteNode();

    // The debrief follows once no location is left, while the sweep is the active quest.
    static void CheckCompletion();
    // "Perform a clean sweep of the area?": proceed for 2 supplies (above 1 only) to the page
    // callback gives, or come back later to the location marked again with id.
    static NodePtr GetInitiateSweepNode(std::int32_t id, ScanCallback callback);
    // Marks the star-map object the ship stands at with id, visible.
    static void MarkHere(std::int32_t id);
};

}  // namespace Korvane
