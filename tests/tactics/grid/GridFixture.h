#pragma once

// A battle grid without the rest of the battle: a grid manager under a battle root, the
// factions, and a battle controller that is registered but not started (so its settings,
// fog and cover, are the test's to choose).
#include "assets/models/ModelLibrary.h"
#include "assets/models/ObstacleModels.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/GridObstacleDB.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "support/KorvaneTest.h"

#include <vector>

namespace Korvane::grid_test {

class GridFixture : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        ModelLibrary::RegisterResources();
        engine::Object& holder = engine::Object::Create("Held");
        holder.SetActive(false);
        control = &holder.AddComponent<GameControl>();
        GameControl::instance = control;
        factions = &holder.AddComponent<FactionManager>();
        factions->factionList = {Faction(0, true), Faction(1, false)};
        factions->Init();
        factions->playerFactionIDList = {0};  // as the battle's set-up lists them
        battle = &engine::Object::Create("BattleObject");
    }

    // An environment (kept inactive, as the game keeps its templates) whose obstacles the
    // grid draws from.
    void UseEnvironment(std::vector<engine::Blueprint> obstacles, float spacing) {
        engine::Object& envs = engine::Object::Create("Envs");
        envs.SetActive(false);
        auto& db = envs.AddComponent<BattleEnvDB>();
        BattleEnvDB::instance = &db;
        auto& info =
            engine::Object::Create("Env", &envs.GetTransform()).AddComponent<KVBattleEnvInfo>();
        info.obstacle1List = std::move(obstacles);
        info.obstacleRotationSpacing = spacing;
        BattleEnvDB::currentEnv = &info;
        battle->AddComponent<GridObstacleDB>();
    }

    // Builds the grid manager and its grid (13 x 8) and the neighbour graph.
    GridManager& MakeGrid(float size, float rate = 0.0f,
                          GridManager::_GridColliderType col = GridManager::Individual) {
        engine::Object& obj = engine::Object::Create("Managers", &battle->GetTransform());
        manager = &obj.AddComponent<GridManager>();
        manager->width = 13;
        manager->length = 8;
        manager->tileSize = size;
        manager->gridToTileRatio = 1.0f;
        manager->unwalkableRate = rate;
        manager->gridColliderType = col;
        manager->generateGridOnStart = true;
        manager->Init();
        return *manager;
    }

    // The battle object goes with its grid; a new one takes its place.
    void NewBattle() {
        engine::Object::DestroyNow(battle);
        battle = &engine::Object::Create("BattleObject");
        if (BattleEnvDB::currentEnv) battle->AddComponent<GridObstacleDB>();
        manager = nullptr;
    }

    static Tile* T(int i) { return GridManager::GetTile(i); }
    static std::vector<int> Indices(const std::vector<Tile*>& tiles) {
        std::vector<int> out;
        for (const Tile* t : tiles) out.push_back(t->index);
        return out;
    }

    // A unit of a faction standing on a tile, with a collider around it when asked.
    Unit& PlaceUnit(int tile, int faction, bool withCollider = false) {
        engine::Object& obj = engine::Object::Create("Unit", &battle->GetTransform());
        obj.GetTransform().SetPosition(T(tile)->GetPos());
        obj.SetLayer(31);
        Unit& u = obj.AddComponent<Unit>();
        u.factionID = faction;
        u.isAIUnit = faction != 0;
        u.tile = T(tile);
        T(tile)->SetUnit(&u);
        if (withCollider) {
            auto& c = obj.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 2.0f, 0.6f),
                                                            glm::vec3(0.0f, 1.0f, 0.0f));
            u.colliderList.emplace_back(&c);
        }
        factions->factionList[static_cast<std::size_t>(faction)].allUnitList.emplace_back(&u);
        return u;
    }

    // A wall segment on a cover layer.
    static engine::Object& Block(const glm::vec3& at, const glm::vec3& size, int layer = 26) {
        engine::Object& o = engine::Object::Create("Block");
        o.GetTransform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>(size);
        return o;
    }

    GameControl* control = nullptr;
    FactionManager* factions = nullptr;
    GridManager* manager = nullptr;
    engine::Object* battle = nullptr;
};

}  // namespace Korvane::grid_test
