// The squad that enters a battle and what the roster gets back at its end.
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/RosterFixture.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"

namespace Korvane {
namespace {

using M = KVUnitManager;

class FactionSquadTest : public RosterTest {
protected:
    FactionManager& Manager() {
        engine::Object& battle = engine::Object::Create("Battle");
        auto& fm = battle.AddComponent<FactionManager>();
        fm.factionList = {Faction(0, true), Faction(1, false)};
        return fm;
    }
};

TEST_F(FactionSquadTest, OnlyDeployableMechsOfTheFirstFiveSlotsEnter) {
    Start();
    FillRoster(6);
    M::UnitList& roster = M::GetPlayerUnitList();
    ASSERT_GE(roster.size(), 6u);
    roster[0]->status = -1.0f;
    roster[1]->status = 0.5f;
    roster[2]->status = 0.0f;  // not deployable: it would start with no hull
    roster[3] = nullptr;
    roster[4] = nullptr;
    roster[5]->status = 1.0f;  // outside the squad
    FactionManager& fm = Manager();
    fm.Init();
    // Without a grid nothing is deployed: the built units wait in the starting list.
    const auto& built = fm.factionList[0].startingUnitList;
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->GetKVUnit(), roster[1]);
    EXPECT_FALSE(built[0]->isAIUnit);
    EXPECT_FALSE(built[0]->GetObject().ActiveSelf());
    EXPECT_EQ(built[0]->GetTransform().Position().y, 99999.0f);
}

TEST_F(FactionSquadTest, RetreatedUnitsReachTheRosterEvenWhenTheirSideIsGone) {
    Start();
    FillRoster(1);
    const M::UnitPtr mech = M::GetPlayerUnitList()[0];
    mech->status = 1.0f;
    FactionManager& fm = Manager();
    Unit& unit = engine::Object::Create("Unit").AddComponent<Unit>();
    unit.kvUnit = mech;
    unit.HPFull = 10.0f;
    unit.HP = 4.0f;
    fm.factionList[0].allUnitList.emplace_back(&unit);
    fm.allUnitList.emplace_back(&unit);
    FactionManager::OnUnitDestroyed(&unit, true);
    ASSERT_EQ(fm.factionList.size(), 1u);  // the player's side has left the battle
    FactionManager::GameOver();
    EXPECT_FLOAT_EQ(mech->status, 0.4f);
}

}  // namespace
}  // namespace Korvane
