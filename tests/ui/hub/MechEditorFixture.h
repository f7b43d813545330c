#pragma once

#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "presentation/AudioManager.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIButton.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIColorSelect.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIInventory.h"
#include "ui/hub/UIMechView.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "support/ScreenPoint.h"

// The game scene of a new campaign with the mech editor, its equipment list and the colour
// picker past their first frame, and the pointer driven as the player drives it.
template <class Base>
class MechEditorFixture : public Base {
protected:
    using Base::Base;  // a drawing test's choice of which frames are drawn
    static constexpr float kFrame = 0.02f;

    void OpenScene() {
        engine::Time::SetFixedDeltaTime(kFrame);
        Korvane::MainControl::startNewGame = true;
        // The sound service comes from the splash scene; here with short cues of its own.
        engine::Object& sound = engine::Object::Create("AudioManager");
        sound.AddComponent<engine::AudioListener>();
        auto& audio = sound.AddComponent<Korvane::AudioManager>();
        const auto clip = [](const char* name) {
            return engine::AudioClip::FromSamples(name, std::vector<float>(100, 0.5f), 1, 100);
        };
        audio.invalidAction = clip("invalid");
        audio.equipItem = clip("equip");
        audio.popUpMenu = clip("popup");
        Korvane::GameSceneBuilder::Build();
        // The new campaign's opening briefing comes up over everything; it is put away.
        ASSERT_TRUE(
            this->RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
        Korvane_UI::UIEncounter::Hide();
        this->RunFor(0.2f, kFrame);
        // The editor's tutorial page would cover it.
        Korvane_UI::UITutorial::SetShowTutorial(false);
        Korvane_UI::UITutorial::Hide();
        ASSERT_TRUE(Korvane_UI::UIMechView::instance);
        ASSERT_TRUE(Korvane_UI::UIColorSelect::instance);
        ASSERT_TRUE(View().dummyUnit) << "the editor's first frame has run";
        Korvane::MainControl::onGameMessageE.Add(
            [this](const std::string& msg, const glm::vec4&) { messages.push_back(msg); });
    }

    static Korvane_UI::UIMechView& View() { return *Korvane_UI::UIMechView::instance; }
    static Korvane_UI::UIInventory& List() { return *View().uiInventory; }
    static Korvane_UI::UIColorSelect& Picker() { return *Korvane_UI::UIColorSelect::instance; }
    static std::shared_ptr<Korvane::KVUnit> Mech() { return View().GetCurrentPlayerUnit(); }
    static std::shared_ptr<Korvane::KVUnit> Mech0() {
        return Korvane::KVUnitManager::GetPlayerUnit(0);
    }
    static bool Open(const engine::Object* obj) { return obj && obj->ActiveInHierarchy(); }
    static std::string Text(const engine::Ref<engine::Text>& t) {
        return t ? t->GetText() : "<none>";
    }

    // The pointer pressed and released over an element.
    void Click(const engine::Object& obj) {
        const glm::vec2 at = Korvane::testing::ScreenCentre(obj);
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        this->Step(kFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        this->Step(kFrame);
    }
    void Click(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        Click(*b.rootObj);
    }
    void Hover(const engine::Object& obj) {
        engine::Input::Queue(engine::InputEvent::MouseMove(Korvane::testing::ScreenCentre(obj)));
        this->Step(kFrame);
    }
    // The pop-up's question, answered with Confirm.
    static std::string Question() {
        const Korvane_UI::UIPopUp* p = Korvane_UI::UIPopUp::instance.Get();
        return p && Korvane_UI::UIPopUp::IsOn() ? Text(p->labelMsg) : "";
    }
    void Confirm() {
        ASSERT_TRUE(Korvane_UI::UIPopUp::IsOn());
        Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
        this->Step(kFrame);
    }

    // Catalogue set-ups: which templates the company knows, with how many in stock.
    static void KnowWeapons(const std::vector<int>& types, int stock) {
        for (const auto& w : Korvane::KVUnitManager::GetTemplateUnitWeaponList()) {
            const bool listed = std::find(types.begin(), types.end(), w->ID) != types.end();
            w->SetKnown(listed);
            w->SetStockCount(listed ? stock : 0);
        }
    }
    static void KnowModules(const std::vector<int>& types, int stock) {
        for (const auto& m : Korvane::KVUnitManager::GetTemplateUnitModuleList()) {
            const bool listed = std::find(types.begin(), types.end(), m->ID) != types.end();
            m->SetKnown(listed);
            m->SetStockCount(listed ? stock : 0);
        }
    }
    // Weapon template ids made for a mech class, in catalogue order.
    static std::vector<int> WeaponsFor(int unitType) {
        std::vector<int> ids;
        for (const auto& w : Korvane::KVUnitManager::GetTemplateUnitWeaponList())
            if (w->unitType == unitType) ids.push_back(w->ID);
        return ids;
    }
    // The entry of the equipment list that stands for a template id.
    template <class T>
    static int EntryOf(const std::vector<std::shared_ptr<T>>& known, int id) {
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i]->ID == id) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> messages;
};
