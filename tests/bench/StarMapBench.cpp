// Building a 6 x 3 sector with its floating objects: a new sector (layout and scatter) and
// the reload of a saved one (the layout again from the saved state, the floating objects and
// the locations' state from the save record); and one game hour of play on such a sector.
#include "assets/StarMapScene.h"
#include "assets/models/StarMapModels.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Korvane;

// The generator with the game's templates and a controller that keeps the sector's lists
// (disabled, so that it builds no sector of its own).
struct StarMapScene {
    StarMapScene() {
        engine::World::Clear();
        engine::Reset::ResetAll();
        engine::Log::SetEchoToStderr(false);
        engine::Object& genObj = engine::Object::Create("SMGenerator");
        generator = &genObj.AddComponent<SMGenerator>();
        generator->wpTemplateList = StarMapModels::Locations();
        generator->poiTemplate = StarMapModels::FloatingObject(1);
        generator->civillianTemplate = StarMapModels::FloatingObject(2);
        generator->hostileTemplate = StarMapModels::FloatingObject(3);
        generator->distressTemplate = StarMapModels::FloatingObject(4);
        generator->hunterTemplate = StarMapModels::FloatingObject(5);
        engine::Object& ctlObj = engine::Object::Create("SMControl");
        control = &ctlObj.AddComponent<SMControl>();
        control->SetEnabled(false);
    }
    ~StarMapScene() {
        engine::World::Clear();
        engine::Log::Reset();
    }
    // One sector as the controller's generation routine builds it.
    void Build(bool firstLaunch) {
        control->locationList = SMGenerator::Generate(6, 3);
        for (std::size_t i = 0; i < control->locationList.size(); ++i)
            control->locationList[i]->ID = static_cast<std::int32_t>(i);
        control->floatingParentT = generator->GenerateFloatingItem(firstLaunch);
    }
    SMGenerator* generator = nullptr;
    SMControl* control = nullptr;
};

KVSaveData::SMFContainer Saved(const SMFloatingObject& o) {
    KVSaveData::SMFContainer c;
    c.name = o.objName;
    c.fac = o.fac;
    c.speed = o.speed;
    c.posX = o.GetPos().x;
    c.posZ = o.GetPos().z;
    c.enableReset = o.enableReset;
    c.qEncID = -1;
    return c;
}

void BM_GenerateNewSectorSixByThree(benchmark::State& state) {
    StarMapScene scene;
    MainControl::startNewGame = true;
    std::int32_t seed = 1;
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::Random::InitState(seed++);
        engine::Random::InitState(engine::Random::Range(-999999, 999999));
        scene.Build(false);
        objects = SMControl::GetPoiList().size() + SMControl::GetCivilianList().size() +
                  SMControl::GetHostileList().size() + SMControl::GetDistressList().size();
        state.PauseTiming();
        engine::Headless::Step(0.0f);  // frees what the next build destroys
        state.ResumeTiming();
    }
    state.counters["locations"] = static_cast<double>(SMControl::GetLocationCount());
    state.counters["floating"] = static_cast<double>(objects);
}
BENCHMARK(BM_GenerateNewSectorSixByThree)->Unit(benchmark::kMicrosecond);

void BM_ReloadSavedSectorSixByThree(benchmark::State& state) {
    StarMapScene scene;
    MainControl::startNewGame = true;
    engine::Random::InitState(7);
    scene.Build(false);
    KVSaveData record(false);
    record.KV_SaveValid = true;
    // The saved map random state is the one the layout was drawn from.
    engine::Random::InitState(7);
    const engine::Random::State layoutState = engine::Random::GetState();
    for (const auto& l : SMControl::GetLocationList()) {
        KVSaveData::LocationContainer c;
        c.investigated = l->investigated;
        c.jobEncID = c.questEncID = -1;
        record.SM_LocationList.push_back(c);
    }
    for (const auto& o : SMControl::GetPoiList()) record.SM_PoiList.push_back(Saved(*o));
    for (const auto& o : SMControl::GetCivilianList()) record.SM_CivilianList.push_back(Saved(*o));
    for (const auto& o : SMControl::GetHostileList()) record.SM_HostileList.push_back(Saved(*o));
    for (const auto& o : SMControl::GetDistressList()) record.SM_DistressList.push_back(Saved(*o));
    SaveLoad::restoreSource = record;
    MainControl::startNewGame = false;
    for (auto _ : state) {
        engine::Random::SetState(layoutState);
        scene.Build(true);
        state.PauseTiming();
        engine::Headless::Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["locations"] = static_cast<double>(SMControl::GetLocationCount());
    state.counters["floating"] = static_cast<double>(
        SMControl::GetPoiList().size() + SMControl::GetCivilianList().size() +
        SMControl::GetHostileList().size() + SMControl::GetDistressList().size());
}
BENCHMARK(BM_ReloadSavedSectorSixByThree)->Unit(benchmark::kMicrosecond);

// A contract's sector at the top of its ranges: 6 x 3 locations, 8 convoys, 3 fleets (all
// hostile to the ship), 6 points of interest, 3 distress signals.
class BusySector : public Quest {
public:
    std::int32_t GetLocCountH() override { return 6; }
    std::int32_t GetLocCountV() override { return 3; }
    std::int32_t GetCivilianCount() override { return 8; }
    std::int32_t GetHostileCount() override { return 3; }
    std::int32_t GetPOICount() override { return 6; }
    std::int32_t GetDistressCount() override { return 3; }
    void Launch() override {}
};

// One game hour of the campaign clock on a 6 x 3 sector at 30 frames a second: convoys and
// fleets on the move, the fleets' scans, the radar's scans, the route line, the backdrop's
// scroll and the clock. The world runs on, iteration after iteration, as a campaign would.
void BM_StarMapGameHourSixByThree(benchmark::State& state) {
    engine::World::Clear();
    engine::Reset::ResetAll();
    engine::HeadlessPlatform::Install();
    engine::Log::SetEchoToStderr(false);
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Random::InitState(11);
    MainControl::startNewGame = true;
    engine::Object::Create("Clock").AddComponent<TimeControl>();
    engine::Object& view = engine::Object::Create("StarMap");
    const Korvane::StarMapScene::Parts parts = Korvane::StarMapScene::Build(view);
    // The map's own work alone: the headless backend records no camera's draws.
    if (state.range(0) == 0) parts.camera->SetEnabled(false);
    QuestManager::questList = {std::make_shared<BusySector>()};
    QuestManager::questIndex = 0;
    for (int i = 0; i < 60 && SMControl::GetLocationCount() == 0; ++i)
        engine::Headless::Step(1.0f / 30.0f);
    for (const auto& f : SMControl::GetHostileList()) f->hostileToPlayer = true;
    TimeControl::ResumeGame();
    engine::Headless::RunFor(2.0f, 1.0f / 30.0f);  // every object under way
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::int32_t hour = TimeControl::GetTotalMin() / 60;
        while (TimeControl::GetTotalMin() / 60 == hour) {
            // A fleet that catches the ship opens an encounter and stops the clock; the
            // player closes it at once.
            if (TimeControl::IsPaused()) TimeControl::ResumeGame();
            engine::Headless::Step(1.0f / 30.0f);
            ++frames;
        }
    }
    state.counters["frames_per_hour"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["floating"] = static_cast<double>(
        SMControl::GetPoiList().size() + SMControl::GetCivilianList().size() +
        SMControl::GetHostileList().size() + SMControl::GetDistressList().size());
    TimeControl::PauseGame();
    engine::World::Clear();
    engine::Log::Reset();
}
// Argument 0: without the camera's draw lists; 1: with them.
BENCHMARK(BM_StarMapGameHourSixByThree)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
