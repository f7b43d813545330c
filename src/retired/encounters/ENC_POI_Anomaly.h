#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A strange anomaly on the scanner. Investigating it leads to one of three branches drawn
// with the first page: a wormhole that throws the ship off course (and may cost parts,
// supplies or a crew member), a cosmic phenomenon a crew member can scan for credits at the
// risk of the shuttle, or a smugglers' cache to loot. No registry builds it.
class ENC_POI_Anomaly : public RetiredClass<ENC_POI_Anomaly, Encounter> {
public:
    explicit ENC_POI_Anomaly(std::int32_t id) : RetiredClass(id) { eInterest = true; }

    // Counts the launch and draws the branch.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The scan page once a crew member was sent.
    NodePtr CrewChosen() override;

    void SetupType();
    // A signal with nothing behind it; the branch draw never leads here.
    NodePtr Investigate_Nothing();
    NodePtr Investigate_Artefact();
    // The scan's result: credits, a scare, or the shuttle lost with the member sent in.
    NodePtr CrewChosen2();
    NodePtr Investigate_Cargo();
    NodePtr Investigate_CargoHoldLoot();
    NodePtr Investigate_Wormhole();
    NodePtr Investigate_Wormhole2();
    NodePtr Investigate_Wormhole3();
    // What the wormhole cost, by weights from the parts and supplies in stock.
    NodePtr Investigate_WormholeOutcome();
};

}  // namespace Korvane
