/*
 * Runs one battle from creation to removal. Static methods act through the registered controller
 * in instance, while phase, selection and result are class-wide and outlive it. OnCreate registers
 * the controller and initialises the managers, then DelayStartGame moves the phase to Play and
 * opens the first turn. During play, selections and ends of turns go to the grid, the turn
 * controller and the screen events. GameOver moves the phase to Over and starts SelfDestruct,
 * which pays the rewards, waits for ClearPostBattleUI and destroys the battle object.
 */
#include "tactics/battle/GameControl.h"

#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/SceneLoader.h"
#include "presentation/AudioManager.h"
#include "save/KVSave.h"
#include "starmap/SMControl.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/DVData.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/SettingDB.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityManagerUnit.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>

namespace Korvane {

_GamePhase GameControl::gamePhase = _GamePhase::Initialization;
engine::Ref<Unit> GameControl::selectedUnit;
engine::Ref<GameControl> GameControl::instance;
bool GameControl::battleWon = true;
float GameControl::baseSurrenderOdds = 0.0f;
bool GameControl::raidingCivilian = false;

engine::Event<Unit*> GameControl::onUnitStatsE;
engine::Event<> GameControl::onBattleDisplayE;
engine::Event<Unit*> GameControl::onSubUnitE;
engine::Event<bool> GameControl::onUnitSelectedE;
engine::Event<bool> GameControl::onSMCamTiltE;
engine::Event<> GameControl::onBattleEndedE;

// These values repeat the initialisers above, so a changed default has to be changed in both
// places. Clearing the events also drops their handlers, and listeners have to subscribe again
// afterwards.
KORVANE_REGISTER_RESET(GameControl) {
    GameControl::onUnitStatsE.Clear();
    GameControl::onBattleDisplayE.Clear();
    GameControl::onSubUnitE.Clear();
    GameControl::onUnitSelectedE.Clear();
    GameControl::onSMCamTiltE.Clear();
    GameControl::onBattleEndedE.Clear();
    GameControl::gamePhase = _GamePhase::Initialization;
    GameControl::selectedUnit = nullptr;
    GameControl::instance = nullptr;
    GameControl::battleWon = true;
    GameControl::baseSurrenderOdds = 0.0f;
    GameControl::raidingCivilian = false;
}

namespace {

// The first component of a type in the battle object (the controller's root and below).
template <class T>
T* InBattle(const engine::Object& controller) {
    // Climbs to the topmost parent before searching, so managers that sit beside the controller,
    // not only below it, are found.
    const engine::Object* root = &controller;
    while (root->GetTransform().Parent()) root = &root->GetTransform().Parent()->GetObject();
    return root->GetComponentInChildren<T>(true);
}

}  // namespace

// ---- Creation and start-up ------------------------------------------------------------------

void GameControl::OnCreate() {
    // Registered before anything else, so that from here on the static getters answer with this
    // battle's values and not with their fallbacks for a missing controller.
    instance = this;
    onSMCamTiltE.Raise(false);
    SMControl::OnBattleStart();
    DVData::ClearEndData();
    InitManagers();
    // The phase is class-wide and a finished battle leaves it at Over. Without this line
    // IsGameOver would answer true until DelayStartGame reaches Play.
    gamePhase = _GamePhase::Initialization;
}

void GameControl::InitManagers() {
    std::shared_ptr<SettingDB> db = useGlobalSetting ? SettingDB::LoadDB() : nullptr;
    // Replaces just the BattleRules part of the controller; fields declared in GameControl itself,
    // such as overwatchHitPenalty and effectiveCoverAngle, keep the battle object's values. It
    // comes before the managers' Init calls so that they read the final rules. With
    // useGlobalSetting off or no asset loaded, the object's own rules stand.
    if (db) static_cast<BattleRules&>(*this) = *db;
    if (auto* abilities = InBattle<AbilityManagerUnit>(GetObject())) abilities->Init();
    if (auto* turns = InBattle<TurnControl>(GetObject())) {
        turns->Init();
        // The asset's scheme is taken only now, so the turn controller's own set-up saw its
        // own values.
        if (db) {
            turns->turnMode = db->turnMode;
            turns->moveOrder = db->moveOrder;
        }
    }
    if (auto* objectives = InBattle<ObjectiveTracker>(GetObject())) objectives->Init();
    // The grid's set-up asks for the registered faction manager before that one has set itself
    // up; the battle's own is the one a look through the whole world would find, so it is
    // registered here instead.
    if (auto* factions = InBattle<FactionManager>(GetObject());
        factions && !FactionManager::instance && factions->GetObject().ActiveInHierarchy())
        FactionManager::instance = factions;
    if (auto* grid = InBattle<GridManager>(GetObject())) {
        // Unlike the turn scheme above, this flag goes in before Init, so the grid's set-up
        // already runs with the asset's choice. The unit and pickup flags below follow the same
        // order.
        if (db) grid->generateGridOnStart = db->generateGridOnStart;
        grid->Init();
    }
    if (auto* factions = InBattle<FactionManager>(GetObject())) {
        if (db) factions->generateUnitOnStart = db->generateUnitOnStart;
        factions->Init();
    }
    if (auto* pickups = InBattle<CollectibleManager>(GetObject())) {
        if (db) pickups->generateCollectibleOnStart = db->generateCollectibleOnStart;
        pickups->Init();
    }
    // Runs once the grid, factions and pickups are initialised. DelayStartGame calls it again
    // after SetupFaction.
    GridManager::SetupGridForFogOfWar();
    if (auto* overlays = InBattle<OverlayManager>(GetObject())) overlays->Init();
}

void GameControl::OnStart() {
    StartRoutine(DelayStartGame(0.5f));
}

// Start-up is spread over several frames: factions first, then the fog, the starting pickups and
// the first turn. OnStart passes 0.5, so pickups and the first turn come at least half a second
// after the factions are set up.
engine::Routine GameControl::DelayStartGame(float delay) {
    while (FactionManager::SettingHostileIcon()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    FactionManager::SetupFaction();
    GridManager::SetupGridForFogOfWar();
    co_await engine::NextFrame{};
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    CollectibleManager::SpawnStartingItem();
    // Set before StartGame, so code that runs as the first turn opens already sees the Play phase.
    gamePhase = _GamePhase::Play;
    TurnControl::StartGame();
    co_await engine::NextFrame{};
    Dravik::OnGameStart();
    loadingBattleComplete = true;
    co_await engine::WaitSeconds{1.0};
    // Until now a rebuilt battle's first turn still sees the loading flag.
    MainControl::loadingBattle = false;
}

// ---- Phase, state and settings --------------------------------------------------------------

_GamePhase GameControl::GetGamePhase() {
    return gamePhase;
}
bool GameControl::IsGameOver() {
    return gamePhase == _GamePhase::Over;
}
Unit* GameControl::GetSelectedUnit() {
    return selectedUnit.Get();
}
bool GameControl::GetBattleWon() {
    return battleWon;
}
// Also false without a controller. It turns true after the first turn has started and
// Dravik::OnGameStart has returned, about a second before MainControl::loadingBattle is cleared.
bool GameControl::LoadingBattleComplete() {
    return instance && instance->loadingBattleComplete;
}

namespace {
// Null when no controller is registered, so each getter below must test it and choose a fallback.
const GameControl* G() {
    return GameControl::instance.Get();
}
}  // namespace

bool GameControl::EnableManualUnitDeployment() {
    return G() && G()->enableManualUnitDeployment;
}
bool GameControl::RestoreUnitAPOnTurn() {
    return !G() || G()->restoreUnitAPOnTurn;
}
bool GameControl::EnableFogOfWar() {
    return G() && G()->enableFogOfWar;
}
float GameControl::GetPeekFactor() {
    // The clamp acts on reading and leaves the stored value alone: a peekFactor of 0.8 is returned
    // as 0.5. Without a controller the answer is 0.4.
    return G() ? std::clamp(G()->peekFactor, 0.0f, 0.5f) : 0.4f;
}
bool GameControl::EnableCover() {
    return G() && G()->enableCover;
}
float GameControl::GetAttackActionCamFreq() {
    // The whole && expression is the condition of the ?:, so a missing controller and a disabled
    // camera both end at 0.
    return G() && G()->enableActionCam ? G()->actionCamFreqAttack : 0.0f;
}
float GameControl::GetAbilityActionCamFreq() {
    return G() && G()->enableActionCam ? G()->actionCamFreqAbility : 0.0f;
}
float GameControl::GetCounterAPMultiplier() {
    return G() && G()->useAPForAttack ? G()->counterAPMultiplier : 0.0f;
}
bool GameControl::EnableActionAfterAttack() {
    return G() && G()->enableActionAfterAttack;
}
bool GameControl::EnableCounter() {
    return G() && G()->enableCounter;
}
float GameControl::GetCounterDamageMultiplier() {
    return G() ? G()->counterDamageMultiplier : 1.0f;
}
bool GameControl::UseAPForMove() {
    // Action point rules read as on without a controller, whereas optional features such as cover,
    // counters and flanking read as off.
    return !G() || G()->useAPForMove;
}
bool GameControl::UseAPForAttack() {
    return !G() || G()->useAPForAttack;
}
bool GameControl::AttackThroughObstacle() {
    return G() && G()->attackThroughObstacle;
}
float GameControl::GetOverwatchHitPenalty() {
    // The fallbacks here, in GetOverwatchCritPenalty and in GetEffectiveCoverAngle equal the field
    // initialisers in the header; a default changed there has to be changed here too.
    return G() ? G()->overwatchHitPenalty : 0.2f;
}
float GameControl::GetOverwatchCritPenalty() {
    return G() ? G()->overwatchCritPenalty : 0.1f;
}
float GameControl::GetExposedCritBonus() {
    return G() ? G()->exposedCritBonus : 0.3f;
}
float GameControl::GetFullCoverBonus() {
    return G() ? G()->fullCoverBonus : 0.75f;
}
float GameControl::GetHalfCoverBonus() {
    return G() ? G()->halfCoverBonus : 0.25f;
}
std::int32_t GameControl::GetEffectiveCoverAngle() {
    return G() ? G()->effectiveCoverAngle : 45;
}
bool GameControl::EnableFlanking() {
    return G() && G()->enableFlanking;
}
float GameControl::GetFlankingAngle() {
    return G() ? G()->flankingAngle : 120.0f;
}
float GameControl::GetFlankingBonus() {
    return G() ? G()->flankingBonus : 0.5f;
}

// ---- Selection ------------------------------------------------------------------------------

bool GameControl::CanSelectUnit(Unit* unit) {
    // The player may choose a unit only under the Free move order, and not when a turn belongs to
    // a single unit.
    if (TurnControl::GetMoveOrder() != _MoveOrder::Free ||
        TurnControl::GetTurnMode() == _TurnMode::UnitPerTurn)
        return false;
    return unit && unit->factionID == FactionManager::GetSelectedFactionID();
}

void GameControl::SelectUnit(Unit* unit, bool userInitiated) {
    if (!unit) return;
    if (userInitiated && !CanSelectUnit(unit)) {
        // A refused unit of another faction is still shown for a look. One of the selected
        // faction, refused because of the turn scheme, raises nothing.
        if (unit->factionID != FactionManager::GetSelectedFactionID()) onSubUnitE.Raise(unit);
        return;
    }
    // Raised before the test for the same unit, so picking the selected unit again still brings it
    // up on the screens that listen.
    onSubUnitE.Raise(unit);
    if (selectedUnit == unit) {
        engine::Log::Info("attempt to select the same unit");
        return;
    }
    // Stored before the grid and the events are called, so a handler that asks GetSelectedUnit
    // gets the new unit.
    selectedUnit = unit;
    GridManager::SelectUnit(unit);
    onBattleDisplayE.Raise();
    onUnitSelectedE.Raise(true);
    AudioManager::PlayNewUnit();
    if (!userInitiated) KVSave::SaveBattle();
}

void GameControl::SelectUnit(Tile* tile, bool userInitiated) {
    (void)tile;
    (void)userInitiated;
    // A tile's unit comes with the grid; until then no tile holds one.
}

// Repeats the grid selection and refreshes the screens for the unit already held. SelectUnit
// cannot do this, as it returns early when given the selected unit.
void GameControl::ReselectUnit() {
    Unit* unit = selectedUnit.Get();
    if (!unit) {
        engine::Log::Info("no unit to reselect");
        return;
    }
    GridManager::SelectUnit(unit);
    onBattleDisplayE.Raise();
    onUnitStatsE.Raise(unit);
    KVSave::SaveBattle();
}

void GameControl::ClearSelectedUnit() {
    // Emptied first, so handlers of the two events below find no selected unit.
    selectedUnit = nullptr;
    GridManager::ClearAllTile(true);
    onBattleDisplayE.Raise();
    onUnitStatsE.Raise(nullptr);
}

// ---- Turns ----------------------------------------------------------------------------------

void GameControl::EndTurn(bool advTurn) {
    if (!TurnControl::ClearToProceed()) return;
    // A static method has no component to run a routine on, so the registered controller runs it;
    // without one the call does nothing.
    if (GameControl* self = instance.Get()) self->StartRoutine(self->_EndTurn(advTurn));
}

engine::Routine GameControl::_EndTurn(bool advTurn) {
    engine::Log::Info("end turn");
    // The pickups' turn change comes first and returns the seconds to wait for it; zero or less
    // goes straight on in the same frame.
    const float wait = CollectibleManager::NewTurn();
    if (wait > 0.0f) co_await engine::WaitSeconds{wait};
    // The selection is dropped before the turn passes on, so the next one does not open with the
    // old unit still selected.
    ClearSelectedUnit();
    TurnControl::EndTurn(advTurn);
}

// ---- End of the battle ----------------------------------------------------------------------

void GameControl::GameOver(bool playerWon) {
    GameControl* self = instance.Get();
    if (!self) return;
    // A key unit that is also a faction's last unit ends the battle twice; only the first
    // counts, so the rewards and the return to the campaign happen once.
    if (gamePhase == _GamePhase::Over) {
        engine::Log::Warning("the battle is already over");
        return;
    }
    battleWon = playerWon;
    gamePhase = _GamePhase::Over;
    // A move or shot cut short by the end keeps no quick-animation speed for what follows.
    engine::Time::SetTimeScale(1.0f);
    // Done now, because SelfDestruct generates the rewards about 4.5 seconds later.
    if (KVCrewManager::HasLooter()) CollectibleManager::CollectAllItem();
    self->StartRoutine(self->SelfDestruct(playerWon, 3.0f));
}

// With the delay of 3 that GameOver passes, the result event comes after 1.5 seconds and the
// report and rewards after 4.5. The routine then holds until the player leaves the report, waits
// 0.25 seconds, fades, and after another 0.5 seconds hands the result to the campaign.
engine::Routine GameControl::SelfDestruct(bool playerWon, float delay) {
    co_await engine::WaitSeconds{1.5};
    Dravik::OnGameOver(playerWon);
    co_await engine::WaitSeconds{delay};
    FactionManager::GameOver();  // opens the battle report
    GenerateRewards(playerWon);

    // ClearPostBattleUI lowers this flag. A call made before this line is overwritten here, so the
    // report has to be left after the wait was set up.
    waitingForUI = true;
    const engine::WaitUntil reportLeft{[this] { return !waitingForUI; }};
    co_await reportLeft;
    co_await engine::WaitSeconds{0.25};
    SceneLoader::FadeForBattle();
    co_await engine::WaitSeconds{0.5};

    SceneLoader::FadeForBattleDone();
    onSMCamTiltE.Raise(true);
    MainControl::EndBattle(playerWon);
    SMControl::OnBattleEnd();
    onBattleEndedE.Raise();
    engine::Transform* parent = GetTransform().Parent();
    // Takes the direct parent with everything under it, this controller included, so it has to
    // stay the last step; without a parent the controller's own object goes.
    engine::Object::Destroy(parent ? &parent->GetObject() : &GetObject());
}

// The order of the cases matters: a loss pays nothing even after an accepted surrender, and a
// surrender takes precedence over a raid, so a raid that ends in one pays the agreed amounts.
void GameControl::GenerateRewards(bool playerWon) {
    if (!playerWon) {
        RewardGenerator::ClearBattleReward();
    } else if (surrenderAccepted) {
        RewardGenerator::GenerateBattleWon(0, 0, 0, false);
        // The agreed amounts go in after the call with zeros, so they are set on top of an empty
        // reward.
        RewardGenerator::SetRscGain(surrenderSupplies, surrenderParts, surrenderCredits);
    } else if (raidingCivilian) {
        RewardGenerator::GenerateBattleWon(0, 20, 60, true);
    } else {
        RewardGenerator::GenerateBattleWon(5, 20, 60, false);
    }
    // A raid that was lost or ended in a surrender must not pay the next battle as a raid.
    raidingCivilian = false;
}

// Sets a flag and does not end the battle; that still takes GameOver(true). The flag and the three
// amounts below are read in GenerateRewards, so they have to be set before it runs.
void GameControl::Surrender() {
    if (GameControl* self = instance.Get()) self->surrenderAccepted = true;
}
bool GameControl::HasSurrendered() {
    return G() && G()->surrenderAccepted;
}
void GameControl::SetSurrenderSupplies(std::int32_t val) {
    if (GameControl* self = instance.Get()) self->surrenderSupplies = val;
}
void GameControl::SetSurrenderParts(std::int32_t val) {
    if (GameControl* self = instance.Get()) self->surrenderParts = val;
}
void GameControl::SetSurrenderCredits(std::int32_t val) {
    if (GameControl* self = instance.Get()) self->surrenderCredits = val;
}

void GameControl::ClearPostBattleUI() {
    if (GameControl* self = instance.Get()) self->waitingForUI = false;
}

void GameControl::DisplayMessage(const std::string& msg) {
    Dravik::OnGameMessage(msg);
}

}  // namespace Korvane
