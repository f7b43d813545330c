#include "save/KVSave.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/RosterFixture.h"
#include "core/RscControl.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"

#include "platform/Files.h"
#include "support/SaveRecords.h"

#include <optional>
#include <string>

namespace Korvane {
namespace {

using engine::LogLevel;

// A whole campaign through the save facade: saved in one program, loaded in the next.
class KVSaveTest : public RosterTest {
protected:
    // Everything a save takes from the managers, in the file's own text form. The save time
    // and the chassis discovery (kept in stored settings, not restored from the record) are
    // left out.
    static std::string CampaignState() {
        KVSaveData record(true);
        record.KV_SaveTime.reset();
        record.UM_TUnit_DiscoveredList.clear();
        return SaveRecords::Text::Of(record);
    }

    // Ends this program and starts a fresh one whose data folder holds the automatic slot as
    // this one left it, then opens the game scene loading that slot.
    void RestartAndLoad(int sponsor) {
        const std::optional<engine::Bytes> slot =
            engine::Files::ReadAll(SaveLoad::GetFilePath("SaveDefault"));
        TearDown();
        crew = nullptr;
        messages.clear();
        SetUp();
        if (slot) {
            ASSERT_TRUE(engine::Files::WriteAll(SaveLoad::GetFilePath("SaveDefault"), *slot));
        }
        MainControl::loadSlotIdx = 0;
        AddCrewManager();
        Start(sponsor, false);
        Step();
    }

    // A weapon template the mech can carry that is not its built-in weapon type.
    static KVUnitManager::WeaponPtr OtherWeapon(const KVUnit& mech) {
        const auto builtIn = KVUnit::GetDefaultWeaponType(mech.ID);
        for (const auto& w : KVUnitManager::GetTemplateUnitWeaponList())
            if (mech.IsCompatible(*w) && (!builtIn || w->ID != static_cast<int>(*builtIn)))
                return w;
        return nullptr;
    }

    static void Fit(KVUnit& mech, std::size_t slot, int moduleType) {
        KVUnitManager::GainNewUnitModule(moduleType);
        const auto module = KVUnitManager::GetTemplateUnitModule(moduleType);
        ASSERT_TRUE(module->Equip(1));
        mech.moduleList.at(slot) = module;
        mech.OnEquipModule();
    }
};

TEST_F(KVSaveTest, ACampaignComesBackFieldForField) {
    AddCrewManager();
    Start(1);
    Step();
    KVCrewManager::SetCrewInTrainingIdx(0);
    KVCrewManager::trainingDuration = 30;

    RscControl::ResetValue(321, 77, 45);
    TimeControl::SetTotalMin(3 * 1440 + 125);
    TimeControl::SetDay(4);
    TimeControl::SetHour(2);
    TimeControl::SetMin(5);
    MainControl::SetDoubleAmmo(true);
    MainControl::SetDifficulty(1);
    MainControl::SetProgress(123.0f);
    MainControl::SetTotalBattleCount(6);
    MainControl::SetTotalBattleWonCount(5);

    // Slot 0: a damaged, renamed, repainted mech with a module and a bought weapon; slot 1 left
    // empty; a reserve mech in slot 5; cores in two squad slots.
    const auto lead = KVUnitManager::GetPlayerUnit(0);
    ASSERT_TRUE(lead);
    lead->name = "Old Nell";
    lead->status = 0.5f;
    lead->powerLevel = 1;
    lead->SwitchPaintJob();
    lead->color1 = 12;
    Fit(*lead, 0, 3);
    const auto weapon = OtherWeapon(*lead);
    ASSERT_TRUE(weapon);
    KVUnitManager::GainNewUnitWeapon(weapon->ID);
    KVUnitManager::GainNewUnitWeapon(weapon->ID);
    ASSERT_TRUE(weapon->Equip(1));
    lead->weapon = weapon;
    lead->OnEquipModule();
    KVUnitManager::RemoveUnit(1);
    ASSERT_TRUE(KVUnitManager::GainNewUnit(9));
    KVUnitManager::SwapUnit(1, 5);  // the new mech went to slot 1; move it to the reserve
    KVUnitManager::SetAvailablePowerCoreCount(3);
    ASSERT_TRUE(KVUnitManager::InsertPowerCore(0, 1));
    ASSERT_TRUE(KVUnitManager::InsertPowerCore(2, 0));

    // Workshop: a module in production and a weapon in research, both under way.
    KVWorkshop::SetWorkItemList({WorkItem(WorkItem::kindModule, 3, "", nullptr, 2, 1)});
    KVWorkshop::SetResearchItemList({WorkItem(WorkItem::kindWeapon, 4, "", nullptr, 3, 2)});
    for (int tick = 0; tick < 5; ++tick) {
        KVWorkshop::GetWorkItemList()[0].Iterate();
        KVWorkshop::GetResearchItemList()[0].Iterate();
    }
    KVWorkshop::researchDone = 2;
    KVWorkshop::mechBuilt = 1;
    KVWorkshop::moduleBuilt = 4;
    KVWorkshop::weaponBuilt = 3;

    const std::string before = CampaignState();
    const int crewCount = static_cast<int>(KVCrewManager::GetCrewList().size());
    const std::string leadName = lead->name;
    const int leadDamage = lead->damageMin;
    const int weaponStock = weapon->StockCount();
    ASSERT_GT(crewCount, 0);
    KVSave::Save();
    SaveLoad::Flush();
    EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...   slot-0"), 1);
    ASSERT_TRUE(engine::Files::Exists(SaveLoad::GetFilePath("SaveDefault")));

    RestartAndLoad(1);
    EXPECT_EQ(CountLog(LogLevel::Info, "loading done"), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "save data:"), 0);
    EXPECT_EQ(CampaignState(), before);

    // The live objects, not only what a new save would gather from them.
    EXPECT_EQ(RscControl::GetSupplies(), 45);
    EXPECT_EQ(TimeControl::GetDay(), 4);
    const auto restored = KVUnitManager::GetPlayerUnit(0);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->name, leadName);
    EXPECT_EQ(restored->weapon, KVUnitManager::GetTemplateUnitWeapon(weapon->ID));
    EXPECT_EQ(restored->damageMin, leadDamage);  // the weapon's change applied once
    EXPECT_EQ(restored->moduleList[0], KVUnitManager::GetTemplateUnitModule(3));
    EXPECT_EQ(KVUnitManager::GetTemplateUnitWeapon(weapon->ID)->StockCount(), weaponStock);
    EXPECT_FALSE(KVUnitManager::GetPlayerUnit(1));
    ASSERT_TRUE(KVUnitManager::GetPlayerUnit(5));
    EXPECT_EQ(KVUnitManager::GetPlayerUnit(5)->ID, 9);
    EXPECT_EQ(KVUnitManager::GetPlayerUnitCount(), 3);
    EXPECT_TRUE(KVUnitManager::HasPowerCore(0, 1));
    EXPECT_TRUE(KVUnitManager::HasPowerCore(2, 0));
    ASSERT_EQ(KVWorkshop::GetWorkItemList().size(), 1u);
    EXPECT_EQ(KVWorkshop::GetWorkItemList()[0].name,
              KVUnitManager::GetTemplateUnitModule(3)->GetName());
    EXPECT_EQ(static_cast<int>(KVCrewManager::GetCrewList().size()), crewCount);
}

TEST_F(KVSaveTest, TheIronManSaveGoesToTheCampaignsSlot) {
    Start(0);
    MainControl::SetIronMan(true);
    KVSave::currentSlotID = 4;
    KVSave::Save();
    SaveLoad::Flush();
    EXPECT_EQ(CountLog(LogLevel::Warning, "Auto Save...   slot-4"), 1);
    EXPECT_TRUE(SaveLoad::IsSaveExist(4));
    EXPECT_TRUE(SaveLoad::IsIronman(4));
    EXPECT_FALSE(SaveLoad::IsSaveExist(0));
}

TEST_F(KVSaveTest, AnEditedFileLoadsSafely) {
    Start(0);
    KVSaveData record(true);
    ASSERT_EQ(record.UM_PUnitList.size(), 14u);
    ASSERT_FALSE(record.UM_PUnitList[0].modIDList.empty());
    record.UM_PUnitList[1].ID = 99;                           // no such chassis
    record.UM_PUnitList[2].ID = 5;                            // the chassis id that does not exist
    record.UM_PUnitList[0].modIDList[0] = -5;                 // no such module
    record.UM_PUnitList[0].modIDList.resize(9, 2);            // more modules than slots
    record.UM_PUnitList[0].weaponID = 500;                    // no such weapon
    record.UM_PUnitList[0].pLevel = 1000000;                  // would overflow the power budget
    record.UM_PUnitList.resize(20, record.UM_PUnitList[0]);   // more slots than the roster
    record.UM_PCoreList.resize(7, {true, true, true, true});  // more socket lists than the squad
    record.UM_TMod_StockList.assign(3, -4);                   // short and negative
    record.UM_LockedSlot = {-1, 3, 3, 40};
    record.WS_WorkList = {{10.0f, 24.0f, 2, 1, 999}, {10.0f, 24.0f, 7, 1, 0}};
    for (int i = 0; i < 5; ++i) record.WS_ResearchList.push_back({5.0f, 24.0f, 2, 1, 0});
    SaveLoad::data = record;
    ASSERT_TRUE(SaveLoad::_Save("SaveDefault"));
    SaveLoad::Flush();

    RestartAndLoad(0);
    EXPECT_EQ(CountLog(LogLevel::Info, "loading done"), 1);
    EXPECT_GE(CountLog(LogLevel::Warning, "save data:"), 8);
    EXPECT_FALSE(KVUnitManager::GetPlayerUnit(1));
    EXPECT_FALSE(KVUnitManager::GetPlayerUnit(2));
    const auto lead = KVUnitManager::GetPlayerUnit(0);
    ASSERT_TRUE(lead);
    EXPECT_FALSE(lead->moduleList[0]);
    EXPECT_EQ(lead->moduleList.size(), static_cast<std::size_t>(lead->modCount));
    EXPECT_TRUE(lead->weapon && lead->weapon->isDefaultWeapon);
    EXPECT_EQ(lead->powerLevel, 3);
    EXPECT_EQ(KVUnitManager::GetPlayerUnitList().size(), 14u);
    EXPECT_EQ(KVUnitManager::GetLockedSlot(), std::vector<std::int32_t>{3});
    for (int s = 0; s < KVUnitManager::squadSize; ++s)
        EXPECT_EQ(KVUnitManager::GetPowerCoreList(s)->size(), 3u) << s;
    for (const auto& m : KVUnitManager::GetTemplateUnitModuleList()) EXPECT_GE(m->StockCount(), 0);
    EXPECT_TRUE(KVWorkshop::GetWorkItemList().empty());
    EXPECT_EQ(KVWorkshop::GetResearchItemList().size(),
              static_cast<std::size_t>(KVWorkshop::researchLimit));
}

TEST_F(KVSaveTest, AFailedLoadKeepsTheStartingState) {
    // A damaged automatic slot: a few bytes of nothing.
    ASSERT_TRUE(
        engine::Files::WriteAll(SaveLoad::GetFilePath("SaveDefault"), engine::Bytes{1, 2, 3}));
    MainControl::loadSlotIdx = 0;
    AddCrewManager();
    Start(0, false);
    Step();
    EXPECT_EQ(CountLog(LogLevel::Info, "load failed"), 1);
    EXPECT_GT(RscControl::GetSupplies(), 0);
    EXPECT_FALSE(MainControl::IsGameOver());
    EXPECT_EQ(KVUnitManager::GetPlayerUnitList().size(), 14u);
    EXPECT_EQ(KVUnitManager::GetLockedSlot(), (std::vector<std::int32_t>{3, 4}));
}

}  // namespace
}  // namespace Korvane
