#pragma once

#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The mining base of the opening quest, its only location: the squad holds off one attack
// while the delivered weapons are installed.
class Quest_Plot_Intro_Destination : public Encounter {
public:
    // Its quest encounter id, shared by every object of the class.
    static std::int32_t ID;

    explicit Quest_Plot_Intro_Destination(std::int32_t id);

    std::int32_t GetID() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Either result leads to the debrief; only a won defence counts for the extra pay.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane
