#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The rival recon team's camp of the counter reconnaissance contract: attacked, or left for
// later; a lost attack marks it again.
class Quest_CounterRecon_Loc1 : public ClassID<Quest_CounterRecon_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the camp is done. Lost: it stays marked. Neither shows a page.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
