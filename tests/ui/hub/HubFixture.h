#pragma once

#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIButton.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include "support/KorvaneTest.h"
#include "support/ScreenPoint.h"

// The game scene of a new campaign with its hub, tutorials off, and the player's pointer
// injected into the interface.
class HubTest : public KorvaneTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Screen::SetDrawableSize(1280, 720);
        input.mouse.present = true;
        engine::EventSystem::SetSource([this] { return input; });
    }
    void TearDown() override {
        engine::EventSystem::SetSource(nullptr);
        KorvaneTest::TearDown();
    }

    // The scene past its first frames; the hub is not open yet, as in a new campaign. The
    // opening briefing is put away once it is up, unless `briefing` is false (then it comes
    // later, over whatever the test does).
    void Open(bool briefing = true) {
        Korvane::MainControl::startNewGame = true;
        Korvane::MainControl::loadSlotIdx = 0;
        Korvane::GameSceneBuilder::Build();
        if (briefing) {
            ASSERT_TRUE(
                RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
            Korvane_UI::UIEncounter::Hide();
        }
        RunFor(0.3f, kFrame);
        // After the scene's first frames, which read the stored tutorial switch.
        Korvane_UI::UITutorial::SetShowTutorial(false);
        hub = Korvane_UI::UIHUB::instance.Get();
        hangar = Korvane_UI::UIHUBHanger::instance.Get();
    }

    // Pointer over the element, pressed, released.
    void Click(const engine::Object& obj) {
        input.mouse.position = Korvane::testing::ScreenCentre(obj);
        Step(kFrame);
        input.mouse.held[0] = true;
        Step(kFrame);
        input.mouse.held[0] = false;
        Step(kFrame);
    }
    void Click(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        Click(*b.rootObj);
    }

    static bool IsOpen(const Korvane_UI::UIScreen* s) {
        return s && s->canvasGroup->Interactable() && s->thisObj->ActiveSelf();
    }
    static bool Lit(const Korvane_UI::UIButton& b) {
        return b.imgHighlight && b.imgHighlight->IsEnabled();
    }

    engine::PointerInput input;
    Korvane_UI::UIHUB* hub = nullptr;
    Korvane_UI::UIHUBHanger* hangar = nullptr;
};
