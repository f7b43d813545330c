/*
 * Starts or resumes a campaign, keeps its options, progress and battle counters, and moves the
 * game between hub, encounter and battle. OnCreate reads startNewGame and loadSlotIdx, so both
 * have to be set before the controller is created. LaunchBattle builds the battle in a routine;
 * EndBattle clears the battle state, and EndBattleCallback lets some hours pass before it
 * continues an encounter or returns to the hub. The clock hooks pass time on to the other systems
 * and charge upkeep. Options and battle flags are static and outlive the controller, while
 * progress and counters live on the instance and read as zero without one.
 */
#include "core/MainControl.h"

#include "core/HUBHangerView.h"
#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/RscControl.h"
#include "core/SceneLoader.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorManager.h"
#include "presentation/MusicPlayer.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "save/SaveLoad.h"
#include "save/TutorialProgress.h"
#include "starmap/SMControl.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/GameControl.h"
#include "tactics/units/AttackInstance.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

bool MainControl::startNewGame = false;
std::int32_t MainControl::loadSlotIdx = 0;
bool MainControl::loadingBattle = false;
engine::Event<const std::string&, const glm::vec4&> MainControl::onGameMessageE;
std::int32_t MainControl::difficulty = 1;
bool MainControl::gameOver = false;
bool MainControl::ironMan = false;
bool MainControl::doubleAmmo = false;
bool MainControl::damageRoulette = false;
bool MainControl::redfog = false;
bool MainControl::highStake = false;
bool MainControl::brandLoyalty = false;
bool MainControl::longVoyage = false;
bool MainControl::massDestruction = false;
std::int32_t MainControl::playerFaction = 0;
engine::Ref<MainControl> MainControl::instance;
bool MainControl::inBattle = false;
bool MainControl::battleStarted = false;
// Encounter ids to continue with after a won or lost battle; a negative value means none.
std::int32_t MainControl::battleCallbackID_W = -1;
std::int32_t MainControl::battleCallbackID_L = -1;
// Switched off by EndBattleCallback and back on by DelayEnableRandEnc.
bool MainControl::enableRandEnc = true;

namespace {
// Rounds down to a whole number; values from a damaged save cannot overflow the conversion.
std::int32_t FloorToInt(float value) {
    // NaN is the one value unequal to itself. It has to be caught first, because it would fail
    // both range tests below and reach the cast.
    if (!(value == value)) return 0;  // NaN
    // Rounds toward minus infinity, where a bare cast would go toward zero: -0.5 becomes -1, not
    // 0.
    const float floored = std::floor(value);
    if (floored >= 2147483520.0f) return 2147483520;  // the largest float below 2^31
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
    // cannot be spelled as one negated int literal.
    if (floored <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<std::int32_t>(floored);
}
}  // namespace

engine::Event<bool> MainControl::onFFButtonStatusE;
engine::Event<> MainControl::onBattleE;
engine::Event<> MainControl::onHUBE;
engine::Event<std::shared_ptr<ENode>> MainControl::onEncounterE;
engine::Event<const std::string&, const std::string&> MainControl::onGameOverE;

// Mirrors the initialisers above, including those that are not zero: difficulty 1, callback ids of
// -1 and random encounters on. A new static has to be added to both lists.
KORVANE_REGISTER_RESET(MainControl) {
    MainControl::onFFButtonStatusE.Clear();
    MainControl::onBattleE.Clear();
    MainControl::onHUBE.Clear();
    MainControl::onEncounterE.Clear();
    MainControl::onGameOverE.Clear();
    MainControl::startNewGame = false;
    MainControl::loadSlotIdx = 0;
    MainControl::loadingBattle = false;
    MainControl::onGameMessageE.Clear();
    MainControl::difficulty = 1;
    MainControl::gameOver = false;
    MainControl::ironMan = false;
    MainControl::doubleAmmo = false;
    MainControl::damageRoulette = false;
    MainControl::redfog = false;
    MainControl::highStake = false;
    MainControl::brandLoyalty = false;
    MainControl::longVoyage = false;
    MainControl::massDestruction = false;
    MainControl::playerFaction = 0;
    MainControl::instance = {};
    MainControl::inBattle = false;
    MainControl::battleStarted = false;
    MainControl::battleCallbackID_W = -1;
    MainControl::battleCallbackID_L = -1;
    MainControl::enableRandEnc = true;
}

// ---- Start-up -------------------------------------------------------------------------------

void MainControl::OnCreate() {
    // Set first, because the setters for progress and battle counts silently do nothing while
    // there is no instance.
    instance = this;
    if (UIObj) UIObj->SetActive(true);

    ColorManager::GenerateColor();
    EncManager::Init(startNewGame);
    QuestManager::Init(startNewGame);

    // Cleared before the campaign is loaded. LoadCampaign reads inBattle and battleStarted right
    // after KVSave::Load, so clearing them later would lose a battle that is to be resumed.
    gameOver = false;
    inBattle = false;
    battleStarted = false;

    engine::Log::Info(std::string("Campaign start - new game: ") +
                      (startNewGame ? "true" : "false"));

    // What the last campaign of this run left in the attack rolls is not this campaign's.
    AttackInstance::StartCampaign();
    // A failed load leaves OnCreate early and skips LoadingDone, as LoadCampaign has by then asked
    // for the menu.
    if (startNewGame)
        NewCampaign();
    else if (!LoadCampaign())
        return;

    // A resumed battle keeps the loading screen up until the battle has been rebuilt.
    if (!battleStarted) SceneLoader::LoadingDone();
}

void MainControl::OnUpdate() {
    SaveLoad::Poll();
}

void MainControl::NewCampaign() {
    RscControl::ResetValue(100, 80, 25);
    TimeControl::NewGame();
    EncManager::NewGame();
    QuestManager::NewGame();
    KVAchievement::NewGame();
    KVShop::ResetStatsForNewGame();
    // EndBattle normally clears this static, but a campaign left in the middle of a battle never
    // gets there.
    GameControl::raidingCivilian = false;
    progress = 0.0f;
    // Difficulty, options and sponsor keep what the new-game screen chose.
}

// The result tells OnCreate whether there is a campaign to go on with.
bool MainControl::LoadCampaign() {
    if (!KVSave::Load(loadSlotIdx)) {
        // Nothing was restored: no campaign starts from the empty record; the player goes back
        // to the menu and is told why.
        engine::Log::Warning("the saved campaign could not be loaded; back to the menu");
        SceneLoader::LoadMenu(
            "The saved campaign could not be loaded. The save file is damaged or empty.");
        return false;
    }
    // Outside a battle nothing more is needed. Otherwise battleStarted decides below between
    // rebuilding the battle and reopening the launch step.
    if (!inBattle) return true;
    MusicPlayer::Battle();
    // A battle saved while running is rebuilt; one saved in the launch hangar is asked for
    // again.
    StartRoutine(battleStarted ? LoadBattle() : LoadBattelLoadUp());
    return true;
}

engine::Ref<MainControl> MainControl::GetInstance() {
    return instance;
}

bool MainControl::IsNewGame() {
    return startNewGame;
}

// Saves at most once per new game, since a second call finds the flag already down. From here on
// IsNewGame answers false, so start-up code that asks it, such as KVWorkshop::Init, has to have
// run before.
void MainControl::ClearStartNewGameFlag() {
    if (!startNewGame) return;
    startNewGame = false;
    if (TutorialProgress::ShowTutorial()) KVSave::Save();
}

void MainControl::QuickLoad() {
    // Leaves loadSlotIdx alone, so it keeps the slot that was last set.
    SceneLoader::LoadGameScene(false);
}

// ---- Difficulty, options and sponsor --------------------------------------------------------

std::int32_t MainControl::GetDifficulty() {
    return difficulty;
}
void MainControl::SetDifficulty(std::int32_t diff) {
    difficulty = diff;
}
// Only difficulty 0 counts as easy. Progress gains from maps, contracts and battles are smaller
// there, which slows the campaign's advance.
bool MainControl::OnEasy() {
    return difficulty == 0;
}
bool MainControl::IronMan() {
    return ironMan;
}
void MainControl::SetIronMan(bool flag) {
    ironMan = flag;
}
bool MainControl::DoubleAmmo() {
    return doubleAmmo;
}
void MainControl::SetDoubleAmmo(bool flag) {
    doubleAmmo = flag;
}
bool MainControl::DamageRoulette() {
    return damageRoulette;
}
void MainControl::SetDamageRoulette(bool flag) {
    damageRoulette = flag;
}
bool MainControl::RedFog() {
    return redfog;
}
void MainControl::SetRedFog(bool flag) {
    redfog = flag;
}
bool MainControl::HighStake() {
    return highStake;
}
void MainControl::SetHighStake(bool flag) {
    highStake = flag;
}
bool MainControl::BrandLoyalty() {
    return brandLoyalty;
}
void MainControl::SetBrandLoyalty(bool flag) {
    brandLoyalty = flag;
}
bool MainControl::LongVoyage() {
    return longVoyage;
}
void MainControl::SetLongVoyage(bool flag) {
    longVoyage = flag;
}
bool MainControl::MassDestruction() {
    return massDestruction;
}
void MainControl::SetMassDestruction(bool flag) {
    massDestruction = flag;
}
std::int32_t MainControl::GetPlayerFaction() {
    return playerFaction;
}
// Stored without a range check. GetSponsorName answers an empty string outside 0 to 2, and
// KVWorkshop::Init then leaves out the sponsor's designs.
void MainControl::SetPlayerFaction(std::int32_t fac) {
    playerFaction = fac;
}

std::string MainControl::GetSponsorName() {
    switch (playerFaction) {
        case 0:
            return "Nova Industries";
        case 1:
            return "Omega Tech";
        case 2:
            return "Terra Engineering";
        default:
            return "";
    }
}

// ---- Progress -------------------------------------------------------------------------------

void MainControl::GainProgress(float val) {
    // Fractions are kept and nothing is clamped; rounding happens only on reading, so many small
    // gains still add up.
    if (instance) instance->progress += val;
}

void MainControl::SetProgress(float val) {
    if (instance) instance->progress = val;
}

std::int32_t MainControl::GetProgress() {
    // Rounded down for the caller: 149.9 reads as 149, while the multiplier bands below work on
    // the exact value.
    return instance ? FloorToInt(instance->progress) : 0;
}

std::int32_t MainControl::GetProgressStage(bool rand) {
    // Stages start at 1 and are 100 points wide: 99 is stage 1, 100 is stage 2 and 250 is stage 3.
    float p = instance ? instance->progress : 0.0f;
    // Shifts only the local copy, so the same progress may give neighbouring stages on different
    // calls: at 90, an offset of 20 makes 110 and stage 2. At 10, an offset of -30 makes -20,
    // which floors to -1 and is lifted to stage 1 by the max below.
    if (rand) p += engine::Random::Range(-30.0f, 30.0f);
    return std::max(0, FloorToInt(p / 100.0f)) + 1;
}

float MainControl::GetProgressGainMul() {
    // Progress comes slower the further the campaign is; the plot steps sit near the top.
    const float p = instance ? instance->progress : 0.0f;
    // The tests run upward, so each limit belongs to the next band: 149.9 still earns 1.2 and 150
    // earns 1.0. The rate is read before a gain is added, so a gain that crosses a limit is
    // counted wholly at the old rate.
    if (p < 150.0f) return 1.2f;
    if (p < 320.0f) return 1.0f;
    if (p < 400.0f) return 0.9f;
    if (p < 450.0f) return 0.75f;
    if (p < 500.0f) return 0.6f;
    if (p < 550.0f) return 0.4f;
    return 0.2f;
}

float MainControl::GetNewDayProgress() {
    return 1.0f * GetProgressGainMul();
}
float MainControl::GetNewMapProgress() {
    // At progress 330 the multiplier is 0.9, so a new map brings 14.4 on easy and 18 otherwise.
    return (OnEasy() ? 16.0f : 20.0f) * GetProgressGainMul();
}
float MainControl::GetContractProgress() {
    return (OnEasy() ? 9.0f : 10.0f) * GetProgressGainMul();
}
float MainControl::GetEncCompleteProgress() {
    return 2.0f * GetProgressGainMul();
}
float MainControl::GetBattleWonProgress() {
    return (OnEasy() ? 8.5f : 9.0f) * GetProgressGainMul();
}

void MainControl::NewDay() {
    GainProgress(GetNewDayProgress());
}
void MainControl::NewMap() {
    GainProgress(GetNewMapProgress());
}
void MainControl::ContractComplete() {
    GainProgress(GetContractProgress());
}
void MainControl::EncounterComplete() {
    GainProgress(GetEncCompleteProgress());
}

std::int32_t MainControl::GetCompletedContractCount() {
    return QuestManager::GetCompletedQuestCount();
}

// ---- Battle counters and state --------------------------------------------------------------

void MainControl::BattleWon() {
    // Works without a controller too: the gain and the counters are skipped, but the power core
    // check still runs.
    GainProgress(GetBattleWonProgress());
    if (instance) {
        instance->totalBattleWonCount += 1;
        instance->battleWonCount += 1;
    }
    KVUnitManager::CheckGainPowerCore();
}

std::int32_t MainControl::GetTotalBattleCount() {
    return instance ? instance->totalBattleWonCount : 0;
}
std::int32_t MainControl::GetTotalBattleWonCount() {
    return GetTotalBattleCount();
}
// Both pairs of total accessors share one field, so setting either changes what the other reads.
// battleWonCount is separate and rises together with it in BattleWon.
void MainControl::SetTotalBattleCount(std::int32_t value) {
    if (instance) instance->totalBattleWonCount = value;
}
void MainControl::SetTotalBattleWonCount(std::int32_t value) {
    SetTotalBattleCount(value);
}
std::int32_t MainControl::GetBattleWonCount() {
    return instance ? instance->battleWonCount : 0;
}
void MainControl::SetBattleWonCount(std::int32_t value) {
    if (instance) instance->battleWonCount = value;
}

// Both ids are set together and stay until EndBattleCallback has used and cleared them. Pass a
// negative id for an outcome that should lead straight back to the hub.
void MainControl::SetPosBattleCallback(std::int32_t won, std::int32_t lost) {
    battleCallbackID_W = won;
    battleCallbackID_L = lost;
}
std::int32_t MainControl::GetBattleCallbackID_W() {
    return battleCallbackID_W;
}
std::int32_t MainControl::GetBattleCallbackID_L() {
    return battleCallbackID_L;
}

// Turns the fast-forward button off as well. EndBattleCallback turns it on again when no encounter
// follows, whereas ClearInBattle lowers the flag and does nothing else.
void MainControl::SetInBattle() {
    inBattle = true;
    TimeControl::PauseGame();
    onFFButtonStatusE.Raise(false);
}
bool MainControl::IsInBattle() {
    return inBattle;
}
void MainControl::ClearInBattle() {
    inBattle = false;
}
bool MainControl::IsBattleStarted() {
    return battleStarted;
}
// Decides how a save made during a battle resumes: with this flag up the battle is rebuilt,
// without it the player returns to the launch step.
void MainControl::SetBattleStarted() {
    battleStarted = true;
}

// ---- Battle hand-over -----------------------------------------------------------------------

void MainControl::LaunchBattle(bool isLoading) {
    if (MainControl* self = instance.Get()) self->StartRoutine(self->_LaunchBattle(isLoading));
}

// Prepares the units, builds environment and battle, waits until the battle has loaded and only
// then marks it as started. A failure on the way goes through AbandonBattle and leaves the
// routine, so the player is not stuck behind the fade.
engine::Routine MainControl::_LaunchBattle(bool isLoading) {
    engine::Log::Warning(std::string("_LaunchBattle - is loading: ") +
                         (isLoading ? "true" : "false"));
    HUBHangerView::Hide();
    // A rebuilt battle is already behind the loading screen.
    if (!isLoading) SceneLoader::FadeForBattle();
    KVUnitManager::ClearDestroyedUnitList();
    // Awaited, so the steps below begin only after the icon setup has finished.
    co_await KVUnitManager::SetupPlayerUnitIcon();
    AttackInstance::SetupCrewBonus();
    co_await engine::WaitSeconds{0.5};

    engine::Object* envTemplate =
        isLoading ? BattleEnvDB::GetEnvTemplateLoad(-1) : BattleEnvDB::GetEnvTemplate(-1);
    // Tested before anything is created, so this exit has nothing to destroy. If the environment
    // is there, it must be the battle object that is missing, and the message is chosen that way.
    if (!envTemplate || !battleObj) {
        AbandonBattle(envTemplate ? "there is no battle object" : "there is no environment");
        co_return;
    }
    engine::Object& env = engine::Object::Instantiate(*envTemplate);
    env.SetActive(true);
    engine::Object& battle = engine::Object::Instantiate(battleObj);
    battle.SetActive(true);
    // Puts the environment under the battle object, the one object the failure path below
    // destroys.
    env.GetTransform().SetParent(&battle.GetTransform(), false);
    env.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    // The starmap stays hidden during the battle; EndBattle and AbandonBattle show it again.
    if (starmapObj) starmapObj->SetActive(false);

    // The battle may be destroyed while this routine waits. The Ref can be tested for that,
    // whereas the plain C++ reference would dangle, so only the Ref is used after the wait.
    const engine::Ref<engine::Object> battleRef(&battle);
    // Checked before waiting, because the wait below asks GameControl whether loading is complete.
    if (!battle.GetComponentInChildren<GameControl>(true)) {
        engine::Object::Destroy(&battle);
        AbandonBattle("the battle object has no battle controller");
        co_return;
    }
    // A named wait: a temporary with a function object inside a co_await is not safe here.
    const engine::WaitUntil loaded{
        [battleRef] { return !battleRef || GameControl::LoadingBattleComplete(); }};
    co_await loaded;
    // The wait ends for either of two reasons, loaded or gone, so it has to be asked again which
    // one it was.
    if (!battleRef) {
        AbandonBattle("the battle was gone before it had loaded");
        co_return;
    }
    co_await engine::WaitSeconds{0.1};
    SceneLoader::FadeForBattleDone();
    // Set before the save, so the record resumes through LoadBattle. A save made earlier, while
    // inBattle was already set, would lead back to the launch step. A battle that was itself being
    // loaded is not saved again.
    battleStarted = true;
    if (!isLoading) KVSave::Save();
}

// Treats a battle that cannot be built as a lost one: EndBattle charges the supplies, may end the
// game and follows the encounter's lost branch. Callers have to leave their routine right after
// it.
void MainControl::AbandonBattle(const std::string& why) {
    engine::Log::Error("no battle can be built: " + why + "; the battle is lost");
    if (starmapObj) starmapObj->SetActive(true);
    SceneLoader::FadeForBattleDone();
    EndBattle(false);
}

engine::Routine MainControl::LoadBattle() {
    // The frames let OnCreate finish before the battle is rebuilt, since this routine is started
    // from inside it.
    co_await engine::WaitFrames{3};
    // Stays set until EndBattle. LaunchBattle runs in a routine of its own, so this one ends
    // without waiting for it.
    loadingBattle = true;
    LaunchBattle(true);
}

engine::Routine MainControl::LoadBattelLoadUp() {
    co_await engine::WaitFrames{3};
    onBattleE.Raise();
}

// Clears the battle state at once and leaves the slower part to EndBattleCallback. Without a
// controller the flags and supplies are still handled, but no routine follows.
void MainControl::EndBattle(bool battleWon) {
    MainControl* self = instance.Get();
    if (self && self->starmapObj) self->starmapObj->SetActive(true);
    KVUnitManager::RemoveDestroyedUnit();
    inBattle = false;
    battleStarted = false;
    loadingBattle = false;
    // Whatever the outcome, the next battle is no raid unless its encounter says so.
    GameControl::raidingCivilian = false;
    MusicPlayer::Idle();
    if (battleWon) {
        BattleWon();
    } else {
        // A modifier of 1 brings the loss down from 4 supplies to 3.
        const std::int32_t penalty = 4 - KVCrewManager::GetPerseveranceModifier();
        DisplayMessage("You have lost " + std::to_string(penalty) +
                       "-supplies for losing the battle");
        SMControl::RunFromBattle();
        // The result is what is left after spending: 4 supplies against a penalty of 4 leave 0,
        // which ends the campaign. Returning here keeps the follow-up routine from passing hours
        // or saving in a finished campaign.
        if (RscControl::SpendSupplies(penalty) < 1) {
            GameOver(0);
            return;
        }
    }
    if (self) self->StartRoutine(self->EndBattleCallback(battleWon));
}

// Runs in a fixed order: hours pass, then the outcome's encounter is tried, then the hub is opened
// if nothing continued. The ids are read here and not in EndBattle, so they have to stay valid
// until the hours are over.
engine::Routine MainControl::EndBattleCallback(bool battleWon) {
    // Keeps random encounters off while the hours pass, so none can come in ahead of the battle's
    // own follow-up.
    enableRandEnc = false;
    const std::int32_t hours = engine::Random::Range(1, 4);
    for (std::int32_t i = 0; i < hours; ++i) {
        TimeControl::StepHour(true);
        // A campaign that ran out of supplies in these hours is over: no continuation, no hub
        // and no save of a finished campaign.
        if (IsGameOver()) co_return;
        co_await engine::NextFrame{};
    }
    // Runs beside this routine and is not awaited, so random encounters stay off for a further two
    // hours while the follow-up goes ahead.
    StartRoutine(DelayEnableRandEnc(2.0f));
    co_await engine::NextFrame{};
    engine::Graphics::ReleaseUnusedAssets();

    // Stays false when the outcome has no id and also when EncManager declines the id, so both
    // cases return to the hub.
    bool continued = false;
    if (battleWon && battleCallbackID_W >= 0)
        continued = EncManager::BattleCallback(battleCallbackID_W);
    else if (!battleWon && battleCallbackID_L >= 0)
        continued = EncManager::BattleCallback(battleCallbackID_L);
    // Cleared so the next battle does not inherit them. This happens after BattleCallback returns,
    // so ids set during that call are lost; a follow-up has to set its own later.
    battleCallbackID_W = -1;
    battleCallbackID_L = -1;
    // When an encounter has taken over, the button stays off, the hub stays closed and no save is
    // made here.
    if (!continued) {
        onFFButtonStatusE.Raise(true);
        onHUBE.Raise();
        KVSave::Save();
    }
}

engine::Routine MainControl::DelayEnableRandEnc(float value) {
    co_await TimeControl::WaitForHours(value);
    enableRandEnc = true;
}

void MainControl::LaunchEncounter(std::shared_ptr<ENode> node) {
    if (MainControl* self = instance.Get())
        self->StartRoutine(self->_LaunchEncounter(std::move(node)));
}

// The node is taken by value, so the routine holds its own share of it and the node survives the
// wait, even if the caller has let go.
engine::Routine MainControl::_LaunchEncounter(std::shared_ptr<ENode> node) {
    engine::Log::Info("_LaunchEncounter");
    AudioManager::PlayEncounter();
    co_await engine::WaitSeconds{0.5};
    onEncounterE.Raise(std::move(node));
}

// ---- Clock hooks ----------------------------------------------------------------------------

void MainControl::NewMinuteQ() {
    // The workshop goes first, so an item delivered on this tick is already with the roster when
    // KVUnitManager takes its turn.
    KVWorkshop::NewMinuteQ();
    KVUnitManager::NewMinuteQ();
    KVCrewManager::NewMinuteQ();
}

void MainControl::NewHour() {
    if (!instance) return;  // no campaign runs
    MainControl& self = *instance;

    // Upkeep accrues in fractions; only whole supplies are spent, the rest carries over.
    self.supplyCounter += GetSupplyUpkeep();
    if (self.supplyCounter >= 1.0f) {
        const float whole = std::floor(self.supplyCounter);
        // With 0.7 carried over and an upkeep of 0.5 the counter reaches 1.2: one supply is spent
        // and 0.2 stays for the next hour. The subtraction comes before the spending, so the same
        // supply is not charged twice.
        self.supplyCounter -= whole;
        const std::int32_t left = RscControl::SpendSupplies(static_cast<std::int32_t>(whole));
        if (left < 1) {
            // The campaign ends here: no new day, no encounter, no quest timer, no save.
            GameOver(0);
            return;
        }
    }

    // Hour 0 opens a new day, and its progress is added before encounters and quests look at the
    // hour. The save comes last, so it holds the results of all these steps.
    if (TimeControl::GetHour() == 0) NewDay();
    EncManager::NewHour();
    QuestManager::NewHour();
    KVSave::Save();
}

// The cost of one hour, as NewHour adds it once per call. Three mechs and four crew make 3 *
// upkeepMech + 4 * upkeepCrew, and the crew multiplier scales the whole sum.
float MainControl::GetSupplyUpkeep() {
    const float mechs = static_cast<float>(KVUnitManager::GetPlayerUnitCount());
    const float crew = static_cast<float>(KVCrewManager::GetCrewCount());
    return KVCrewManager::GetUpkeepMultiplier() * (mechs * upkeepMech + crew * upkeepCrew);
}

// ---- Game over and messages -----------------------------------------------------------------

bool MainControl::IsGameOver() {
    return gameOver;
}

void MainControl::GameOver(std::int32_t cond) {
    // Only the first cause counts. The flag is raised before the event, so a handler that calls
    // back in finds the game over already and cannot trigger the event again.
    if (gameOver) return;
    engine::Log::Info("Game Over    cause:" + std::to_string(cond));
    gameOver = true;
    onGameOverE.Raise("Game Over", cond == 0 ? "You have ran out of supplies." : "");
}

void MainControl::DisplayMessage(const std::string& msg, const glm::vec4& color) {
    onGameMessageE.Raise(msg, color);
}

// ---- Helpers --------------------------------------------------------------------------------

std::int32_t MainControl::GetOption(std::int32_t count) {
    return engine::Random::Range(0, count);
}

// Picks a position with a chance in proportion to its weight. Weights are expected not to be
// negative.
std::int32_t MainControl::GetOption(const std::vector<float>& odds) {
    float total = 0.0f;
    for (const float w : odds) total += w;
    // Written as a negation so that a NaN total is turned away along with zero and an empty list.
    // Callers have to handle -1 as nothing to pick.
    if (!(total > 0.0f)) return -1;
    return _GetOption(odds, engine::Random::Range(0.0f, total));
}

std::int32_t MainControl::_GetOption(const std::vector<float>& odds, float r) {
    float sum = 0.0f;
    std::int32_t lastPositive = -1;
    for (std::size_t i = 0; i < odds.size(); ++i) {
        sum += odds[i];
        if (odds[i] > 0.0f) lastPositive = static_cast<std::int32_t>(i);
        // With weights 1, 0 and 3, a draw of 0.5 picks option 0 and a draw of 1.0 picks option 2:
        // the running sums are 1, 1 and 4, and the strict comparison passes over the zero weight.
        // A draw of 4.0 exceeds nothing and falls through to the last positive option, again 2.
        if (sum > r) return static_cast<std::int32_t>(i);
    }
    // The draw includes the total itself, which no running sum exceeds; it belongs to the last
    // option that can be picked at all, never to a zero-weight one.
    return lastPositive;
}

// Lets code without a controller of its own run a routine on this one. Without a campaign the
// routine is discarded unrun and the caller gets an empty handle.
engine::RoutineHandle MainControl::RunRoutine(engine::Routine routine) {
    if (!instance) {
        engine::Log::Warning("RunRoutine: no campaign controller, the routine does not run");
        return {};
    }
    return instance->GetObject().StartRoutine(std::move(routine));
}

void MainControl::SetMainDirLight(bool flag) {
    if (instance && instance->mainDirLight) instance->mainDirLight->SetActive(flag);
}

void MainControl::FastForwardTime(float /*realTime*/) {
    engine::Log::Info("no longer in used...");
}

}  // namespace Korvane
