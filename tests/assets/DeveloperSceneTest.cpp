// The developer scene played with the keyboard and the mouse as the real window gets them: the
// arrows step through the weapons, Space fires volleys that hit the target, B shows the effect
// at the target, Left Shift + D switches the log overlay, the mouse buttons spin and stop the
// reel.
#include "assets/DeveloperScene.h"
#include "presentation/DeveloperSwitch.h"
#include "presentation/KVEffectTester.h"
#include "presentation/RuntimeLogDisplay.h"
#include "presentation/SlotMachine.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"
#include "support/PushedInput.h"

#include <SDL2/SDL.h>

namespace Korvane {
namespace {

using testing::PushedInput;

constexpr float kFrame = 1.0f / 60.0f;

class DeveloperSceneTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        if (!PushedInput::Install()) GTEST_SKIP() << "no window";
        DeveloperScene::RegisterScenes();
        engine::World::LoadScene(DeveloperScene::kEffects);
        ASSERT_TRUE(
            RunUntil([] { return engine::FindFirstOfType<KVEffectTester>(); }, 5.0f, kFrame));
        tester = engine::FindFirstOfType<KVEffectTester>();
        Step(kFrame);
        Step(kFrame);
    }
    void Press(SDL_Keycode key) {
        PushedInput::Key(key, true);
        Step(kFrame);
        PushedInput::Key(key, false);
        Step(kFrame);
    }
    KVEffectTester* tester = nullptr;
};

TEST_F(DeveloperSceneTest, ArrowsSpaceBShiftDAndTheMouseWorkTheTools) {
    EXPECT_TRUE(DeveloperSwitch::on);
    ASSERT_EQ(tester->weaponList.size(), 27u);
    EXPECT_EQ(tester->weaponIdx, 0);
    EXPECT_EQ(tester->weaponObjList.size(), 2u) << "one model on each mount";
    EXPECT_FALSE(tester->shootPointList.empty());
    EXPECT_EQ(tester->nameLabel->GetText(), tester->weaponList[0]->GetName());

    // The arrows wrap at both ends.
    Press(SDLK_LEFT);
    EXPECT_EQ(tester->weaponIdx, 26);
    EXPECT_EQ(tester->nameLabel->GetText(), tester->weaponList[26]->GetName());
    Press(SDLK_RIGHT);
    EXPECT_EQ(tester->weaponIdx, 0);
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    EXPECT_EQ(tester->weaponIdx, 3);  // an auto-cannon: ten shots a volley

    // Space: a volley whose last shot applies a real attack to the target.
    Unit* target = tester->unit1.Get();
    ASSERT_NE(target, nullptr);
    const float before = target->HP + target->SH;
    for (int volley = 0; volley < 4; ++volley) {
        Press(SDLK_SPACE);
        RunFor(2.0f, kFrame);
    }
    EXPECT_LT(target->HP + target->SH, before) << "four volleys, at least one hit";

    // B: the effect template at the target's aim point.
    Press(SDLK_b);
    bool shown = false;
    for (engine::Object* o : engine::World::RootObjects()) shown |= o->Name() == "ShieldRecharge";
    EXPECT_TRUE(shown);

    // Left Shift + D switches the information lines on, and the overlay says so.
    RuntimeLogDisplay* log = RuntimeLogDisplay::instance.Get();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->enableLog);
    PushedInput::Key(SDLK_LSHIFT, true);
    Step(kFrame);
    Press(SDLK_d);
    PushedInput::Key(SDLK_LSHIFT, false);
    Step(kFrame);
    EXPECT_TRUE(log->enableLog);
    EXPECT_NE(log->label->GetText().find("Log has been enabled"), std::string::npos);
    Press(SDLK_d);  // without the shift, nothing
    EXPECT_TRUE(log->enableLog);

    // The mouse: the right button spins the reel, the left stops it.
    SlotMachine* reel = engine::FindFirstOfType<SlotMachine>();
    ASSERT_NE(reel, nullptr);
    EXPECT_EQ(reel->state, SlotMachine::_State::Stop);
    PushedInput::Click({640.0f, 360.0f}, SDL_BUTTON_RIGHT);
    Step(kFrame);
    EXPECT_EQ(reel->state, SlotMachine::_State::Running);
    EXPECT_GE(reel->speedMultiplier, 1.0f);
    EXPECT_LE(reel->speedMultiplier, 1.2f);
    RunFor(1.0f, kFrame);
    PushedInput::Click({640.0f, 360.0f}, SDL_BUTTON_LEFT);
    Step(kFrame);
    EXPECT_EQ(reel->state, SlotMachine::_State::Stopping);
    EXPECT_TRUE(RunUntil([&] { return reel->state == SlotMachine::_State::Stop; }, 6.0f, kFrame));
}

}  // namespace
}  // namespace Korvane
