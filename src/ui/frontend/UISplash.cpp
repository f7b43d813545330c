/*
 * Plays the caption's fades and then loads the menu scene in a single coroutine that advances once
 * a frame. OnCreate clears the caption, OnStart starts the routine unless shown is already set,
 * and OnUpdate runs beside it and reads asyncLoad for the progress text. That pointer is empty
 * during the fades, so the loading text stays blank until the load begins.
 */
#include "ui/frontend/UISplash.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace Korvane_UI {

bool UISplash::shown = false;

KORVANE_REGISTER_RESET(UISplash) {
    UISplash::shown = false;
}

void UISplash::OnCreate() {
    engine::Log::Info("Set framerate to 30");
    engine::Application::SetTargetFrameRate(30);
    engine::Log::Info("Dont go to sleep");
    engine::Application::SetNeverSleep(true);
    if (text) {
        glm::vec4 c = text->Color();
        c.a = 0.0f;
        text->SetColor(c);
    }
    if (shown) GetObject().SetActive(false);
}

void UISplash::OnStart() {
    if (shown) return;
    StartRoutine(SplashRoutine());
}

engine::Routine UISplash::SplashRoutine() {
    // Each fade starts from the value the one before aimed at: 0 to 0.3, 0.3 to 1, then 1 to 0.
    co_await Fade(0.9f, 0.0f, 0.3f);
    co_await Fade(0.6f, 0.3f, 1.0f);
    co_await Fade(0.6f, 1.0f, 0.0f);
    shown = true;
    asyncLoad = engine::World::LoadSceneAsync("Korvane_MenuScene");
    // The local copy shares ownership, so the loop's load state lives on even if asyncLoad is
    // replaced.
    const auto load = asyncLoad;
    while (!load->done) co_await engine::NextFrame{};
}

engine::Routine UISplash::Fade(float duration, float start, float target) {
    float t = 0.0f;
    while (t < 1.0f) {
        if (text) {
            glm::vec4 c = text->Color();
            c.a = start + (target - start) * t;
            text->SetColor(c);
        }
        // With frames of 0.03 s and a duration of 0.6 s, t grows by 0.05 a frame.
        t += engine::Time::DeltaTime() / duration;
        co_await engine::NextFrame{};
    }
}

engine::Routine UISplash::FadeCanvas(float) {
    // Nothing calls it; kept for a splash that fades as a whole.
    float alpha = 1.0f;
    while (alpha > 0.0f && canvas) {
        canvas->SetAlpha(alpha);
        alpha -= engine::Time::DeltaTime() * 4.0f;
        co_await engine::NextFrame{};
    }
    if (canvas) canvas->SetAlpha(0.0f);
}

void UISplash::OnUpdate() {
    if (textLoading) {
        textLoading->SetText(
            asyncLoad
                ? "Loading - " + std::to_string(std::lround(asyncLoad->progress * 100.0f)) + "%"
                : "");
    }
    // The step is per update, not per second: at 30 frames a second it makes 150 degrees a second.
    if (loadingIconT)
        loadingIconT->SetLocalRotation(loadingIconT->LocalRotation() *
                                       glm::angleAxis(glm::radians(-5.0f), glm::vec3(0, 0, 1)));
}

}  // namespace Korvane_UI
