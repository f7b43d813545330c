#include "assets/GameSceneBuilder.h"
#include "assets/audio/SoundBank.h"

#include "assets/BattleEnvironments.h"
#include "assets/BattleHudAssets.h"
#include "assets/BattleReportAssets.h"
#include "assets/BattleViewAssets.h"
#include "assets/CampaignBarsAssets.h"
#include "assets/CampaignWindowAssets.h"
#include "assets/ChassisTemplates.h"
#include "assets/EconomyAssets.h"
#include "assets/EncounterAssets.h"
#include "assets/FrontEndScreens.h"
#include "assets/HangarAssets.h"
#include "assets/HostileTemplates.h"
#include "assets/HubAssets.h"
#include "assets/InterfaceRoot.h"
#include "assets/MechEditorAssets.h"
#include "assets/PickupTemplates.h"
#include "assets/PortraitPainter.h"
#include "assets/RegistrySprites.h"
#include "assets/StarMapScene.h"
#include "assets/models/EffectModels.h"
#include "assets/models/ModelLibrary.h"
#include "assets/models/ShotModels.h"
#include "assets/presentation/PresentationBlueprints.h"
#include "core/AbilityDB.h"
#include "core/CrewDB.h"
#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/MechDB.h"
#include "core/PerkIconDB.h"
#include "core/TimeControl.h"
#include "core/UnitItemDB.h"
#include "encounters/BattleGenerator.h"
#include "encounters/PortraitDB.h"
#include "presentation/ObjectPoolManager.h"
#include "tactics/ai/AIManager.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/CollectibleDB.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/SettingDB.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridGenerator.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/GridObstacleDB.h"
#include "tactics/units/Ability.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AbilityManagerUnit.h"
#include "tactics/units/Effect.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/Unit.h"
#include "ui/hub/UIMechView.h"

#include "platform/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"

#include <memory>
#include <vector>

namespace Korvane {
namespace {

// The battle settings of the game: automatic deployment, the grid made at the start, no unit
// recipes or starting pickups, factions taking turns with free order, fog of war and cover.
// The tactics package's stock ability list: one entry, which the battle copies and never uses.
std::shared_ptr<UnitAbilityDB> StockAbilities() {
    auto db = std::make_shared<UnitAbilityDB>();
    UnitAbility& repair = db->unitAbilityList.emplace_back();
    repair.ID = 1;
    repair.name = "Field Repair";
    repair.desp = "Patch up the hull of a unit next to this one.";
    repair.cost = 1;
    repair.cooldown = 3;
    repair.range = 1;
    repair.effect = std::make_shared<Effect>();
    repair.effect->name = "Field Repair";
    repair.effect->desp = "Hull restored.";
    repair.effect->HP = 3.0f;
    return db;
}

std::shared_ptr<SettingDB> GameSettings() {
    auto db = std::make_shared<SettingDB>();
    db->enableManualUnitDeployment = false;
    db->generateGridOnStart = true;
    db->generateUnitOnStart = false;
    db->generateCollectibleOnStart = false;
    db->turnMode = _TurnMode::FactionPerTurn;
    db->moveOrder = _MoveOrder::Free;
    db->enableFogOfWar = true;
    db->enableCover = true;
    db->peekFactor = 0.4f;
    return db;
}

// The battle grid: 13 columns of 7 and 8 tiles at the size the tile and obstacle models and
// the battle camera are made for.
constexpr std::int32_t kGridWidth = 13;
constexpr std::int32_t kGridLength = 8;
constexpr float kTileSize = 1.5f;

// The centres of the tiles of columns first to last, where the grid lays them (centred on the
// battle object). A deploy area of three columns holds every force the generator makes, even
// with every obstacle of the grid inside it.
std::vector<glm::vec3> ColumnBand(std::int32_t first, std::int32_t last) {
    const float colStep = GridGenerator::spaceXHex * kTileSize;
    const float rowStep = GridGenerator::spaceZHex * kTileSize;
    const glm::vec3 offset(colStep * static_cast<float>(kGridWidth - 1) / 2.0f, 0.0f,
                           rowStep * static_cast<float>(kGridLength - 1) / 2.0f);
    std::vector<glm::vec3> out;
    for (std::int32_t c = first; c <= last; ++c) {
        const std::int32_t rows = c % 2 == 0 ? kGridLength - 1 : kGridLength;
        for (std::int32_t m = 0; m < rows; ++m)
            out.push_back(
                glm::vec3(colStep * static_cast<float>(c), 0.0f,
                          rowStep * static_cast<float>(m) + (c % 2 == 0 ? rowStep * 0.5f : 0.0f)) -
                offset);
    }
    return out;
}

// The player's side at list position 0 with ID 0 deploys on the left columns, the hostile
// side at 1 with ID 1 on the right ones; both follow the computer player's mode.
std::vector<Faction> BattleFactions() {
    Faction player("Player");
    player.ID = 0;
    player.isPlayerFaction = true;
    player.deployTilePosList = ColumnBand(0, 2);
    Faction hostile("Hostile");
    hostile.ID = 1;
    hostile.deployTilePosList = ColumnBand(kGridWidth - 3, kGridWidth - 1);
    hostile.aiMode = _AIMode::Trigger;
    return {player, hostile};
}

// Each environment is kept as an inactive template object under the registry; a battle
// places a copy of one.
std::vector<engine::Ref<KVBattleEnvInfo>> Templates(const std::vector<engine::Blueprint>& list,
                                                    engine::Transform& holder) {
    std::vector<engine::Ref<KVBattleEnvInfo>> out;
    for (const engine::Blueprint& b : list) {
        engine::Object& env = engine::Object::Instantiate(b, &holder);
        out.emplace_back(env.GetComponent<KVBattleEnvInfo>());
    }
    return out;
}

struct Registries {
    engine::Ref<UnitItemDB> unitItemDB;
    engine::Ref<AbilityDB> abilityDB;
    engine::Ref<MechDB> mechDB;
    engine::Ref<engine::Object> droneRoot;  // the hostile templates the force generator reads
    engine::Ref<engine::Object> turretRoot;
};

Registries BuildRegistries() {
    Registries made;
    engine::Object::Instantiate(engine::Blueprint{
        "Registries", [&made](engine::Object& root) {
            made.unitItemDB = &root.AddComponent<UnitItemDB>();
            made.abilityDB = &root.AddComponent<AbilityDB>();
            MechDB& mechDB = root.AddComponent<MechDB>();
            made.mechDB = &mechDB;
            ChassisTemplates::Populate(mechDB, &root.GetTransform());
            PortraitPainter::FillSpeakers(root.AddComponent<PortraitDB>());
            // The hostile drones and turrets, under the two roots the force generator reads.
            const HostileTemplates::Roots hostiles =
                HostileTemplates::Populate(&root.GetTransform());
            made.droneRoot = &hostiles.drones->GetObject();
            made.turretRoot = &hostiles.turrets->GetObject();

            auto& effects = root.AddComponent<BattleObjectDB>();
            effects.shieldRecharge = EffectModels::ShieldRecharge();
            effects.unitDestroyedExplosion = EffectModels::Explosion(false, false);
            effects.droneDestroyedExplosion = EffectModels::Explosion(true, false);
            effects.unitDestroyedExplosionGravity = EffectModels::Explosion(false, true);
            effects.droneDestroyedExplosionGravity = EffectModels::Explosion(true, true);
            effects.unitRetreatEffect = EffectModels::Retreat();
            ShotModels::Fill(effects, mechDB, root.AddComponent<EffectDB>(),
                             root.AddComponent<AbilityEffectDB>());
        }});

    engine::Object& envRoot = engine::Object::Create("BattleEnvDB");
    engine::Object& holder = engine::Object::Create("EnvTemplates", &envRoot.GetTransform());
    holder.SetActive(false);
    auto& envDB = envRoot.AddComponent<BattleEnvDB>();
    envDB.envSpaceList = Templates(BattleEnvironments::Space(), holder.GetTransform());
    envDB.envGroundList = Templates(BattleEnvironments::Ground(), holder.GetTransform());
    envDB.envGroundList_B =
        Templates(BattleEnvironments::GroundWithBuildings(), holder.GetTransform());
    for (const auto* list : {&envDB.envSpaceList, &envDB.envGroundList, &envDB.envGroundList_B})
        envDB.envList.insert(envDB.envList.end(), list->begin(), list->end());
    return made;
}

// The hostile-force generator, reading the hostile drone and turret templates of the registries;
// the battle instantiates copies.
void BuildBattleGenerator(const Registries& registries) {
    engine::Object& root = engine::Object::Create("BattleGenerator");
    auto& generator = root.AddComponent<BattleGenerator>();
    auto addRoot = [&root](const char* name) -> engine::Object& {
        engine::Object& holder = engine::Object::Create(name, &root.GetTransform());
        holder.SetActive(false);
        return holder;
    };
    generator.droneRoot = registries.droneRoot;
    generator.turretRoot = registries.turretRoot;
    generator.vehicleRoot = &addRoot("Vehicles");
    generator.mechRoot = &addRoot("Mechs");
}

}  // namespace

const engine::Blueprint& GameSceneBuilder::BattleObject() {
    static const engine::Blueprint bp{
        "BattleObject", [](engine::Object& root) {
            // On the root, so that it is registered before the battle controller below builds
            // the grid.
            root.AddComponent<GridObstacleDB>();
            engine::Object& managers = engine::Object::Create("GameControl", &root.GetTransform());
            managers.AddComponent<GameControl>();
            managers.AddComponent<TurnControl>();
            managers.AddComponent<ObjectiveTracker>();
            managers.AddComponent<AbilityManagerUnit>();
            auto& factions = managers.AddComponent<FactionManager>();
            factions.factionList = BattleFactions();
            // The computer player: unwoken hostiles may wander, woken ones play in full.
            auto& ai = managers.AddComponent<AIManager>();
            ai.mode = _AIMode::Trigger;
            ai.untriggeredUnitMove = true;
            // Crates at turn changes with the stock limits; the settings ask for no start set.
            auto& pickups = managers.AddComponent<CollectibleManager>();
            pickups.generateInGame = true;
            pickups.spawnEffect = PickupTemplates::SpawnEffect();
            // A tenth of the tiles under obstacles, and one flat collider on the grid's root
            // for the pointer.
            auto& grid = managers.AddComponent<GridManager>();
            grid.tileType = _TileType::Hex;
            grid.gridColliderType = GridManager::Master;
            grid.width = kGridWidth;
            grid.length = kGridLength;
            grid.tileSize = kTileSize;
            grid.gridToTileRatio = 1.0f;
            grid.unwalkableRate = 0.1f;
            BattleViewAssets::Build(root, grid);
            // The unit bars and texts under the panels, the report over them.
            const BattleHudAssets::Made hud = BattleHudAssets::Build(root);
            BattleReportAssets::BuildWorldOverlays(hud.world->GetTransform());
            BattleReportAssets::BuildReport(hud.canvas->GetTransform());
        }};
    return bp;
}

void GameSceneBuilder::RegisterResources() {
    ModelLibrary::RegisterResources();
    engine::Resources::RegisterBlueprint("BattleObject", BattleObject());
    engine::Resources::RegisterAsset(SettingDB::kPath, GameSettings());
    engine::Resources::RegisterAsset(CollectibleDB::kPath, PickupTemplates::Catalogue());
    engine::Resources::RegisterAsset(AbilityManagerUnit::kPath, StockAbilities());
}

void GameSceneBuilder::Build() {
    // The campaign soon plays most of the bank's sounds (the menu plays only its cues): all are
    // made now, behind the loading screen, rather than on first play. Without a sound device
    // nothing is heard, and a clip is made only if something asks for its samples.
    if (engine::Audio::HasDevice()) SoundBank::Prepare();
    RegisterResources();
    const Registries registries = BuildRegistries();

    engine::Ref<engine::Object> starmapView;
    engine::Ref<Korvane_UI::UIMechView> mechView;
    engine::Ref<engine::Canvas> canvas;
    engine::Object::Instantiate(engine::Blueprint{
        "GameScene", [&starmapView, &mechView, &canvas](engine::Object& root) {
            engine::Object& ui = engine::Object::Create("UI", &root.GetTransform());
            ui.SetActive(false);  // the controller activates it
            const InterfaceRoot::Made made = InterfaceRoot::Build(&ui.GetTransform(), false);
            if (made.canvas) FrontEndScreens::Build(made.canvas->GetTransform(), false);
            if (made.canvas) EconomyAssets::Build(made.canvas->GetTransform());
            if (made.canvas) HubAssets::Build(made.canvas->GetTransform());
            if (made.canvas) mechView = &MechEditorAssets::Build(made.canvas->GetTransform());
            canvas = made.canvas;
            if (made.canvas) CampaignBarsAssets::Build(made.canvas->GetTransform());
            if (made.canvas) EncounterAssets::Build(made.canvas->GetTransform());
            engine::Object& starmap = engine::Object::Create("StarMap", &root.GetTransform());
            starmapView = &starmap;
            engine::Object& sun = engine::Object::Create("MainDirLight", &root.GetTransform());
            sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
            sun.AddComponent<engine::Light>();

            auto& control = root.AddComponent<MainControl>();
            control.UIObj = &ui;
            control.battleObj = BattleObject();
            control.starmapObj = &starmap;
            control.mainDirLight = &sun;
            root.AddComponent<TimeControl>();
        }});

    engine::Object::Instantiate(engine::Blueprint{
        "Crew", [&registries](engine::Object& root) {
            // The portraits are painted before the crew manager hands them out at its creation.
            PortraitPainter::FillCrew(root.AddComponent<CrewDB>());
            // Every registry's icons are drawn before the crew manager registers the perks.
            PerkIconDB& perks = root.AddComponent<PerkIconDB>();
            RegistrySprites::Fill(registries.unitItemDB.Get(), registries.abilityDB.Get(), &perks,
                                  registries.mechDB.Get());
            root.AddComponent<KVCrewManager>();
        }});

    engine::Object::Instantiate(engine::Blueprint{"Hangar", [&registries](engine::Object& root) {
                                                      auto& workshop =
                                                          root.AddComponent<KVWorkshop>();
                                                      auto& roster =
                                                          root.AddComponent<KVUnitManager>();
                                                      roster.unitItemDB = registries.unitItemDB;
                                                      roster.abilityDB = registries.abilityDB;
                                                      roster.mechDB = registries.mechDB;
                                                      roster.workshop = &workshop;
                                                  }});

    // The hub's hangar and preview, and the icon stage that survives scene loads (a second one
    // removes itself).
    engine::Object& hubRooms = engine::Object::Create("HubRooms");
    HangarAssets::BuildHangar(hubRooms);
    MechEditorAssets::LinkPreview(mechView.Get(), hubRooms);
    HangarAssets::BuildIconStage();
    // With the factions' paints: a bare colour manager paints every hostile white.
    engine::Object::Instantiate(PresentationBlueprints::Palette());
    engine::Object::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    // After the roster, whose chassis templates its catalogue reads on its first frame.
    BuildBattleGenerator(registries);
    // The star map; its controller generates the first sector from its first frame.
    StarMapScene::Parts starmap;
    if (engine::Object* view = starmapView.Get()) starmap = StarMapScene::Build(*view);
    // The campaign windows, over the other screens; the jump's particles fly at the map camera.
    if (canvas)
        CampaignWindowAssets::Build(canvas->GetTransform(),
                                    starmap.camera ? &starmap.camera->GetTransform() : nullptr);
    // The menus, then the pop-up, over every screen of the campaign (the bars, the contract
    // board and the campaign windows are built after them): the pause menu opened over the
    // board, and a question over either, take the player's clicks.
    if (canvas) {
        engine::Transform& c = canvas->GetTransform();
        for (const char* name : {"FrontEnd", "PopUp"})
            for (int i = 0; i < c.ChildCount(); ++i)
                if (engine::Transform* t = c.Child(i); t && t->GetObject().Name() == name) {
                    t->SetSiblingIndex(c.ChildCount() - 1);
                    break;
                }
    }
}

}  // namespace Korvane
