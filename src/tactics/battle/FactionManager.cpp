/*
 * Moves units through a chain of lists: built units wait in their side's startingUnitList,
 * automatic deployment during Init passes them through deployedUnitList into the side's
 * allUnitList, and SetupFaction then joins the sides into the manager's own allUnitList. Init
 * therefore has to run before SetupFaction. Static calls reach the manager through Self(), which
 * is null while none is registered. selectedFactionID and selectedUnitID are list positions, so
 * removing a unit or a side has to correct them in the same step.
 */
#include "tactics/battle/FactionManager.h"

#include "core/KVCrewManager.h"
#include "core/KVIconSpriteCreator.h"
#include "core/KVUnit.h"
#include "core/KVUnitAI.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/PerkIconDB.h"
#include "encounters/BattleGenerator.h"
#include "presentation/ColorManager.h"
#include "save/KVSave.h"
#include "tactics/ai/AIManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/battle/Utilities.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <string>

namespace Korvane {

engine::Ref<FactionManager> FactionManager::instance;

// The static outlives the objects of a single battle. Emptying it lets the next manager take the
// slot, because registration fills an empty slot and does not replace an existing entry.
KORVANE_REGISTER_RESET(FactionManager) {
    FactionManager::instance = nullptr;
}

namespace {

// The squad: roster slots 0 to 4 enter a battle, the rest never do.
constexpr std::size_t kSquadSize = 5;
// Units wait here, inactive, until deployment puts them on a tile.
const glm::vec3 kParking(0.0f, 99999.0f, 0.0f);

// Two getters return their list by const reference. These empty lists give that reference
// something lasting to point at when no manager is registered.
const std::vector<Faction> kNoFactions;
const std::vector<engine::Ref<Unit>> kNoUnits;

FactionManager* Self() {
    return FactionManager::instance.Get();
}

// Takes a snapshot of plain pointers and drops the references whose unit is gone. Because the
// result is a separate vector, a caller can change or shrink the source list while looping. The
// pointers do not keep units alive, so they should not be stored across frames.
std::vector<Unit*> Live(const std::vector<engine::Ref<Unit>>& list) {
    std::vector<Unit*> out;
    for (const auto& u : list)
        if (Unit* p = u.Get()) out.push_back(p);
    return out;
}

// The position of the unit in the list, -1 when it is not in it.
std::int32_t PositionOf(const std::vector<engine::Ref<Unit>>& list, const Unit* unit) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == unit) return static_cast<std::int32_t>(i);
    return -1;
}

bool Contains(const std::vector<engine::Ref<Unit>>& list, const Unit* unit) {
    return PositionOf(list, unit) >= 0;
}

}  // namespace

// ---- Registration -------------------------------------------------------------------------

engine::Ref<FactionManager> FactionManager::SetInstance() {
    if (!instance) instance = engine::FindFirstOfType<FactionManager>();
    return instance;
}

void FactionManager::OnCreate() {
    if (!instance) instance = this;
}

// ---- Set-up -------------------------------------------------------------------------------

void FactionManager::Init() {
    if (!instance) instance = this;
    if (generateUnitOnStart) _GenerateUnit();
    // Covers the units already listed on a side at this point, including those just spawned. Units
    // built further down get the same flag in InstantiateUnit.
    for (Faction& f : factionList)
        for (Unit* u : Live(f.allUnitList)) u->isAIUnit = !f.isPlayerFaction;

    for (std::size_t i = 0; i < factionList.size(); ++i) {
        if (factionList[i].isPlayerFaction) {
            BuildPlayerUnits(factionList[i]);
        } else {
            BuildHostileUnits(factionList[i]);
            // The routine gets the side's ID rather than a reference, since it runs on across
            // later frames in which factionList can lose entries and shift.
            StartRoutine(SetupHostileUnitIcon(factionList[i].ID));
        }
    }

    // With manual deployment the built units stay in startingUnitList, parked and inactive, and
    // are not yet part of any allUnitList.
    if (GameControl::EnableManualUnitDeployment()) return;
    for (std::size_t i = 0; i < factionList.size(); ++i) {
        if (factionList[i].startingUnitList.empty()) continue;
        // The argument is the list position, not Faction::ID, despite the parameter's name.
        _AutoDeployFaction(static_cast<std::int32_t>(i));
        Faction& f = factionList[i];
        // Only units that got a tile are moved on. With 5 starting units and 3 free tiles, 3 join
        // allUnitList and 2 stay in startingUnitList, so SetupFaction neither counts nor numbers
        // those 2.
        for (Unit* u : Live(deployedUnitList)) {
            u->factionID = f.ID;
            f.allUnitList.emplace_back(u);
        }
        deployedUnitList = {};
    }
}

void FactionManager::BuildPlayerUnits(Faction& faction) {
    const KVUnitManager::UnitList& roster = KVUnitManager::GetPlayerUnitList();
    // The bound takes the smaller of squad size and roster size, so a short roster is not read
    // past its end. A skipped mech does not pull later ones forward: with 7 roster entries and a
    // wreck in slot 1, units are built for slots 0, 2, 3 and 4, and each keeps its own roster slot
    // number in SetKVUnit.
    for (std::size_t slot = 0; slot < std::min(kSquadSize, roster.size()); ++slot) {
        const KVUnitManager::UnitPtr& mech = roster[slot];
        // Only a mech the roster counts as deployable goes: a wreck (below 0) or one at
        // exactly 0 would start with no hull.
        if (!mech || mech->status <= 0.0f) continue;
        const Unit* tmpl = mech->unitTemplate.Get();
        if (!tmpl) {
            engine::Log::Warning("squad slot " + std::to_string(slot) +
                                 ": the mech has no battle unit and stays out of the battle");
            continue;
        }
        Unit* unit = InstantiateUnit(*tmpl, true);
        faction.startingUnitList.emplace_back(unit);
        unit->SetKVUnit(mech, static_cast<std::int32_t>(slot), false);
    }
}

void FactionManager::BuildHostileUnits(Faction& faction) {
    const std::vector<BattleGenerator::KindPtr> force = BattleGenerator::GetHostileList();
    const std::int32_t colour = BattleGenerator::GetCurrentFaction();
    for (const BattleGenerator::KindPtr& kind : force) {
        // An empty kind gives a null template and is skipped with it, which is what allows kind to
        // be dereferenced for SetKVAIUnit below.
        const Unit* tmpl = kind ? kind->GetUnitTemplate().Get() : nullptr;
        if (!tmpl) continue;
        Unit* unit = InstantiateUnit(*tmpl, false);
        faction.startingUnitList.emplace_back(unit);
        unit->SetKVAIUnit(*kind);
        unit->SetMainColor(ColorManager::GetHostileColor1(colour), true);
        unit->SetAltColor(ColorManager::GetHostileColor2(colour));
    }
    // The force is spent: a further hostile side gets no units.
    BattleGenerator::ClearHostileList();
}

// Returns a plain pointer; the new object hangs under the manager's transform and the caller
// records it in a side's startingUnitList. The unit stays inactive until _AutoDeployFaction gives
// it a tile, a position and its active state. The two headings, 60 and -120 degrees, are exactly
// 180 apart, so the sides look towards each other.
Unit* FactionManager::InstantiateUnit(const Unit& unitTemplate, bool isPlayer) {
    engine::Object& obj = engine::Object::Instantiate(unitTemplate.GetObject(), &GetTransform());
    obj.GetTransform().SetPosition(kParking);
    obj.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Unit* unit = obj.GetComponent<Unit>();
    unit->isAIUnit = !isPlayer;
    obj.SetActive(false);
    // Player units face the hostile side across the grid, hostiles face back.
    obj.GetTransform().SetEulerAngles({0.0f, isPlayer ? 60.0f : -120.0f, 0.0f});
    return unit;
}

engine::Routine FactionManager::SetupHostileUnitIcon(std::int32_t factionID) {
    settingHostileIcon = true;
    // The wait lets Init finish first. Hostile units reach allUnitList, which is read next, only
    // when Init has deployed them.
    co_await engine::WaitSeconds{0.1};
    // Works on a copy, because units can die or join while the routine is suspended and that would
    // disturb a loop over the live list. A unit that is gone by its turn shows up as an empty
    // reference and is passed over.
    std::vector<engine::Ref<Unit>> units;
    for (const Faction& f : factionList)
        if (f.ID == factionID) units = f.allUnitList;
    for (const engine::Ref<Unit>& u : units) {
        if (!u) continue;
        co_await KVIconSpriteCreator::AssignIcon(u.Get());
        co_await engine::WaitFrames{5};
    }
    settingHostileIcon = false;
}

bool FactionManager::SettingHostileIcon() {
    const FactionManager* self = Self();
    return self && self->settingHostileIcon;
}

// ---- Game start ---------------------------------------------------------------------------

void FactionManager::SetupFaction() {
    FactionManager* self = Self();
    if (!self) return;
    self->playerFactionIDList.clear();
    for (Faction& f : self->factionList) {
        if (f.isPlayerFaction) {
            self->playerFactionIDList.push_back(f.ID);
            // This works before the manager's allUnitList is filled, since the search for hostiles
            // goes through factionList. Hostiles deployed close to a player unit are thus awake
            // from the start.
            for (Unit* u : Live(f.allUnitList)) UpdateHostileUnitTriggerStatus(u, false);
        }
        f.NewTurn(true);
        self->totalUnitCount += static_cast<std::int32_t>(f.allUnitList.size());
    }
    // Every side belongs to the player when both counts agree. From then on
    // UpdateHostileUnitTriggerStatus returns at once.
    if (self->factionList.size() == self->playerFactionIDList.size()) self->hasAIInGame = false;

    self->allUnitList.clear();
    for (const Faction& f : self->factionList)
        for (const auto& u : f.allUnitList) self->allUnitList.push_back(u);
    // The number equals the list position only at this moment. Later removals shift positions but
    // leave instanceID alone, so the two must not be used for one another.
    for (std::size_t i = 0; i < self->allUnitList.size(); ++i)
        if (Unit* u = self->allUnitList[i].Get()) u->instanceID = static_cast<std::int32_t>(i);

    // Comes after the numbering, so units that remain in a resumed battle carry numbers from the
    // full list, possibly with gaps. It also comes before the AI counts below, which therefore
    // describe the reduced sides.
    if (MainControl::loadingBattle) self->KeepRestoredUnits(KVSave::LoadBattleUnit());

    if (self->factionList.size() > 1)
        AIManager::SetStartingUnitCount(
            static_cast<std::int32_t>(self->factionList[0].allUnitList.size()),
            static_cast<std::int32_t>(self->factionList[1].allUnitList.size()));
}

void FactionManager::KeepRestoredUnits(const std::vector<engine::Ref<Unit>>& restored) {
    allUnitList = restored;
    for (Faction& f : factionList) {
        // Destruction has to be immediate: the erase that follows recognises the removed units by
        // their references having become empty. Live() supplies a copy, so the loop does not
        // depend on the list it is emptying.
        for (Unit* u : Live(f.allUnitList))
            if (!Contains(restored, u)) engine::Object::DestroyNow(&u->GetObject());
        std::erase_if(f.allUnitList, [](const engine::Ref<Unit>& u) { return !u; });
    }
    std::erase_if(allUnitList, [](const engine::Ref<Unit>& u) { return !u; });
    // Must follow the clean-up of the unit lists, because a side counts as gone only once its list
    // is really empty. If one side or none is left, the battle is already decided and the delayed
    // objective check is started.
    std::erase_if(factionList, [](const Faction& f) { return f.allUnitList.empty(); });
    if (factionList.size() <= 1) StartRoutine(LoadingBattleEnd());
}

engine::Routine FactionManager::LoadingBattleEnd() {
    co_await engine::WaitSeconds{1.5};
    ObjectiveTracker::OnFactionDestroyed();
}

// ---- Deployment and spawning ----------------------------------------------------------------

void FactionManager::ClearUnit() {
    if (FactionManager* self = Self())
        for (Faction& f : self->factionList) f.ClearUnit();
}

void FactionManager::RecordSpawnTilePos() {
    if (FactionManager* self = Self())
        for (Faction& f : self->factionList) f.RecordSpawnTilePos();
}

void FactionManager::SetStartingTileListBaseOnPos(float tileSize) {
    if (FactionManager* self = Self())
        for (Faction& f : self->factionList) f.SetStartingTileListBaseOnPos(tileSize);
}

void FactionManager::GenerateUnit() {
    if (FactionManager* self = Self(); self && self->generateUnitOnStart) self->_GenerateUnit();
}

void FactionManager::_GenerateUnit() {
    for (Faction& f : factionList) f.Spawn();
}

void FactionManager::AutoDeployFaction(std::int32_t factionID) {
    if (FactionManager* self = Self()) self->_AutoDeployFaction(factionID);
}

void FactionManager::_AutoDeployFaction(std::int32_t factionID) {
    // -1 selects deployingFactionID, which itself starts at -1; the range check on the next line
    // then turns the call into a no-op.
    const std::int32_t idx = factionID == -1 ? deployingFactionID : factionID;
    if (idx < 0 || idx >= static_cast<std::int32_t>(factionList.size())) return;
    Faction& f = factionList[static_cast<std::size_t>(idx)];

    std::vector<Tile*> candidates = GridManager::GetDeployableTileList(f.ID);
    std::erase_if(candidates,
                  [](const Tile* t) { return !t->walkable || t->unit || t->obstacleT; });

    // Cleared on each call so that it holds this side's units alone. Init relies on that when it
    // copies the list into the side.
    deployedUnitList = {};
    std::size_t placed = 0;
    for (const engine::Ref<Unit>& ref : f.startingUnitList) {
        if (candidates.empty()) break;
        // Counts references used up, not units placed, so that the erase after the loop removes
        // exactly the front part that was handled. For 5 references with the second one empty and
        // 3 free tiles, the loop stops at the fifth with placed at 4: three units stand on tiles,
        // the empty reference is dropped and one unit remains waiting.
        ++placed;
        Unit* unit = ref.Get();
        if (!unit) continue;
        const auto pick = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(candidates.size())));
        Tile* tile = candidates[pick];
        // Taking the tile out of the candidates keeps two units from landing on it.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));

        // Tile and unit refer to each other, so both links are set together, before the bonus
        // check and the move to the tile's position.
        tile->SetUnit(unit);
        unit->tile = tile;
        unit->CheckTactialAwarenessBonus();
        unit->GetTransform().SetPosition(tile->GetPos());
        unit->GetObject().SetActive(true);
        deployedUnitList.emplace_back(unit);
        unit->factionID = f.ID;
        // Under fog of war a hostile on an unseen tile goes to the invisible layer as soon as it
        // is activated. Player units are exempt.
        if (!f.isPlayerFaction && GameControl::EnableFogOfWar() && !tile->IsVisible())
            Utilities::SetLayerRecursively(unit->GetObject(), Dravik::GetLayerUnitInvisible());
    }
    f.startingUnitList.erase(f.startingUnitList.begin(),
                             f.startingUnitList.begin() + static_cast<std::ptrdiff_t>(placed));
    Dravik::OnUnitDeployed(nullptr);
}

bool FactionManager::RequireManualUnitDeployment() {
    const FactionManager* self = Self();
    return self && GameControl::EnableManualUnitDeployment() && self->requireDeployment;
}

// ---- Turns and selection --------------------------------------------------------------------

void FactionManager::EndTurn_FactionPerTurn() {
    FactionManager* self = Self();
    if (!self) return;
    GameControl::ClearSelectedUnit();
    if (self->factionList.empty()) return;
    const auto count = static_cast<std::int32_t>(self->factionList.size());
    // Starting from -1, the first call yields 0, so the side at the front of the list opens the
    // battle. With two sides the sequence is 0, 1, 0, 1. A remainder in C++ takes the sign of its
    // dividend, hence the guard against a negative result.
    self->selectedFactionID = (self->selectedFactionID + 1) % count;
    if (self->selectedFactionID < 0) self->selectedFactionID = 0;
    Faction& f = self->factionList[static_cast<std::size_t>(self->selectedFactionID)];
    // The side is refreshed before anyone acts, so that the unit selection or the AI below works
    // with its new turn state.
    f.NewTurn(true);
    if (f.isPlayerFaction)
        SelectNextUnitInFaction_Free();
    else
        AIManager::MoveFaction(f);
}

bool FactionManager::SelectNextUnitInFaction_Free() {
    FactionManager* self = Self();
    if (!self || self->selectedFactionID < 0 ||
        self->selectedFactionID >= static_cast<std::int32_t>(self->factionList.size()))
        return false;
    Faction& f = self->factionList[static_cast<std::size_t>(self->selectedFactionID)];
    if (!f.isPlayerFaction) return false;
    return f.SelectFirstAvailableUnit();
}

bool FactionManager::IsPlayerTurn() {
    const FactionManager* self = Self();
    if (!self) return false;
    const auto& ids = self->playerFactionIDList;
    return std::find(ids.begin(), ids.end(), self->selectedFactionID) != ids.end();
}

std::int32_t FactionManager::GetSelectedFactionID() {
    const FactionManager* self = Self();
    return self ? self->selectedFactionID : -1;
}

std::int32_t FactionManager::GetSelectedUnitIDX() {
    const FactionManager* self = Self();
    return self ? self->selectedUnitID : -1;
}

void FactionManager::SetSelectedUnitIDX(std::int32_t value) {
    if (FactionManager* self = Self()) self->selectedUnitID = value;
}

// ---- Unit events ----------------------------------------------------------------------------

void FactionManager::OnUnitDestroyed(Unit* unit, bool isRetreat) {
    if (FactionManager* self = Self(); self && unit) self->_OnUnitDestroyed(unit, isRetreat);
}

// Updates the counters and the roster first, then the manager's list, then the side. If no side
// has the unit's ID, the earlier steps still stand and the method ends there.
void FactionManager::_OnUnitDestroyed(Unit* unit, bool isRetreat) {
    totalUnitCount -= 1;
    if (unit->isAIUnit) AIManager::AddUnitDestroyedLastRound(unit->aiSurrenderScore);
    if (!isRetreat)
        if (const auto mech = unit->GetKVUnit()) KVUnitManager::UnitDestroyed(mech);

    if (const std::int32_t pos = PositionOf(allUnitList, unit); pos >= 0) {
        // Keeps the selection in step with the shifted list. With selectedUnitID 4, removing
        // position 2 gives 3, which is still the same unit. Removing position 4 itself also gives
        // 3, the unit before it, and removing position 0 while it is selected gives -1.
        if (selectedUnitID >= pos) selectedUnitID -= 1;
        allUnitList.erase(allUnitList.begin() + pos);
    }

    const auto it = std::find_if(factionList.begin(), factionList.end(),
                                 [unit](const Faction& f) { return f.ID == unit->factionID; });
    if (it == factionList.end()) return;
    if (isRetreat) it->retreatedUnitList.emplace_back(unit);
    it->RemoveUnit(unit);
    if (!it->allUnitList.empty()) return;

    // ID and position are read now because erasing the side invalidates the iterator.
    const std::int32_t id = it->ID;
    const auto idx = static_cast<std::int32_t>(it - factionList.begin());
    // A player side that is gone still owes the roster its retreated units.
    if (it->isPlayerFaction)
        for (const auto& u : it->retreatedUnitList) retreatedOfRemovedFaction.push_back(u);
    // Dravik is told while the side is still listed; the objective tracker is told after the
    // removal, so it sees only the sides that remain.
    Dravik::OnFactionDestroyed(id);
    factionList.erase(it);
    // Example with three sides and the turn at position 2: losing the side at position 0 moves the
    // acting side to 1, and the index follows. Losing a later side changes nothing, and losing the
    // acting side ends its turn.
    if (idx < selectedFactionID)
        selectedFactionID -= 1;
    else if (idx == selectedFactionID)
        TurnControl::EndTurn(true);
    ObjectiveTracker::OnFactionDestroyed();
}

void FactionManager::InsertUnit(Unit* unit, std::int32_t factionID) {
    FactionManager* self = Self();
    if (!self || !unit) return;
    engine::Log::Info("Insert unit !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    unit->factionID = factionID;
    for (Faction& f : self->factionList)
        if (f.ID == factionID) {
            f.allUnitList.emplace_back(unit);
            unit->isAIUnit = !f.isPlayerFaction;
        }
    // Appending leaves existing positions untouched, so selectedUnitID stays valid. If no side has
    // the given ID, the unit joins this list alone and its isAIUnit flag is left as it was.
    self->allUnitList.emplace_back(unit);
    unit->UpdateVisibility(nullptr);
    Dravik::OnNewUnit(unit);
}

void FactionManager::UpdateHostileUnitTriggerStatus(Unit* unit, bool /*enableRand*/) {
    const FactionManager* self = Self();
    if (!self || !self->hasAIInGame || !unit || !unit->tile) return;
    for (Unit* h : GetAllHostileUnit(unit->factionID))
        if (!h->trigger && h->tile &&
            GridManager::GetDistance(h->tile.Get(), unit->tile.Get(), false) < 7)
            h->trigger = true;
}

void FactionManager::ActivateRetaliation() {
    FactionManager* self = Self();
    if (!self || self->retaliationActivated) return;
    self->retaliationActivated = true;
    const std::int32_t bonus = KVCrewManager::GetRetaliationBonus();
    // Reaches the units listed at the time of the call; one inserted later does not receive the
    // bonus. The attack value is raised directly, next to the effect that describes it.
    for (Unit* u : GetAllPlayerUnits()) {
        u->ApplyEffect(KVEffect("Retaliation", "Attack is increased by " + std::to_string(bonus),
                                PerkIconDB::GetIcon(_CPerkType::Retaliation), 99, false));
        u->attack += static_cast<float>(bonus);
    }
}

void FactionManager::GameOver() {
    const FactionManager* self = Self();
    std::vector<engine::Ref<Unit>> alive;
    std::vector<engine::Ref<Unit>> retreated;
    if (self) {
        // Searching from the back picks the last player side in the list. If no player side is
        // left, alive stays empty and the retreated units come solely from
        // retreatedOfRemovedFaction.
        for (auto it = self->factionList.rbegin(); it != self->factionList.rend(); ++it)
            if (it->isPlayerFaction) {
                alive = it->allUnitList;
                retreated = it->retreatedUnitList;
                break;
            }
        retreated.insert(retreated.end(), self->retreatedOfRemovedFaction.begin(),
                         self->retreatedOfRemovedFaction.end());
    }
    KVUnitManager::SetBattleEndUnitList(alive, retreated);
}

// ---- Queries --------------------------------------------------------------------------------

std::vector<Unit*> FactionManager::GetAllUnit() {
    const FactionManager* self = Self();
    return self ? Live(self->allUnitList) : std::vector<Unit*>{};
}

const std::vector<engine::Ref<Unit>>& FactionManager::GetAllUnitList() {
    const FactionManager* self = Self();
    return self ? self->allUnitList : kNoUnits;
}

// Counts list entries, including references whose unit is gone, so it can exceed the size of
// GetAllUnit().
std::int32_t FactionManager::GetAllUnitCount() {
    return static_cast<std::int32_t>(GetAllUnitList().size());
}

const std::vector<Faction>& FactionManager::GetFactionList() {
    const FactionManager* self = Self();
    return self ? self->factionList : kNoFactions;
}

std::int32_t FactionManager::GetFactionCount() {
    return static_cast<std::int32_t>(GetFactionList().size());
}

std::int32_t FactionManager::GetTotalFactionCount() {
    return GetFactionCount();
}

std::int32_t FactionManager::GetTotalUnitCount() {
    const FactionManager* self = Self();
    return self ? self->totalUnitCount : 0;
}

std::int32_t FactionManager::GetFactionUnitCount(std::int32_t factionIdx) {
    const std::vector<Faction>& list = GetFactionList();
    if (factionIdx < 0 || factionIdx >= static_cast<std::int32_t>(list.size())) return 0;
    return static_cast<std::int32_t>(list[static_cast<std::size_t>(factionIdx)].allUnitList.size());
}

std::vector<Unit*> FactionManager::GetAllUnitsOfFaction(std::int32_t factionID) {
    for (const Faction& f : GetFactionList())
        if (f.ID == factionID) return Live(f.allUnitList);
    return {};
}

std::vector<Unit*> FactionManager::GetAllPlayerUnits() {
    for (const Faction& f : GetFactionList())
        if (f.isPlayerFaction) return Live(f.allUnitList);
    return {};
}

std::int32_t FactionManager::GetPlayerUnitCount() {
    return static_cast<std::int32_t>(GetAllPlayerUnits().size());
}

std::vector<Unit*> FactionManager::GetAllHostileUnit(std::int32_t factionID) {
    std::vector<Unit*> out;
    for (const Faction& f : GetFactionList())
        if (f.ID != factionID)
            for (Unit* u : Live(f.allUnitList)) out.push_back(u);
    return out;
}

std::int32_t FactionManager::GetAllHostileUnitCount(std::int32_t /*factionID*/) {
    if (!Self()) return 1;
    for (const Faction& f : GetFactionList())
        if (!f.isPlayerFaction) return static_cast<std::int32_t>(Live(f.allUnitList).size());
    return 0;
}

Unit* FactionManager::GetUnitWithInstanceID(std::int32_t id) {
    for (Unit* u : GetAllUnit())
        if (u->instanceID == id) return u;
    return nullptr;
}

glm::vec3 FactionManager::GetAveragePosOfUnits(const std::vector<Unit*>& units) {
    glm::vec3 sum(0.0f);
    std::int32_t count = 0;
    for (const Unit* u : units) {
        // Units without a tile affect neither the sum nor the divisor. Tiles at (0,0,0) and
        // (4,0,2) plus one unplaced unit average to (2,0,1). With nothing counted the division is
        // skipped.
        if (!u || !u->tile) continue;
        sum += u->tile->GetPos();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

}  // namespace Korvane
