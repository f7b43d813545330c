/*
 * Moves a campaign between flat keys in the Settings store and a KVSaveData record, in both
 * directions. The Read methods fill the record section by section, and WriteCampaign and
 * WriteBattle put it back under matching keys. Reading goes through Int, Real, Text, Count and
 * Index, which replace or drop an unusable value and log a warning instead of failing. Callers
 * pass in the sizes of the registries, the sector and the battle, because stored numbers are
 * checked against those. A list is kept as a count key plus numbered entry keys, so the two
 * directions must agree on every prefix, suffix and position.
 */
#include "save/LegacyFormat.h"

#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVWorkshop.h"
#include "core/_CPerkType.h"
#include "core/_CrewAssignment.h"
#include "tactics/units/KVEffect.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

using engine::Settings;

// Reading continues after a warning, so each message names the key and says what was used in place
// of the stored value.
void Warn(const std::string& key, const std::string& what) {
    engine::Log::Warning("older save: " + key + " " + what);
}

// Asks for the key twice with different fallbacks. Equal answers mean the value came from the
// store; different ones mean each call handed back its own fallback. A missing key fails the test
// too, which is why Int looks at HasKey first and stays silent in that case.
bool IsInt(const std::string& key) {
    return Settings::GetInt(key, 0) == Settings::GetInt(key, 1);
}
// Same test with two fallbacks as IsInt. A stored NaN also fails, since NaN never compares equal
// to itself, but an infinity would pass, so Real checks for finite values separately.
bool IsReal(const std::string& key) {
    return Settings::GetFloat(key, 0.0f) == Settings::GetFloat(key, 1.0f);
}
bool IsText(const std::string& key) {
    return Settings::GetString(key, "a") == Settings::GetString(key, "b");
}

// The two ways the format turns a stored flag back into a truth value.
bool Above0(const std::string& key) {
    // A missing or non-integer flag reads as 0 and so as false here and in the two tests below.
    // The tests part ways on values above 1: a stored 2 is true for Above0 and AtLeast1 but false
    // for Equal1, so swapping one for another changes how some saves load.
    return LegacyFormat::Int(key, 0) > 0;
}
bool Equal1(const std::string& key) {
    return LegacyFormat::Int(key, 0) == 1;
}
bool AtLeast1(const std::string& key) {
    return LegacyFormat::Int(key, 0) >= 1;
}

void SetInt(const std::string& key, std::int32_t value) {
    Settings::SetInt(key, value);
}
void SetFlag(const std::string& key, bool value) {
    // Stores exactly 1 or 0, the values on which Above0, Equal1 and AtLeast1 all agree, so a flag
    // written here reads back the same whichever test its reader uses.
    Settings::SetInt(key, value ? 1 : 0);
}
void SetReal(const std::string& key, float value) {
    Settings::SetFloat(key, value);
}

// The catalogue of chassis holds ids 0 to 4 and 6 to 19, in that order.
std::size_t ChassisCount() {
    return KVUnitManager::GetTemplateUnitList().size();
}
std::size_t ModuleCount() {
    return KVUnitManager::GetTemplateUnitModuleList().size();
}
std::size_t WeaponCount() {
    return KVUnitManager::GetTemplateUnitWeaponList().size();
}

// A list of registry indices under prefix + i, i below the count key's value; entries outside
// the registry of `size` are left out.
std::vector<std::int32_t> IndexList(const std::string& countKey, const std::string& prefix,
                                    std::size_t size) {
    std::vector<std::int32_t> list;
    // The registry size doubles as the limit on the count, so a damaged count cannot make the loop
    // run longer than the registry. Rejected entries close up: with a registry of 10, a count of 3
    // and entries 4, 12 and 7, the result is {4, 7}. Duplicates are kept.
    const std::int32_t n = LegacyFormat::Count(countKey, static_cast<std::int32_t>(size));
    for (std::int32_t i = 0; i < n; ++i)
        if (auto idx = LegacyFormat::Index(LegacyFormat::Key(prefix, i, ""), size))
            list.push_back(*idx);
    return list;
}

// A stock item id of a shop of `type`: modules and weapons by catalogue index, chassis by id.
bool StockItemExists(std::int32_t type, std::int32_t id) {
    // The number means something different per shop type, so the type must be known before an item
    // can be judged. The sign is tested before the cast to size_t, where a negative id would turn
    // into a huge index.
    switch (type) {
        case 0:
        case 3:
            return id >= 0 && static_cast<std::size_t>(id) < ModuleCount();
        case 1:
        case 4:
            return id >= 0 && static_cast<std::size_t>(id) < WeaponCount();
        // Chassis ids skip 5, so ids above it sit one place lower in the catalogue: id 4 is at
        // index 4 and id 6 at index 5. Without the explicit test, id 5 would pass as index 5,
        // which belongs to id 6.
        case 2:
        case 5:
            return id >= 0 && id != 5 &&
                   static_cast<std::size_t>(id > 5 ? id - 1 : id) < ChassisCount();
        default:
            return false;
    }
}

// The order is shared with the lists arrays in ReadFloatingGroups and WriteCampaign, which pair
// group g with list g. Both also single out groups by number for their extra keys, such as 0 for
// "_Investigated" and 3 for "_Engaged", so reordering here means changing those places as well.
const char* const kGroups[] = {"KV_SMFCiv_", "KV_SMFHostile_", "KV_SMFPOI_", "KV_SMFDistress_"};

}  // namespace

// ---- Keys and stored values -----------------------------------------------------------------

std::string LegacyFormat::Key(const std::string& prefix, std::int64_t i,
                              const std::string& suffix) {
    // Plain joining with no separator added, so the underscores must be part of the prefix and
    // suffix. Key("KV_Loc_", 7, "_Investigated") gives "KV_Loc_7_Investigated".
    return prefix + std::to_string(i) + suffix;
}

std::string LegacyFormat::EffectPrefix(std::int32_t instanceID, std::int32_t k) {
    // Ends in an underscore, unlike most prefixes built in the readers. Instance 12 and effect 3
    // give "KVB_Unit_12_Effect_3_", and ReadBattle hands that text to KVEffect::Load.
    return Key("KVB_Unit_", instanceID, "_Effect_") + std::to_string(k) + "_";
}

std::int32_t LegacyFormat::Int(const std::string& key, std::int32_t fallback) {
    // A missing key is ordinary and gives the fallback without a message. Only a key that exists
    // but does not hold an integer is worth a warning. Real and Text follow the same order of
    // checks.
    if (!Settings::HasKey(key)) return fallback;
    if (!IsInt(key)) {
        Warn(key, "is not a whole number; read as " + std::to_string(fallback));
        return fallback;
    }
    return Settings::GetInt(key, fallback);
}

float LegacyFormat::Real(const std::string& key, float fallback) {
    if (!Settings::HasKey(key)) return fallback;
    const float value = Settings::GetFloat(key, fallback);
    // The finite check keeps infinities out of positions, hull status and timers; IsReal alone
    // would let them through. The fallback itself is returned unchecked.
    if (!IsReal(key) || !std::isfinite(value)) {
        Warn(key, "is not a real number; read as its default");
        return fallback;
    }
    return value;
}

std::string LegacyFormat::Text(const std::string& key, const std::string& fallback) {
    if (!Settings::HasKey(key)) return fallback;
    if (!IsText(key)) {
        Warn(key, "is not a text; read as its default");
        return fallback;
    }
    return Settings::GetString(key, fallback);
}

std::int32_t LegacyFormat::Count(const std::string& key, std::int32_t limit,
                                 std::int32_t fallback) {
    // Clamps to 0..limit, with a warning whenever the stored number had to change. With a limit of
    // 5, a stored 8 gives 5 and a stored -2 gives 0. Callers use the result directly as a loop
    // bound, so this clamp is what keeps a damaged count from producing an enormous list.
    const std::int32_t n = Int(key, fallback);
    if (n < 0) {
        Warn(key, "is negative (" + std::to_string(n) + "); read as 0");
        return 0;
    }
    if (n > limit) {
        Warn(key, "holds " + std::to_string(n) + "; only " + std::to_string(limit) + " are read");
        return limit;
    }
    return n;
}

std::optional<std::int32_t> LegacyFormat::Index(const std::string& key, std::size_t size,
                                                std::int32_t fallback) {
    const std::int32_t idx = Int(key, fallback);
    // Valid positions are 0 to size - 1, so an empty list accepts nothing. The sign test must come
    // first, as the cast is only meaningful for non-negative numbers. A fallback outside the range
    // is rejected and reported just like a stored value.
    if (idx >= 0 && static_cast<std::size_t>(idx) < size) return idx;
    Warn(key, "names " + std::to_string(idx) + ", outside its list of " + std::to_string(size) +
                  "; the entry is left out");
    return std::nullopt;
}

// ---- Reading --------------------------------------------------------------------------------

bool LegacyFormat::HasCampaign() {
    // The marker alone is not enough: at least one campaign key must be present beside it. Only
    // the presence of those keys is tested, so a campaign whose values are all 0 still counts.
    if (Int("KV_GameExist", 0) <= 0) return false;
    for (const char* key :
         {"KV_Faction", "KV_Difficulty", "KV_Progress", "KV_TotalBattle", "KV_TotalBattleWon",
          "KV_BattleWon", "KV_TotalMinute", "KV_Day", "KV_Hour", "KV_Minute", "KV_Credits",
          "KV_Parts", "KV_Supplies", "KV_Job_RType", "KV_Job_RValue"})
        if (Settings::HasKey(key)) return true;
    return false;
}

// Quests and encounters are the sizes of the current registries. They limit the stored indices and
// also fix the length of the per-quest and per-encounter counters, whatever the store holds. The
// map seed, ship, locations, crew, shops and so on have readers of their own.
void LegacyFormat::ReadCampaign(KVSaveData& r, std::size_t quests, std::size_t encounters) {
    // Not in the format: iron-man and double ammunition are off, the other options stay.
    r.KV_IronMan = false;
    r.doubleAmmo = false;
    r.KV_PlayerFac = Int("KV_Faction", 0);
    // Difficulty and progress fall back to what the record already holds, so the caller's starting
    // values survive when these keys are absent. The neighbouring fields fall back to fixed
    // numbers instead.
    r.KV_Difficulty = Int("KV_Difficulty", r.KV_Difficulty);
    r.KV_Progress = Int("KV_Progress", r.KV_Progress);
    r.KV_TotalBattle = Int("KV_TotalBattle", 0);
    r.KV_TotalBattleWon = Int("KV_TotalBattleWon", 0);
    r.KV_BattleWon = Int("KV_BattleWon", 0);
    r.TC_TotalMinute = Int("KV_TotalMinute", 0);
    r.TC_Day = Int("KV_Day", 0);
    r.TC_Hour = Int("KV_Hour", 0);
    r.TC_Minute = Int("KV_Minute", 0);
    r.RSC_Credits = Int("KV_Credits", 0);
    r.RSC_Parts = Int("KV_Parts", 0);
    r.RSC_Supplies = Int("KV_Supplies", 0);
    r.ENC_Job_RType = Int("KV_Job_RType", 0);
    r.ENC_Job_RValue = Int("KV_Job_RValue", 20);

    r.QM_Generating = Above0("KV_QGenerating");
    // The names mislead: "KV_QuestCompleted" holds the jump permission.
    r.QM_EnabledJump = Equal1("KV_QuestCompleted");
    r.QM_QuestCompleted = Equal1("KV_QCompleted");
    // A missing index makes quest 0 active; a negative one leaves the active quest as it is.
    r.QM_QuestIndex = Int("KV_QuestIndex", 0);
    // Only an index past the end is replaced here. With 30 quests, 29 is kept and 30 becomes -1,
    // which then means the same as a stored negative index: the active quest is not changed.
    if (r.QM_QuestIndex >= 0 && static_cast<std::size_t>(r.QM_QuestIndex) >= quests) {
        Warn("KV_QuestIndex", "names quest " + std::to_string(r.QM_QuestIndex) +
                                  ", which does not exist; the active quest stays");
        r.QM_QuestIndex = -1;
    }
    r.QM_QuestProgress1 = Int("KV_QuestProgress1", 0);
    r.QM_QuestProgress2 = Int("KV_QuestProgress2", 0);
    r.QM_AvaiQuestList = IndexList("KV_AvailableQuest_Count", "KV_AvailableQuest_", quests);
    // One counter per registry quest, in registry order, with 0 for a quest the store does not
    // know. The format has no count key for this list, so its length comes from the registry. The
    // encounter counters further down work the same way.
    r.QM_QuestCount.clear();
    for (std::size_t i = 0; i < quests; ++i)
        r.QM_QuestCount.push_back(Int(Key("KV_Con_Count_", static_cast<std::int64_t>(i), ""), 0));
    r.QM_CompletedQuestList = IndexList("KV_CompleteQuest_Count", "KV_CompleteQuest_", quests);
    r.QM_PlayerSide = Int("KV_Quest_PlayerSide", -1);
    r.QM_FirstTrad = Above0("KV_Quest_FirstTrade");
    r.QM_IntroFed = Above0("KV_Quest_IntroFed");
    r.QM_IntroAlli = Above0("KV_Quest_IntroAlli");
    r.QM_ReqJoinFed = Above0("KV_Quest_JoinFed");
    r.QM_ReqJoinAlli = Above0("KV_Quest_JoinAlli");
    r.QM_PassReveal = Above0("KV_Quest_PassReveal");
    r.QM_SideRidora = Above0("KV_Quest_SideRidora");
    r.QM_FedCompleted = Int("KV_Quest_FedCompleted", 0);
    r.QM_AlliCompleted = Int("KV_Quest_AlliCompleted", 0);

    r.ENC_CurCivSMFObjIdx = Int("KV_Enc_CivilianObj_Idx", 0);
    r.ENC_CurHosSMFObjIdx = Int("KV_Enc_HostileObj_Idx", 0);
    r.ENC_HourSinceLastEnc = Int("KV_HourSinceLastEnc", 0);
    r.ENC_EncListCount.clear();
    for (std::size_t i = 0; i < encounters; ++i)
        r.ENC_EncListCount.push_back(
            Int(Key("KV_Enc_Count_", static_cast<std::int64_t>(i), ""), 0));
    r.ENC_LastRaid = Int("KV_LastRaid", 0);
    r.ENC_CivRaid = Int("KV_CivRaid", 0);
    r.ENC_PirateDestroyed = Int("KV_pirateDestroyed", 0);
    r.ENC_RaidingCiv = Above0("KV_raidingCiv");

    // These two flags come from keys that WriteBattle sets on every call. The callback and
    // encounter keys after them are written only while in battle, so a save made elsewhere may
    // lack them and the fallbacks apply.
    r.B_InBattle = AtLeast1("KV_InBattle");
    r.B_Started = AtLeast1("KV_BattleStarted");
    r.B_WinCallback = Int("KV_BattleCB_W", -1);
    r.B_LoseCallback = Int("KV_BattleCB_L", -1);
    r.B_EncType = Int("KV_LastEncType", 0);
    r.B_EncID = Int("KV_LastEncID", 0);
}

KVSaveData::String LegacyFormat::ReadMapSeed() {
    // Text is not used here because it would hide a missing or mistyped seed behind a default. An
    // empty optional tells the caller that there is no seed to rebuild from, which is a different
    // case from a seed that was read.
    if (!Settings::HasKey("KV_RandSeedSM")) {
        Warn("KV_RandSeedSM", "is missing; the sector is generated anew");
        return std::nullopt;
    }
    if (!IsText("KV_RandSeedSM")) {
        Warn("KV_RandSeedSM", "is not a text; the sector is generated anew");
        return std::nullopt;
    }
    return Settings::GetString("KV_RandSeedSM", "");
}

void LegacyFormat::ReadShip(KVSaveData& r) {
    // Everything is read whatever the flags say. WriteCampaign stores object types and ids only
    // when the matching flag is set, and the destination point only when there is no destination
    // object and it has not been reached, so the flags decide which of these fields carry meaning.
    r.SM_PlayerPos_X = Real("KV_SMPosX");
    r.SM_PlayerPos_Y = Real("KV_SMPosY");
    r.SM_PlayerPos_Z = Real("KV_SMPosZ");
    r.SM_HasCurSmObj = AtLeast1("KV_CurSMObj");
    r.SM_CurSmObjType = Int("KV_CurSMObj_Type", 0);
    r.SM_CurSmObjID = Int("KV_CurSMObj_ID", 0);
    r.SM_HasDestObj = AtLeast1("KV_DestT");
    r.SM_DestObjType = Int("KV_CurDest_Type", 0);
    r.SM_DestObjID = Int("KV_CurDest_ID", 0);
    r.SM_DestPos_X = Real("KV_curDestX");
    r.SM_DestPos_Y = Real("KV_curDestY");
    r.SM_DestPos_Z = Real("KV_curDestZ");
    r.SM_DestReached = Above0("KV_ReachDest");
}

void LegacyFormat::ReadLocations(KVSaveData& r, std::size_t locations, std::size_t encounters) {
    // Builds exactly one entry per location, so the position in the list is the location number.
    // An entry must not be skipped on bad data, or all later locations would shift.
    r.SM_LocationList.clear();
    for (std::size_t n = 0; n < locations; ++n) {
        const auto i = static_cast<std::int64_t>(n);
        KVSaveData::LocationContainer c;
        c.investigated = Equal1(Key("KV_Loc_", i, "_Investigated"));
        c.jobEncID = Int(Key("KV_Enc_", i, "_J"), -1);
        // Any negative id means no job and passes without a message. Only an id beyond the
        // encounter list is reported and turned into -1: with 40 encounters, 39 is kept and 40 is
        // not.
        if (c.jobEncID >= 0 && static_cast<std::size_t>(c.jobEncID) >= encounters) {
            Warn(Key("KV_Enc_", i, "_J"), "names encounter " + std::to_string(c.jobEncID) +
                                              ", which does not exist; no job is offered");
            c.jobEncID = -1;
        }
        c.jobRewardType = Int(Key("KV_Enc_", i, "_J_RType"), 0);
        c.jobRewardValue = Int(Key("KV_Enc_", i, "_J_RValue"), 20);
        c.questEncID = Int(Key("KV_Enc_", i, "_Q"), -1);
        r.SM_LocationList.push_back(c);
    }
}

KVSaveData::SMFContainer LegacyFormat::ReadFloating(const std::string& p) {
    // The prefix comes without a trailing underscore, since each suffix brings its own.
    // Group-specific keys such as "_Investigated", "_Engaged" and "_AVisible" are left to the
    // callers, because this reader also serves the hunter.
    KVSaveData::SMFContainer c;
    c.name = Text(p + "_Name");
    c.speed = Real(p + "_Speed");
    c.posX = Real(p + "_PosX");
    c.posY = Real(p + "_PosY");
    c.posZ = Real(p + "_PosZ");
    c.destX = Real(p + "_DestPosX");
    c.destY = Real(p + "_DestPosY");
    c.destZ = Real(p + "_DestPosZ");
    c.envIdx = Int(p + "_EnvIdx", 0);
    c.fac = Int(p + "_Fac", 0);  // "_fac" is written and never read
    c.qEncID = Int(p + "_Q", -1);
    c.hostileToPlayer = Above0(p + "_hostileP");
    c.hostileToCivilian = Above0(p + "_hostileC");
    c.enableReset = Above0(p + "_enableReset");
    // A destroyed object comes back inactive and not resettable.
    c.destroyed = Above0(p + "_Destroyed");
    // Must follow the reading of "_enableReset", because it overrides that value.
    if (c.destroyed) c.enableReset = false;
    return c;
}

void LegacyFormat::ReadFloatingGroups(KVSaveData& r) {
    std::vector<KVSaveData::SMFContainer>* lists[] = {&r.SM_CivilianList, &r.SM_HostileList,
                                                      &r.SM_PoiList, &r.SM_DistressList};
    for (std::size_t g = 0; g < 4; ++g) {
        const std::string group = kGroups[g];
        std::vector<KVSaveData::SMFContainer>& list = *lists[g];
        list.clear();
        // Unlike shops or modules, floating objects are never dropped on bad data. Position i in
        // the list therefore stays equal to the number in the key, and the engagement indices and
        // the flags from ReadPoiAlwaysVisible rely on that.
        const std::int32_t n = Count(group + "Count", kMaxCount);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string p = Key(group, i, "");
            KVSaveData::SMFContainer c = ReadFloating(p);
            if (g == 0) c.investigated = Equal1(p + "_Investigated");
            list.push_back(std::move(c));
        }
    }
    // Engagements are resolved in a second pass because they point into the civilian and hostile
    // lists, whose sizes must be final before an index can be checked.
    for (std::size_t i = 0; i < r.SM_DistressList.size(); ++i) {
        const std::string p = Key("KV_SMFDistress_", static_cast<std::int64_t>(i), "");
        KVSaveData::SMFContainer& c = r.SM_DistressList[i];
        c.engaged = Equal1(p + "_Engaged");
        if (!c.engaged) continue;
        // Both indices are looked up before either is tested, so two bad ones give two warnings.
        // An engagement needs both ships: with 3 civilians, a stored civilian index of 3 cancels
        // it even if the hostile index is good.
        const auto civ = Index(p + "_EngCiv", r.SM_CivilianList.size());
        const auto hos = Index(p + "_EngHos", r.SM_HostileList.size());
        if (!civ || !hos) {
            Warn(p, "is engaged with a ship that is not in its group; it comes back unengaged");
            c.engaged = false;
            continue;
        }
        c.engagedCivIdx = *civ;
        c.engagedHosIdx = *hos;
    }
    // An earlier hunter in the record is removed first, so a save without one leaves none behind.
    r.SM_Hunter.reset();
    // The prefix passed here already ends in an underscore, so the hunter's keys have two, as in
    // "KV_SMFHunter__Name". "KV_SMFHunter__Fac" is therefore a different key from
    // "KV_SMFHunter_Fac" on the next line, which fills SM_HunterFac. WriteCampaign uses the same
    // two spellings.
    if (AtLeast1("KV_SMFHunter")) r.SM_Hunter = ReadFloating("KV_SMFHunter_");
    r.SM_HunterFac = Int("KV_SMFHunter_Fac", 0);
}

std::vector<bool> LegacyFormat::ReadPoiAlwaysVisible(std::size_t count) {
    // These flags travel beside the record, as a list parallel to SM_PoiList, and WriteCampaign
    // takes them back in the same shape. The count should be the number of points of interest
    // read; a missing key gives false.
    std::vector<bool> flags;
    for (std::size_t i = 0; i < count; ++i)
        flags.push_back(Above0(Key("KV_SMFPOI_", static_cast<std::int64_t>(i), "_AVisible")));
    return flags;
}

void LegacyFormat::ReadShops(KVSaveData& r, std::size_t locations) {
    r.S_ItemSold = Int("KV_Shop__ItemSold", 0);
    r.S_CreditsSpent = Int("KV_Shop__CreditsSpent", 0);
    r.S_ShopList.clear();
    // The number of shops is limited to the number of locations, as each shop belongs to one.
    // Shops that are skipped below close up, so a shop's position in the list can differ from the
    // number in its key.
    const std::int32_t n = Count("KV_Shop__Count", static_cast<std::int32_t>(locations));
    for (std::int32_t s = 0; s < n; ++s) {
        const std::string p = Key("KV_Shop_", s, "");
        const std::int32_t id = Int(p + "_ID", -1);
        // A negative id, which is also what a missing key gives, marks an entry without a shop and
        // is passed over silently. An id beyond the sector is treated as damage and reported.
        if (id < 0) continue;
        if (static_cast<std::size_t>(id) >= locations) {
            Warn(p + "_ID", "names location " + std::to_string(id) +
                                ", which the sector does not have; the shop is left out");
            continue;
        }
        KVSaveData::ShopContainer c;
        c.locID = id;
        c.supplies = Int(p + "_Supplies", 0);
        c.parts = Int(p + "_Parts", 0);
        c.type = Int(p + "_type", 0);
        // A shop of unknown type is kept with its supplies and parts; only its stock is lost. With
        // type 7 the warning appears once and the loop condition below stops the item loop before
        // its first pass.
        if (c.type < 0 || c.type > 5)
            Warn(p + "_type",
                 "is no kind of shop (" + std::to_string(c.type) + "); its stock is left out");
        c.costMul = Real(p + "_CostMultiplier");
        const std::int32_t items = Count(p + "_ItemCount", KVShop::stockLimit);
        for (std::int32_t j = 0; j < items && c.type >= 0 && c.type <= 5; ++j) {
            // Gives keys such as "KV_Shop_2_Item_0_ID". Items that fail the check are left out and
            // the rest move up, which is harmless because an item's position carries no number of
            // its own in the record.
            const std::string key = p + Key("_Item_", j, "_ID");
            const std::int32_t item = Int(key, 0);
            if (StockItemExists(c.type, item)) {
                c.itemIDList.push_back(item);
            } else {
                Warn(key, "names item " + std::to_string(item) +
                              ", which its catalogue does not have; it is left out");
            }
        }
        r.S_ShopList.push_back(std::move(c));
    }
}

void LegacyFormat::ReadCrew(KVSaveData& r) {
    r.CM_CrewAssigned = Above0("KV_Crew_Assigned");
    r.CM_TrainingDur = Int("KV_Crew_TrainingDuration", 0);
    r.CM_TrainingType = Int("KV_Crew_TrainingType", 0);
    // Skill numbers run from 0 to 3, and 0 is navigation, so an unknown number ends up as a valid
    // skill rather than as no training.
    if (r.CM_TrainingType < 0 || r.CM_TrainingType > 3) {
        Warn("KV_Crew_TrainingType",
             "is no skill (" + std::to_string(r.CM_TrainingType) + "); read as navigation");
        r.CM_TrainingType = 0;
    }
    r.CM_CrewList.clear();
    // The crew count has to be known before the trainee index is checked against it. No member is
    // dropped in the loop below, so an index that passes here also fits the finished list.
    const std::int32_t n = Count("KV_Crew_Count", kMaxCount);
    r.CM_CrewInTraining = Int("KV_Crew_TrainingIdx", -1);
    // -1 is the normal value for nobody in training and gives no warning. With 4 members, 3 is
    // kept, while 4 and -2 become -1.
    if (r.CM_CrewInTraining < -1 || r.CM_CrewInTraining >= n) {
        Warn("KV_Crew_TrainingIdx", "names member " + std::to_string(r.CM_CrewInTraining) + " of " +
                                        std::to_string(n) + "; no one is in training");
        r.CM_CrewInTraining = -1;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string p = Key("KV_Crew_", i, "");
        KVSaveData::CrewContainer c;
        c.ID = Int(p + "_ID", 0);
        c.sex = Int(p + "_sex", 0);
        c.iconID = Int(p + "_IconID", 0);
        c.name = Text(p + "_Name");
        c.nav = Int(p + "_Navigation", 0);
        c.com = Int(p + "_Combat", 0);
        c.log = Int(p + "_Logistic", 0);
        c.eng = Int(p + "_Engineering", 0);
        c.exp = Real(p + "_Exp");
        c.perkCounter = Int(p + "_GainPerkCounter", 0);
        c.perkLimit = Int(p + "_PerkLimit", 0);
        const std::int32_t perks = Count(p + "_PerkCount", kMaxCount);
        // Perk ids outside the known types are left out, so the list can be shorter than the
        // stored perk count. WriteCampaign later stores the length of the list, not the old count.
        for (std::int32_t j = 0; j < perks; ++j)
            if (auto perk = Index(p + Key("_Perk_", j, "_ID"), kCPerkTypeCount))
                c.perkIDList.push_back(*perk);
        c.trainLevel = Int(p + "_TrainLvl", 0);
        c.isLeader = Equal1(p + "_IsLeader");
        c.assignment = Int(p + "_Assignment", 0);
        // The test relies on None and Training being the lowest and highest values of the enum. A
        // new assignment outside that range would be rejected here until the bounds are changed.
        if (c.assignment < static_cast<std::int32_t>(_CrewAssignment::None) ||
            c.assignment > static_cast<std::int32_t>(_CrewAssignment::Training)) {
            Warn(p + "_Assignment",
                 "is no assignment (" + std::to_string(c.assignment) + "); read as none");
            c.assignment = 0;
        }
        c.assignmentIdx = Int(p + "_AssignmentIdx", -1);
        r.CM_CrewList.push_back(std::move(c));
    }
    r.CM_UsedMPortrait.clear();
    r.CM_UsedFPortrait.clear();
    const std::int32_t m = Count("KV_CrewPorM_Count", kMaxCount);
    for (std::int32_t i = 0; i < m; ++i)
        r.CM_UsedMPortrait.push_back(Int(Key("KV_CrewPorM_", i, "")));
    const std::int32_t f = Count("KV_CrewPorF_Count", kMaxCount);
    for (std::int32_t i = 0; i < f; ++i)
        r.CM_UsedFPortrait.push_back(Int(Key("KV_CrewPorF_", i, "")));
}

void LegacyFormat::ReadCompany(KVSaveData& r) {
    // Both helpers give a list as long as the catalogue, indexed by catalogue position and not by
    // item id. For chassis the two differ after the gap: "KV_Mech_5" belongs to the chassis with
    // id 6. The flags use Equal1, so only a stored 1 counts as true.
    const auto flags = [](const std::string& kind, std::size_t n, const char* suffix) {
        std::vector<bool> list;
        for (std::size_t t = 0; t < n; ++t)
            list.push_back(Equal1(Key(kind, static_cast<std::int64_t>(t), suffix)));
        return list;
    };
    const auto counts = [](const std::string& kind, std::size_t n, const char* suffix) {
        std::vector<std::int32_t> list;
        for (std::size_t t = 0; t < n; ++t) {
            const std::string key = Key(kind, static_cast<std::int64_t>(t), suffix);
            const std::int32_t v = Int(key, 0);
            if (v < 0) Warn(key, "is negative; read as 0");
            // A negative amount becomes 0 instead of being skipped, because leaving it out would
            // shift the amounts of all later items.
            list.push_back(std::max(0, v));
        }
        return list;
    };
    r.UM_TUnit_KnownList = flags("KV_Mech_", ChassisCount(), "_Known");
    r.UM_TUnit_SchematicList = flags("KV_Mech_", ChassisCount(), "_Schematic");
    r.UM_TUnit_BuildableList = flags("KV_Mech_", ChassisCount(), "_Buildable");
    r.UM_TMod_KnownList = flags("KV_Module_", ModuleCount(), "_Known");
    r.UM_TMod_StockList = counts("KV_Module_", ModuleCount(), "_Stock");
    r.UM_TMod_TCountList = counts("KV_Module_", ModuleCount(), "_Count");
    r.UM_TMod_SchematicList = flags("KV_Module_", ModuleCount(), "_Schematic");
    r.UM_TMod_BuildableList = flags("KV_Module_", ModuleCount(), "_Buildable");
    r.UM_TWeap_KnownList = flags("KV_Weapon_", WeaponCount(), "_Known");
    r.UM_TWeap_StockList = counts("KV_Weapon_", WeaponCount(), "_Stock");
    r.UM_TWeap_TCountList = counts("KV_Weapon_", WeaponCount(), "_Count");
    r.UM_TWeap_SchematicList = flags("KV_Weapon_", WeaponCount(), "_Schematic");
    r.UM_TWeap_BuildableList = flags("KV_Weapon_", WeaponCount(), "_Buildable");

    // The format's rule: two or more locked slots are always slots 3 and 4; of the entries
    // only the first is read, and only with a count of 1.
    const std::int32_t locked = Int("KV_LockedSlot_Count", -1);
    r.UM_LockedSlot.clear();
    // With a count of 2 or more the entries are ignored: a count of 3 still gives {3, 4}. A count
    // of 0, a negative one or a missing key leaves the list empty.
    if (locked >= 2) {
        r.UM_LockedSlot = {3, 4};
    } else if (locked == 1) {
        const std::int32_t slot = Int("KV_LockedSlot_0", 3);
        if (slot != 3 && slot != 4)
            Warn("KV_LockedSlot_0", "names slot " + std::to_string(slot) +
                                        ", which cannot be locked; no slot is locked");
        else
            r.UM_LockedSlot = {slot};
    }

    r.UM_AvailablePCore = Count("KV_PowerCoreCount", KVUnitManager::maxPowerCore);
    r.UM_PCoreList.clear();
    // Fills a full grid of squad slots by sockets, with false for any missing key. The key joins
    // both numbers with an x, so slot 2, socket 1 is "KV_PowerInSlot_2x1".
    for (std::int32_t s = 0; s < KVUnitManager::squadSize; ++s) {
        std::vector<bool> sockets;
        for (std::int32_t k = 0; k < KVUnitManager::socketCount; ++k)
            sockets.push_back(Above0(Key("KV_PowerInSlot_", s, "x") + std::to_string(k)));
        r.UM_PCoreList.push_back(std::move(sockets));
    }

    r.UM_PUnitList.clear();
    // Every roster slot gets an entry, even an unusable one, so that the position in the list
    // stays the slot number.
    for (std::int32_t slot = 0; slot < KVUnitManager::playerUnitLimit; ++slot) {
        const std::string p = Key("KV_Unit_", slot, "");
        KVSaveData::KVUnitContainer c;
        c.ID = Int(p + "_ID", -1);
        // The conditions are in a deliberate order: the id must be in range and not 5 before
        // ChassisIdToIndex is asked, and only then is its index compared with the catalogue.
        const bool chassis =
            c.ID >= 0 && c.ID != 5 && c.ID < KVUnit::typeLimit &&
            static_cast<std::size_t>(KVUnitManager::ChassisIdToIndex(c.ID)) < ChassisCount();
        // Only a non-negative id that matches no chassis is reported. A negative id is the normal
        // mark of a slot without a mech, and both cases end as -1 below.
        if (c.ID >= 0 && !chassis)
            Warn(p + "_ID", "names no chassis (" + std::to_string(c.ID) +
                                "); the roster slot keeps what it held");
        if (!chassis) {
            // A negative id keeps what the roster held.
            c.ID = -1;
            r.UM_PUnitList.push_back(std::move(c));
            continue;
        }
        // What a missing key reads as: the values of a newly made mech of that chassis.
        const KVUnit made(c.ID);
        c.name = Text(p + "_Name");
        c.hull = Int(p + "_Hull", made.hull);
        c.attack = Int(p + "_Attack", made.attack);
        c.defend = Int(p + "_Defend", made.defend);
        c.power = Int(p + "_Power", made.power);
        c.pLevel = Int(p + "_PowerLvl", made.powerLevel);
        c.colorT = Int(p + "_ColorT", 0);
        c.color1 = Int(p + "_Color1", 0);
        c.color2 = Int(p + "_Color2", 75);
        c.status = Real(p + "_Status", 1.0f);
        const auto builtIn = KVUnit::GetDefaultWeaponType(c.ID);
        // A chassis without a built-in weapon uses -1 here, so -1 is both its fallback and its
        // accepted value.
        const std::int32_t ownWeapon = builtIn ? static_cast<std::int32_t>(*builtIn) : -1;
        c.weaponID = Int(p + "_WeapID", ownWeapon);
        // The built-in weapon is accepted before any range check, which lets -1 through for a
        // chassis that has none. If the built-in weapon is 4, a stored -1 is reported and replaced
        // by 4.
        if (c.weaponID != ownWeapon &&
            (c.weaponID < 0 || static_cast<std::size_t>(c.weaponID) >= WeaponCount())) {
            Warn(p + "_WeapID",
                 "names no weapon (" + std::to_string(c.weaponID) + "); the built-in weapon stays");
            c.weaponID = ownWeapon;
        }
        // The chassis decides how many module slots there are, not the store, so extra stored
        // entries are ignored and missing ones read as empty.
        for (std::size_t j = 0; j < made.moduleList.size(); ++j) {
            const std::string key = p + Key("_Mod_", static_cast<std::int64_t>(j), "_ID");
            std::int32_t id = Int(key, -1);
            if (id >= 0 && static_cast<std::size_t>(id) >= ModuleCount()) {
                Warn(key, "names no module (" + std::to_string(id) + "); the slot stays empty");
                id = -1;
            }
            // Any negative id is reduced to -1, giving an empty slot a single form in the record.
            // Entries are never skipped, since the position in the list is the slot number.
            c.modIDList.push_back(id < 0 ? -1 : id);
        }
        r.UM_PUnitList.push_back(std::move(c));
    }
}

void LegacyFormat::ReadWorkshop(KVSaveData& r, bool& hasWork, bool& hasResearch) {
    // Shared by production and research, which differ only in prefix and limit. Jobs that name no
    // item are left out and the others keep their order.
    const auto queue = [](const std::string& prefix, std::int32_t limit) {
        std::vector<KVSaveData::WorkItemContainer> jobs;
        const std::int32_t n = Count(prefix + "Count", limit);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string p = Key(prefix, i, "");
            KVSaveData::WorkItemContainer c;
            c.durationT = Real(p + "_DurationT");
            c.duration = Real(p + "_Duration");
            c.type = Int(p + "_Type", 0);
            c.tier = Int(p + "_Tier", 0);
            c.index = Int(p + "_Index", 0);
            // The kind is tested first, so GetKVItem is asked only about kinds 1 to 3.
            if (c.type < 1 || c.type > 3 || !KVWorkshop::GetKVItem(c.type, c.index)) {
                Warn(p, "names no item (kind " + std::to_string(c.type) + ", position " +
                            std::to_string(c.index) + "); the job is left out");
                continue;
            }
            jobs.push_back(c);
        }
        // The first value tells whether the store listed any jobs, not whether any survived. If
        // the count is 2 and both jobs are left out, the result is true with an empty list, so the
        // caller can tell that apart from a queue that was empty when saved.
        return std::make_pair(n > 0, jobs);
    };
    auto [work, workJobs] = queue("KV_WorkItem_", KVWorkshop::productionLimit);
    auto [research, researchJobs] = queue("KV_Research_", KVWorkshop::researchLimit);
    hasWork = work;
    hasResearch = research;
    r.WS_WorkList = std::move(workJobs);
    r.WS_ResearchList = std::move(researchJobs);
    r.WS_ResearchDone = Int("KV_ResearchDone", 0);
    r.WS_ModuleBuilt = Int("KV_ModuleBuilt", 0);
    // No key keeps the mechs built: the weapons built stand for both.
    r.WS_WeaponBuilt = Int("KV_WeaponBuilt", 0);
    r.WS_MechBuilt = r.WS_WeaponBuilt;
}

void LegacyFormat::ReadTurn(KVSaveData& r) {
    // Kept apart from ReadBattle so that these two values can also be read without the tile and
    // unit sizes that the full battle needs. A missing turn counter starts at 1.
    r.B_RaidingCiv = Above0("KVB_RaidingCiv");
    r.B_TurnCounter = Int("KVB_TurnCount", 1);
}

// Needs the rebuilt battle's numbers of tiles and units, and a function that gives a unit's
// ability count from its instance id, or nothing when the battle has no such unit. The number of
// abilities is not stored, so without that function the ability keys could not be read.
void LegacyFormat::ReadBattle(
    KVSaveData& r, std::size_t tiles, std::size_t units,
    const std::function<std::optional<std::size_t>(std::int32_t)>& abilities) {
    ReadTurn(r);
    // The format keeps the faction manager's selection index; the record's selection by
    // instance id stays empty.
    r.B_SelectedUnitID = -1;
    r.B_ColletectaibleIDList.clear();
    r.B_ColletectaibleTileIdxList.clear();
    const std::int32_t pickups = Count("KVB_Collectible_Count", static_cast<std::int32_t>(tiles));
    for (std::int32_t i = 0; i < pickups; ++i) {
        const std::string p = Key("KVB_Collectible_", i, "");
        // The tile is checked before either list grows, because the two lists are parallel: entry
        // i of one belongs to entry i of the other. Pushing the id first would pair later pickups
        // with the wrong tiles.
        const auto tile = Index(p + "_TileIndex", tiles);
        if (!tile) continue;
        r.B_ColletectaibleIDList.push_back(Int(p + "_PrefabID", 0));
        r.B_ColletectaibleTileIdxList.push_back(*tile);
    }
    r.B_DestroyedUnitIDList.clear();
    const std::int32_t destroyed = Count("KVB_UnitD_Count", kMaxCount);
    for (std::int32_t i = 0; i < destroyed; ++i)
        r.B_DestroyedUnitIDList.push_back(Int(Key("KVB_UnitD_", i, "_InstanceID"), -1));

    r.B_UnitList.clear();
    const std::int32_t n = Count("KVB_Unit_Count", static_cast<std::int32_t>(units));
    for (std::int32_t pos = 0; pos < n; ++pos) {
        KVSaveData::UnitContainer c;
        // Unit keys use two kinds of number. The instance id is stored under the unit's position,
        // everything else under the instance id itself: if "KVB_Unit_0_InstanceID" holds 12, the
        // hit points are in "KVB_Unit_12_HP".
        c.instanceID = Int(Key("KVB_Unit_", pos, "_InstanceID"), 0);
        const std::optional<std::size_t> abilityCount = abilities(c.instanceID);
        // A unit the rebuilt battle does not have is reported by the restore; its keys are
        // not read.
        if (!abilityCount) {
            r.B_UnitList.push_back(std::move(c));
            continue;
        }
        const std::string p = Key("KVB_Unit_", c.instanceID, "");
        c.squadIdx = Int(p + "_SquadID", -1);
        c.tileIdx = Int(p + "_TileIndex", 0);
        // The number stays in the record as stored and only the warning is given here, so code
        // that uses tileIdx cannot take it to be a valid tile.
        if (c.tileIdx < 0 || static_cast<std::size_t>(c.tileIdx) >= tiles)
            Warn(p + "_TileIndex", "names tile " + std::to_string(c.tileIdx) + " of " +
                                       std::to_string(tiles) + "; the unit is not moved");
        c.HP = Real(p + "_HP");
        c.SH = Real(p + "_SH");
        c.ammo = Int(p + "_Ammo", 0);
        c.dmgTaken = Real(p + "_DmgTaken");
        c.reactiveDefCD = Int(p + "_rDefCD", 0);
        c.actionRemain = Int(p + "_ActionR", 0);
        c.moved = Above0(p + "_Moved");
        c.attacked = Above0(p + "_Attacked");
        c.abilitied = Above0(p + "_Abilitied");
        c.attackWithABIdx = Int(p + "_AAB_cbID", -1);
        c.overwatch = Above0(p + "_Overwatch");
        const std::int32_t effects = Count(p + "_Effect_Count", kMaxCount);
        for (std::int32_t k = 0; k < effects; ++k)
            c.effectList.push_back(
                KVSaveData::EffectContainer::Of(KVEffect::Load(EffectPrefix(c.instanceID, k))));
        // Cooldowns and remaining uses are read in step, one of each per ability the unit has now.
        // Stored entries beyond that number are ignored.
        for (std::size_t a = 0; a < *abilityCount; ++a) {
            const auto ai = static_cast<std::int64_t>(a);
            c.abCDList.push_back(Int(p + Key("_AB_", ai, "_CD"), 0));
            c.abRemainList.push_back(Real(p + Key("_AB_", ai, "_Use")));
        }
        r.B_UnitList.push_back(std::move(c));
    }
}

std::int32_t LegacyFormat::ReadSelectedUnitIdx() {
    // As the format restores it: one lower than written, so a missing key gives -1.
    const std::int32_t stored = Int("KVB_SelectedUnitID", 0);
    // Subtracting 1 from the smallest int32 would overflow, which is undefined for signed
    // integers, so that value is answered with -1 directly. Otherwise a stored 3 gives 2.
    return stored == std::numeric_limits<std::int32_t>::min() ? -1 : stored - 1;
}

// ---- Writing --------------------------------------------------------------------------------

void LegacyFormat::WriteFloating(const std::string& p, const KVSaveData::SMFContainer& c) {
    // The faction goes under two keys that differ only in case, and ReadFloating uses the later
    // "_Fac". The prefix must be the one the reader builds, without a trailing underscore except
    // for the hunter.
    SetInt(p + "_fac", c.fac);
    Settings::SetString(p + "_Name", c.name.value_or(""));
    SetReal(p + "_Speed", c.speed);
    SetReal(p + "_PosX", c.posX);
    SetReal(p + "_PosY", c.posY);
    SetReal(p + "_PosZ", c.posZ);
    SetReal(p + "_DestPosX", c.destX);
    SetReal(p + "_DestPosY", c.destY);
    SetReal(p + "_DestPosZ", c.destZ);
    SetInt(p + "_EnvIdx", c.envIdx);
    SetInt(p + "_Fac", c.fac);
    SetInt(p + "_Q", c.qEncID);
    SetFlag(p + "_hostileP", c.hostileToPlayer);
    SetFlag(p + "_hostileC", c.hostileToCivilian);
    SetFlag(p + "_enableReset", c.enableReset);
    SetFlag(p + "_Destroyed", c.destroyed);
}

// Entries are written next to their counts and nothing is removed here. If a list shrinks from 5
// to 3, entries 3 and 4 may still be in the store, and only the new count keeps the readers away
// from them. A count must therefore be written even when its list is empty.
void LegacyFormat::WriteCampaign(const KVSaveData& r, const std::vector<bool>& poiAlwaysVisible,
                                 const std::function<void()>& discovery) {
    SetInt("KV_GameExist", 1);
    SetInt("KV_Faction", r.KV_PlayerFac);
    SetInt("KV_Difficulty", r.KV_Difficulty);
    SetInt("KV_Progress", r.KV_Progress);
    SetInt("KV_TotalBattle", r.KV_TotalBattle);
    SetInt("KV_TotalBattleWon", r.KV_TotalBattleWon);
    SetInt("KV_BattleWon", r.KV_BattleWon);
    SetInt("KV_TotalMinute", r.TC_TotalMinute);
    SetInt("KV_Day", r.TC_Day);
    SetInt("KV_Hour", r.TC_Hour);
    SetInt("KV_Minute", r.TC_Minute);
    SetInt("KV_Credits", r.RSC_Credits);
    SetInt("KV_Parts", r.RSC_Parts);
    SetInt("KV_Supplies", r.RSC_Supplies);
    SetInt("KV_Job_RType", r.ENC_Job_RType);
    SetInt("KV_Job_RValue", r.ENC_Job_RValue);

    SetFlag("KV_QGenerating", r.QM_Generating);
    // The key and the field are crossed on purpose, matching ReadCampaign: this key carries the
    // jump permission, and the next one carries whether the quest is completed.
    SetFlag("KV_QuestCompleted", r.QM_EnabledJump);
    SetFlag("KV_QCompleted", r.QM_QuestCompleted);
    SetInt("KV_QuestIndex", r.QM_QuestIndex);
    SetInt("KV_QuestProgress1", r.QM_QuestProgress1);
    SetInt("KV_QuestProgress2", r.QM_QuestProgress2);
    SetInt("KV_AvailableQuest_Count", static_cast<std::int32_t>(r.QM_AvaiQuestList.size()));
    for (std::size_t i = 0; i < r.QM_AvaiQuestList.size(); ++i)
        SetInt(Key("KV_AvailableQuest_", static_cast<std::int64_t>(i), ""), r.QM_AvaiQuestList[i]);
    // No count key goes with these counters, because the reader takes the number of quests from
    // the registry. The encounter counters below are stored in the same way.
    for (std::size_t i = 0; i < r.QM_QuestCount.size(); ++i)
        SetInt(Key("KV_Con_Count_", static_cast<std::int64_t>(i), ""), r.QM_QuestCount[i]);
    SetInt("KV_CompleteQuest_Count", static_cast<std::int32_t>(r.QM_CompletedQuestList.size()));
    for (std::size_t i = 0; i < r.QM_CompletedQuestList.size(); ++i)
        SetInt(Key("KV_CompleteQuest_", static_cast<std::int64_t>(i), ""),
               r.QM_CompletedQuestList[i]);
    SetInt("KV_Quest_PlayerSide", r.QM_PlayerSide);
    SetFlag("KV_Quest_FirstTrade", r.QM_FirstTrad);
    SetFlag("KV_Quest_IntroFed", r.QM_IntroFed);
    SetFlag("KV_Quest_IntroAlli", r.QM_IntroAlli);
    SetFlag("KV_Quest_JoinFed", r.QM_ReqJoinFed);
    SetFlag("KV_Quest_JoinAlli", r.QM_ReqJoinAlli);
    SetFlag("KV_Quest_PassReveal", r.QM_PassReveal);
    SetFlag("KV_Quest_SideRidora", r.QM_SideRidora);
    SetInt("KV_Quest_FedCompleted", r.QM_FedCompleted);
    SetInt("KV_Quest_AlliCompleted", r.QM_AlliCompleted);

    Settings::SetString("KV_RandSeedSM", r.SM_RandSeed.value_or(""));

    SetInt("KV_HourSinceLastEnc", r.ENC_HourSinceLastEnc);
    for (std::size_t i = 0; i < r.ENC_EncListCount.size(); ++i)
        SetInt(Key("KV_Enc_Count_", static_cast<std::int64_t>(i), ""), r.ENC_EncListCount[i]);
    SetInt("KV_LastRaid", r.ENC_LastRaid);
    SetInt("KV_CivRaid", r.ENC_CivRaid);
    SetInt("KV_pirateDestroyed", r.ENC_PirateDestroyed);
    SetFlag("KV_raidingCiv", r.ENC_RaidingCiv);

    SetReal("KV_SMPosX", r.SM_PlayerPos_X);
    SetReal("KV_SMPosY", r.SM_PlayerPos_Y);
    SetReal("KV_SMPosZ", r.SM_PlayerPos_Z);
    SetFlag("KV_CurSMObj", r.SM_HasCurSmObj);
    if (r.SM_HasCurSmObj) {
        SetInt("KV_CurSMObj_Type", r.SM_CurSmObjType);
        SetInt("KV_CurSMObj_ID", r.SM_CurSmObjID);
    }
    SetFlag("KV_DestT", r.SM_HasDestObj);
    if (r.SM_HasDestObj) {
        SetInt("KV_CurDest_Type", r.SM_DestObjType);
        SetInt("KV_CurDest_ID", r.SM_DestObjID);
    } else if (!r.SM_DestReached) {
        SetReal("KV_curDestX", r.SM_DestPos_X);
        SetReal("KV_curDestY", r.SM_DestPos_Y);
        SetReal("KV_curDestZ", r.SM_DestPos_Z);
    }
    SetFlag("KV_ReachDest", r.SM_DestReached);

    for (std::size_t i = 0; i < r.SM_LocationList.size(); ++i)
        SetFlag(Key("KV_Loc_", static_cast<std::int64_t>(i), "_Investigated"),
                r.SM_LocationList[i].investigated);

    const std::vector<KVSaveData::SMFContainer>* lists[] = {&r.SM_CivilianList, &r.SM_HostileList,
                                                            &r.SM_PoiList, &r.SM_DistressList};
    for (std::size_t g = 0; g < 4; ++g) {
        const std::string group = kGroups[g];
        const auto& list = *lists[g];
        SetInt(group + "Count", static_cast<std::int32_t>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string p = Key(group, static_cast<std::int64_t>(i), "");
            const KVSaveData::SMFContainer& c = list[i];
            if (g == 0) SetFlag(p + "_Investigated", c.investigated);
            WriteFloating(p, c);
            // The flags come from a separate list that should match SM_PoiList in order. If it is
            // shorter, the remaining points are stored as not always visible instead of reading
            // past its end.
            if (g == 2)
                SetFlag(p + "_AVisible", i < poiAlwaysVisible.size() && poiAlwaysVisible[i]);
            if (g == 3) {
                SetFlag(p + "_Engaged", c.engaged);
                // The two indices are positions in the civilian and hostile lists as written
                // above, so those lists must not be filtered or reordered on their way to the
                // store.
                if (c.engaged) {
                    SetInt(p + "_EngCiv", c.engagedCivIdx);
                    SetInt(p + "_EngHos", c.engagedHosIdx);
                }
            }
        }
    }
    SetFlag("KV_SMFHunter", r.SM_Hunter.has_value());
    if (r.SM_Hunter) {
        WriteFloating("KV_SMFHunter_", *r.SM_Hunter);
        SetInt("KV_SMFHunter_Fac", r.SM_HunterFac);
    }

    SetFlag("KV_Crew_Assigned", r.CM_CrewAssigned);
    SetInt("KV_Crew_TrainingIdx", r.CM_CrewInTraining);
    SetInt("KV_Crew_TrainingDuration", r.CM_TrainingDur);
    SetInt("KV_Crew_TrainingType", r.CM_TrainingType);
    SetInt("KV_Crew_Count", static_cast<std::int32_t>(r.CM_CrewList.size()));
    for (std::size_t i = 0; i < r.CM_CrewList.size(); ++i) {
        const std::string p = Key("KV_Crew_", static_cast<std::int64_t>(i), "");
        const KVSaveData::CrewContainer& c = r.CM_CrewList[i];
        SetInt(p + "_ID", c.ID);
        SetInt(p + "_sex", c.sex);
        SetInt(p + "_IconID", c.iconID);
        Settings::SetString(p + "_Name", c.name.value_or(""));
        SetInt(p + "_Navigation", c.nav);
        SetInt(p + "_Combat", c.com);
        SetInt(p + "_Logistic", c.log);
        SetInt(p + "_Engineering", c.eng);
        SetReal(p + "_Exp", c.exp);
        SetInt(p + "_GainPerkCounter", c.perkCounter);
        SetInt(p + "_PerkLimit", c.perkLimit);
        SetInt(p + "_PerkCount", static_cast<std::int32_t>(c.perkIDList.size()));
        for (std::size_t j = 0; j < c.perkIDList.size(); ++j)
            SetInt(p + Key("_Perk_", static_cast<std::int64_t>(j), "_ID"), c.perkIDList[j]);
        SetInt(p + "_TrainLvl", c.trainLevel);
        SetFlag(p + "_IsLeader", c.isLeader);
        SetInt(p + "_Assignment", c.assignment);
        SetInt(p + "_AssignmentIdx", c.assignmentIdx);
    }
    SetInt("KV_CrewPorM_Count", static_cast<std::int32_t>(r.CM_UsedMPortrait.size()));
    for (std::size_t i = 0; i < r.CM_UsedMPortrait.size(); ++i)
        SetInt(Key("KV_CrewPorM_", static_cast<std::int64_t>(i), ""), r.CM_UsedMPortrait[i]);
    SetInt("KV_CrewPorF_Count", static_cast<std::int32_t>(r.CM_UsedFPortrait.size()));
    for (std::size_t i = 0; i < r.CM_UsedFPortrait.size(); ++i)
        SetInt(Key("KV_CrewPorF_", static_cast<std::int64_t>(i), ""), r.CM_UsedFPortrait[i]);

    SetInt("KV_LockedSlot_Count", static_cast<std::int32_t>(r.UM_LockedSlot.size()));
    for (std::size_t i = 0; i < r.UM_LockedSlot.size(); ++i)
        SetInt(Key("KV_LockedSlot_", static_cast<std::int64_t>(i), ""), r.UM_LockedSlot[i]);
    // Runs the caller's function at this point, between the locked slots and the power cores. The
    // check is needed because calling an empty std::function throws.
    if (discovery) discovery();
    SetInt("KV_PowerCoreCount", r.UM_AvailablePCore);
    for (std::size_t s = 0; s < r.UM_PCoreList.size(); ++s)
        for (std::size_t k = 0; k < r.UM_PCoreList[s].size(); ++k)
            SetFlag(Key("KV_PowerInSlot_", static_cast<std::int64_t>(s), "x") + std::to_string(k),
                    r.UM_PCoreList[s][k]);
    for (std::size_t slot = 0; slot < r.UM_PUnitList.size(); ++slot) {
        const std::string p = Key("KV_Unit_", static_cast<std::int64_t>(slot), "");
        const KVSaveData::KVUnitContainer& c = r.UM_PUnitList[slot];
        SetInt(p + "_ID", c.ID);
        // For a slot without a mech the id is all that is written. Older keys of that slot may
        // remain, but ReadCompany stops at the negative id and never looks at them.
        if (c.ID < 0) continue;
        Settings::SetString(p + "_Name", c.name.value_or(""));
        SetInt(p + "_Hull", c.hull);
        SetInt(p + "_Attack", c.attack);
        SetInt(p + "_Defend", c.defend);
        SetInt(p + "_Power", c.power);
        SetInt(p + "_PowerLvl", c.pLevel);
        SetInt(p + "_ColorT", c.colorT);
        SetInt(p + "_Color1", c.color1);
        SetInt(p + "_Color2", c.color2);
        SetReal(p + "_Status", c.status);
        SetInt(p + "_WeapID", c.weaponID);
        for (std::size_t j = 0; j < c.modIDList.size(); ++j)
            SetInt(p + Key("_Mod_", static_cast<std::int64_t>(j), "_ID"), c.modIDList[j]);
    }
    // The list of known flags sets how many positions are written. The other lists are checked for
    // length one by one, so a shorter one simply leaves its later keys unwritten. Chassis pass
    // null for stock and total, as ReadCompany expects no such keys for them.
    const auto catalogue = [](const std::string& kind, const std::vector<bool>& known,
                              const std::vector<std::int32_t>* stock,
                              const std::vector<std::int32_t>* total,
                              const std::vector<bool>& schematic, const std::vector<bool>& build) {
        for (std::size_t t = 0; t < known.size(); ++t) {
            const std::string p = Key(kind, static_cast<std::int64_t>(t), "");
            SetFlag(p + "_Known", known[t]);
            if (stock && t < stock->size()) SetInt(p + "_Stock", (*stock)[t]);
            if (total && t < total->size()) SetInt(p + "_Count", (*total)[t]);
            if (t < schematic.size()) SetFlag(p + "_Schematic", schematic[t]);
            if (t < build.size()) SetFlag(p + "_Buildable", build[t]);
        }
    };
    catalogue("KV_Mech_", r.UM_TUnit_KnownList, nullptr, nullptr, r.UM_TUnit_SchematicList,
              r.UM_TUnit_BuildableList);
    catalogue("KV_Module_", r.UM_TMod_KnownList, &r.UM_TMod_StockList, &r.UM_TMod_TCountList,
              r.UM_TMod_SchematicList, r.UM_TMod_BuildableList);
    catalogue("KV_Weapon_", r.UM_TWeap_KnownList, &r.UM_TWeap_StockList, &r.UM_TWeap_TCountList,
              r.UM_TWeap_SchematicList, r.UM_TWeap_BuildableList);

    SetInt("KV_Enc_CivilianObj_Idx", r.ENC_CurCivSMFObjIdx);
    SetInt("KV_Enc_HostileObj_Idx", r.ENC_CurHosSMFObjIdx);
    // A second pass over the locations, for the job and quest encounters. It uses the same
    // position as the "_Investigated" flags written earlier, as ReadLocations joins both under one
    // location number.
    for (std::size_t n = 0; n < r.SM_LocationList.size(); ++n) {
        const auto i = static_cast<std::int64_t>(n);
        const KVSaveData::LocationContainer& c = r.SM_LocationList[n];
        SetInt(Key("KV_Enc_", i, "_J"), c.jobEncID);
        SetInt(Key("KV_Enc_", i, "_J_RType"), c.jobRewardType);
        SetInt(Key("KV_Enc_", i, "_J_RValue"), c.jobRewardValue);
        SetInt(Key("KV_Enc_", i, "_Q"), c.questEncID);
    }

    SetInt("KV_Shop__ItemSold", r.S_ItemSold);
    SetInt("KV_Shop__CreditsSpent", r.S_CreditsSpent);
    // Shops are numbered afresh by their place in the list, and the location is kept in "_ID".
    // Gaps left by shops that were dropped on reading thus disappear with the next save.
    for (std::size_t s = 0; s < r.S_ShopList.size(); ++s) {
        const std::string p = Key("KV_Shop_", static_cast<std::int64_t>(s), "");
        const KVSaveData::ShopContainer& c = r.S_ShopList[s];
        SetInt(p + "_ID", c.locID);
        SetInt(p + "_Supplies", c.supplies);
        SetInt(p + "_Parts", c.parts);
        SetInt(p + "_type", c.type);
        SetReal(p + "_CostMultiplier", c.costMul);
        SetInt(p + "_ItemCount", static_cast<std::int32_t>(c.itemIDList.size()));
        for (std::size_t j = 0; j < c.itemIDList.size(); ++j)
            SetInt(p + Key("_Item_", static_cast<std::int64_t>(j), "_ID"), c.itemIDList[j]);
    }
    SetInt("KV_Shop__Count", static_cast<std::int32_t>(r.S_ShopList.size()));

    // Counterpart of the queue helper in ReadWorkshop. The prefixes must end in an underscore,
    // because the count key is formed as prefix plus "Count" and the entries as prefix plus
    // number.
    const auto queue = [](const std::string& prefix,
                          const std::vector<KVSaveData::WorkItemContainer>& jobs) {
        SetInt(prefix + "Count", static_cast<std::int32_t>(jobs.size()));
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const std::string p = Key(prefix, static_cast<std::int64_t>(i), "");
            SetReal(p + "_DurationT", jobs[i].durationT);
            SetReal(p + "_Duration", jobs[i].duration);
            SetInt(p + "_Type", jobs[i].type);
            SetInt(p + "_Tier", jobs[i].tier);
            SetInt(p + "_Index", jobs[i].index);
        }
    };
    queue("KV_WorkItem_", r.WS_WorkList);
    queue("KV_Research_", r.WS_ResearchList);
    SetInt("KV_ResearchDone", r.WS_ResearchDone);
    SetInt("KV_ModuleBuilt", r.WS_ModuleBuilt);
    SetInt("KV_WeaponBuilt", r.WS_WeaponBuilt);
}

// Writes in three stages: the two state flags on every call, the callbacks and encounter only in
// battle, and the units and pickups only once the battle has started. The flags come first and
// unconditionally, so a later read can tell that older battle keys still in the store no longer
// apply.
void LegacyFormat::WriteBattle(const KVSaveData& r, std::int32_t selectedIdx) {
    SetFlag("KV_InBattle", r.B_InBattle);
    SetFlag("KV_BattleStarted", r.B_Started);
    if (r.B_InBattle) {
        SetInt("KV_BattleCB_W", r.B_WinCallback);
        SetInt("KV_BattleCB_L", r.B_LoseCallback);
        SetInt("KV_LastEncType", r.B_EncType);
        SetInt("KV_LastEncID", r.B_EncID);
    }
    // Everything under the "KVB_" prefix lies below this return, so a battle that has not started
    // leaves those keys as they were.
    if (!r.B_Started) return;
    SetFlag("KVB_RaidingCiv", r.B_RaidingCiv);
    SetInt("KVB_TurnCount", r.B_TurnCounter);
    SetInt("KVB_SelectedUnitID", selectedIdx);
    // The ids and tiles are parallel lists, so only as many pairs are written as both can supply.
    // With 4 ids and 3 tiles the count is 3.
    const std::size_t pickups =
        std::min(r.B_ColletectaibleIDList.size(), r.B_ColletectaibleTileIdxList.size());
    SetInt("KVB_Collectible_Count", static_cast<std::int32_t>(pickups));
    for (std::size_t i = 0; i < pickups; ++i) {
        const std::string p = Key("KVB_Collectible_", static_cast<std::int64_t>(i), "");
        SetInt(p + "_PrefabID", r.B_ColletectaibleIDList[i]);
        SetInt(p + "_TileIndex", r.B_ColletectaibleTileIdxList[i]);
    }
    SetInt("KVB_UnitD_Count", static_cast<std::int32_t>(r.B_DestroyedUnitIDList.size()));
    for (std::size_t i = 0; i < r.B_DestroyedUnitIDList.size(); ++i)
        SetInt(Key("KVB_UnitD_", static_cast<std::int64_t>(i), "_InstanceID"),
               r.B_DestroyedUnitIDList[i]);
    SetInt("KVB_Unit_Count", static_cast<std::int32_t>(r.B_UnitList.size()));
    for (std::size_t pos = 0; pos < r.B_UnitList.size(); ++pos) {
        const KVSaveData::UnitContainer& c = r.B_UnitList[pos];
        // Uses the two kinds of number that ReadBattle expects: the position leads to the instance
        // id, and the instance id leads to the rest. Instance ids must differ between units, or
        // one unit's values would overwrite another's.
        SetInt(Key("KVB_Unit_", static_cast<std::int64_t>(pos), "_InstanceID"), c.instanceID);
        const std::string p = Key("KVB_Unit_", c.instanceID, "");
        SetInt(p + "_SquadID", c.squadIdx);
        SetInt(p + "_TileIndex", c.tileIdx);
        SetReal(p + "_HP", c.HP);
        SetReal(p + "_SH", c.SH);
        SetInt(p + "_Ammo", c.ammo);
        SetReal(p + "_DmgTaken", c.dmgTaken);
        SetInt(p + "_rDefCD", c.reactiveDefCD);
        SetInt(p + "_ActionR", c.actionRemain);
        SetFlag(p + "_Moved", c.moved);
        SetFlag(p + "_Attacked", c.attacked);
        SetFlag(p + "_Abilitied", c.abilitied);
        SetInt(p + "_AAB_cbID", c.attackWithABIdx);
        SetFlag(p + "_Overwatch", c.overwatch);
        SetInt(p + "_Effect_Count", static_cast<std::int32_t>(c.effectList.size()));
        for (std::size_t a = 0; a < c.abCDList.size(); ++a) {
            const auto ai = static_cast<std::int64_t>(a);
            SetInt(p + Key("_AB_", ai, "_CD"), c.abCDList[a]);
            // Cooldowns set the number of entries. A missing remaining-use value is left unwritten
            // rather than read past the end of its list.
            if (a < c.abRemainList.size()) SetReal(p + Key("_AB_", ai, "_Use"), c.abRemainList[a]);
        }
    }
}

}  // namespace Korvane
