/*
 * Checks how the ability and effect registries answer lookups, and what copies of effects and
 * stock abilities keep. The fixture puts one AbilityEffectDB into the scene and fills some of its
 * blueprint fields; the static getters find that component without being handed it, so a test that
 * destroys it sees them answer with nothing. Answers are judged by the blueprint's name and by the
 * warnings counted in the log. The clone and copy tests work on plain Effect and UnitAbility
 * values instead.
 */
#include "support/KorvaneTest.h"

#include "tactics/units/Ability.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/Effect.h"
#include "tactics/units/EffectDB.h"

#include "core/CrewTestSprites.h"
#include "platform/Object.h"

namespace Korvane {
namespace {

// The builder does nothing because no test here instantiates a blueprint; the name alone tells
// which field an answer came from.
engine::Blueprint Named(const std::string& name) {
    return {name, [](engine::Object&) {}};
}

class EffectRegistryTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        db = &engine::Object::Create("AbilityEffectDB").AddComponent<AbilityEffectDB>();
        db->TestEffect = Named("TestEffect");
        db->Reload = Named("Reload");
        db->EMPCharge = Named("EMPCharge");
        db->EMPChargeHit = Named("EMPChargeHit");
        db->ShockwaveHit = Named("ShockwaveHit");
        // This field is filled, yet the table below expects nothing for the hit of
        // IncendiaryRound, so that row cannot be explained by an unset field.
        db->IncendiaryRoundHit = Named("IncendiaryRoundHit");
        db->SO_ClusterBomb = Named("SO_ClusterBomb");
    }
    AbilityEffectDB* db = nullptr;
};

TEST_F(EffectRegistryTest, LookupsAnswerTheirFieldTheStandInWithAWarningOrNothing) {
    struct Case {
        const char* what;
        engine::Blueprint answer;
        const char* name;  // "" for none
        const char* warning;
    } cases[] = {
        {"hit AimShot", AbilityEffectDB::GetHitEffObj(AimShot), "", ""},
        {"hit IncendiaryRound", AbilityEffectDB::GetHitEffObj(IncendiaryRound), "", ""},
        {"hit Reload", AbilityEffectDB::GetHitEffObj(Reload), "TestEffect",
         "Ability (Reload) has no hit effect obj, return a the test dummy object instead"},
        {"hit Shockwave", AbilityEffectDB::GetHitEffObj(Shockwave), "ShockwaveHit", ""},
        {"hit SelfDestruct", AbilityEffectDB::GetHitEffObj(SelfDestruct), "EMPChargeHit", ""},
        {"eff SelfDestruct", AbilityEffectDB::GetEffObj(SelfDestruct), "EMPCharge", ""},
        {"eff ForceEngage", AbilityEffectDB::GetEffObj(ForceEngage), "TestEffect",
         "Ability (ForceEngage) has no effect obj, return a the test dummy object instead"},
        {"eff Bulwark (empty field)", AbilityEffectDB::GetEffObj(Bulwark), "TestEffect",
         "Ability (Bulwark) has no effect obj"},
        {"so ClusterBomb", AbilityEffectDB::GetAbilitySO(ClusterBomb), "SO_ClusterBomb", ""},
        {"so IonBomb (empty field)", AbilityEffectDB::GetAbilitySO(IonBomb), "", ""},
        {"so ChargeShot", AbilityEffectDB::GetAbilitySO(ChargeShot), "",
         "Trying to get custom shootobject for ability with unspecified so"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer.name, c.name) << c.what;
        EXPECT_EQ(static_cast<bool>(c.answer), *c.name != '\0') << c.what;
        if (*c.warning) {
            // Warnings are matched by part of their text: the Bulwark row gives only the beginning
            // of its message. The count of 1 also rules out a lookup that warns twice.
            EXPECT_EQ(CountLog(engine::LogLevel::Warning, c.warning), 1) << c.what;
        }
    }
    // Only the four warned lookups wrote anything.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, ""), 4);
}

TEST_F(EffectRegistryTest, WithoutARegistryEveryLookupAnswersNothingSilently) {
    // The getters are static and still callable once the component is gone. db must not be used
    // after this line.
    engine::Object::DestroyNow(&db->GetObject());
    EXPECT_FALSE(AbilityEffectDB::GetEffObj(Reload));
    EXPECT_FALSE(AbilityEffectDB::GetHitEffObj(Reload));
    EXPECT_FALSE(AbilityEffectDB::GetAbilitySO(ChargeShot));
    // No EffectDB was created in this test, so these two calls cover the second registry's missing
    // case as well.
    EXPECT_FALSE(EffectDB::GetStunEff());
    EXPECT_EQ(EffectDB::GetIcon(_EffIcon::Stun), nullptr);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, ""), 0);
}

TEST_F(EffectRegistryTest, EffectDBHandsOutTheIconAndObjectOfEachKind) {
    auto& e = engine::Object::Create("EffectDB").AddComponent<EffectDB>();
    e.DefendUpIcon = FakeSprite();
    e.StunIcon = FakeSprite();
    e.Stun = Named("Stunned");
    e.Dot = Named("Burning");
    EXPECT_EQ(EffectDB::GetIcon(_EffIcon::DefendU), e.DefendUpIcon);
    EXPECT_EQ(EffectDB::GetIcon(_EffIcon::Stun), e.StunIcon);
    EXPECT_EQ(EffectDB::GetStunEff().name, "Stunned");
    EXPECT_EQ(EffectDB::GetDotEff().name, "Burning");
}

TEST_F(EffectRegistryTest, AnEffectCloneKeepsIconAndTextTakesTheNewNameAndNothingElse) {
    Effect src;
    src.icon = FakeSprite();
    src.name = "Burning";
    src.desp = "Loses hull every turn.";
    // Each of these fields gets a value other than the one expected after cloning, so a field
    // copied by mistake would show.
    src.duration = 3;
    src.HPPerTurn = -2.0f;
    src.stun = true;
    src.damageType = 2;
    const Effect named = src.Clone("Scorched");
    EXPECT_EQ(named.icon, src.icon);
    EXPECT_EQ(named.desp, src.desp);
    EXPECT_EQ(named.name, "Scorched");
    EXPECT_EQ(named.duration, -1);
    EXPECT_FLOAT_EQ(named.HPPerTurn, 0.0f);
    EXPECT_FALSE(named.stun);
    EXPECT_EQ(named.damageType, 0);
    // An empty name is no rename: the clone falls back to the name of its source.
    EXPECT_EQ(src.Clone("").name, "Burning");
}

TEST_F(EffectRegistryTest, AStockAbilityCopyTakesTheSettingsButNoIdentity) {
    UnitAbility src;
    src.ID = 7;
    src.name = "Barrage";
    src.cooldown = 3;
    src.range = 4;
    src.cooldownCounter.duration = 2;
    src.effect = std::make_shared<Effect>();
    src.effect->name = "Shaken";
    src.effect->HPPerTurn = -1.0f;
    src.factionAbility = true;
    const UnitAbility copy(src);
    EXPECT_EQ(copy.ID, 0);
    EXPECT_EQ(copy.name, "Barrage");
    EXPECT_EQ(copy.cooldown, 3);
    EXPECT_EQ(copy.range, 4);
    EXPECT_EQ(copy.cooldownCounter.duration, 0);
    EXPECT_FALSE(copy.factionAbility);
    ASSERT_NE(copy.effect, nullptr);
    // The pointers must differ, so the copy owns its own Effect and changing it leaves the
    // source's alone. The HPPerTurn of -1 is expected back as 0, just as with Effect::Clone.
    EXPECT_NE(copy.effect, src.effect);
    EXPECT_EQ(copy.effect->name, "Shaken");
    EXPECT_FLOAT_EQ(copy.effect->HPPerTurn, 0.0f);
    EXPECT_TRUE(FactionAbility().factionAbility);
}

}  // namespace
}  // namespace Korvane
