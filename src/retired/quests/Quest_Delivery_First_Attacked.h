#pragma once

#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The first delivery's pirate blockade (encounter 2), opened once by the hourly roll after the
// pick-up: fighting starts nothing; breaking through fails when a draw falls below the crew's
// logistic total divided by 125 in whole numbers, so a total below 125 always gets away.
class Quest_Delivery_First_Attacked : public Encounter {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetSecondNode();
    static NodePtr TryToRun();
};

}  // namespace Korvane
