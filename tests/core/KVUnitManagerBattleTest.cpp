// Power cores, research completion, the repair tick and the battle-end bookkeeping of the roster.
#include "core/KVUnitManager.h"

#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIBattleReport.h"

#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"

#include <vector>

namespace Korvane {
namespace {

using M = KVUnitManager;

class KVUnitManagerBattleTest : public RosterTest {
protected:
    // A battle unit bound to a company mech, ending the battle with `hp` of `full` hull.
    engine::Ref<Unit> BattleUnit(const M::UnitPtr& mech, float hp, float full) {
        Unit& unit = engine::Object::Create("BattleUnit").AddComponent<Unit>();
        unit.kvUnit = mech;
        unit.HP = hp;
        unit.HPFull = full;
        return engine::Ref<Unit>(&unit);
    }

    // Fills every socket of the squad and leaves `spare` spares.
    void AllCores(int spare) {
        for (int slot = 0; slot < M::squadSize; ++slot)
            M::SetPowerCoreList(slot, {true, true, true});
        M::SetAvailablePowerCoreCount(spare);
    }
};

// ---- Power cores ----------------------------------------------------------------------------

TEST_F(KVUnitManagerBattleTest, WinsNeededForTheNextCoreFollowTheTotal) {
    Start();
    const std::vector<int> expected{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 999, 999};
    for (int total = 0; total < static_cast<int>(expected.size()); ++total)
        EXPECT_EQ(M::GetNextBattleWonTH(total), expected[static_cast<std::size_t>(total)]) << total;
}

TEST_F(KVUnitManagerBattleTest, WonBattlesGrantCoresAtTheStatedWinCounts) {
    Start();
    ASSERT_EQ(M::GetTotalPowerCore(), 3);
    // The win after which each core from the 4th to the 15th arrives: one win at 3 cores, then
    // two wins each up to 8, three up to 12 and four up to 15.
    const std::vector<int> coreAtWin{1, 3, 5, 7, 9, 12, 15, 18, 21, 25, 29, 33};
    std::vector<int> seen;
    for (int win = 1; win <= 60; ++win) {
        const int before = M::GetTotalPowerCore();
        MainControl::BattleWon();
        if (M::GetTotalPowerCore() > before) seen.push_back(win);
        // Spares are put in sockets as the player would, which does not change the total.
        for (int slot = 0; slot < M::squadSize; ++slot)
            for (int s = 0; s < M::socketCount; ++s) M::InsertPowerCore(slot, s);
    }
    EXPECT_EQ(seen, coreAtWin);
    EXPECT_EQ(M::GetTotalPowerCore(), 15);
    // Each new core raises the top panel's banner 1.5 s later.
    ASSERT_FALSE(panel->canvasGainPowerCore->GetObject().ActiveSelf());
    RunFor(1.6f);
    EXPECT_TRUE(panel->canvasGainPowerCore->GetObject().ActiveSelf());
}

TEST_F(KVUnitManagerBattleTest, FifteenCoresAreTheMost) {
    Start();
    AllCores(0);
    for (int win = 0; win < 10; ++win) MainControl::BattleWon();
    EXPECT_EQ(M::GetTotalPowerCore(), 15);
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 0);
}

TEST_F(KVUnitManagerBattleTest, SocketsOutsideTheSquadOrWithoutASpareChangeNothing) {
    Start();
    EXPECT_FALSE(M::InsertPowerCore(5, 0));
    EXPECT_FALSE(M::InsertPowerCore(0, 3));
    EXPECT_FALSE(M::InsertPowerCore(0, 0));  // already filled
    EXPECT_EQ(M::GetPowerCoreList(5), std::nullopt);
    EXPECT_FALSE(M::HasPowerCore(-1, 0));
    EXPECT_EQ(M::GetPowerCoreCountInSlot(7, 4), 4);

    ASSERT_TRUE(M::InsertPowerCore(2, 1));
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 0);
    EXPECT_FALSE(M::InsertPowerCore(2, 2)) << "no spare core left";
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 0);
    EXPECT_FALSE(M::RemovePowerCore(2, 2)) << "the socket is empty";
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 0);
    EXPECT_TRUE(M::RemovePowerCore(2, 1));
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 1);
    EXPECT_EQ(M::GetTotalPowerCore(), 3);

    // Saved values out of range are brought back into it.
    M::SetAvailablePowerCoreCount(-4);
    EXPECT_EQ(M::GetAvailablePowerCoreCount(), 0);
    M::SetPowerCoreList(3, {true});
    EXPECT_EQ(*M::GetPowerCoreList(3), (M::SocketList{true, false, false}));
}

TEST_F(KVUnitManagerBattleTest, LaunchAsksToConfirmWhileSpareCoresCouldBeFitted) {
    Start();
    const auto mech = M::GetPlayerUnit(0);
    ASSERT_EQ(mech->abilityList.size(), 2u);
    M::SetAvailablePowerCoreCount(0);
    M::SetPowerCoreList(0, {false, false, false});
    EXPECT_TRUE(M::CheckEquipAllPowerCore()) << "no spare: nothing to fit";

    M::SetAvailablePowerCoreCount(1);
    M::SetPowerCoreList(0, {true, false, false});
    EXPECT_FALSE(M::CheckEquipAllPowerCore());
    for (int slot = 0; slot < 3; ++slot) {
        const int abilities = static_cast<int>(M::GetPlayerUnit(slot)->abilityList.size());
        M::SetPowerCoreList(slot, {abilities > 0, abilities > 1, abilities > 2});
    }
    EXPECT_TRUE(M::CheckEquipAllPowerCore());
}

// ---- Research completion and repair ---------------------------------------------------------

TEST_F(KVUnitManagerBattleTest, FinishedResearchOpensTheFollowUpOnce) {
    Start();
    int index = -1;
    for (const auto& m : M::GetTemplateUnitModuleList())
        if (m->ResearchComplete() >= 0 && !m->OwnedSchematic() &&
            !M::GetTemplateUnitModule(m->ResearchComplete())->OwnedSchematic()) {
            index = m->ID;
            break;
        }
    ASSERT_GE(index, 0);
    const auto module = M::GetTemplateUnitModule(index);
    const auto follow = M::GetTemplateUnitModule(module->ResearchComplete());

    M::SetUnitModuleToBuildable(index, true);
    EXPECT_TRUE(module->IsBuildable());
    EXPECT_TRUE(follow->OwnedSchematic());
    EXPECT_FALSE(follow->IsBuildable());
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Schematic research completed - " + module->GetName(),
                                        "New research available - " + follow->GetName()}));

    messages.clear();
    M::SetUnitModuleToBuildable(index, true);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Schematic research completed - " + module->GetName()}));

    messages.clear();
    M::SetUnitToBuildable(3, false);
    M::SetUnitWeaponToBuildable(40, true);
    EXPECT_TRUE(M::GetTemplateUnit(3)->IsBuildable());
    EXPECT_TRUE(messages.empty());
}

TEST_F(KVUnitManagerBattleTest, TheRepairTickReachesReserveSlotsAndWrecks) {
    Start();
    M::SwapUnit(2, 8);
    M::GetPlayerUnit(0)->status = 0.5f;
    M::GetPlayerUnit(8)->status = -1.0f;
    M::NewMinuteQ();
    EXPECT_GT(M::GetPlayerUnit(0)->status, 0.5f);
    EXPECT_GT(M::GetPlayerUnit(8)->status, -1.0f);
    EXPECT_EQ(M::GetPlayerUnit(1)->status, 1.0f);

    M::GetPlayerUnit(1)->status = 0.9999f;
    M::NewMinuteQ();
    EXPECT_EQ(M::GetPlayerUnit(1)->status, 1.0f);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "is fully repaired"), 1);
}

// ---- Battle end -----------------------------------------------------------------------------

TEST_F(KVUnitManagerBattleTest, TheBattleWritesLowerStatusesAndFlagsTheLost) {
    Start();
    engine::Object::Create("Report").AddComponent<Korvane_UI::UIBattleReport>();
    Step();  // the report's first frame closes it, as at the start of a battle
    const auto damaged = M::GetPlayerUnit(0);
    const auto retreated = M::GetPlayerUnit(1);
    const auto lost = M::GetPlayerUnit(2);
    damaged->status = 0.9f;
    retreated->status = 0.4f;
    M::ClearDestroyedUnitList();
    M::UnitDestroyed(lost);

    // The damaged mech ends at full hull (a battle never repairs); the retreated one left with
    // a quarter of its hull.
    M::SetBattleEndUnitList({BattleUnit(damaged, 10, 10)}, {BattleUnit(retreated, 2, 8)});
    EXPECT_FLOAT_EQ(damaged->status, 0.9f);
    EXPECT_FLOAT_EQ(retreated->status, 0.25f);
    EXPECT_TRUE(lost->destroyed);
    EXPECT_FALSE(damaged->destroyed);
    // The report opens on its status page, which waits for the player.
    const auto& report = Korvane_UI::UIBattleReport::instance;
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->GetObject().ActiveSelf());
    Step();
    EXPECT_TRUE(report->GetObject().ActiveSelf());

    M::RemoveDestroyedUnit();
    EXPECT_EQ(M::GetPlayerUnit(2), nullptr);
    EXPECT_EQ(M::GetPlayerUnitCount(), 2);
    EXPECT_EQ(M::GetDeployableUnitCount(), 2);
}

TEST_F(KVUnitManagerBattleTest, ASalvagedWreckStaysAndALostSlotKeepsItsCores) {
    Start();
    M::InsertPowerCore(2, 0);
    const auto salvaged = M::GetPlayerUnit(1);
    const auto lost = M::GetPlayerUnit(2);
    M::ClearDestroyedUnitList();
    M::UnitDestroyed(salvaged);
    M::UnitDestroyed(lost);
    M::SetBattleEndUnitList({}, {});
    // The report's salvage.
    salvaged->destroyed = false;
    salvaged->status = -1.0f;

    M::RemoveDestroyedUnit();
    EXPECT_EQ(M::GetPlayerUnit(1), salvaged);
    EXPECT_EQ(M::GetPlayerUnit(2), nullptr);
    EXPECT_TRUE(M::HasPowerCore(2, 0));
    EXPECT_EQ(M::GetTotalPowerCore(), 3);
    EXPECT_EQ(M::GetDeployableUnitCount(), 1);
    M::NewMinuteQ();
    EXPECT_GT(salvaged->status, -1.0f);
}

}  // namespace
}  // namespace Korvane
