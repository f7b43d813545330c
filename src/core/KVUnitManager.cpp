/*
 * Keeps the company's mechs, the shared templates of chassis, modules and weapons, and the power
 * cores. OnCreate builds the templates once and resets them for later scenes, then lays out an
 * empty roster; OnStart fills it from the starting set or the save. The templates and the mech
 * count are static and outlive a scene, while the roster, locks and cores belong to the instance.
 * The count is kept by hand, so code that fills or empties a slot must adjust it too. Cores sit in
 * squad slots, not in mechs, and moves between slots have to carry them along or return them to
 * the spares.
 */
#include "core/KVUnitManager.h"

#include "core/AbilityDB.h"
#include "core/KVAchievement.h"
#include "core/KVIconSpriteCreator.h"
#include "core/KVUnit.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/MechDB.h"
#include "core/UnitItemDB.h"
#include "core/_UnitModuleType.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSave.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <array>
#include <string>

namespace Korvane {

// These flags are static like the lists they guard, so a second scene finds the templates already
// built and takes the reset path in BuildOrResetTemplates.
bool KVUnitManager::templateUnitInitiated = false;
bool KVUnitManager::templateModuleInitiated = false;
bool KVUnitManager::templateWeaponInitiated = false;
KVUnitManager::UnitList KVUnitManager::templateUnitList;
std::int32_t KVUnitManager::playerUnitCount = 0;
std::vector<KVUnitManager::ModulePtr> KVUnitManager::templateUnitModuleList;
std::vector<KVUnitManager::WeaponPtr> KVUnitManager::templateUnitWeaponList;
engine::Ref<KVUnitManager> KVUnitManager::instance;
bool KVUnitManager::mechIconSetup = false;
KVUnitManager::UnitList KVUnitManager::destroyedUnitList;
glm::vec4 KVUnitManager::txtColor(1.0f, 0.88235295f, 0.5882353f, 1.0f);

engine::Event<> KVUnitManager::onPowerCoreGainedE;
engine::Event<> KVUnitManager::onPowerCoreChangedE;
engine::Event<> KVUnitManager::onBattleReportE;

// Puts the static state back to its starting values. The flags and lists must be reset together: a
// flag left true over a cleared list would keep the templates from being built again. A new static
// member needs a line here as well.
KORVANE_REGISTER_RESET(KVUnitManager) {
    KVUnitManager::onPowerCoreGainedE.Clear();
    KVUnitManager::onPowerCoreChangedE.Clear();
    KVUnitManager::onBattleReportE.Clear();
    KVUnitManager::templateUnitInitiated = false;
    KVUnitManager::templateModuleInitiated = false;
    KVUnitManager::templateWeaponInitiated = false;
    KVUnitManager::templateUnitList.clear();
    KVUnitManager::playerUnitCount = 0;
    KVUnitManager::templateUnitModuleList.clear();
    KVUnitManager::templateUnitWeaponList.clear();
    KVUnitManager::instance = nullptr;
    KVUnitManager::mechIconSetup = false;
    KVUnitManager::destroyedUnitList.clear();
    KVUnitManager::txtColor = glm::vec4(1.0f, 0.88235295f, 0.5882353f, 1.0f);
}

namespace {

// The chassis each sponsor puts into slots 0 to 2 of a new campaign.
constexpr std::array<std::array<std::int32_t, 3>, 3> kStartingMechs{{
    {0, 6, 7},
    {9, 17, 7},
    {11, 12, 7},
}};

// Battles to win for the next core while the total is 4 to 13.
constexpr std::array<std::int32_t, 10> kCoreThresholds{2, 2, 2, 2, 3, 3, 3, 3, 4, 4};

// The schematic target of the sponsor's chassis by completed contracts.
std::int32_t SponsorSchematicTarget(std::int32_t contracts) {
    // Each step covers a band of contracts: 2 and 3 share target 2, 8 to 10 share target 5, and
    // from 11 on the target stays at 6.
    if (contracts < 1) return 0;
    if (contracts == 1) return 1;
    if (contracts <= 3) return 2;
    if (contracts <= 5) return 3;
    if (contracts <= 7) return 4;
    if (contracts <= 10) return 5;
    return 6;
}

// Answers null for an index outside the list, which is how the lookups below handle -1 or a stale
// position. The pointer is returned by value, so the list may be a temporary one.
template <class Ptr>
Ptr At(const std::vector<Ptr>& list, std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)];
}

// A null entry counts as not owned. An empty list answers true, so the result means something only
// after the templates are built.
template <class Ptr>
bool AllSchematicsOwned(const std::vector<Ptr>& list) {
    return std::all_of(list.begin(), list.end(),
                       [](const Ptr& t) { return t && t->OwnedSchematic(); });
}

// Keeps the template order but closes the gaps: if templates 0, 3 and 7 are known, position 1 of
// the result is template 3. Positions here are therefore not template indices.
template <class Ptr>
std::vector<Ptr> KnownOnly(const std::vector<Ptr>& list) {
    std::vector<Ptr> known;
    for (const Ptr& t : list)
        if (t && t->Known()) known.push_back(t);
    return known;
}

// The squad is the front part of the roster. Sockets must return a row for each of these slots,
// because SwapUnit dereferences the result without a test.
bool IsSquadSlot(std::int32_t slot) {
    return slot >= 0 && slot < KVUnitManager::squadSize;
}

bool IsRosterSlot(std::int32_t slot) {
    return slot >= 0 && slot < KVUnitManager::playerUnitLimit;
}

}  // namespace

// ---- Creation and first frame ---------------------------------------------------------------

void KVUnitManager::OnCreate() {
    instance = this;
    if (unitItemDB) unitItemDB->Init();
    if (mechDB) mechDB->Init();
    if (abilityDB) abilityDB->Init();
    BuildOrResetTemplates();
    // The roster gets its full length here and keeps it. Slots are emptied by storing null, never
    // by erasing, so a slot index stays valid as mechs come and go.
    playerUnitList.assign(playerUnitLimit, nullptr);
}

void KVUnitManager::BuildOrResetTemplates() {
    // The first creation constructs one template per type in type order, which makes the type
    // value the list index. Later creations reset the same objects instead of replacing them, so
    // pointers to templates held elsewhere still refer to the current ones.
    if (!templateWeaponInitiated) {
        templateWeaponInitiated = true;
        for (std::int32_t t = 0; t < KVUnitWeapon::typeCount; ++t)
            templateUnitWeaponList.push_back(std::make_shared<KVUnitWeapon>(t));
    } else {
        for (const WeaponPtr& w : templateUnitWeaponList) {
            w->Setup();
            w->Reset();
            w->SetupCost();
        }
    }

    if (!templateModuleInitiated) {
        templateModuleInitiated = true;
        for (std::int32_t t = 0; t < KVUnitModule::typeCount; ++t)
            templateUnitModuleList.push_back(std::make_shared<KVUnitModule>(t));
    } else {
        for (const ModulePtr& m : templateUnitModuleList) {
            m->Reset();
            m->SetupCost();
        }
    }

    if (!templateUnitInitiated) {
        templateUnitInitiated = true;
        // Skipping id 5 closes the list up: id 6 lands at position 5 and id 19 at position 18.
        // ChassisIdToIndex and IndexToChassisId depend on exactly this layout.
        for (std::int32_t id = 0; id < KVUnit::typeLimit; ++id)
            if (id != 5) templateUnitList.push_back(std::make_shared<KVUnit>(id));
        // Runs after the list is complete and only when it has just been built; a later scene
        // takes the other branch and does not load again.
        KVSave::LoadMechProgress();
    } else {
        // The chassis statistics stay as first built; only the campaign state and the prices
        // follow the new campaign.
        for (const UnitPtr& u : templateUnitList) {
            u->Reset();
            u->SetupCost();
        }
    }
    // The chassis icons are rendered once per program run; a scene left before they were done
    // must not leave the menus waiting for them forever.
    if (!mechIconSetup) StartRoutine(InitMechIcon());
}

void KVUnitManager::OnStart() {
    // Other scenes get the templates from OnCreate but no mechs, cores or workshop.
    if (!isGameScene) return;
    // The count is static and may still hold the previous campaign's number, so it starts again
    // from 0 before either path fills the roster.
    playerUnitCount = 0;
    if (MainControl::IsNewGame()) {
        powerCore = 1;
        CreateStartingMechs();
        GainStartingItems();
    } else {
        KVSave::LoadUnitManager();
        // Counted from the filled slots after loading, so the number agrees with the roster
        // whatever the save held.
        playerUnitCount = static_cast<std::int32_t>(std::count_if(
            playerUnitList.begin(), playerUnitList.end(), [](const UnitPtr& u) { return u; }));
    }
    // A workshop assigned to the member wins over one found as a component. It is registered only
    // after the roster has been filled.
    KVWorkshop* attached = workshop ? workshop.Get() : GetComponent<KVWorkshop>();
    if (attached) {
        attached->Register();
        KVWorkshop::Init();
    }
}

void KVUnitManager::CreateStartingMechs() {
    const std::int32_t sponsor = MainControl::GetPlayerFaction();
    // A sponsor outside the table gets no mechs, and nothing is saved.
    if (sponsor < 0 || sponsor >= static_cast<std::int32_t>(kStartingMechs.size())) return;
    const auto& ids = kStartingMechs[static_cast<std::size_t>(sponsor)];
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(ids.size()); ++slot) {
        auto mech = std::make_shared<KVUnit>(ids[static_cast<std::size_t>(slot)]);
        // Starting mechs use their slot number as identity, 0 to 2, instead of a drawn one.
        // Sponsor 1, for example, gets chassis 9, 17 and 7 in slots 0, 1 and 2.
        mech->instanceID = slot;
        PutInSlot(slot, mech);
        ++playerUnitCount;
        if (const UnitPtr tmpl = GetTemplateUnit(mech->GetIndex())) tmpl->discovered = true;
        mech->AssignDefaultColor(sponsor);
    }
    // One save after the loop covers the discovery flags of all the starting chassis.
    KVSave::SaveMechProgress();
}

void KVUnitManager::GainStartingItems() {
    gainAllItemOnStart = false;
    // The enumerators can be cast straight to template indices because the module templates are
    // built in type order from 0.
    if (gainRandomItemOnStart) {
        for (const _UnitModuleType type :
             {_UnitModuleType::Attack1, _UnitModuleType::Defend1, _UnitModuleType::Hull1})
            GainNewUnitModule(static_cast<std::int32_t>(type));
    }
    engine::Log::Info(std::string("gainAllItemOnStart ") + (gainAllItemOnStart ? "True" : "False"));
    // One tier-1 weapon of any family.
    if (gainRandomItemOnStart) GainNewUnitWeapon(engine::Random::Range(0, 9));
}

// ---- Chassis ids ----------------------------------------------------------------------------

std::int32_t KVUnitManager::ChassisIdToIndex(std::int32_t id) {
    // Ids 0 to 4 map to themselves, 6 to 5 and 19 to 18. Id 5 has no chassis and must not be
    // passed: it would give 4, the position of chassis 4.
    return id <= 4 ? id : id - 1;
}

std::int32_t KVUnitManager::IndexToChassisId(std::int32_t index) {
    // The inverse: 4 stays 4 and 5 becomes 6, so the result is never 5.
    return index > 4 ? index + 1 : index;
}

// ---- Templates ------------------------------------------------------------------------------

const KVUnitManager::UnitList& KVUnitManager::GetTemplateUnitList() {
    return templateUnitList;
}
const std::vector<KVUnitManager::ModulePtr>& KVUnitManager::GetTemplateUnitModuleList() {
    return templateUnitModuleList;
}
const std::vector<KVUnitManager::WeaponPtr>& KVUnitManager::GetTemplateUnitWeaponList() {
    return templateUnitWeaponList;
}
KVUnitManager::UnitPtr KVUnitManager::GetTemplateUnit(std::int32_t idx) {
    return At(templateUnitList, idx);
}
KVUnitManager::ModulePtr KVUnitManager::GetTemplateUnitModule(std::int32_t idx) {
    return At(templateUnitModuleList, idx);
}
KVUnitManager::WeaponPtr KVUnitManager::GetTemplateUnitWeapon(std::int32_t idx) {
    return At(templateUnitWeaponList, idx);
}

bool KVUnitManager::HasAllUnitSchematic() {
    return AllSchematicsOwned(templateUnitList);
}
bool KVUnitManager::HasAllModuleSchematic() {
    return AllSchematicsOwned(templateUnitModuleList);
}
bool KVUnitManager::HasAllWeaponSchematic() {
    return AllSchematicsOwned(templateUnitWeaponList);
}

std::int32_t KVUnitManager::GetFactionUnitSchematicCount(std::int32_t fac) {
    // Entries are dereferenced without a test, here and in GetTemplateUnitOfFaction; both rely on
    // the template list holding no null.
    return static_cast<std::int32_t>(std::count_if(
        templateUnitList.begin(), templateUnitList.end(),
        [fac](const UnitPtr& u) { return u->manufacturer == fac && u->OwnedSchematic(); }));
}

KVUnitManager::UnitList KVUnitManager::GetTemplateUnitOfFaction(std::int32_t fac) {
    UnitList list;
    for (const UnitPtr& u : templateUnitList)
        if (u->manufacturer == fac) list.push_back(u);
    return list;
}

std::vector<KVUnitManager::ModulePtr> KVUnitManager::GetPlayerUnitModuleList() {
    // The filtered list is built anew on each call, also for the count and for a lookup by
    // position. A position holds only until another module becomes known, which can shift the ones
    // behind it.
    return KnownOnly(templateUnitModuleList);
}
KVUnitManager::ModulePtr KVUnitManager::GetPlayerUnitModule(std::int32_t i) {
    return At(GetPlayerUnitModuleList(), i);
}
std::int32_t KVUnitManager::GetPlayerUnitModuleCount() {
    return static_cast<std::int32_t>(GetPlayerUnitModuleList().size());
}
std::vector<KVUnitManager::WeaponPtr> KVUnitManager::GetPlayerUnitWeaponList() {
    return KnownOnly(templateUnitWeaponList);
}
KVUnitManager::WeaponPtr KVUnitManager::GetPlayerUnitWeapon(std::int32_t i) {
    return At(GetPlayerUnitWeaponList(), i);
}
std::int32_t KVUnitManager::GetPlayerUnitWeaponCount() {
    return static_cast<std::int32_t>(GetPlayerUnitWeaponList().size());
}

// ---- Roster ---------------------------------------------------------------------------------

KVUnitManager::UnitList& KVUnitManager::GetPlayerUnitList() {
    if (KVUnitManager* self = I()) return self->playerUnitList;
    // Without a roster the list reads as empty; nobody may add to it.
    static UnitList none;
    // Cleared on each call, so an entry somebody added by mistake is gone at the next one.
    none.clear();
    return none;
}

KVUnitManager::UnitPtr KVUnitManager::GetPlayerUnit(std::int32_t idx) {
    return At(GetPlayerUnitList(), idx);
}

KVUnitManager::UnitPtr KVUnitManager::GetUnit(std::int32_t instanceID) {
    for (const UnitPtr& u : GetPlayerUnitList())
        if (u && u->instanceID == instanceID) return u;
    return nullptr;
}

std::int32_t KVUnitManager::GetPlayerUnitCount() {
    return playerUnitCount;
}

std::int32_t KVUnitManager::GetPlayerUnitLimit() {
    // Subtracting the size is right only while each locked slot is listed once, which
    // SetLockedSlot ensures for loaded data.
    return playerUnitLimit - GetLockedSlotCount();
}

std::int32_t KVUnitManager::GetUnitCount(std::int32_t ID) {
    const UnitList& list = GetPlayerUnitList();
    return static_cast<std::int32_t>(std::count_if(
        list.begin(), list.end(), [ID](const UnitPtr& u) { return u && u->ID == ID; }));
}

bool KVUnitManager::IsLocked(std::int32_t slot) const {
    return std::find(lockedSlot.begin(), lockedSlot.end(), slot) != lockedSlot.end();
}

std::int32_t KVUnitManager::GetFirstEmptyUnitSlot() {
    KVUnitManager* self = I();
    if (!self) return -1;
    // Searches from the front, so free squad slots fill before the reserve and a gap left by a
    // removed mech is used again. With slots 0 and 2 taken the answer is 1, unless 1 is locked.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(self->playerUnitList.size()); ++i)
        if (!self->IsLocked(i) && !self->playerUnitList[static_cast<std::size_t>(i)]) return i;
    return -1;
}

// Checks neither the index nor the old occupant and leaves the count alone; the caller passes a
// free slot inside the roster and raises playerUnitCount itself.
void KVUnitManager::PutInSlot(std::int32_t slot, const UnitPtr& unit) {
    playerUnitList[static_cast<std::size_t>(slot)] = unit;
}

bool KVUnitManager::GainNewUnit(std::int32_t id) {
    // Refuse before building, so a refused gain leaves no trace.
    if (GetFirstEmptyUnitSlot() < 0) {
        engine::Log::Warning("GainNewUnit - no free roster slot for chassis " + std::to_string(id));
        return false;
    }
    return GainNewUnit(std::make_shared<KVUnit>(id));
}

bool KVUnitManager::GainNewUnit(const UnitPtr& unit) {
    KVUnitManager* self = I();
    const std::int32_t slot = GetFirstEmptyUnitSlot();
    if (!self || !unit || slot < 0) {
        engine::Log::Warning("GainNewUnit - no free roster slot");
        return false;
    }
    // The identity is drawn before the mech enters the roster, so the uniqueness check compares it
    // with the other mechs only.
    unit->instanceID = self->GenerateNewMechID();
    self->PutInSlot(slot, unit);
    ++playerUnitCount;
    unit->AssignDefaultColor(MainControl::GetPlayerFaction());
    const UnitPtr tmpl = GetTemplateUnit(unit->GetIndex());
    // Discovery is written only when it changes; a second mech of the same chassis causes no save.
    if (tmpl && !tmpl->discovered) {
        tmpl->discovered = true;
        KVSave::SaveMechProgress();
    }
    KVAchievement::DiscoverMech();
    KVAchievement::GainMech();
    engine::Log::Info("show new mech message");
    return true;
}

std::int32_t KVUnitManager::GenerateNewMechID() const {
    // The draw is cut to a whole number, then moved up past identities in use: with 42 and 43
    // taken, a draw of 42 ends at 44. The loop always ends because the roster is finite.
    auto id = static_cast<std::int32_t>(engine::Random::Range(0.0f, 9999999.0f));
    const auto taken = [this](std::int32_t value) {
        return std::any_of(playerUnitList.begin(), playerUnitList.end(),
                           [value](const UnitPtr& u) { return u && u->instanceID == value; });
    };
    while (taken(id)) ++id;
    return id;
}

void KVUnitManager::RemoveUnit(std::int32_t idx) {
    KVUnitManager* self = I();
    if (!self || !IsRosterSlot(idx) || !self->playerUnitList[static_cast<std::size_t>(idx)]) return;
    // Only squad slots have sockets. Their cores go back to the spares one by one through
    // RemovePowerCore, before the slot is emptied, so the total stays the same.
    if (IsSquadSlot(idx))
        for (std::int32_t s = 0; s < socketCount; ++s)
            if (HasPowerCore(idx, s)) RemovePowerCore(idx, s);
    self->playerUnitList[static_cast<std::size_t>(idx)] = nullptr;
    --playerUnitCount;
}

void KVUnitManager::SwapUnit(std::int32_t idx1, std::int32_t idx2) {
    KVUnitManager* self = I();
    if (!self || !IsRosterSlot(idx1) || !IsRosterSlot(idx2)) return;
    // Either slot may be empty, so this also serves to move a mech into a free slot. The number of
    // mechs does not change.
    std::swap(self->playerUnitList[static_cast<std::size_t>(idx1)],
              self->playerUnitList[static_cast<std::size_t>(idx2)]);
    const bool squad1 = IsSquadSlot(idx1);
    const bool squad2 = IsSquadSlot(idx2);
    if (squad1 && squad2) {
        // Sockets belong to the slot, so the two rows are swapped as well; each mech then keeps
        // the cores it had.
        std::swap(*self->Sockets(idx1), *self->Sockets(idx2));
    } else if (squad1 != squad2) {
        // A mech leaving the squad gives its cores back; the one coming in starts with none.
        self->ClearSockets(squad1 ? idx1 : idx2);
    }
    // Raised for every accepted swap, including one between two reserve slots that moves no core.
    onPowerCoreChangedE.Raise();
}

std::vector<std::int32_t> KVUnitManager::GetLockedSlot() {
    KVUnitManager* self = I();
    return self ? self->lockedSlot : std::vector<std::int32_t>{};
}

void KVUnitManager::SetLockedSlot(const std::vector<std::int32_t>& list) {
    KVUnitManager* self = I();
    if (!self) return;
    // Saved data: only squad slots can be locked, each once.
    self->lockedSlot.clear();
    // A saved list {1, 1, -1} becomes {1}: the lock test drops the repeat and the range test the
    // invalid slot.
    for (const std::int32_t slot : list)
        if (IsSquadSlot(slot) && !self->IsLocked(slot)) self->lockedSlot.push_back(slot);
}

std::int32_t KVUnitManager::GetLockedSlotCount() {
    KVUnitManager* self = I();
    return self ? static_cast<std::int32_t>(self->lockedSlot.size()) : 0;
}

void KVUnitManager::UnlockSquadSlot(std::int32_t index) {
    KVUnitManager* self = I();
    if (!self) return;
    // Erasing an index that is not locked does nothing, but the game is saved either way. The
    // price from GetUnlockSlotCost is not taken here.
    std::erase(self->lockedSlot, index);
    KVSave::Save();
}

std::int32_t KVUnitManager::GetUnlockSlotCost() {
    // 100 while two slots are locked, 200 for any other count. That includes zero, so a caller has
    // to know that something is left to unlock.
    return GetLockedSlotCount() == 2 ? 100 : 200;
}

// ---- Offer weights --------------------------------------------------------------------------

float KVUnitManager::NeedMoreMech() {
    const std::int32_t m = GetPlayerUnitCount();
    if (m > 11) return 0.0f;
    const std::int32_t c = QuestManager::GetCompletedQuestCount();
    // Three mechs and no completed contract give 0.3. Five contracts with three mechs give 1.05,
    // cut to 1, and one contract with six mechs gives -2 * 0.15 + 0.3 = 0.
    return std::clamp(static_cast<float>(c - m + 3) * 0.15f + 0.3f, 0.0f, 1.0f);
}

float KVUnitManager::NeedMoreMechSchematic() {
    const std::int32_t n = GetFactionUnitSchematicCount(MainControl::GetPlayerFaction());
    if (n > 5) return 0.0f;
    const std::int32_t t = SponsorSchematicTarget(QuestManager::GetCompletedQuestCount());
    // Four contracts set a target of 3, so one owned schematic gives 2 * 0.35 = 0.7. The result is
    // not clamped: at the target it is 0, and beyond it negative.
    return static_cast<float>(t - n) * 0.35f;
}

// ---- Icons ----------------------------------------------------------------------------------

bool KVUnitManager::IsMechIconSetup() {
    return mechIconSetup;
}

engine::Routine KVUnitManager::InitMechIcon() {
    if (mechIconSetup) co_return;
    co_await engine::WaitFrames{3};
    // A copy of the list, not a reference: the routine sleeps between frames, and clearing the
    // static list meanwhile would break the loop. The copied pointers also keep the chassis alive.
    const UnitList chassis = templateUnitList;  // the list is fixed once built
    for (const UnitPtr& mech : chassis) {
        KVIconSpriteCreator::AssignIconToMech(mech, true);
        co_await engine::WaitFrames{6};
    }
    co_await engine::WaitFrames{1};
    engine::Log::Info("Mech's icon generated!");
    // Set only after the last icon. A routine cut short leaves it false, and the next OnCreate
    // starts the work from the beginning.
    mechIconSetup = true;
}

engine::Routine KVUnitManager::SetupPlayerUnitIcon() {
    for (std::int32_t slot = 0; slot < playerUnitLimit; ++slot) {
        // The slot is read again after each wait, since the roster can change between frames.
        // Holding the pointer keeps this mech alive until its turn is over. Empty slots cost no
        // wait.
        const UnitPtr mech = GetPlayerUnit(slot);
        if (!mech) continue;
        KVIconSpriteCreator::AssignIconToMech(mech, false);
        co_await engine::WaitFrames{6};
    }
}

// ---- Power cores ----------------------------------------------------------------------------

KVUnitManager::SocketList* KVUnitManager::Sockets(std::int32_t slotIdx) {
    // The members are numbered from 1 and the slots from 0, so slot 0 is powerCoreSlot1. Any slot
    // without sockets gives null, which callers use as their range check.
    switch (slotIdx) {
        case 0:
            return &powerCoreSlot1;
        case 1:
            return &powerCoreSlot2;
        case 2:
            return &powerCoreSlot3;
        case 3:
            return &powerCoreSlot4;
        case 4:
            return &powerCoreSlot5;
        default:
            return nullptr;
    }
}

void KVUnitManager::ClearSockets(std::int32_t slotIdx) {
    SocketList* sockets = Sockets(slotIdx);
    if (!sockets) return;
    // Each filled socket is counted back into the spares before the row is wiped; wiping first
    // would lose the cores.
    for (const bool filled : *sockets)
        if (filled) ++powerCore;
    sockets->assign(socketCount, false);
}

std::int32_t KVUnitManager::GetAvailablePowerCoreCount() {
    KVUnitManager* self = I();
    return self ? self->powerCore : 0;
}

void KVUnitManager::SetAvailablePowerCoreCount(std::int32_t value) {
    KVUnitManager* self = I();
    if (!self) return;
    // The range applies to the spares alone; cores sitting in sockets are not counted here.
    if (value < 0 || value > maxPowerCore) {
        engine::Log::Warning("SetAvailablePowerCoreCount - out of range: " + std::to_string(value));
        value = std::clamp(value, 0, maxPowerCore);
    }
    self->powerCore = value;
}

std::optional<KVUnitManager::SocketList> KVUnitManager::GetPowerCoreList(std::int32_t slotIdx) {
    KVUnitManager* self = I();
    SocketList* sockets = self ? self->Sockets(slotIdx) : nullptr;
    if (!sockets) return std::nullopt;
    // Hands out a copy, so changing it does not touch the sockets; SetPowerCoreList writes a row
    // back.
    return *sockets;
}

void KVUnitManager::SetPowerCoreList(std::int32_t slotIdx, const SocketList& list) {
    KVUnitManager* self = I();
    SocketList* sockets = self ? self->Sockets(slotIdx) : nullptr;
    if (!sockets) return;
    // Saved data: a slot always has exactly three sockets.
    SocketList fixed = list;
    // A longer list is cut and a shorter one padded with empty sockets. The spares are not
    // adjusted, so whoever restores a row must restore their number too.
    fixed.resize(socketCount, false);
    *sockets = fixed;
}

bool KVUnitManager::HasPowerCore(std::int32_t slotIdx, std::int32_t idx) {
    KVUnitManager* self = I();
    const SocketList* sockets = self ? self->Sockets(slotIdx) : nullptr;
    if (!sockets || idx < 0 || idx >= static_cast<std::int32_t>(sockets->size())) return false;
    return (*sockets)[static_cast<std::size_t>(idx)];
}

bool KVUnitManager::InsertPowerCore(std::int32_t slotIdx, std::int32_t idx) {
    KVUnitManager* self = I();
    SocketList* sockets = self ? self->Sockets(slotIdx) : nullptr;
    if (!sockets || idx < 0 || idx >= static_cast<std::int32_t>(sockets->size())) return false;
    // A core comes from the spares into an empty socket; nothing else may create or lose one.
    if ((*sockets)[static_cast<std::size_t>(idx)] || self->powerCore <= 0) return false;
    // Taking the spare and filling the socket belong together, as do the two steps in
    // RemovePowerCore; one without the other would change the total. Neither method raises
    // onPowerCoreChangedE.
    --self->powerCore;
    (*sockets)[static_cast<std::size_t>(idx)] = true;
    return true;
}

bool KVUnitManager::RemovePowerCore(std::int32_t slotIdx, std::int32_t idx) {
    KVUnitManager* self = I();
    SocketList* sockets = self ? self->Sockets(slotIdx) : nullptr;
    if (!sockets || idx < 0 || idx >= static_cast<std::int32_t>(sockets->size())) return false;
    if (!(*sockets)[static_cast<std::size_t>(idx)]) return false;
    ++self->powerCore;
    (*sockets)[static_cast<std::size_t>(idx)] = false;
    return true;
}

std::int32_t KVUnitManager::GetPowerCoreCountInSlot(std::int32_t slotIdx, std::int32_t count) {
    // The count passed in is a starting value, not a limit: 0 gives the slot's own number, and
    // GetTotalPowerCore passes its running sum. Slots without sockets add nothing.
    for (std::int32_t s = 0; s < socketCount; ++s)
        if (HasPowerCore(slotIdx, s)) ++count;
    return count;
}

std::int32_t KVUnitManager::GetTotalPowerCore() {
    std::int32_t total = GetAvailablePowerCoreCount();
    // Two spares, one core in slot 0 and three in slot 1 make 6. Cores in a slot without a mech
    // count as well.
    for (std::int32_t slot = 0; slot < squadSize; ++slot)
        total = GetPowerCoreCountInSlot(slot, total);
    return total;
}

std::int32_t KVUnitManager::GetNextBattleWonTH(std::int32_t totalCoreCount) {
    // The checks come before the table lookup and keep its index within 0 to 9. Totals up to 3
    // need one win, 4 to 7 two, 8 to 11 three and 12 or more four; at the maximum the answer is
    // 999.
    if (totalCoreCount >= maxPowerCore) return 999;
    if (totalCoreCount <= 3) return 1;
    if (totalCoreCount >= 14) return 4;
    return kCoreThresholds[static_cast<std::size_t>(totalCoreCount - 4)];
}

void KVUnitManager::CheckGainPowerCore() {
    KVUnitManager* self = I();
    if (!self) return;
    const std::int32_t total = GetTotalPowerCore();
    if (total > 14) return;
    if (MainControl::GetBattleWonCount() < GetNextBattleWonTH(total)) return;
    // The wins start again from 0 with each core, and any surplus is dropped. With a total of 5
    // the threshold is 2: one win gives nothing, the second gives a spare core and clears the
    // counter.
    MainControl::SetBattleWonCount(0);
    ++self->powerCore;
    onPowerCoreGainedE.Raise();
}

bool KVUnitManager::CheckEquipAllPowerCore() {
    // No spare core means there is nothing left to insert, so the answer is true even with empty
    // sockets.
    if (GetAvailablePowerCoreCount() <= 0) return true;
    for (std::int32_t slot = 0; slot < squadSize; ++slot) {
        const UnitPtr mech = GetPlayerUnit(slot);
        // A mech has one socket per ability, so its slot counts as fully equipped when the number
        // of filled sockets equals the number of abilities. Empty slots are passed over.
        if (mech &&
            GetPowerCoreCountInSlot(slot, 0) != static_cast<std::int32_t>(mech->abilityList.size()))
            return false;
    }
    return true;
}

// ---- Item gains and research ----------------------------------------------------------------

void KVUnitManager::GainNewUnitModule(std::int32_t index) {
    if (const ModulePtr m = GetTemplateUnitModule(index)) m->Gain(1);
}

void KVUnitManager::GainNewUnitWeapon(std::int32_t index) {
    if (const WeaponPtr w = GetTemplateUnitWeapon(index)) w->Gain(1);
}

void KVUnitManager::ShowResearchMessage(const std::string& itemName) {
    MainControl::DisplayMessage("Schematic research completed - " + itemName, txtColor);
}

void KVUnitManager::SetUnitToBuildable(std::int32_t index, bool research) {
    const UnitPtr tmpl = GetTemplateUnit(index);
    if (!tmpl) return;
    // Unlike modules and weapons, a chassis opens no follow-up research, so it does not go through
    // CompleteResearch.
    tmpl->SetToBuildable(false);
    if (research) ShowResearchMessage(tmpl->GetName());
}

namespace {

// A finished research job makes the template buildable and may open the next tier's research.
template <class Ptr, class Lookup>
void CompleteResearch(const Ptr& tmpl, bool research, Lookup followUpOf,
                      void (*showMessage)(const std::string&)) {
    if (!tmpl) return;
    tmpl->SetToBuildable(false);
    // Without the research flag the template just becomes buildable, with no message and no next
    // tier.
    if (!research) return;
    showMessage(tmpl->GetName());
    const std::int32_t next = tmpl->ResearchComplete();
    // A negative result means there is no next tier. Otherwise it is a template index of the same
    // kind, looked up through followUpOf; an index outside the list gives null and ends here too.
    if (next < 0) return;
    const Ptr follow = followUpOf(next);
    // A schematic already owned is not announced a second time.
    if (!follow || follow->OwnedSchematic()) return;
    MainControl::DisplayMessage("New research available - " + follow->GetName(),
                                KVUnitManager::txtColor);
    follow->SetOwnedSchematic(true);
}

}  // namespace

void KVUnitManager::SetUnitModuleToBuildable(std::int32_t index, bool research) {
    // The lookup passed in decides where the next tier is searched: modules lead to modules, and
    // the weapon version below leads to weapons.
    CompleteResearch(GetTemplateUnitModule(index), research, &GetTemplateUnitModule,
                     &ShowResearchMessage);
}

void KVUnitManager::SetUnitWeaponToBuildable(std::int32_t index, bool research) {
    CompleteResearch(GetTemplateUnitWeapon(index), research, &GetTemplateUnitWeapon,
                     &ShowResearchMessage);
}

// ---- Repair tick ----------------------------------------------------------------------------

void KVUnitManager::NewMinuteQ() {
    // Advances the whole roster by one tick, reserve included. Repair answers true only on the
    // tick that completes the repair, so the line is logged once per mech.
    for (const UnitPtr& mech : GetPlayerUnitList())
        if (mech && mech->Repair()) engine::Log::Info(mech->GetName() + " is fully repaired");
}

// ---- Battle end -----------------------------------------------------------------------------

void KVUnitManager::ClearDestroyedUnitList() {
    destroyedUnitList = UnitList{};
}

void KVUnitManager::UnitDestroyed(const UnitPtr& unit) {
    // The list shares ownership, so a lost mech still exists for the battle report after its
    // roster slot has been emptied.
    if (unit) destroyedUnitList.push_back(unit);
}

const KVUnitManager::UnitList& KVUnitManager::GetDestroyedUnitList() {
    return destroyedUnitList;
}

void KVUnitManager::SetDestroyedUnitList(const UnitList& list) {
    // The argument must not be the list GetDestroyedUnitList returns: it would be emptied here
    // before it is read.
    destroyedUnitList.clear();
    for (const UnitPtr& u : list)
        if (u) destroyedUnitList.push_back(u);
}

void KVUnitManager::SetBattleEndUnitList(std::vector<engine::Ref<Unit>> unitList,
                                         const std::vector<engine::Ref<Unit>>& retreatedUnitList) {
    // The first list is taken by value, so the retreated units can be appended without changing
    // the caller's. Units that withdrew thus carry their damage home like those that stayed.
    unitList.insert(unitList.end(), retreatedUnitList.begin(), retreatedUnitList.end());
    for (std::int32_t slot = 0; slot < squadSize; ++slot) {
        const UnitPtr mech = GetPlayerUnit(slot);
        if (!mech) continue;
        for (const engine::Ref<Unit>& ref : unitList) {
            const Unit* unit = ref.Get();
            // Matched by object, not by chassis, since the squad may hold two mechs of one kind. A
            // squad mech without a battle unit in the list keeps its status.
            if (!unit || unit->GetKVUnit() != mech) continue;
            // The battle never repairs: the mech keeps the lower of its old state and the hull
            // share it ended with.
            const float share = unit->HPFull > 0.0f ? unit->HP / unit->HPFull : 0.0f;
            // A mech at 0.8 that ends with 30 of 40 hull drops to 0.75, while one that started at
            // 0.5 stays at 0.5. A full hull of 0 counts as a share of 0 and avoids the division.
            mech->status = std::min(mech->status, share);
            break;
        }
    }
    // Needs the destroyed list still filled, so it may be cleared only after this point. The
    // report event follows last, when states and flags are final.
    for (const UnitPtr& lost : destroyedUnitList) lost->destroyed = true;
    onBattleReportE.Raise();
}

void KVUnitManager::RemoveDestroyedUnit() {
    KVUnitManager* self = I();
    if (!self) return;
    for (std::int32_t slot = 0; slot < squadSize; ++slot) {
        UnitPtr& mech = self->playerUnitList[static_cast<std::size_t>(slot)];
        // Goes by the mech's flag, not by the destroyed list, so a mech whose flag was cleared
        // after the report stays. The variable is a reference to the slot; assigning null to it
        // empties the roster entry itself.
        if (mech && mech->destroyed) {
            mech = nullptr;  // the slot keeps its cores for the next mech put there
            --playerUnitCount;
        }
    }
}

std::int32_t KVUnitManager::GetDeployableUnitCount() {
    const UnitList& list = GetPlayerUnitList();
    // Counts the whole roster, not just the squad. A mech at 0.01 is still deployable, while 0 and
    // a wreck at -1 are not.
    return static_cast<std::int32_t>(std::count_if(
        list.begin(), list.end(), [](const UnitPtr& u) { return u && u->status > 0.0f; }));
}

}  // namespace Korvane
