/*
 * Assembles the menu scene by instantiating a series of blueprints. Database components are
 * created and filled on one root, references to them are handed to a unit manager on a second
 * root, and the camera, the interface and the loading screen follow. The registries must come
 * first, because the local references that carry them across are empty until their blueprint has
 * run.
 */
#include "assets/MenuSceneBuilder.h"

#include "assets/ChassisTemplates.h"
#include "assets/FrontEndAssets.h"
#include "assets/FrontEndScreens.h"
#include "assets/HangarAssets.h"
#include "assets/InterfaceRoot.h"
#include "assets/RegistrySprites.h"
#include "core/AbilityDB.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Korvane {

void MenuSceneBuilder::Build() {
    // Set inside the first setup function and read inside the second. Both capture these locals by
    // reference, so the setup has to run before Build returns.
    engine::Ref<UnitItemDB> items;
    engine::Ref<AbilityDB> abilities;
    engine::Ref<MechDB> mechs;
    engine::Object::Instantiate(engine::Blueprint{
        "Registries", [&](engine::Object& root) {
            items = &root.AddComponent<UnitItemDB>();
            abilities = &root.AddComponent<AbilityDB>();
            MechDB& mechDB = root.AddComponent<MechDB>();
            mechs = &mechDB;
            // The templates go in before Fill is given the same MechDB, so the sprite step meets a
            // populated registry.
            ChassisTemplates::Populate(mechDB, &root.GetTransform());
            PerkIconDB& perks = root.AddComponent<PerkIconDB>();
            RegistrySprites::Fill(items.Get(), abilities.Get(), &perks, mechs.Get());
        }});

    engine::Object::Instantiate(engine::Blueprint{"Hangar", [&](engine::Object& root) {
                                                      auto& workshop =
                                                          root.AddComponent<KVWorkshop>();
                                                      auto& roster =
                                                          root.AddComponent<KVUnitManager>();
                                                      // The roster is marked as not belonging to a battle,
                                                      // then pointed at the registries made above and at
                                                      // the workshop on its own object.
                                                      roster.isGameScene = false;
                                                      roster.unitItemDB = items;
                                                      roster.abilityDB = abilities;
                                                      roster.mechDB = mechs;
                                                      roster.workshop = &workshop;
                                                  }});
    HangarAssets::BuildIconStage();

    // This camera sets nothing but its clear colour, an opaque blue close to black.
    engine::Object& cam = engine::Object::Create("MenuCamera");
    cam.AddComponent<engine::Camera>().backgroundColor = {0.035f, 0.045f, 0.075f, 1.0f};

    engine::Object::Instantiate(engine::Blueprint{
        "MenuScene", [](engine::Object& root) {
            const InterfaceRoot::Made made = InterfaceRoot::Build(&root.GetTransform(), true);
            engine::Transform& canvas = made.canvas->GetTransform();
            FrontEndScreens::Build(canvas, true);
            // Over the menus: the pop-up of the slot screens and of a campaign that could not
            // be loaded, then the note of the very first start.
            FrontEndAssets::PopUp(canvas);
            FrontEndAssets::FirstLaunchNote(canvas);
        }});
    FrontEndAssets::LoadingScreen();
}

}  // namespace Korvane
