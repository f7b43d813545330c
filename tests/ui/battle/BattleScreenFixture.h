#pragma once

// A new campaign's first battle in the game scene, on the player's first turn, with the battle
// screen as the battle builds it, and the player's pointer and keys injected through the
// engine's input at a 1280x720 screen.

#include "assets/GameSceneBuilder.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "tactics/view/CameraControl.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/battle/UIUnitInfo.h"
#include "ui/battle/UIUnitOrder.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIButton.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <vector>

namespace Korvane::testing {

constexpr float kBattleFrame = 0.02f;

// Which environment the battle is fought in: the opening site's open space, a plain ground or a
// ground with buildings.
enum class Ground { Space, Plain, Buildings };

template <class Base>
class BattleScreenFixture : public Base {
public:
    using Base::Base;  // a drawing test's choice of which frames are drawn

    void SetUp() override {
        Base::SetUp();
        engine::Time::SetFixedDeltaTime(kBattleFrame);
        engine::Screen::SetDrawableSize(1280, 720);
    }

    using Base::RunFor;
    using Base::RunUntil;
    using Base::Step;

    // Launches the battle and runs it to the player's first turn with the HUD open, in frames
    // of the given length (render tests draw every frame, so they take long ones).
    bool Launch(Ground ground = Ground::Space, float frame = kBattleFrame) {
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        this->Step(kBattleFrame);
        if (!showTutorial) Korvane_UI::UITutorial::SetShowTutorial(false);
        // The new campaign's opening briefing comes up over everything; it is put away.
        if (!this->RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f,
                            kBattleFrame))
            return false;
        Korvane_UI::UIEncounter::Hide();
        // As the hangar's launch leaves them: the star map's bar and the tab bar put away.
        Korvane_UI::UIStarmap::Hide();
        Korvane_UI::UIHUB::HideForBattle();
        BattleEnvDB* db = BattleEnvDB::instance.Get();
        if (!db) return false;
        if (ground == Ground::Plain) db->envSpaceList = {db->envGroundList[0]};
        if (ground == Ground::Buildings) db->envSpaceList = {db->envGroundList_B[0]};
        BattleGenerator::GenerateHostile(1, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f});
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        const bool ok = this->RunUntil(
            [] {
                const Korvane_UI::UIBattleHUD* hud = Korvane_UI::UIBattleHUD::instance.Get();
                return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn() &&
                       TurnControl::ClearToProceed() && hud && hud->enableInput &&
                       hud->canvasGroup && hud->canvasGroup->Alpha() >= 1.0f;
            },
            15.0f, frame);
        return ok && Korvane_UI::UIBattleControl::instance;
    }

    bool showTutorial = true;  // the campaign's tutorial pages, the battle's among them

    static Korvane_UI::UIBattleHUD& Hud() { return *Korvane_UI::UIBattleHUD::instance; }
    static Korvane_UI::UIUnitOrder& Order() { return *Korvane_UI::UIUnitOrder::instance; }
    static Korvane_UI::UIUnitInfo& Info() { return *Korvane_UI::UIUnitInfo::instance; }

    static std::vector<Unit*> Mine() { return FactionManager::GetAllUnitsOfFaction(0); }
    static std::vector<Unit*> Theirs() { return FactionManager::GetAllUnitsOfFaction(1); }

    // Screen pixels (lower left origin) of a world point and of an interface element's centre.
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        const glm::vec3 p = CameraControl::GetCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static glm::vec2 ScreenOf(const Tile* tile) { return ScreenOf(tile->GetPos()); }
    static glm::vec2 ScreenOf(const engine::Object& obj) {
        const engine::UiRect b = obj.GetComponent<engine::RectTransform>()->ScreenBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    // The pointer moved to a point, a button pressed there and let go on the next frame.
    void Press(int button, glm::vec2 at) {
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        this->Step(kBattleFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(button, true, at));
        this->Step(kBattleFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(button, false, at));
        this->Step(kBattleFrame);
    }
    void Primary(glm::vec2 at) { Press(0, at); }
    void Secondary(glm::vec2 at) { Press(1, at); }
    void Primary(const Tile* tile) { Press(0, ScreenOf(tile)); }
    void Secondary(const Tile* tile) { Press(1, ScreenOf(tile)); }
    void Click(const Korvane_UI::UIButton& b) { Primary(ScreenOf(*b.rootObj)); }
    void Key(engine::KeyCode key) {
        engine::Input::Queue(engine::InputEvent::Key(key, true));
        this->Step(kBattleFrame);
        engine::Input::Queue(engine::InputEvent::Key(key, false));
        this->Step(kBattleFrame);
    }

    // An empty walkable tile in the selected unit's reach, in view of the camera.
    static Tile* FreeWalkableTile() {
        for (Tile* t : GridManager::GetWalkableTileList())
            if (t && !t->GetUnit() && OnScreen(t)) return t;
        return nullptr;
    }
    static bool OnScreen(const Tile* t) {
        const glm::vec2 p = ScreenOf(t);
        // Clear of the panels along the foot of the screen.
        return p.x > 40 && p.x < 1240 && p.y > 230 && p.y < 680;
    }
    // A screen point over which no tile lies.
    static glm::vec2 OffGrid() { return {30.0f, 700.0f}; }

    // The crew's Rapid Retrival perk on the officer of its department.
    static void GiveRetreatPerk() {
        KVCrewPerk perk(static_cast<int>(_CPerkType::RapidRetrival));
        KVCrewManager::CrewPtr crew = KVCrewManager::GetCrew(0);
        ASSERT_NE(crew, nullptr);
        KVCrewManager::AssignCrew(crew, perk.requirement, 0, false);
        crew->perkList.push_back(perk);
        ASSERT_EQ(KVCrewManager::GetRetreatCDModifier(), -2);
    }
};

}  // namespace Korvane::testing
