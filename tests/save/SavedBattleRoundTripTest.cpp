// A battle saved while it runs comes back from its slot in a fresh program as it was saved,
// even after the campaign has generated another battle since, and it plays on to its end.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "save/KVSave.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/headless/HeadlessPlatform.h"

#include "support/BattleDriver.h"
#include "support/FreshProgram.h"
#include "support/KorvaneTest.h"
#include "support/RoundTrip.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;
constexpr std::int32_t kSlot = 3;

class SavedBattleRoundTripTest : public KorvaneTest {
protected:
    // A fresh program with the stored settings and slot files a restart finds, and the game
    // scene of a new campaign or of a load of `slot`.
    void Program(std::uint32_t seed, bool newGame, std::int32_t slot) {
        testing::FreshProgram(seed, kFrame);
        // The reset took the fixture's log listener with it.
        engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Info) logged.emplace_back(level, text);
        });
        MainControl::startNewGame = newGame;
        MainControl::loadSlotIdx = slot;
        GameSceneBuilder::Build();
        Step(kFrame);
        Dravik::animationSpeed = 2;  // skip mode
    }

    int Logged(engine::LogLevel level, const std::string& contains) const {
        return static_cast<int>(std::count_if(logged.begin(), logged.end(), [&](const auto& l) {
            return l.first == level && l.second.find(contains) != std::string::npos;
        }));
    }

    // The player may give an order: the battle plays, on the player's turn, nothing moving.
    static bool PlayersMove() {
        return MainControl::IsBattleStarted() && GameControl::GetGamePhase() == _GamePhase::Play &&
               FactionManager::IsPlayerTurn() && TurnControl::ClearToProceed();
    }

    void LaunchBattle() {
        MainControl::SetInBattle();
        MainControl::LaunchBattle(false);
        ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle never reached a turn";
    }

    // A new campaign's battle with a hostile destroyed, effects on a unit of each side and a
    // pickup lying on a free tile, saved to slot 3; `units` is the battle's count before the
    // loss.
    void SaveBattleInSlot(std::size_t& units) {
        Program(21, true, 0);
        LaunchBattle();
        if (HasFatalFailure()) return;
        std::vector<Unit*> hostiles = Hostiles();
        ASSERT_GE(hostiles.size(), 2u);
        Unit& victim = *hostiles.front();
        victim.ApplyDamage(victim.HP + 1000.0f, false, false, false, false);
        ASSERT_TRUE(
            RunUntil([&] { return Hostiles().size() + 1 == hostiles.size() && PlayersMove(); },
                     20.0f, kFrame))
            << "the hostile was not destroyed";
        std::vector<Unit*> players = FactionManager::GetAllPlayerUnits();
        ASSERT_FALSE(players.empty());
        KVEffect boost("Overclocked", "Weapons run hot.", _EffIcon::AttackU, 3, true);
        boost.attackModifier = 10.0f;
        players.front()->ApplyEffect(boost);
        KVEffect burn("Burning", "Hull burns each turn.", _EffIcon::Dot, 2, true);
        burn.HPGain = -1.0f;
        Hostiles().front()->ApplyEffect(burn);
        Tile* free = nullptr;
        for (Tile* t : GridManager::GetTileList())
            if (t && t->walkable && !t->GetUnit()) free = t;
        ASSERT_NE(free, nullptr);
        CollectibleManager::LoadItemAtTile(0, free);
        ASSERT_FALSE(CollectibleManager::GetActiveItemList().empty());

        units = players.size() + hostiles.size();
        ASSERT_TRUE(KVSave::SaveManual(kSlot));
    }

    static std::vector<Unit*> Hostiles() { return FactionManager::GetAllHostileUnit(0); }

    // The slot's record as it is on disk.
    static KVSaveData SlotRecord(std::int32_t slot) {
        const auto bytes =
            engine::Files::ReadAll(SaveLoad::GetFilePath(SaveLoad::GetFileName(slot)));
        EXPECT_TRUE(bytes.has_value());
        std::string why;
        std::optional<KVSaveData> r = bytes ? SaveLoad::Deserialise(*bytes, why) : std::nullopt;
        EXPECT_TRUE(r.has_value()) << why;
        return r.value_or(KVSaveData(false));
    }

    // What a shot rolls: the attack roll with the miss bank in it, the chance shown and
    // whether it missed.
    struct Shot {
        float attRoll = 0.0f, hitChance = 0.0f;
        bool glance = false;
        bool operator==(const Shot&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Shot& s) {
        return out << "roll " << s.attRoll << ", chance " << s.hitChance
                   << (s.glance ? ", missed" : ", hit");
    }

    // The first shot of the resumed battle's first player unit on its first hostile and back,
    // each from the same generator state.
    static std::pair<Shot, Shot> FirstShots() {
        std::vector<Unit*> players = FactionManager::GetAllPlayerUnits();
        std::vector<Unit*> hostiles = Hostiles();
        EXPECT_FALSE(players.empty() || hostiles.empty());
        if (players.empty() || hostiles.empty()) return {};
        const auto shoot = [](Unit* from, Unit* at) {
            engine::Random::InitState(77);
            const AttackInstance::Ptr att = AttackInstance::Normal(from, at, false);
            att->useAbilityCallback = false;
            att->Hit();
            return Shot{att->attRollHit, att->hitChance, att->glance};
        };
        const Shot mine = shoot(players.front(), hostiles.front());
        return {mine, shoot(hostiles.front(), players.front())};
    }

    // Changes the scene of this running program as the menus do: a new campaign or a load of
    // `slot`, without a restart.
    void SwitchCampaign(bool newGame, std::int32_t slot) {
        engine::World::RegisterScene("Korvane_GameScene", GameSceneBuilder::Build);
        MainControl::loadSlotIdx = slot;
        Korvane_UI::UILoadingScreen::LoadGameScene(newGame);
        ASSERT_TRUE(RunUntil(
            [] {
                return MainControl::GetInstance().Get() != nullptr &&
                       engine::World::CurrentSceneName() == "Korvane_GameScene";
            },
            10.0f, kFrame))
            << "the game scene did not load";
        Dravik::animationSpeed = 2;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> logged;
};

TEST_F(SavedBattleRoundTripTest, ASavedBattleComesBackAsSavedAfterAnotherBattleAndPlaysToItsEnd) {
    std::size_t unitsBefore = 0;
    SaveBattleInSlot(unitsBefore);
    if (HasFatalFailure()) return;
    const KVSaveData saved = SlotRecord(kSlot);
    ASSERT_TRUE(saved.B_InBattle);
    ASSERT_TRUE(saved.B_Started);
    ASSERT_EQ(saved.B_UnitList.size(), unitsBefore - 1);
    ASSERT_FALSE(saved.B_ColletectaibleIDList.empty());
    const std::size_t hostilesSaved = Hostiles().size();

    // The campaign goes on: this battle ends and another one is generated and saved.
    GameControl::GameOver(true);
    ASSERT_TRUE(RunUntil(
        [] {
            if (GameControl* c = GameControl::instance.Get(); c && c->waitingForUI)
                GameControl::ClearPostBattleUI();
            return !MainControl::IsInBattle();
        },
        30.0f, kFrame));
    RunFor(2.0f, kFrame);
    LaunchBattle();
    if (HasFatalFailure()) return;
    KVSave::Save();
    SaveLoad::Flush();

    // A restart, and slot 3 loaded: the saved battle is back, field for field.
    Program(22, false, kSlot);
    // Gathered once the last restore step has run, before the start-up turn change.
    ASSERT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 30.0f, kFrame))
        << "the restore steps did not all run";
    ASSERT_TRUE(MainControl::IsBattleStarted());
    const KVSaveData now(true);
    const std::vector<std::string> diff = testing::Differences(saved, now);
    std::string text;
    for (std::size_t i = 0; i < diff.size() && i < 30; ++i) text += diff[i] + "\n";
    EXPECT_TRUE(diff.empty()) << diff.size() << " fields differ after the load\n" << text;
    EXPECT_EQ(Hostiles().size(), hostilesSaved);
    EXPECT_EQ(CollectibleManager::GetActiveItemList().size(), saved.B_ColletectaibleIDList.size());
    // Play resumes on the player's turn, the start-up turn change counting one round on.
    ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the resumed battle never reached a turn";
    EXPECT_EQ(TurnControl::GetTurnCounter(), saved.B_TurnCounter + 1);

    // And it plays on to its end.
    testing::BattleDriver driver(5);
    Dravik::onNewTurnE.Add([&driver](bool) { driver.NewTurn(); });
    const bool ended = RunUntil(
        [&driver] {
            if (GameControl* c = GameControl::instance.Get(); c && c->waitingForUI)
                GameControl::ClearPostBattleUI();
            if (MainControl::IsInBattle()) driver.Act();
            return !MainControl::IsInBattle();
        },
        900.0f, kFrame);
    EXPECT_TRUE(ended) << "the resumed battle did not end";
    EXPECT_GT(driver.orders.moves + driver.orders.attacks, 0) << "the battle ended unplayed";
    std::printf("[round trip] resumed battle: %d moves, %d attacks, %d turns ended\n",
                driver.orders.moves, driver.orders.attacks, driver.orders.endTurns);
    EXPECT_EQ(Logged(engine::LogLevel::Error, ""), 0);
}

TEST_F(SavedBattleRoundTripTest, ADamagedSettingsFileKeepsItsGoodEntriesAndTheBattleItsMap) {
    std::size_t units = 0;
    SaveBattleInSlot(units);
    if (HasFatalFailure()) return;
    const KVSaveData saved = SlotRecord(kSlot);
    engine::Settings::Save();
    const std::filesystem::path file = engine::Files::SettingsFolder() / "settings.json";
    const auto bytes = engine::Files::ReadAll(file);
    ASSERT_TRUE(bytes.has_value());
    const std::string good(bytes->begin(), bytes->end());
    ASSERT_EQ(good.rfind('}'), good.size() - 2) << "one object and a new line";
    const std::string bad =
        ",\n  \"WrongType\": {\"int\": \"1\"}, \"Unknown\": [1, 2], \"NotANumber\": "
        "{\"float\": NaN}, \"Huge\": {\"string\": \"" +
        std::string(200 * 1024, 'h') + "\"}\n}\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"bad entries", good.substr(0, good.size() - 3) + bad},
        // Cut inside the last entry, the closing brace lost too.
        {"cut short", good.substr(0, good.size() - 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine::Files::WriteAll(file, c.text));
        logged.clear();
        Program(22, false, kSlot);
        ASSERT_TRUE(RunUntil([] { return SaveLoad::RestoreSource() == nullptr; }, 30.0f, kFrame))
            << "the restore steps did not all run";
        ASSERT_TRUE(MainControl::IsBattleStarted());
        // The same battle on its own map: every unit on its tile, every field as saved.
        const std::vector<std::string> diff = testing::Differences(saved, KVSaveData(true));
        EXPECT_TRUE(diff.empty()) << diff.size() << " fields differ, the first: "
                                  << (diff.empty() ? "" : diff.front());
        EXPECT_EQ(Logged(engine::LogLevel::Warning, "rebuild settings are missing"), 0);
        EXPECT_GE(Logged(engine::LogLevel::Warning, "Settings: "), 1);
        // What the file could not keep is kept aside at the next save.
        engine::Settings::SetInt("KV_SomethingNew", 1);
        ASSERT_TRUE(engine::Settings::Save());
        EXPECT_EQ(engine::Files::ReadAll(std::filesystem::path(file.string() + ".damaged-1")),
                  std::optional<engine::Bytes>(engine::Bytes(c.text.begin(), c.text.end())));
        std::filesystem::remove(file.string() + ".damaged-1");
    }
}

// The miss banks and the guaranteed next hit belong to a campaign: a load in a running program
// after the misses of the campaign before rolls the first shots as a restart would, and a new
// campaign starts with empty banks too.
TEST_F(SavedBattleRoundTripTest, ALoadAfterAnotherCampaignsMissesShootsAsInAFreshProgram) {
    std::size_t units = 0;
    SaveBattleInSlot(units);
    if (HasFatalFailure()) return;

    Program(22, false, kSlot);
    ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle did not resume";
    const std::pair<Shot, Shot> fresh = FirstShots();

    // The campaign misses on both sides, and a kill promises a hit.
    const auto miss = [] {
        Unit& player = *FactionManager::GetAllPlayerUnits().front();
        Unit& hostile = *Hostiles().front();
        const float defends[] = {player.defend, hostile.defend};
        player.defend = hostile.defend = 100000.0f;
        for (int i = 0; i < 3; ++i) {
            AttackInstance::Normal(&player, &hostile, false)->Hit();
            AttackInstance::Normal(&hostile, &player, false)->Hit();
        }
        player.defend = defends[0];
        hostile.defend = defends[1];
        AttackInstance::GuaranteeNextHit();
        ASSERT_GT(AttackInstance::playerHiddenAttack, 0.0f);
        ASSERT_GT(AttackInstance::AIHiddenAttack, 0.0f);
    };
    miss();
    if (HasFatalFailure()) return;

    // The saved battle loaded again in this run.
    SwitchCampaign(false, kSlot);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle did not resume";
    EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::AIHiddenAttack, 0.0f);
    EXPECT_FALSE(AttackInstance::guaranteeHit);
    const std::pair<Shot, Shot> loaded = FirstShots();
    EXPECT_EQ(loaded.first, fresh.first) << "the player's first shot";
    EXPECT_EQ(loaded.second, fresh.second) << "the hostile's first shot";

    // And a new campaign in this run after more misses.
    miss();
    if (HasFatalFailure()) return;
    SwitchCampaign(true, 0);
    if (HasFatalFailure()) return;
    RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(AttackInstance::playerHiddenAttack, 0.0f);
    EXPECT_FLOAT_EQ(AttackInstance::AIHiddenAttack, 0.0f);
    EXPECT_FALSE(AttackInstance::guaranteeHit);
}

TEST_F(SavedBattleRoundTripTest, DamagedPickupListsAreLoggedAndLeftOutWhileTheBattleResumes) {
    std::size_t units = 0;
    SaveBattleInSlot(units);
    if (HasFatalFailure()) return;
    // An edited slot: a pickup on a tile the grid does not have, one of a catalogue position
    // the catalogue does not have, and a third entry with no tile in the other list.
    KVSaveData edited = SlotRecord(kSlot);
    const std::int32_t tile = edited.B_ColletectaibleTileIdxList.at(0);
    edited.B_ColletectaibleIDList = {0, 99, 0};
    edited.B_ColletectaibleTileIdxList = {100000, tile};
    SaveLoad::data = edited;
    ASSERT_TRUE(SaveLoad::_Save(SaveLoad::GetFileName(kSlot)));
    SaveLoad::Flush();

    Program(22, false, kSlot);
    ASSERT_TRUE(RunUntil(PlayersMove, 30.0f, kFrame)) << "the battle did not resume";
    EXPECT_TRUE(CollectibleManager::GetActiveItemList().empty());
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "the saved pickups' two lists differ"), 1);
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "a saved pickup lies on no tile 100000"), 1);
}

}  // namespace
}  // namespace Korvane
