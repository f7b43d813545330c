#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

class KVCrew;

// A group of ship wreckages to salvage. Fresh-looking wrecks (three times in four) hide an
// ambush half of the time; otherwise the salvage finds parts, supplies, items, a survivor who
// asks to join, or nothing. No battle starts here; the won and lost pages answer a battle that
// reports back with continuation 0 or 1. The survivor is a member of the present crew, marked a
// spy unless the director would plant one, and accepting adds nobody. No registry builds it.
class ENC_POI_Wreckage : public RetiredClass<ENC_POI_Wreckage, Encounter> {
public:
    explicit ENC_POI_Wreckage(std::int32_t id) : RetiredClass(id) { eInterest = true; }

    // Counts the launch and draws whether the wrecks look recent.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    void SetupType();
    // The salvage: an ambush or one of six finds.
    NodePtr Salvage();
    NodePtr Ambush();
    NodePtr Ambush2();
    NodePtr GainParts();
    NodePtr GainSupplies();
    NodePtr GainItem();
    NodePtr GainCrew();
    NodePtr AcceptCrewOffer(const std::shared_ptr<KVCrew>& newCrew);
    NodePtr RejectCrewOffer();
    NodePtr GainNothing();

    // Set on the first page: the wrecks look recent, and may hide an ambush.
    bool highRisk = false;
};

}  // namespace Korvane
