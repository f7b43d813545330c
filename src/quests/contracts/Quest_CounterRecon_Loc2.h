#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The smugglers' camp of the counter reconnaissance contract: fought anyway or left, it is
// dealt with whatever happens there.
class Quest_CounterRecon_Loc2 : public ClassID<Quest_CounterRecon_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The camp counted as dealt with and the contract checked; no page follows.
    static NodePtr EncComplete();
};

}  // namespace Korvane
