#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Contact with the hunter squadron that a power sent after a company raiding its convoys. There
// is nothing to choose: the page names who sent it and the battle follows. No launch count is
// kept.
class ENC_Hunted : public ClassID<ENC_Hunted, Encounter, 18> {
public:
    // The page; leaving it starts the battle against the power in SMControl::hunterFac.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The power that sent the squadron (Federation, Alliance or TradeUnion); a value that
    // names none of them (a damaged save) is logged and taken as the Federation.
    static _Fac HunterFac();
};

}  // namespace Korvane
