/*
 * Builds the scene that roster tests run in and offers helpers that bring it to a wanted state.
 * SetUp makes the registries, sound service and top panel and starts collecting messages; Start
 * has to follow before a test uses clock, control, workshop or roster, which are null until then.
 * The crew manager comes later still, on the first call that needs it.
 */
#include "core/RosterFixture.h"

#include "assets/CampaignBarsAssets.h"
#include "core/CrewDB.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVUnit.h"
#include "core/PerkIconDB.h"
#include "presentation/AudioManager.h"

#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"

#include "core/CrewTestSprites.h"

#include <glm/vec4.hpp>

namespace Korvane {

void RosterTest::SetUp() {
    KorvaneTest::SetUp();
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Object& registries = engine::Object::Create("Registries");
    mechDB = &registries.AddComponent<MechDB>();
    ChassisTemplates::Populate(*mechDB, &registries.GetTransform());
    mechDB->Init();
    engine::Object::Instantiate(engine::Blueprint{
        "AudioManager", [](engine::Object& root) {
            root.AddComponent<engine::AudioListener>();
            AudioManager& audio = root.AddComponent<AudioManager>();
            // The name given here is what Cues compares with the playback history, so a renamed
            // clip would count as zero plays there.
            const auto clip = [](const char* name) {
                return engine::AudioClip::FromSamples(name, std::vector<float>(100, 0.5f), 1, 100);
            };
            audio.invalidAction = clip("invalid");
            audio.researchItem = clip("research");
            audio.buildItem = clip("build");
            audio.notification = clip("notification");
            audio.onUpgrade = clip("upgrade");
        }});
    engine::Object& ui = engine::Object::Create("UI");
    panel = &CampaignBarsAssets::TopPanel(ui.GetTransform());
    MainControl::onGameMessageE.Add(
        [this](const std::string& msg, const glm::vec4&) { messages.push_back(msg); });
}

void RosterTest::Start(int sponsor, bool newGame) {
    // Faction and new-game flag are static, so they can be set before the controller exists and
    // are in place when Step runs its first frame.
    MainControl::SetPlayerFaction(sponsor);
    MainControl::startNewGame = newGame;
    engine::Object& scene = engine::Object::Create("GameScene");
    clock = &scene.AddComponent<TimeControl>();
    control = &scene.AddComponent<MainControl>();
    engine::Object& hangar = engine::Object::Create("Hangar");
    workshop = &hangar.AddComponent<KVWorkshop>();
    roster = &hangar.AddComponent<KVUnitManager>();
    // A frame of zero length gives the new components their first frame without advancing time.
    Step(0.0f);
}

void RosterTest::SetStage(int stage) {
    // Stages lie 100 progress apart and start at 1: stage 1 sets 0, stage 3 sets 200.
    MainControl::SetProgress(static_cast<float>((stage - 1) * 100));
}

void RosterTest::AddCrewManager() {
    if (!crew) {
        engine::Object& object = engine::Object::Create("Crew");
        CrewDB& db = object.AddComponent<CrewDB>();
        for (int i = 0; i < 10; ++i) {
            db.mIconList.push_back(FakeSprite());
            db.fIconList.push_back(FakeSprite());
        }
        object.AddComponent<PerkIconDB>();
        crew = &object.AddComponent<KVCrewManager>();
    }
}

std::shared_ptr<KVCrew> RosterTest::AddOfficer(_CrewAssignment department,
                                               std::initializer_list<_CPerkType> perks) {
    AddCrewManager();
    auto officer = std::make_shared<KVCrew>();
    for (const _CPerkType perk : perks) officer->perkList.emplace_back(static_cast<int>(perk));
    officer->SortPerkList();
    // The list and the caller share one officer, so later changes through the returned pointer
    // reach the crew list too.
    crew->crewList.push_back(officer);
    KVCrewManager::AssignCrew(officer, department, 0);
    return officer;
}

void RosterTest::FillRoster(int count) {
    // Ends early when GainNewUnit refuses, so the roster may hold fewer than count afterwards.
    while (KVUnitManager::GetPlayerUnitCount() < count && KVUnitManager::GainNewUnit(0)) {
    }
}

int RosterTest::Cues(const std::string& clip) {
    int n = 0;
    for (const auto& played : engine::Audio::History()) n += played.clip == clip;
    return n;
}

std::shared_ptr<KVUnit> RosterTest::Chassis(int id) {
    return KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(id));
}

}  // namespace Korvane
