/*
 * Checks how an ability type number turns into an icon. Each test fills every sprite field of a
 * registry component with a distinct handle, registers it with Init, and compares what the static
 * GetIcon returns with those fields by identity. Types 0 to 39 must lead to real icons, numbers
 * outside that range fall back to Default with a warning, and a lookup gives null before a
 * registry is registered and after its object is destroyed.
 */
#include "core/AbilityDB.h"

#include "core/CrewTestSprites.h"
#include "support/KorvaneTest.h"

#include "platform/Object.h"

#include <vector>

using namespace Korvane;

namespace {

class AbilityDBTest : public KorvaneTest {
protected:
    using SpriteSlot = std::shared_ptr<engine::Sprite> AbilityDB::*;

    // Every field in declared order.
    static const std::vector<SpriteSlot>& Fields() {
        using A = AbilityDB;
        // The order carries meaning: index 0 is Default and index 41 is AllIn, where the fields
        // that no type returns begin. A field inserted ahead of AllIn shifts that boundary, so the
        // loop starting at 41 must move with it.
        static const std::vector<SpriteSlot> fields = {
            &A::Default,         &A::Reload,      &A::Overwatch,      &A::ForceEngage,
            &A::AuxShield,       &A::Bulwark,     &A::Shockwave,      &A::TargetTag,
            &A::ChargeShot,      &A::DamageBoost, &A::DrawFire,       &A::HackProtocol,
            &A::AidProtocol,     &A::HackDefend,  &A::HackWeapon,     &A::SuppressionField,
            &A::SystemReboot,    &A::ShieldUp,    &A::RechargeShield, &A::StasisField,
            &A::Overdrive,       &A::LongShot,    &A::CripplingShot,  &A::CryogenBomb,
            &A::IonBomb,         &A::IonizedShot, &A::StickyBot,      &A::OverloadShield,
            &A::EMRound,         &A::RapidFire,   &A::AimShot,        &A::ScatterShot,
            &A::IncendiaryRound, &A::ClusterBomb, &A::SystemShock,    &A::ChainShot,
            &A::FocusFire,       &A::DroneRepair, &A::EMPCharge,      &A::SpawnDrone,
            &A::SignalLink,      &A::AllIn,       &A::RemoteReboot,   &A::Repair,
            &A::HomingBeam,      &A::ScatterBomb, &A::FieldRepair,    &A::RepairBot,
            &A::StasisBomb,      &A::SwarmBot,    &A::Distrupt,       &A::Suppression,
        };
        return fields;
    }

    // Fills the fields but leaves registration to the caller, who runs Init before the first
    // lookup.
    AbilityDB& MakeRegistry() {
        AbilityDB& db = engine::Object::Create("AbilityDB").AddComponent<AbilityDB>();
        for (SpriteSlot field : Fields()) db.*field = FakeSprite();
        return db;
    }
};

}  // namespace

TEST_F(AbilityDBTest, EachTypeGivesTheFieldOfItsName) {
    AbilityDB& db = MakeRegistry();
    db.Init();
    using A = AbilityDB;
    // Type number and field; the field list is not in type order.
    const std::vector<std::pair<int, SpriteSlot>> cases = {
        {0, &A::Reload},      {1, &A::Overwatch},     {3, &A::AuxShield},    {10, &A::HackDefend},
        {11, &A::HackWeapon}, {12, &A::HackProtocol}, {13, &A::AidProtocol}, {27, &A::EMRound},
        {29, &A::AimShot},    {30, &A::ScatterShot},  {36, &A::DroneRepair}, {37, &A::EMPCharge},
        {38, &A::SpawnDrone}, {39, &A::SignalLink},
    };
    // Position in Fields() would give wrong answers here: type 10 is HackDefend, which sits at
    // index 13, while type 12 is HackProtocol at index 11.
    for (const auto& [type, field] : cases) EXPECT_EQ(AbilityDB::GetIcon(type), db.*field) << type;
}

TEST_F(AbilityDBTest, TheUnusedFieldsAreNeverReturned) {
    AbilityDB& db = MakeRegistry();
    db.Init();
    const auto& fields = Fields();
    for (int type = 0; type < 40; ++type) {
        const auto icon = AbilityDB::GetIcon(type);
        EXPECT_NE(icon, db.Default) << type;
        // Indices 41 to 51 are the eleven fields from AllIn to Suppression.
        for (std::size_t i = 41; i < fields.size(); ++i) EXPECT_NE(icon, db.*fields[i]) << type;
    }
}

TEST_F(AbilityDBTest, OutOfRangeGivesDefaultWithAWarning) {
    AbilityDB& db = MakeRegistry();
    db.Init();
    // 40 is the first number past the last type and -1 the nearest below the first, so both edges
    // of the range are pinned.
    EXPECT_EQ(AbilityDB::GetIcon(40), db.Default);
    EXPECT_EQ(AbilityDB::GetIcon(-1), db.Default);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Ability has no icon  40"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Ability has no icon  -1"), 1);
}

TEST_F(AbilityDBTest, NoneWithoutARegistry) {
    // Default belongs to the registry, so without one even the out-of-range number 40 gives null
    // instead of the fallback.
    EXPECT_EQ(AbilityDB::GetIcon(3), nullptr);
    EXPECT_EQ(AbilityDB::GetIcon(40), nullptr);
    AbilityDB& db = MakeRegistry();
    db.Init();
    // The component dies with its object, so db must not be touched after this line; the last
    // check goes through the static lookup alone.
    engine::Object::DestroyNow(&db.GetObject());
    EXPECT_EQ(AbilityDB::GetIcon(3), nullptr);
}
