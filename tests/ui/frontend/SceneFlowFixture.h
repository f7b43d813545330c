#pragma once

#include "assets/FrontEndAssets.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <string>

// The program's own scenes on the headless clock, with a key pressed as the player would.
class SceneFlowTest : public KorvaneTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        Korvane::FrontEndAssets::RegisterScenes();
    }
    // The menu scene, opened as the splash opens it.
    void OpenMenu() {
        engine::World::LoadScene("Korvane_MenuScene");
        Step(kFrame);
        Step(kFrame);
        // The menus' chassis icons, rendered once per run.
        ASSERT_TRUE(
            RunUntil([] { return Korvane::KVUnitManager::IsMechIconSetup(); }, 10.0f, kFrame));
    }
    void PressKey() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Space, true));
        Step(kFrame);
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Space, false));
        Step(kFrame);
    }
    static std::string Status() {
        Korvane_UI::UILoadingScreen* s = Korvane_UI::UILoadingScreen::instance.Get();
        return s && s->label ? s->label->GetText() : "";
    }
    static bool Prompting() { return Status() == "<I>press any key to continue</I>"; }
    double Now() const { return engine::Time::RealTime(); }
};
