#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A prison of the prison break contract; one encounter serves both prisons. One attack each:
// won or lost, the prison is used up; "Wait" keeps it for later.
class Quest_PrisonBreak_Loc : public ClassID<Quest_PrisonBreak_Loc, Encounter> {
public:
    // Built with its quest encounter id; draws the side that guards the prisons.
    explicit Quest_PrisonBreak_Loc(std::int32_t id);

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // A battle's result page; its continuation counts the prison and checks the contract.
    static NodePtr Result(const std::string& txt, bool success);

    // The guards: Federation (0) or Alliance (1), drawn when the list is built.
    std::int32_t fac = 0;
};

}  // namespace Korvane
