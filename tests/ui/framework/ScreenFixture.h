/*
 * Gives interface tests a minimal screen and a fixture that builds it on a 400 x 300 panel.
 * Creating the screen makes it the class-wide instance, and the static show and hide calls go to
 * that instance or do nothing when it is gone. Tests step a frame after building, so that the
 * first-frame work is done.
 */
#pragma once

#include "platform/ui/UiTestScene.h"
#include "ui/framework/UIScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"

// A screen of the plainest kind, as every screen class declares itself.
class TestScreen : public Korvane_UI::UIScreen {
public:
    static engine::Ref<TestScreen> instance;
    static void Show() {
        if (instance) instance->_Show();
    }
    static void Hide() {
        if (instance) instance->_Hide(0.25f);
    }
    void OnCreate() override {
        UIScreen::OnCreate();
        instance = this;
    }
    void OnFirstFrame() override {
        UIScreen::OnFirstFrame();
        if (closeOnFirstFrame) thisObj->SetActive(false);
    }
    bool closeOnFirstFrame = false;
};

// Interface tests over the headless 1280 x 720 screen with injected pointer input.
class ScreenTest : public UiTest {
protected:
    TestScreen& MakeScreen(const std::string& name = "Screen", bool closeOnFirstFrame = false) {
        engine::RectTransform& r = Panel(name, nullptr, {100, 100}, {400, 300});
        auto& s = r.GetObject().AddComponent<TestScreen>();
        // Set after the component is added but before the next frame, since OnFirstFrame is what
        // reads it.
        s.closeOnFirstFrame = closeOnFirstFrame;
        return s;
    }
    static float Alpha(const TestScreen& s) { return s.canvasGroup->Alpha(); }
    static bool Active(const TestScreen& s) { return s.thisObj->ActiveSelf(); }
};
