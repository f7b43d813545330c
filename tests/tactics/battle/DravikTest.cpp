// The battle's event hub: call order, raises without listeners and the player's options.
#include "tactics/battle/Dravik.h"

#include "support/KorvaneTest.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

class DravikTest : public KorvaneTest {};

TEST_F(DravikTest, ADestroyedUnitReachesTheGeneralEventFirst) {
    std::vector<std::string> calls;
    Dravik::onAIUnitDestroyedE.Add([&](Unit*) { calls.push_back("ai"); });
    Dravik::onUnitDestroyedE.Add([&](Unit*) { calls.push_back("any"); });
    Dravik::onPlayerUnitDestroyedE.Add([&](Unit*) { calls.push_back("player"); });
    Dravik::OnAIUnitDestroyed(nullptr);
    Dravik::OnPlayerUnitDestroyed(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "ai", "any", "player"}));
}

TEST_F(DravikTest, RaisingWithoutListenersDoesNothing) {
    Dravik::OnGameStart();
    Dravik::OnNewTurn(true);
    Dravik::OnGameMessage("AI's Turn");
    Dravik::OnFactionDestroyed(1);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DravikTest, AnimationSpeedCyclesAndConfirmOrderStaysOn) {
    const struct { bool quick, skip; } after[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& a : after) {
        Dravik::NextAnimationSpeed();
        EXPECT_EQ(Dravik::QuickAnimation(), a.quick);
        EXPECT_EQ(Dravik::SkipAnimation(), a.skip);
    }
    EXPECT_EQ(Dravik::animationSpeed, 0);
    Dravik::SetConfirmOrder(false);
    EXPECT_TRUE(Dravik::EnableConfirmOrder());
}

}  // namespace
}  // namespace Korvane
