/*
 * Checks the registry that hands out icons, sounds and models for tier badges, power cores,
 * modules and weapons. MakeRegistry fills the slots of a new UnitItemDB but does not register it;
 * a test calls Init for that, and the static lookups then answer from the registry that registered
 * last. Icons and clips are compared by pointer and models by name, so a mix-up between two slots
 * shows. A lookup with no live registry, or with a value outside the tables, gives null or an
 * empty model.
 */
#include "core/UnitItemDB.h"

#include "core/CrewTestSprites.h"
#include "support/KorvaneTest.h"

#include "platform/Object.h"
#include "platform/audio/AudioClip.h"

#include <string>
#include <vector>

using namespace Korvane;

namespace {

class UnitItemDBTest : public KorvaneTest {
protected:
    // A registry with a distinct asset in every slot; models are told apart by name.
    UnitItemDB& MakeRegistry() {
        UnitItemDB& db = engine::Object::Create("UnitItemDB").AddComponent<UnitItemDB>();
        // Looping over pointers to the members gives each slot a sprite of its own. If two slots
        // shared one, a lookup that picked the wrong slot would still pass.
        for (auto* s : {&db.level1,          &db.level2,
                        &db.level3,          &db.power0,
                        &db.power1,          &db.power2,
                        &db.power3,          &db.Hull,
                        &db.Shield,          &db.Attack,
                        &db.Defend,          &db.Critical,
                        &db.Damage,          &db.AimCorrection,
                        &db.AmmoRack,        &db.ReactiveDefense,
                        &db.EmergencyRepair, &db.PowerSurge,
                        &db.SpeedBoost,      &db.IonizedRound,
                        &db.ArpRound,        &db.EmpRound,
                        &db.HighVRound,      &db.DamageControl,
                        &db.Compensator,     &db.AutoTrigger,
                        &db.AutoLoader,      &db.AutoCannonIcon,
                        &db.RailGunIcon,     &db.ScatterCannonIcon,
                        &db.LaserIcon,       &db.PulseLaserIcon,
                        &db.EMBlasterIcon,   &db.MissileIcon,
                        &db.ArtilleryIcon,   &db.IonBlasterIcon})
            *s = FakeSprite();
        // The clips share one name and hold a single silent sample; what tells them apart is that
        // each is a separate object, as the tests compare pointers.
        for (auto* c :
             {&db.AutoCannonShootAudio, &db.RailGunShootAudio, &db.ScatterCannonShootAudio,
              &db.LaserShootAudio, &db.PulseLaserShootAudio, &db.EMBlasterShootAudio,
              &db.MissileShootAudio, &db.ArtilleryShootAudio, &db.IonBlasterShootAudio,
              &db.AutoCannonHitAudio, &db.RailGunHitAudio, &db.ScatterCannonHitAudio,
              &db.LaserHitAudio, &db.PulseLaserHitAudio, &db.EMBlasterHitAudio, &db.MissileHitAudio,
              &db.ArtilleryHitAudio, &db.IonBlasterHitAudio})
            *c = engine::AudioClip::FromSamples("clip", {0.0f}, 1, 44100);
        // Models are held as Blueprint values and not through shared pointers, so a lookup's
        // result is recognised by its name. The name ends in the tier digit, which the weapon test
        // rebuilds from family and tier.
        const std::vector<std::pair<engine::Blueprint*, std::string>> models = {
            {&db.autoCannon1, "autoCannon1"},
            {&db.autoCannon2, "autoCannon2"},
            {&db.autoCannon3, "autoCannon3"},
            {&db.gaussCannon1, "gaussCannon1"},
            {&db.gaussCannon2, "gaussCannon2"},
            {&db.gaussCannon3, "gaussCannon3"},
            {&db.scatterCannon1, "scatterCannon1"},
            {&db.scatterCannon2, "scatterCannon2"},
            {&db.scatterCannon3, "scatterCannon3"},
            {&db.laser1, "laser1"},
            {&db.laser2, "laser2"},
            {&db.laser3, "laser3"},
            {&db.pulseLaser1, "pulseLaser1"},
            {&db.pulseLaser2, "pulseLaser2"},
            {&db.pulseLaser3, "pulseLaser3"},
            {&db.emBlaster1, "emBlaster1"},
            {&db.emBlaster2, "emBlaster2"},
            {&db.emBlaster3, "emBlaster3"},
            {&db.missile1, "missile1"},
            {&db.missile2, "missile2"},
            {&db.missile3, "missile3"},
            {&db.artillery1, "artillery1"},
            {&db.artillery2, "artillery2"},
            {&db.artillery3, "artillery3"},
            {&db.ionBlaster1, "ionBlaster1"},
            {&db.ionBlaster2, "ionBlaster2"},
            {&db.ionBlaster3, "ionBlaster3"},
        };
        // The builder does nothing, as the tests read a model's name or whether it is set and do
        // not instantiate it.
        for (const auto& [model, name] : models) *model = {name, [](engine::Object&) {}};
        return db;
    }
};

}  // namespace

TEST_F(UnitItemDBTest, EveryLookupIsNoneBeforeARegistryRegisters) {
    MakeRegistry();  // present in the scene but not registered
    // GetIcon is overloaded: a plain int asks for a tier badge, a module type for a module icon
    // and a weapon type for a weapon icon, so each of the three is tried.
    EXPECT_EQ(UnitItemDB::GetIcon(1), nullptr);
    EXPECT_EQ(UnitItemDB::GetPowerCore(0), nullptr);
    EXPECT_EQ(UnitItemDB::GetIcon(Attack1), nullptr);
    EXPECT_EQ(UnitItemDB::GetIcon(Laser1), nullptr);
    EXPECT_FALSE(UnitItemDB::GetModelTemplate(Laser1));
    EXPECT_EQ(UnitItemDB::GetWeaponShootSound(Laser1), nullptr);
    EXPECT_EQ(UnitItemDB::GetWeaponHitSound(Laser1), nullptr);
}

TEST_F(UnitItemDBTest, LookupsOutsideTheTablesGiveNone) {
    MakeRegistry().Init();
    // Badges exist for 1 to 3 and power cores for 0 to 3; the values tried are the nearest ones
    // outside each range. Module types end at 47 in the same way.
    EXPECT_EQ(UnitItemDB::GetIcon(0), nullptr);
    EXPECT_EQ(UnitItemDB::GetIcon(4), nullptr);
    EXPECT_EQ(UnitItemDB::GetPowerCore(-1), nullptr);
    EXPECT_EQ(UnitItemDB::GetPowerCore(4), nullptr);
    EXPECT_EQ(UnitItemDB::GetIcon(static_cast<_UnitModuleType>(48)), nullptr);
    EXPECT_EQ(UnitItemDB::GetIcon(static_cast<_UnitModuleType>(-1)), nullptr);
    // Nine weapon families in three tiers take up 0 to 26, which makes 27 the first value past the
    // end.
    for (const auto type : {static_cast<_UnitWeaponType>(27), static_cast<_UnitWeaponType>(-1)}) {
        EXPECT_EQ(UnitItemDB::GetIcon(type), nullptr);
        EXPECT_FALSE(UnitItemDB::GetModelTemplate(type));
        EXPECT_EQ(UnitItemDB::GetWeaponShootSound(type), nullptr);
        EXPECT_EQ(UnitItemDB::GetWeaponHitSound(type), nullptr);
    }
}

TEST_F(UnitItemDBTest, TierBadgesAndPowerCores) {
    UnitItemDB& db = MakeRegistry();
    db.Init();
    // Badge numbers start at 1 while power core numbers start at 0, so 1 means the first badge but
    // would mean the second core.
    EXPECT_EQ(UnitItemDB::GetIcon(1), db.level1);
    EXPECT_EQ(UnitItemDB::GetIcon(2), db.level2);
    EXPECT_EQ(UnitItemDB::GetIcon(3), db.level3);
    EXPECT_EQ(UnitItemDB::GetPowerCore(0), db.power0);
    EXPECT_EQ(UnitItemDB::GetPowerCore(3), db.power3);
}

TEST_F(UnitItemDBTest, ModuleTiersShareTheirFamilyIcon) {
    UnitItemDB& db = MakeRegistry();
    db.Init();
    // Each row pairs a family's type numbers with the address of its slot. Families differ in size
    // (HighVRound has one type, AmmoRack two, Attack three), so the family cannot be worked out by
    // dividing the type number.
    const std::vector<std::pair<std::vector<int>, std::shared_ptr<engine::Sprite>*>> families = {
        {{0, 1, 2}, &db.Attack},
        {{3, 4, 5}, &db.Defend},
        {{6, 7, 8}, &db.Hull},
        {{9, 10, 11}, &db.Damage},
        {{12, 13, 14}, &db.Shield},
        {{15, 16, 17}, &db.Critical},
        {{18, 19}, &db.AimCorrection},
        {{20, 21}, &db.AmmoRack},
        {{22, 23, 24}, &db.ReactiveDefense},
        {{25, 26, 27}, &db.EmergencyRepair},
        {{28, 29}, &db.PowerSurge},
        {{30, 31}, &db.SpeedBoost},
        {{32, 33}, &db.IonizedRound},
        {{34, 35}, &db.ArpRound},
        {{36, 37}, &db.EmpRound},
        {{38}, &db.HighVRound},
        {{39, 40}, &db.DamageControl},
        {{41, 42}, &db.Compensator},
        {{43, 44}, &db.AutoTrigger},
        {{45, 46, 47}, &db.AutoLoader},
    };
    int covered = 0;
    for (const auto& [types, icon] : families)
        for (int type : types) {
            EXPECT_EQ(UnitItemDB::GetIcon(static_cast<_UnitModuleType>(type)), *icon) << type;
            ++covered;
        }
    // Guards the table itself: a type left out of its row would otherwise go untested without
    // notice.
    EXPECT_EQ(covered, 48);
}

TEST_F(UnitItemDBTest, WeaponFamiliesShareIconAndSoundsButNotModels) {
    UnitItemDB& db = MakeRegistry();
    db.Init();
    struct Family {
        int first;
        std::shared_ptr<engine::Sprite>* icon;
        std::shared_ptr<engine::AudioClip>* shoot;
        std::shared_ptr<engine::AudioClip>* hit;
        std::string model;
    };
    const std::vector<Family> families = {
        {0, &db.LaserIcon, &db.LaserShootAudio, &db.LaserHitAudio, "laser"},
        {1, &db.PulseLaserIcon, &db.PulseLaserShootAudio, &db.PulseLaserHitAudio, "pulseLaser"},
        {2, &db.EMBlasterIcon, &db.EMBlasterShootAudio, &db.EMBlasterHitAudio, "emBlaster"},
        {3, &db.AutoCannonIcon, &db.AutoCannonShootAudio, &db.AutoCannonHitAudio, "autoCannon"},
        {4, &db.RailGunIcon, &db.RailGunShootAudio, &db.RailGunHitAudio, "gaussCannon"},
        {5, &db.ScatterCannonIcon, &db.ScatterCannonShootAudio, &db.ScatterCannonHitAudio,
         "scatterCannon"},
        {6, &db.MissileIcon, &db.MissileShootAudio, &db.MissileHitAudio, "missile"},
        {7, &db.ArtilleryIcon, &db.ArtilleryShootAudio, &db.ArtilleryHitAudio, "artillery"},
        {8, &db.IonBlasterIcon, &db.IonBlasterShootAudio, &db.IonBlasterHitAudio, "ionBlaster"},
    };
    for (const Family& f : families)
        for (int tier = 1; tier <= 3; ++tier) {
            // Tiers are blocks of nine families: scatterCannon is 5 in tier 1, 5 + 9 = 14 in tier
            // 2 and 5 + 18 = 23 in tier 3.
            const auto type = static_cast<_UnitWeaponType>(f.first + 9 * (tier - 1));
            EXPECT_EQ(UnitItemDB::GetIcon(type), *f.icon) << type;
            EXPECT_EQ(UnitItemDB::GetWeaponShootSound(type), *f.shoot) << type;
            EXPECT_EQ(UnitItemDB::GetWeaponHitSound(type), *f.hit) << type;
            // The rail gun family's models carry the name gaussCannon, so family 4 in tier 2 is
            // expected to give gaussCannon2.
            EXPECT_EQ(UnitItemDB::GetModelTemplate(type).name, f.model + std::to_string(tier));
        }
}

TEST_F(UnitItemDBTest, LaterRegistrationReplacesAndADestroyedRegistryCountsAsNone) {
    UnitItemDB& first = MakeRegistry();
    UnitItemDB& second = MakeRegistry();
    first.Init();
    second.Init();
    EXPECT_EQ(UnitItemDB::GetIcon(1), second.level1);
    // DestroyNow takes effect at once, so second may not be used after it. The first registry
    // still exists, but the lookup does not fall back to it.
    engine::Object::DestroyNow(&second.GetObject());
    EXPECT_EQ(UnitItemDB::GetIcon(1), nullptr);
}
