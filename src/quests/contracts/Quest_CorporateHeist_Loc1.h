#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A compound of the corporate heist; one encounter serves both. The sentries are fought at
// once, or after trying a weakness in the defences that makes the fight easier or harder at
// even odds; "Wait" keeps the compound for later.
class Quest_CorporateHeist_Loc1 : public ClassID<Quest_CorporateHeist_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the device is secured. Lost: the device is forfeit and nothing follows.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The outcome of the exploit attempt; its continuation starts the heist battle.
    NodePtr ExploitWeakness();
    // The heist battle at the given difficulty.
    static NodePtr Heist(float difMul);
};

}  // namespace Korvane
