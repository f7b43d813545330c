/*
 * Covers scene changes and battle fades with one persistent screen. OnCreate registers ShowLoad as
 * the answer to a load request; ShowLoad restarts LoadRoutine, which lays out the tip, shows the
 * screen, loads the scene and then holds until the mech icons, the minimum time and the scene's
 * own report are all in. An empty scene name means a battle fade, which loads nothing. The static
 * methods work through the shared instance, and the flags that end the waits are set from outside
 * this class.
 */
#include "ui/frontend/UILoadingScreen.h"

#include "core/KVUnitManager.h"
#include "presentation/ScreenState.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane_UI {

bool UILoadingScreen::init = false;
engine::Ref<UILoadingScreen> UILoadingScreen::instance;
float UILoadingScreen::minLoadTime = 1.0f;

KORVANE_REGISTER_RESET(UILoadingScreen) {
    UILoadingScreen::init = false;
    UILoadingScreen::instance = nullptr;
    UILoadingScreen::minLoadTime = 1.0f;
}

namespace {

constexpr float kFadeDuration = 0.25f;
// The step is not scaled by frame time, so the speed follows the frame rate: at 60 frames a second
// the icon turns 300 degrees a second.
constexpr float kIconStep = -5.0f;  // degrees per frame

// Climbs the parents until a transform has none; an object without a parent is its own top.
// OnCreate uses it both to keep the first screen's whole tree and to remove a duplicate's.
engine::Object& TopObject(engine::Object& obj) {
    engine::Object* top = &obj;
    while (engine::Transform* parent = top->GetTransform().Parent()) top = &parent->GetObject();
    return *top;
}

void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
    if (t) t->GetObject().SetActive(shown);
}

}  // namespace

const std::vector<std::string>& UILoadingScreen::Tips() {
    static const std::vector<std::string> tips = {
        "The game ends when you run out of supplies",
        "Damaged mech will automatically be slowly repaired over time",
        "Damaged mech will suffer a penalty in the form of reduced hull value when deployed",
        "It's a good idea to activate set of mech abilities that grant the best combat synergy",
        "Researching schematics and manufacture items takes time",
        "Researching lower tier schematic will give you access to their higher tier counterpart",
        "Crew members gain new perk when they reached specific training level (1, 4, 7, 10)",
        "Crew members slowly gain skill over time at what they are asked to do",
        "Upgrade mech's power unit to increase their power capacity",
        "Each item equipped on a mech consumed power",
        "Some weapons are good against shields and some are good against hull",
        "Only designated 'leader' crew member that has their special perk activated",
        "Units only takes hull damage after their Shield is depleted",
        "Exploring the starmap can often yield unexpected surprise",
        "Check out the station to see what useful items and schematics they offer",
        "Each mech and crew in your squad contribute to the cost of supplies upkeep",
        "You earn power-cores as you win battles, use them to activate abilities on your mech",
        "Your sponsor may offer you new mech, crew or schematic from time to time",
        "Module or weapon equipped on a mech cannot be unequipped",
        "Equipping an item on an occupied slot of a mech will destroy the item occupying the slot",
        "You can sell unwanted weapons and modules at the station",
        "You can scrap unwanted mechs in exchange for parts",
        "You can retreat individual unit from ongoing battle",
        "Losing a battle will cost you supplies",
        "You can rename individual mech (click the mech name in Mech-configuration screen)",
    };
    return tips;
}

void UILoadingScreen::OnCreate() {
    if (init) {
        // A scene that holds a loading screen was loaded again: the first one stays.
        engine::Object::DestroyNow(&TopObject(GetObject()));
        // Leaving before the base set-up keeps the duplicate from replacing the instance or taking
        // over the load and activity answers.
        return;
    }
    init = true;
    UIScreen::OnCreate();
    instance = this;
    SetScreenLoad(this, [this](const std::string& lvlName, bool showTip, float delay) {
        ShowLoad(lvlName, showTip, delay);
    });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::LoadingActive, this,
                                    [] { return IsActive(); });
    tipList = Tips();
    TopObject(GetObject()).MarkPersistent();
    // Comes last, once the callbacks are registered: from here on IsActive reports false until
    // ShowLoad activates the object.
    GetObject().SetActive(false);
}

void UILoadingScreen::OnUpdate() {
    if (!loadingIconT) return;
    loadingIconT->SetLocalRotation(
        loadingIconT->LocalRotation() *
        glm::angleAxis(glm::radians(kIconStep), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void UILoadingScreen::_Show() {
    UIScreen::_Show();
}

// The parameter is unnamed because the base always gets kFadeDuration, so callers cannot change
// the length of the fade.
void UILoadingScreen::_Hide(float) {
    UIScreen::_Hide(kFadeDuration);
}

void UILoadingScreen::ShowLoad(const std::string& lvlName, bool showTip, float delay) {
    GetObject().SetActive(true);
    // The object is active but transparent while LoadRoutine lays out the tip; _Show comes after
    // that.
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    // A request from the pause menu can arrive with the scale at 0, where the scaled delay in
    // LoadRoutine would never run out.
    engine::Time::SetTimeScale(1.0f);
    // A new request replaces the running one, so two load routines never drive the screen's label,
    // icon and tip at once.
    routine_.Stop();
    routine_ = StartRoutine(LoadRoutine(lvlName, showTip, delay));
}

// The name is taken by value because the routine outlives the call: after the first wait a
// reference to the caller's string could dangle. noteSlow relies on this copy too.
engine::Routine UILoadingScreen::LoadRoutine(std::string lvlName, bool showTip, float delay) {
    // The clock starts before the tip layout and the delay, so both count towards minLoadTime.
    const double startLoadingTime = engine::Time::RealTime();
    if (label) label->SetText("<B>Loading</B>");
    SetShown(loadingIconT, true);

    // A notice on the way back to the menu takes the tip's place, and its time.
    const bool showNotice = !lvlName.empty() && !showTip && !notice.empty();
    if (showTip || showNotice) {
        std::string text = notice;
        if (showTip) {
            const std::int32_t idx =
                engine::Random::Range(0, static_cast<std::int32_t>(tipList.size()));
            // The check covers an empty tip list, where no index is valid; the text then stays
            // that of the notice, which may be empty.
            if (idx < static_cast<std::int32_t>(tipList.size())) text = tipList[idx];
        }
        if (labelTip) labelTip->SetText(text);
        // The height is read a frame after the text is set, so that the label can take its new
        // size first. The panel is activated only after its highlight has been fitted.
        co_await engine::NextFrame{};
        if (tipHighlightT && labelTip) {
            const auto* tipRect = labelTip->GetComponent<engine::RectTransform>();
            const float height = tipRect ? tipRect->Size().y : labelTip->PreferredHeight();
            tipHighlightT->SetHeight(height + 5.0f);
        }
        if (tipObj) tipObj->SetActive(true);
    } else if (tipObj) {
        tipObj->SetActive(false);
    }

    minLoadTime = showTip || showNotice ? 3.0f : 1.0f;
    _Show();
    // With a 1 s minimum and a 0.4 s delay, a load that finishes 0.7 s after the start still waits
    // about 0.3 s more.
    co_await engine::WaitSeconds{delay};

    // Each wait is checked in the frame it begins and then once per frame.
    if (lvlName.empty()) {
        // A battle fade: up until the battle reports that it has loaded, or a key.
        while (waitForFadeBattle && !engine::Input::AnyKeyDown()) co_await engine::NextFrame{};
        _Hide(kFadeDuration);
        co_return;
    }

    const auto load = engine::World::LoadSceneAsync(lvlName);
    while (!load->done) co_await engine::NextFrame{};
    if (load->failed) {
        // Nothing was loaded and nothing will report back: the screen goes away.
        engine::Log::Error("the loading screen could not load " + lvlName);
        _Hide(kFadeDuration);
        co_return;
    }
    // The waits for the icons and the scene have no time-out; a scene that never gets there
    // is named in the log, once.
    bool warned = false;
    // Captures locals of the routine by reference, which is sound because the lambda is used only
    // while the routine runs. The 15 s are counted from the start of the routine, not from the
    // start of a particular wait.
    auto noteSlow = [&warned, &lvlName, startLoadingTime] {
        if (warned || engine::Time::RealTime() - startLoadingTime < kSlowLoadWarning) return;
        warned = true;
        engine::Log::Warning("the loading screen still waits for " + lvlName +
                             " to report that it is set up");
    };
    while (!Korvane::KVUnitManager::IsMechIconSetup()) {
        noteSlow();
        co_await engine::NextFrame{};
    }
    while (engine::Time::RealTime() - startLoadingTime < minLoadTime) co_await engine::NextFrame{};
    // The scene may report while the earlier waits are still running; the loop then ends without
    // yielding.
    while (!loadingDone) {
        noteSlow();
        co_await engine::NextFrame{};
    }
    engine::Log::Info("     done waiting for loading");
    // Dropped once the scene has reported, so that a later load does not show it again. The battle
    // fade and the failed load return earlier and leave it in place.
    notice.clear();
    // Without a tip there is nothing to read, so the screen closes by itself; with one it stays
    // until a key is pressed.
    if (!showTip) {
        _Hide(kFadeDuration);
        co_return;
    }
    if (label) label->SetText("<I>press any key to continue</I>");
    SetShown(loadingIconT, false);
    // A key counts from the frame after the prompt appeared.
    do {
        co_await engine::NextFrame{};
    } while (!engine::Input::AnyKeyDown());
    _Hide(kFadeDuration);
}

bool UILoadingScreen::IsActive() {
    return instance && instance->GetObject().ActiveSelf();
}

void UILoadingScreen::Show() {
    if (instance) instance->_Show();
}

void UILoadingScreen::Hide() {
    if (instance) instance->_Hide(kFadeDuration);
}

}  // namespace Korvane_UI
