#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Ridora's compound, where the campaign ends. The company waits (the compound stays marked) or
// starts an assault that cannot be undone: a lost assault is defeat; a won one leads to Ridora's
// conversation and to Westman's arrival, and the side the player then helps decides the
// ending. Helping Ridora means a second battle, against Westman's forces (ids 2 and 3).
class Quest_Plot_Final_Loc1 : public ClassID<Quest_Plot_Final_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // 0 and 1: the assault; 2 and 3: the defence of Ridora; none for any other id.
    NodePtr BattleCallback(std::int32_t callbackID) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr Attack();
    static NodePtr PostBattle1_Node();
    // Ridora's conversation with a company that joined a side.
    static NodePtr PostBattle1_Fac1();
    static NodePtr PostBattle1_Fac2();
    static NodePtr PostBattle1_Fac3();
    static NodePtr PostBattle1_Fac4();
    static NodePtr PostBattle1_Fac5();
    // And with one that did not.
    static NodePtr PostBattle1_Syn1();
    static NodePtr PostBattle1_Syn2();
    static NodePtr PostBattle1_Syn3();
    static NodePtr PostBattle1_Syn4();

    static NodePtr WestmanShowUp();
    static NodePtr Showdown1();
    static NodePtr Showdown2();
    static NodePtr Showdown3();
    static NodePtr Showdown4();
    static NodePtr Showdown5();
    static NodePtr Showdown6();

    static NodePtr SideWithWestman();
    static NodePtr SideWithWestman2();
    static NodePtr SideWithRidora();
    static NodePtr BattleWon2();
    static NodePtr BattleLost2();
};

}  // namespace Korvane
