// The star map in the snapshot: a gathered sector laid back onto a regenerated one, and the
// saved engagements and destinations whose objects are gone.
#include "save/KVSaveData.h"

#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"

#include "support/SaveRecords.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

class KVSaveDataStarMapTest : public StarMapTest {
protected:
    // The star-map part of a record in its text form (the fields the record keeps of it).
    static std::string StarMapText(const KVSaveData& r) {
        KVSaveData m(false);
        m.SM_RandSeed = r.SM_RandSeed;
        m.SM_PlayerPos_X = r.SM_PlayerPos_X;
        m.SM_PlayerPos_Y = r.SM_PlayerPos_Y;
        m.SM_PlayerPos_Z = r.SM_PlayerPos_Z;
        m.SM_LocationList = r.SM_LocationList;
        m.SM_CivilianList = r.SM_CivilianList;
        m.SM_HostileList = r.SM_HostileList;
        m.SM_PoiList = r.SM_PoiList;
        m.SM_DistressList = r.SM_DistressList;
        m.SM_HunterFac = r.SM_HunterFac;
        m.S_ShopList = r.S_ShopList;
        return SaveRecords::Text::Of(m);
    }
    void Reload(const KVSaveData& record) {
        SaveLoad::restoreSource = record;
        TearDownMap();
        MainControl::startNewGame = false;
        BuildMap(quest);
        ASSERT_TRUE(RunGeneration());
    }
};

TEST_F(KVSaveDataStarMapTest, AGatheredSectorComesBackFieldForField) {
    BuildMap(std::make_shared<FixedQuest>(6, 3, 3, 3, 3, 2));
    ASSERT_TRUE(RunGeneration());
    RunFor(1.0f);
    SMControl::GetLocation(1)->SetJob(4);
    const KVSaveData saved(true);
    ASSERT_FALSE(saved.SM_LocationList.empty());
    ASSERT_FALSE(saved.SM_CivilianList.empty());
    Reload(saved);
    const KVSaveData again(true);
    EXPECT_EQ(StarMapText(again), StarMapText(saved));
    EXPECT_TRUE(SMControl::GetLocation(1)->HasJob());
}

TEST_F(KVSaveDataStarMapTest, AnEngagementOrDestinationWhoseObjectIsGoneComesBackAsItCan) {
    BuildMap(std::make_shared<FixedQuest>(6, 3, 3, 3, 3, 2));
    ASSERT_TRUE(RunGeneration());
    KVSaveData saved(true);
    ASSERT_FALSE(saved.SM_DistressList.empty());
    struct Case {
        int hostile, civilian;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 99}, Case{99, -1}}) {
        SCOPED_TRACE(std::to_string(c.hostile) + " " + std::to_string(c.civilian));
        saved.SM_DistressList[0].engaged = true;
        saved.SM_DistressList[0].engagedHosIdx = c.hostile;
        saved.SM_DistressList[0].engagedCivIdx = c.civilian;
        // A destination of no kind (a distress signal) and one whose object is gone.
        saved.SM_HasDestObj = true;
        saved.SM_DestObjType = c.hostile < 0 ? -1 : 2;
        saved.SM_DestObjID = 99;
        saved.SM_DestReached = false;
        saved.SM_DestPos_X = 4.0f;
        saved.SM_DestPos_Z = 2.0f;
        Reload(saved);
        ASSERT_FALSE(SMControl::GetDistressList().empty());
        EXPECT_FALSE(SMControl::GetDistressList()[0]->engaged);
        EXPECT_EQ(SMControl::GetDestT(), nullptr);
        EXPECT_FLOAT_EQ(SMControl::GetDestPoint().x, 4.0f);
        EXPECT_FLOAT_EQ(SMControl::GetDestPoint().z, 2.0f);
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "comes back unengaged"), 3);
}

// A mech shop keeps its stock by chassis id; the catalogue has no id 5, so the ids above it sit
// one place lower among the templates. Each stored id comes back as that very chassis, and an
// id the catalogue does not have is logged and left out, never taken for its neighbour.
TEST_F(KVSaveDataStarMapTest, AMechShopsStockComesBackChassisForChassis) {
    BuildMap(std::make_shared<FixedQuest>(6, 3, 3, 3, 3, 2));
    ASSERT_TRUE(RunGeneration());
    KVSaveData saved(true);
    struct Case {
        std::vector<std::int32_t> stored, restored;
    };
    const Case cases[] = {
        {{0, 4, 6}, {0, 4, 6}},
        {{7, 19}, {7, 19}},
        {{5, 20, -1}, {}},
    };
    const auto& locations = SMControl::GetLocationList();
    ASSERT_GE(locations.size(), std::size(cases));
    saved.S_ShopList.clear();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        KVSaveData::ShopContainer c;
        c.locID = locations[i]->ID;
        c.type = 2;  // mechs
        c.costMul = 1.0f;
        c.itemIDList = cases[i].stored;
        saved.S_ShopList.push_back(c);
    }
    Reload(saved);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::shared_ptr<KVShop> shop = SMControl::GetLocationList()[i]->GetShop();
        ASSERT_NE(shop, nullptr);
        std::vector<std::int32_t> ids;
        for (const auto& item : shop->GetItemList()) {
            ids.push_back(item->GetID());
            EXPECT_EQ(item, KVUnitManager::GetTemplateUnit(item->GetIndex()));
        }
        EXPECT_EQ(ids, cases[i].restored);
    }
    for (const char* id : {"item 5,", "item 20,", "item -1,"})
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, id), 1) << id;
}

}  // namespace
}  // namespace Korvane
