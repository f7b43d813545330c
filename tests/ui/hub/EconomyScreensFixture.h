#pragma once

// The game scene of a new campaign with its trading screens, and a pointer that presses what a
// player would press: the real scene's workshop, shop and restock dialog, driven by mouse
// events at the elements' places on the 1280 x 720 screen.

#include "assets/GameSceneBuilder.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/_CPerkType.h"
#include "core/_CrewAssignment.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIObject.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Base>
class EconomyScene : public Base {
protected:
    using Base::Base;  // a drawing test's choice of which frames are drawn
    static constexpr float kFrame = 0.02f;

    // The game scene of a new campaign for a sponsor, its interface awake and its screens
    // closed after their first frame. Game messages are kept.
    void OpenCampaign(int sponsor = 0) {
        engine::Screen::SetDrawableSize(1280, 720);
        engine::Time::SetFixedDeltaTime(kFrame);
        Korvane::MainControl::startNewGame = true;
        Korvane::MainControl::SetPlayerFaction(sponsor);
        Korvane::GameSceneBuilder::Build();
        jump = Korvane_UI::UIJumpScreen::instance.Get();
        Korvane::MainControl::onGameMessageE.Add(
            [this](const std::string& msg, const glm::vec4&) { messages.push_back(msg); });
        // The new campaign's opening briefing comes up over everything; it is put away.
        ASSERT_TRUE(
            this->RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
        Korvane_UI::UIEncounter::Hide();
        // The pages of the tutorial would stand over the screens.
        Korvane_UI::UITutorial::SetShowTutorial(false);
        Korvane_UI::UITutorial::Hide();
        this->RunFor(0.2f, kFrame);
    }

    // The middle of an element on the screen, as the pointer reaches it.
    static glm::vec2 Centre(const engine::Object& obj) {
        const auto* r = obj.GetComponent<engine::RectTransform>();
        if (!r) return {-1, -1};
        const glm::vec3 a = r->WorldCorner(0);
        const glm::vec3 b = r->WorldCorner(2);
        return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
    }

    // A press and release of the primary button over an element, one frame each. The element
    // must be the one the pointer meets there.
    void Click(const engine::Object* obj) {
        ASSERT_NE(obj, nullptr);
        const glm::vec2 at = Centre(*obj);
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        this->Step(kFrame);
        engine::Object* hit = engine::EventSystem::RaycastTopmost(at);
        bool inside = false;
        for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
            inside = inside || &t->GetObject() == obj;
        ASSERT_TRUE(inside) << obj->Name() << " is under the pointer at " << at.x << ", " << at.y
                            << " (met " << (hit ? hit->Name() : std::string("nothing")) << ")";
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        this->Step(kFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        this->Step(kFrame);
    }
    void Click(const Korvane_UI::UIObject& ui) { Click(ui.rootObj.Get()); }

    // Drags a slider's handle from its left end to a fraction of its length.
    void Drag(engine::Slider& slider, float fraction) {
        const auto* r = slider.GetObject().GetComponent<engine::RectTransform>();
        const glm::vec3 a = r->WorldCorner(0);
        const glm::vec3 b = r->WorldCorner(2);
        const float y = (a.y + b.y) / 2.0f;
        const glm::vec2 from{a.x + 1.0f, y};
        const glm::vec2 to{a.x + (b.x - a.x) * fraction, y};
        engine::Input::Queue(engine::InputEvent::MouseMove(from));
        this->Step(kFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, from));
        this->Step(kFrame);
        for (int i = 1; i <= 4; ++i) {
            engine::Input::Queue(
                engine::InputEvent::MouseMove(from + (to - from) * (static_cast<float>(i) / 4)));
            this->Step(kFrame);
        }
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, to));
        this->Step(kFrame);
    }

    // A logistics officer with a perk.
    static void AddLogisticOfficer(Korvane::_CPerkType perk) {
        auto officer = std::make_shared<Korvane::KVCrew>();
        officer->perkList.emplace_back(static_cast<int>(perk));
        officer->SortPerkList();
        if (auto* crew = Korvane::KVCrewManager::instance.Get()) crew->crewList.push_back(officer);
        Korvane::KVCrewManager::AssignCrew(officer, Korvane::_CrewAssignment::Logistic, 0);
    }

    static int Cues(const std::string& clip) {
        int n = 0;
        for (const auto& played : engine::Audio::History()) n += played.clip == clip;
        return n;
    }

    Korvane_UI::UIJumpScreen* jump = nullptr;
    std::vector<std::string> messages;
};
