/*
 * Ticks effect records to check when they report their end, then reads records back from stored
 * settings and from a save container to check which values come through. The tick tests work on
 * copies through TicksToExpire, while the battle test puts a stun on placed units and drives it
 * through EffectTracker. The load tests write keys under one prefix, call KVEffect::Load with that
 * prefix and inspect the record. The writes have to come before the load, and the EffectDB made in
 * SetUp has to exist by then for an icon to be found.
 */
#include "tactics/units/KVEffect.h"

#include "save/KVSaveData.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/EffectTracker.h"
#include "tactics/units/KVAbilityManager.h"

#include "core/CrewTestSprites.h"
#include "tactics/units/UnitFixture.h"

#include "platform/Settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Korvane::units_test {
namespace {

using KVEffectTest = UnitFixture;

// Ticks until the effect reports its end; 0 when it has not ended after `limit` ticks.
int TicksToExpire(KVEffect eff, int limit) {
    // The effect is taken by value, so the caller's record is not spent by the count and can be
    // ticked again from its starting values.
    for (int tick = 1; tick <= limit; ++tick)
        if (eff.Iterate()) return tick;
    return 0;
}

TEST_F(KVEffectTest, ADurationStepTakesTwoTicks) {
    struct Case {
        int duration, expiresAt;
    };
    // The change comes between 79 and 80: 79 ends at tick 158, while 80 and 99 are still running
    // after 1000 ticks. A finite 80 would have ended at tick 160, well inside the limit.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{79, 158}, Case{80, 0}, Case{99, 0}}) {
        const KVEffect eff("e", "d", _EffIcon::Stun, c.duration, true);
        EXPECT_EQ(TicksToExpire(eff, 1000), c.expiresAt) << c.duration;
    }
    // Not expiring also means not being used up. Ten ticks would take five steps off a finite
    // duration, yet this one still reads 80.
    KVEffect lasting("e", "d", _EffIcon::Stun, 80, true);
    for (int i = 0; i < 10; ++i) lasting.Iterate();
    EXPECT_EQ(lasting.turnCounter, 2);
    EXPECT_EQ(lasting.duration, 80);
    // A record made without arguments starts with no ticks left in its first step.
    EXPECT_EQ(TicksToExpire(KVEffect(), 10), 1);
}

TEST_F(KVEffectTest, CountersAndDurationsAtTheEndsOfTheirRangeNeverWrap) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t duration, counter;
        int expiresAt;  // 0: still running after 20 ticks
    };
    // The step's counter has to run out before the duration decides anything. With kMin and 2 the
    // effect lasts two ticks on its counter alone, while with 0 and 0 it ends on the first. With 2
    // and kMax the duration is short, but twenty ticks cannot use up the counter.
    for (const Case c :
         {Case{kMin, kMin, 1}, Case{kMin, 2, 2}, Case{1, kMin, 1}, Case{0, 0, 1}, Case{-1, 1, 1},
          Case{kMax, kMin, 0}, Case{kMax, kMax, 0}, Case{2, kMax, 0}}) {
        SCOPED_TRACE(std::to_string(c.duration) + " " + std::to_string(c.counter));
        KVEffect eff("e", "d", _EffIcon::Stun, 1, true);
        eff.duration = c.duration;
        eff.turnCounter = c.counter;
        EXPECT_EQ(TicksToExpire(eff, 20), c.expiresAt);
        // Counted down, nothing wraps round to the top of the range.
        for (int i = 0; i < 20; ++i) eff.Iterate();
        // The loop above ticks this record itself, past its end in the expiring cases. A counter
        // is set back to 2 when a new step begins, so 2 is the ceiling for low starts. A kMin that
        // wrapped on a decrement would land near kMax and fail here.
        EXPECT_LE(eff.duration, std::max(c.duration, 0));
        EXPECT_LE(eff.turnCounter, std::max(c.counter, 2));
    }
}

TEST_F(KVEffectTest, TheBattleTicksEveryUnitsEffects) {
    Unit& a = Place(10, 0);
    Unit& b = Place(30, 1);
    // Duration 1 is two ticks, one for each side's turn, so the stun has to outlast the first call
    // and be gone after the second.
    KVEffect stun("Stunned", "", _EffIcon::Stun, 1, true);
    stun.stun = true;
    a.ApplyEffect(stun);
    b.ApplyEffect(stun);
    EffectTracker::IterateEffectDuration();  // the player's turn ends
    EXPECT_TRUE(a.IsStunned());
    EXPECT_TRUE(b.IsStunned());
    EffectTracker::IterateEffectDuration();  // the hostile turn ends
    EXPECT_FALSE(a.IsStunned());
    EXPECT_FALSE(b.IsStunned());
}

class KVEffectLoadTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        db = &engine::Object::Create("EffectDB").AddComponent<EffectDB>();
        db->StunIcon = FakeSprite();
        db->DotIcon = FakeSprite();
    }
    // Stores one integer under the prefix that the tests later hand to KVEffect::Load; key is just
    // the field's part of the name.
    static void Int(const std::string& key, int v) { engine::Settings::SetInt(kPrefix + key, v); }
    static inline const std::string kPrefix = "KVB_Unit_3_Effect_0_";
    EffectDB* db = nullptr;
};

TEST_F(KVEffectLoadTest, StoredFieldsComeBack) {
    Int("Dispel", 1);
    // Source 1 with number 5 is resolved to the database's StunIcon during the load. The sprite
    // itself is not stored, just these two numbers.
    Int("IconType", 1);
    Int("IconID", 5);
    // Stored key names do not always match the members: focusShot fills focusFire, TCounter fills
    // turnCounter and Desp fills desp. Changing a key would lose values already stored under it.
    Int("focusShot", 1);
    Int("Duration", 3);
    Int("TCounter", 1);
    Int("forceEngageID", 4);
    engine::Settings::SetFloat(kPrefix + "defendModifier", -7.5f);
    engine::Settings::SetString(kPrefix + "Desp", "stunned by attack.");
    const KVEffect eff = KVEffect::Load(kPrefix);
    EXPECT_TRUE(eff.dispelable);
    EXPECT_EQ(eff.icon, db->StunIcon);
    EXPECT_EQ(eff.iconType, 1);
    EXPECT_EQ(eff.iconID, 5);
    EXPECT_TRUE(eff.focusFire);
    EXPECT_EQ(eff.duration, 3);
    EXPECT_EQ(eff.turnCounter, 1);
    EXPECT_EQ(eff.forceEngageID, 4);
    EXPECT_FLOAT_EQ(eff.defendModifier, -7.5f);
    EXPECT_EQ(eff.desp, "stunned by attack.");
    EXPECT_EQ(eff.name, "effect");  // names were never stored
}

TEST_F(KVEffectLoadTest, OddStoredValuesReadAsDefaults) {
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<bool(const KVEffect&)> check;
    };
    // Icon source and number are judged as a pair. If either is out of range the source falls back
    // to -1 and no icon is set, as with source 1 and number 42, or source 7 and the otherwise
    // usable number 5.
    const Case cases[] = {
        {"nothing stored", [] {},
         [](const KVEffect& e) {
             return !e.dispelable && e.iconType == -1 && e.iconID == -1 && !e.icon &&
                    e.forceEngageID == -1 && e.desp.empty();
         }},
        {"a status kind past the nine",
         [] {
             Int("IconType", 1);
             Int("IconID", 42);
         },
         [](const KVEffect& e) { return e.iconType == -1 && e.iconID == -1 && !e.icon; }},
        {"a negative kind",
         [] {
             Int("IconType", 1);
             Int("IconID", -9);
         },
         [](const KVEffect& e) { return e.iconType == -1 && !e.icon; }},
        {"an ability type past the forty",
         [] {
             Int("IconType", 0);
             Int("IconID", 400);
         },
         [](const KVEffect& e) { return e.iconType == -1 && !e.icon; }},
        {"an unknown icon source",
         [] {
             Int("IconType", 7);
             Int("IconID", 5);
         },
         [](const KVEffect& e) { return e.iconType == -1 && !e.icon; }},
        {"a flag stored as text", [] { engine::Settings::SetString(kPrefix + "Dispel", "yes"); },
         [](const KVEffect& e) { return !e.dispelable; }},
        {"a target below none", [] { Int("forceEngageID", -50); },
         [](const KVEffect& e) { return e.forceEngageID == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings outlive a single pass of the loop, so without this an IconType left by one case
        // would still be there for the next.
        engine::Settings::DeleteAll();
        c.store();
        EXPECT_TRUE(c.check(KVEffect::Load(kPrefix)));
    }
}

TEST_F(KVEffectLoadTest, ALoadedDrawFireEffectRegistersItsUnit) {
    Int("drawFire", 1);
    Unit& u = Place(10, 0);
    // The load alone gives a record with its flag; applying it to a unit is what puts that unit in
    // the shared draw-fire list.
    u.ApplyEffect(KVEffect::Load(kPrefix));
    ASSERT_EQ(KVAbilityManager::drawFireList.size(), 1u);
    EXPECT_EQ(KVAbilityManager::drawFireList[0].Get(), &u);
}

TEST_F(KVEffectLoadTest, StoredCountersAndDurationsAreBoundedWhenRead) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t stored, duration, counter;
    };
    // Durations are held to 0 through 99 and counters to 0 through 2. A stored 2 passes both
    // unchanged, while 99 is kept as a duration but cut to 2 as a counter.
    for (const Case c :
         {Case{kMin, 0, 0}, Case{-1, 0, 0}, Case{2, 2, 2}, Case{99, 99, 2}, Case{kMax, 99, 2}}) {
        SCOPED_TRACE(c.stored);
        // From stored settings and from a slot's record alike.
        Int("Duration", c.stored);
        Int("TCounter", c.stored);
        const KVEffect fromSettings = KVEffect::Load(kPrefix);
        // The container starts from a valid effect and is overwritten afterwards, so the bad
        // numbers meet the bounds in its Load and not in Of.
        KVSaveData::EffectContainer container =
            KVSaveData::EffectContainer::Of(KVEffect("e", "d", _EffIcon::Stun, 1, true));
        container.duration = c.stored;
        container.turnCounter = c.stored;
        const KVEffect fromSlot = container.Load();
        for (const KVEffect* eff : {&fromSettings, &fromSlot}) {
            EXPECT_EQ(eff->duration, c.duration);
            EXPECT_EQ(eff->turnCounter, c.counter);
        }
    }
    // Two warnings are expected because both routes read the same bad number once: one from the
    // settings, one from the container.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "a stored effect duration of -2147483648 is "
                       "read as 0"),
              2);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "a stored effect turn counter of 2147483647 is read as 2"),
              2);
}

}  // namespace
}  // namespace Korvane::units_test
