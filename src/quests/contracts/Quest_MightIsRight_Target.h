#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A marked convoy of Zen-Logistic: its armed escort is fought, or the company waits.
class Quest_MightIsRight_Target : public ClassID<Quest_MightIsRight_Target, Encounter> {
public:
    // Built with its quest encounter id, its place in the contract's encounter list.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the convoy the ship is at is destroyed and counted; lost: it is marked again.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
