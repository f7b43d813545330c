#pragma once

#include "assets/ChassisTemplates.h"
#include "assets/FrontEndScreens.h"
#include "assets/HangarAssets.h"
#include "assets/InterfaceRoot.h"
#include "core/KVUnitManager.h"
#include "core/MechDB.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "ui/framework/UIButton.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"
#include "support/ScreenPoint.h"

#include <string>

// The front end's screens as the scenes build them, with the player's pointer and keys
// injected through the engine's input.
class FrontEndTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Screen::SetDrawableSize(1280, 720);
        input.mouse.present = true;
        engine::EventSystem::SetSource([this] { return input; });
    }
    void TearDown() override {
        engine::EventSystem::SetSource(nullptr);
        KorvaneTest::TearDown();
    }

    // A fresh program, as between two runs of the game (stored settings and files stay).
    void Restart() {
        engine::World::Clear();
        engine::Reset::ResetAll();
        input = {};
        input.mouse.present = true;
        engine::EventSystem::SetSource([this] { return input; });
        engine::Screen::SetDrawableSize(1280, 720);
    }

    // The menu scene's objects: the chassis registry and roster (their icons are made from the
    // scene's first frames), the interface root and every front-end screen of the menu scene.
    void BuildMenu() {
        engine::Object& holder = engine::Object::Create("MechDB");
        auto& db = holder.AddComponent<Korvane::MechDB>();
        Korvane::ChassisTemplates::Populate(db, &holder.GetTransform());
        engine::Object::Create("Hangar").AddComponent<Korvane::KVUnitManager>().mechDB = &db;
        Korvane::HangarAssets::BuildIconStage();
        BuildScreens(true);
    }

    // The game scene's interface without a campaign: the pause menu and its screens.
    void BuildScreens(bool isMainMenu) {
        made = Korvane::InterfaceRoot::Build(nullptr, isMainMenu);
        Korvane::FrontEndScreens::Build(made.canvas->GetTransform(), isMainMenu);
        Step();
    }

    // A slot file with a readable campaign (difficulty 0 Easy, 1 Normal).
    static void WriteSlot(int slot, int difficulty, bool ironMan) {
        Korvane::KVSaveData record(true);
        record.KV_SaveValid = true;
        record.KV_SaveTime = "09:30, 02/11/2024";
        record.KV_Difficulty = difficulty;
        record.KV_IronMan = ironMan;
        Korvane::SaveLoad::data = record;
        ASSERT_TRUE(Korvane::SaveLoad::_Save(Korvane::SaveLoad::GetFileName(slot)));
    }

    void MoveTo(const engine::Object& obj) {
        input.mouse.position = Korvane::testing::ScreenCentre(obj);
        Step();
    }
    // Pointer over the element, pressed, released: a press and a click.
    void Click(const engine::Object& obj) {
        MoveTo(obj);
        input.mouse.held[0] = true;
        Step();
        input.mouse.held[0] = false;
        Step();
    }
    void Click(const Korvane_UI::UIButton& b) {
        ASSERT_TRUE(b.rootObj);
        Click(*b.rootObj);
    }
    void Key(engine::KeyCode key) {
        engine::Input::Queue(engine::InputEvent::Key(key, true));
        Step();
        engine::Input::Queue(engine::InputEvent::Key(key, false));
        Step();
    }
    static std::string Text(const Korvane_UI::UIButton& b) {
        return b.label ? b.label->GetText() : "<none>";
    }
    static bool Active(const engine::Object* obj) { return obj && obj->ActiveInHierarchy(); }

    Korvane::InterfaceRoot::Made made;
    engine::PointerInput input;
};
