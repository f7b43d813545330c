#include "tactics/units/AbilityKind.h"

#include "support/KorvaneTest.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

using namespace Korvane;

namespace {

// The families together describe every type but Scatter Shot, each exactly once, and the
// lookup by type finds that description; numbers outside the enumeration find none.
TEST_F(KorvaneTest, EveryTypeButScatterShotHasOneKindInOneFamily) {
    std::array<int, kAbilityTypeNames.size()> seen{};
    for (std::span<const AbilityKind> family : AbilityKind::Families()) {
        for (const AbilityKind& kind : family) {
            const auto i = static_cast<std::size_t>(kind.type);
            ASSERT_LT(i, seen.size());
            ++seen[i];
            EXPECT_EQ(AbilityKind::Find(kind.type), &kind) << AbilityTypeName(kind.type);
            EXPECT_NE(kind.name, nullptr) << AbilityTypeName(kind.type);
            EXPECT_NE(kind.install, nullptr) << AbilityTypeName(kind.type);
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i == ScatterShot ? 0 : 1) << kAbilityTypeNames[i];
    EXPECT_EQ(AbilityKind::Find(ScatterShot), nullptr);
    EXPECT_EQ(AbilityKind::Find(static_cast<_AbilityType>(-1)), nullptr);
    EXPECT_EQ(AbilityKind::Find(static_cast<_AbilityType>(seen.size())), nullptr);
}

// The computer player rates single targets for exactly the types whose scorer picks targets;
// a type without a rating would never be cast, one with a stray rating never asked.
TEST_F(KorvaneTest, ExactlyTheTargetScoredTypesRateATarget) {
    constexpr std::array kRated = {HackDefend,     HackWeapon,  HackProtocol, AidProtocol,
                                   RechargeShield, CryogenBomb, IonBomb,      ClusterBomb,
                                   DroneRepair,    SignalLink};
    for (std::size_t i = 0; i < kAbilityTypeNames.size(); ++i) {
        const auto type = static_cast<_AbilityType>(i);
        const AbilityKind* kind = AbilityKind::Find(type);
        const bool rated = std::find(kRated.begin(), kRated.end(), type) != kRated.end();
        EXPECT_EQ(kind && kind->rate, rated) << kAbilityTypeNames[i];
    }
}

}  // namespace
