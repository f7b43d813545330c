#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

class SMFloatingObject;

// A deserter band met on the map: attacked, or left for now.
class Quest_DeserterHunt_Target : public ClassID<Quest_DeserterHunt_Target, Encounter> {
public:
    // Built with its quest encounter id, its place in the contract's encounter list.
    using ClassID::ClassID;

    // The band of the encounter: the hostile-list entry the director holds as current, or none
    // (the marker may lead to a location, which is no band).
    static SMFloatingObject* GetObject();

    // Each showing draws the band's strength anew.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the band leaves the map for good and is counted; lost: it cools down and is marked
    // again. Neither shows a page.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The difficulty multiplier drawn at the last showing.
    float difMul = 1.0f;
};

}  // namespace Korvane
