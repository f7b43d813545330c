// Angle helpers, the shoot-object table, the carry-over data and the settings asset lookup.
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/DVData.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/SettingDB.h"
#include "tactics/battle/Utilities.h"

#include "platform/Object.h"
#include "platform/Resources.h"
#include "support/KorvaneTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
namespace {

// Checks the battle helpers through their static calls and through the components that back them.
// The angle and tree helpers are called on plain values and objects, while the shoot-object lookup
// needs a BattleObjectDB component made and filled beforehand. End data sits in one static list
// that its test fills, reads and clears again. The settings asset is found through the resource
// registry, so it has to be registered before a GameControl is added, because the controller takes
// its rules over while it is being added.
class BattleHelpersTest : public KorvaneTest {};

// Angles run counterclockwise from +X and stay in 0 to 360, so (0, -1) gives 270 and not -90. The
// input need not have unit length: (-1, -1) gives 225.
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
    // The vector forms go through the angle first: (-1, -1) is 225, which lies in the sector from
    // 180 to 240 with its centre at 210.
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
    // Set on the root alone, the layer has to reach the grandchild as well as the child.
    Utilities::SetLayerRecursively(root, 29);
    EXPECT_EQ(leaf.Layer(), 29);
    EXPECT_EQ(child.Layer(), 29);
    // World scale is the product along the parent chain, axis by axis: x is 2 * 1 * 0.5, y is 2 *
    // 3 * 1 and z is 2 * 1 * 1.
    EXPECT_EQ(Utilities::GetWorldScale(leaf.GetTransform()), glm::vec3(1, 6, 2));
}

TEST_F(BattleHelpersTest, EveryTierOfAFamilySharesItsShootObject) {
    auto& db = engine::Object::Create("Registry").AddComponent<BattleObjectDB>();
    // The builder does nothing, since the lookup is judged by the blueprint's name alone; each
    // field gets a different name so that a mix-up shows.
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
    // Types 0 and 18 share one object, while -1 and 27 fall back to the placeholder.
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
    // Writing index 3 to an empty list grows it to four entries; entry 3 ends up empty too because
    // its only record is dropped.
    DVData::SetEndData(3, {DVDataUnit{}});  // a record whose unit is gone
    ASSERT_EQ(DVData::factionEndList.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(DVData::GetEndData(i)->empty()) << i;
    // One past the end and negative indices give null, unlike a padded entry, which gives a
    // pointer to an empty list.
    EXPECT_EQ(DVData::GetEndData(4), nullptr);
    EXPECT_EQ(DVData::GetEndData(-1), nullptr);
    // Data counts as existing once the outer list has entries, even though each of them is empty
    // here.
    EXPECT_TRUE(DVData::BattleEndDataExist());
    // A negative index is ignored and leaves the list's size alone.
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
    // Shared pointers compare by address, so the lookup must hand back the registered asset itself
    // and not a copy.
    EXPECT_EQ(SettingDB::LoadDB(), asset);
}

// A new asset starts from the controller's rules but for its flanking bonus; a controller
// made while the asset is registered takes every rule from it and keeps its own other values.
TEST_F(BattleHelpersTest, TheControllerTakesEveryRuleOfTheSettingsAsset) {
    const BattleRules controllerDefaults;
    const SettingDB fresh;
    EXPECT_FLOAT_EQ(fresh.flankingBonus, 1.5f);
    EXPECT_FLOAT_EQ(controllerDefaults.flankingBonus, 0.5f);
    EXPECT_EQ(fresh.enableManualUnitDeployment, controllerDefaults.enableManualUnitDeployment);
    EXPECT_FLOAT_EQ(fresh.peekFactor, controllerDefaults.peekFactor);

    auto asset = std::make_shared<SettingDB>();
    asset->enableManualUnitDeployment = false;
    asset->enableActionAfterAttack = true;
    asset->enableCounter = true;
    asset->counterAPMultiplier = 2.0f;
    asset->counterDamageMultiplier = 3.0f;
    asset->restoreUnitAPOnTurn = false;
    asset->useAPForMove = false;
    asset->useAPForAttack = false;
    asset->attackThroughObstacle = true;
    asset->enableFogOfWar = true;
    asset->peekFactor = 0.1f;
    asset->enableCover = true;
    asset->exposedCritBonus = 0.9f;
    asset->fullCoverBonus = 0.8f;
    asset->halfCoverBonus = 0.7f;
    asset->enableFlanking = true;
    asset->flankingAngle = 90.0f;
    // Not taken over.
    asset->overwatchHitPenalty = 0.9f;
    asset->effectiveCoverAngle = 10;
    asset->enableActionCam = true;
    engine::Resources::RegisterAsset(SettingDB::kPath, asset);

    // The rules are read straight after this call with no frame run in between, so the takeover
    // must happen within it.
    GameControl& control = engine::Object::Create("Battle").AddComponent<GameControl>();
    EXPECT_FALSE(control.enableManualUnitDeployment);
    EXPECT_TRUE(control.enableActionAfterAttack);
    EXPECT_TRUE(control.enableCounter);
    EXPECT_FLOAT_EQ(control.counterAPMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(control.counterDamageMultiplier, 3.0f);
    EXPECT_FALSE(control.restoreUnitAPOnTurn);
    EXPECT_FALSE(control.useAPForMove);
    EXPECT_FALSE(control.useAPForAttack);
    EXPECT_TRUE(control.attackThroughObstacle);
    EXPECT_TRUE(control.enableFogOfWar);
    EXPECT_FLOAT_EQ(control.peekFactor, 0.1f);
    EXPECT_TRUE(control.enableCover);
    EXPECT_FLOAT_EQ(control.exposedCritBonus, 0.9f);
    EXPECT_FLOAT_EQ(control.fullCoverBonus, 0.8f);
    EXPECT_FLOAT_EQ(control.halfCoverBonus, 0.7f);
    EXPECT_TRUE(control.enableFlanking);
    EXPECT_FLOAT_EQ(control.flankingAngle, 90.0f);
    // Never set on the asset above, so 1.5 is the asset's own default replacing the controller's
    // 0.5.
    EXPECT_FLOAT_EQ(control.flankingBonus, 1.5f);
    // The asset holds 0.9, 10 and true for these three, so the controller's own values show that
    // they were not copied.
    EXPECT_FLOAT_EQ(control.overwatchHitPenalty, 0.2f);
    EXPECT_EQ(control.effectiveCoverAngle, 45);
    EXPECT_FALSE(control.enableActionCam);
}

}  // namespace
}  // namespace Korvane
