// The computer player in the game's own battle: a new campaign's battle launched from the
// hangar, with five hostile units of the generated force against four sturdy player units.
// One whole faction turn (surrender look, decisions, paths, moves, attacks, abilities scored)
// in skip mode, its waits stepped over by frames of 0.5 s on the headless clock; and, for the
// share of the frame loop itself, one idle frame of the same battle.
#include "assets/GameSceneBuilder.h"
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "tactics/ai/AIManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Korvane;

constexpr float kFrame = 0.5f;

struct AIBattle {
    std::filesystem::path dir;
    std::vector<engine::Ref<Unit>> hostiles;
    std::vector<engine::Ref<Unit>> players;
    bool ok = false;
};

// A unit of the generated force's kind on a free tile of the given column range.
Unit* Deploy(const KVUnitAI& kind, engine::Object& battle, std::int32_t faction, int firstTile,
             int lastTile) {
    const Unit* unitTemplate = kind.GetUnitTemplate().Get();
    if (!unitTemplate) return nullptr;
    Tile* free = nullptr;
    for (int i = firstTile; i <= lastTile && !free; ++i)
        if (Tile* t = GridManager::GetTile(i); t && t->walkable && !t->GetUnit()) free = t;
    if (!free) return nullptr;
    engine::Object& obj =
        engine::Object::Instantiate(unitTemplate->GetObject(), &battle.GetTransform());
    obj.SetActive(true);
    Unit* u = obj.GetComponent<Unit>();
    u->SetKVAIUnit(kind);
    u->factionID = faction;
    u->isAIUnit = faction != 0;
    u->trigger = true;
    u->instanceID = static_cast<std::int32_t>(FactionManager::GetAllUnit().size());
    u->tile = free;
    free->SetUnit(u);
    obj.GetTransform().SetPosition(free->GetPos());
    FactionManager::InsertUnit(u, faction);
    return u;
}

AIBattle OpenBattle(int hostiles = 5, int players = 4) {
    AIBattle b;
    b.dir =
        std::filesystem::temp_directory_path() / ("korvane-bench-ai-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", b.dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", b.dir.c_str(), 1);
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::Log::SetEchoToStderr(false);
    engine::Random::InitState(2024);
    engine::Time::SetFixedDeltaTime(0.02f);

    MainControl::startNewGame = true;
    MainControl::loadSlotIdx = 0;
    GameSceneBuilder::Build();
    engine::Headless::Step(0.02f);
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    if (!engine::Headless::RunUntil([] { return MainControl::IsBattleStarted(); }, 20.0f, 0.02f))
        return b;
    GameControl* control = GameControl::instance.Get();
    if (!control || !AIManager::instance) return b;
    engine::Object& battle = control->GetTransform().Parent()->GetObject();

    // The benchmark brings its own units; those the battle deployed leave once they are in.
    const std::vector<Unit*> deployed = FactionManager::GetAllUnit();
    const auto kinds = BattleGenerator::GetHostileList();
    if (kinds.empty()) return b;
    for (int i = 0; i < hostiles; ++i)
        if (Unit* u = Deploy(*kinds[static_cast<std::size_t>(i) % kinds.size()], battle, 1, 62, 96))
            b.hostiles.emplace_back(u);
    for (int i = 0; i < players; ++i)
        if (Unit* u = Deploy(*kinds[static_cast<std::size_t>(i) % kinds.size()], battle, 0, 0, 34))
            b.players.emplace_back(u);
    for (Unit* u : deployed) {
        if (Tile* t = u->tile.Get()) t->SetUnit(nullptr);
        FactionManager::OnUnitDestroyed(u, false);
        engine::Object::DestroyNow(&u->GetObject());
    }
    Dravik::animationSpeed = 2;
    b.ok = b.hostiles.size() == static_cast<std::size_t>(hostiles) && !b.players.empty() &&
           FactionManager::GetAllUnit().size() == b.hostiles.size() + b.players.size();
    return b;
}

void CloseBattle(const AIBattle& b) {
    engine::World::Clear();
    engine::Log::Reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
}

// Every unit starts its turn afresh and the player's side never falls.
void Refresh(const AIBattle& b) {
    for (const auto& u : b.players)
        if (u) u->HP = u->HPFull = 1.0e6f;
    for (const auto& u : b.hostiles)
        if (u) {
            u->actionRemain = 2;
            u->hasMoved = u->hasAttacked = u->hasUsedAbility = false;
        }
}

void BM_AIFactionTurnOfFiveUnits(benchmark::State& state) {
    AIBattle b = OpenBattle();
    if (!b.ok) {
        state.SkipWithError("the battle did not open with its units");
        CloseBattle(b);
        return;
    }
    AIManager* ai = AIManager::instance.Get();
    std::int64_t frames = 0;
    double tiles = 0.0, damage = 0.0;
    int turns = 0;
    for (auto _ : state) {
        Refresh(b);
        const engine::RoutineHandle turn = ai->StartRoutine(ai->FactionRoutine(1));
        while (turn.IsRunning()) {
            engine::Headless::Step(kFrame);
            ++frames;
        }
        // What the first turn did (the same in every run of the same code): where the hostile
        // units ended up and the damage they dealt.
        if (turns++ > 0) continue;
        for (std::size_t i = 0; i < b.hostiles.size(); ++i)
            if (const Unit* u = b.hostiles[i].Get(); u && u->tile)
                tiles += static_cast<double>((i + 1) * static_cast<std::size_t>(u->tile->index));
        for (const auto& u : b.players)
            if (u) damage += static_cast<double>(u->HPFull - u->HP);
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["tiles"] = tiles;
    state.counters["damage"] = damage;
    std::int32_t alive = 0;
    for (const auto& u : b.hostiles) alive += u && !u->HasLeftBattle();
    if (alive == 0) state.SkipWithError("the hostile units left the battle");
    CloseBattle(b);
}
BENCHMARK(BM_AIFactionTurnOfFiveUnits)->Unit(benchmark::kMicrosecond);

// The decisions alone, with no frame stepped: for each of the five units its reachable tiles,
// its best attack (line of sight from every tile to every player unit) and every ability's
// offer, as the unit routine weighs them, each unit's from no line of sight kept.
void AIDecisions(benchmark::State& state, AIBattle b) {
    if (!b.ok) {
        state.SkipWithError("the battle did not open with its units");
        CloseBattle(b);
        return;
    }
    AIManager* ai = AIManager::instance.Get();
    Refresh(b);
    std::int64_t offers = 0;
    for (auto _ : state) {
        for (const auto& u : b.hostiles) {
            if (!u || !u->tile) continue;
            // In a turn the unit before has moved since: no line of sight kept from it.
            FogOfWar::ForgetLOS();
            std::vector<Tile*> reachable = GridManager::GetTilesWithinDistance(
                u->tile.Get(), u->GetEffectiveMoveRange(), true, false);
            reachable.push_back(u->tile.Get());
            offers += ai->GetAttackAction(u.Get(), reachable, _AIMode::Trigger, nullptr) ? 1 : 0;
            for (const auto& ability : u->GetKVAbilityList())
                if (ability && ability->analyseAI && ability->IsAvailable().empty())
                    offers += ability->analyseAI(reachable) ? 1 : 0;
        }
    }
    // The same count of offers per pass before and after a change: the same decisions.
    state.counters["offers"] =
        benchmark::Counter(static_cast<double>(offers), benchmark::Counter::kAvgIterations);
    CloseBattle(b);
}
void BM_AIDecisionsOfFiveUnits(benchmark::State& state) {
    AIDecisions(state, OpenBattle());
}
BENCHMARK(BM_AIDecisionsOfFiveUnits)->Unit(benchmark::kMicrosecond);

// The same with as many units on each side (5, 10): the decisions grow with both counts.
void BM_AIDecisionsOfUnitsASide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    AIDecisions(state, OpenBattle(n, n));
}
BENCHMARK(BM_AIDecisionsOfUnitsASide)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

// The frame loop's own share: one frame of the same battle with nothing to do.
void BM_IdleBattleFrame(benchmark::State& state) {
    AIBattle b = OpenBattle();
    if (!b.ok) {
        state.SkipWithError("the battle did not open with its units");
        CloseBattle(b);
        return;
    }
    for (auto _ : state) engine::Headless::Step(kFrame);
    CloseBattle(b);
}
BENCHMARK(BM_IdleBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
