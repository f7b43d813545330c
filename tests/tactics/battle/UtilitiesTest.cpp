// Angle helpers, the shoot-object table, the carry-over data and the settings asset lookup.
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/DVData.h"
#include "tactics/battle/SettingDB.h"
#include "tactics/battle/Utilities.h"

#include "platform/Object.h"
#include "platform/Resources.h"
#include "support/KorvaneTest.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

class BattleHelpersTest : public KorvaneTest {};

TEST_F(BattleHelpersTest, DirectionsGiveTheirAngles) {
    const struct {
        glm::vec2 dir;
        float angle;
    } cases[] = {{{1, 0}, 0},    {{0, 1}, 90},    {{-1, 0}, 180},
                 {{0, -1}, 270}, {{-1, -1}, 225}, {{1, -1}, 315}};
    for (const auto& c : cases)
        EXPECT_NEAR(Utilities::Vector2ToAngle(c.dir), c.angle, 1e-3f) << c.dir.x << "," << c.dir.y;
}

TEST_F(BattleHelpersTest, AnglesRoundToTheirSectorCentres) {
    const struct {
        float angle, to60, to90;
    } cases[] = {{300.0f, 330.0f, 270.0f}, {299.9f, 270.0f, 270.0f}, {315.0f, 330.0f, 0.0f},
                 {0.0f, 30.0f, 0.0f},      {44.9f, 30.0f, 0.0f},     {45.0f, 30.0f, 90.0f},
                 {-10.0f, 330.0f, 0.0f},   {134.9f, 150.0f, 90.0f},  {224.9f, 210.0f, 180.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::RoundAngleTo60(c.angle), c.to60) << c.angle;
        EXPECT_EQ(Utilities::RoundAngleTo90(c.angle), c.to90) << c.angle;
    }
    EXPECT_EQ(Utilities::VectorToAngle60({-1, -1}), 210.0f);
    EXPECT_EQ(Utilities::VectorToAngle90({0, -1}), 270.0f);
}

TEST_F(BattleHelpersTest, LayersAndScalesFollowTheTree) {
    engine::Object& root = engine::Object::Create("Root");
    engine::Object& child = engine::Object::Create("Child", &root.GetTransform());
    engine::Object& leaf = engine::Object::Create("Leaf", &child.GetTransform());
    root.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalScale({1, 3, 1});
    leaf.GetTransform().SetLocalScale({0.5f, 1, 1});
    Utilities::SetLayerRecursively(root, 29);
    EXPECT_EQ(leaf.Layer(), 29);
    EXPECT_EQ(child.Layer(), 29);
    EXPECT_EQ(Utilities::GetWorldScale(leaf.GetTransform()), glm::vec3(1, 6, 2));
}

TEST_F(BattleHelpersTest, EveryTierOfAFamilySharesItsShootObject) {
    auto& db = engine::Object::Create("Registry").AddComponent<BattleObjectDB>();
    const auto named = [](const char* n) { return engine::Blueprint{n, [](engine::Object&) {}}; };
    db.soPlaceHolder = named("PlaceHolder");
    db.soLaser = named("Laser");
    db.soPulseLaser = named("PulseLaser");
    db.soEMBlaster = named("EMBlaster");
    db.soAutoCannon = named("AutoCannon");
    db.soGaussCannon = named("Gauss");
    db.soScatterCannon = named("Scatter");
    db.soMissile = named("Missile");
    db.soParticleCannon = named("Particle");
    db.soPlasmaCannon = named("Plasma");
    const struct {
        int type;
        std::string name;
    } cases[] = {{26, "Plasma"}, {27, "PlaceHolder"}, {11, "EMBlaster"},   {0, "Laser"},
                 {18, "Laser"},  {13, "Gauss"},       {-1, "PlaceHolder"}, {23, "Scatter"}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleObjectDB::GetShootObject(c.type).name, c.name) << c.type;
    // The EM blaster's lookup is logged each time, once per call.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "EMblaster so is using pulse laser so"), 1);
}

TEST_F(BattleHelpersTest, EndDataPadsTheOuterListAndDropsGoneUnits) {
    DVData::SetEndData(3, {DVDataUnit{}});  // a record whose unit is gone
    ASSERT_EQ(DVData::factionEndList.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(DVData::GetEndData(i)->empty()) << i;
    EXPECT_EQ(DVData::GetEndData(4), nullptr);
    EXPECT_EQ(DVData::GetEndData(-1), nullptr);
    EXPECT_TRUE(DVData::BattleEndDataExist());
    DVData::SetEndData(-2, {});
    EXPECT_EQ(DVData::factionEndList.size(), 4u);
    DVData::ClearEndData();
    EXPECT_FALSE(DVData::BattleEndDataExist());
}

TEST_F(BattleHelpersTest, TheSettingsAssetIsFoundByItsPath) {
    EXPECT_EQ(SettingDB::LoadDB(), nullptr);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "no object"), 1);
    auto asset = std::make_shared<SettingDB>();
    engine::Resources::RegisterAsset(SettingDB::kPath, asset);
    EXPECT_EQ(SettingDB::LoadDB(), asset);
}

}  // namespace
}  // namespace Korvane
