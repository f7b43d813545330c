// The battle's event hub: call order, raises without listeners and the player's options.
#include "tactics/battle/Dravik.h"

#include "ui/frontend/UIMenuOption.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

// Raises battle events through Dravik's static functions and checks who is called in what order,
// that nothing is logged when nobody listens, and how the animation speed shows in the two
// animation flags. The last test stores settings, builds a UIMenuOption and steps one frame to see
// the speed taken over. The speed is static state, and the cycling test counts on it being 0 at
// the start.
class DravikTest : public KorvaneTest {};

TEST_F(DravikTest, ADestroyedUnitReachesTheGeneralEventFirst) {
    std::vector<std::string> calls;
    // The AI listener is added before the general one, so the expected order cannot come from the
    // order of registration.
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
    // One row per call: speed 0 goes to quick, then to skip, then back to 0 with both flags off.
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

// The options screen's first frame puts the stored animation speed into effect; a stored value
// the game does not have plays at normal speed. The stored confirmation switch changes nothing.
TEST_F(DravikTest, TheOptionsScreenReadsTheStoredSpeedOnItsFirstFrame) {
    struct Row {
        bool stored;
        std::int32_t value;
        std::int32_t speed;
        int warnings;
    };
    // Stored 3 and -1 lie just outside 0 to 2, so each gives speed 0 and one warning; a missing
    // value gives 0 without a warning.
    for (const Row& row : {Row{false, 0, 0, 0}, Row{true, 1, 1, 0}, Row{true, 2, 2, 0},
                           Row{true, 0, 0, 0}, Row{true, 3, 0, 1}, Row{true, -1, 0, 1}}) {
        engine::World::Clear();
        engine::Settings::DeleteAll();
        if (row.stored) engine::Settings::SetInt("AniSpd", row.value);
        engine::Settings::SetInt("ConfirmOrder", 0);
        Dravik::animationSpeed = 1;  // whatever the program held before
        // The log carries over from row to row, so only the difference belongs to this row.
        const int warningsBefore = CountLog(engine::LogLevel::Warning, "stored option AniSpd");
        engine::Object::Create("Options").AddComponent<Korvane_UI::UIMenuOption>();
        EXPECT_EQ(Dravik::animationSpeed, 1) << "nothing is read before the first frame";
        Step();
        EXPECT_EQ(Dravik::animationSpeed, row.speed) << row.value;
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, "stored option AniSpd") - warningsBefore,
                  row.warnings)
            << row.value;
        EXPECT_TRUE(Dravik::EnableConfirmOrder());
    }
}

}  // namespace
}  // namespace Korvane
